/*
 * Keeps the flags on the victory hexes in step with the owner table in ScenarioState. When a unit
 * takes a hex, the table entry changes first; the flag is then dressed from that entry and placed
 * on its hex. Table entry i and map object kVictoryFlagObjects + i belong together.
 */
#include "game/rules/setup/victory_hexes.h"

#include "game/rules/combat/combat_display.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/mapobjects.h"
#include "game/data/shell/nation_flags.h"

// not yet built: placing victory hexes.
void GenerateVictoryHexes() {}

namespace {

constexpr std::int16_t kFlagBase = 9500;
constexpr std::int16_t kNeutralFlag = 9524;
constexpr std::int16_t kMirrorNation = 100;  // the flag of side 1 when both sides share a nation

bool IsVictoryHex(std::int16_t i) { return i >= 0 && i < kVictoryHexes; }

} // namespace

void DressVictoryFlag(std::int16_t i)
{
    if (!IsVictoryHex(i)) return;
    const std::uint8_t owner = ScenarioState.VictoryHexTable.Owner[i];
    MapObjectRecord& o = gLoc[kVictoryFlagObjects + i];
    // Owners 0 and 1 are the sides; a higher value means nobody. If both sides are nation 12, side
    // 1 asks for the shape of nation 100 instead.
    if (owner <= 1) {
        const bool mirror = owner == 1 && ScenarioState.Nation[0] == ScenarioState.Nation[1];
        const std::int16_t nation = mirror ? kMirrorNation : ScenarioState.Nation[owner];
        o.HullPicture = static_cast<std::int16_t>(NationFlagShape(nation, 3) + kFlagBase);
        o.HullFacing = 5;
    } else {
        o.HullPicture = kNeutralFlag;
        o.HullFacing = 1;
    }
    o.TurretPicture = -1;
    o.TurretFacing = 0;
    o.Hidden = 0;
    o.Side = 2;
}

void PlaceVictoryFlag(std::int16_t i)
{
    if (!IsVictoryHex(i)) return;
    const VictoryHexTableRecord& table = ScenarioState.VictoryHexTable;
    DressVictoryFlag(i);
    CombatSetCursorHex(table.X[i], table.Y[i]);
    PlaceMapObject(static_cast<std::int16_t>(kVictoryFlagObjects + i), table.X[i], table.Y[i]);
    CombatScrollViewToCursor();
}

void UpdateVictoryHexOwner(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    const std::uint8_t side = gUnit[unit].Side;
    const MapObjectRecord& o = gLoc[unit];
    VictoryHexTableRecord& table = ScenarioState.VictoryHexTable;
    for (std::int16_t i = 0; i < kVictoryHexes; ++i) {
        // Without the owner test a unit resting on its own side's hex would place the flag and
        // scroll the view on each call.
        if (table.X[i] != o.X || table.Y[i] != o.Y || table.Owner[i] == side) continue;
        table.Owner[i] = side;
        PlaceVictoryFlag(i);
    }
}
