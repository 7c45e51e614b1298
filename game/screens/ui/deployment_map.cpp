/*
 * Keeps one map object per victory hex, from object 2000 up, in step with the flag preference. An
 * update either hides the flags and takes them off the map, or rebuilds them from the scenario's
 * owners and positions, then scrolls or centres the view on the cursor.
 */
#include "game/screens/ui/deployment_map.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/rules/state/battle_state.h"
#include "game/screens/state/map_view_state.h"
#include "game/shell/core/preference_index.h"
#include "game/shell/mapview/map_view_geometry.h"
#include "game/shell/mapview/map_view_scroll.h"
#include "game/shell/state/mapobjects.h"
#include "game/shell/state/nation_flags.h"

namespace {

constexpr int kVictoryFlags = 2000;
constexpr std::int16_t kFlagBase = 9500;
constexpr std::int16_t kNeutralFlag = 9524;
constexpr std::int16_t kMirrorNation = 100;

void HideVictoryFlags()
{
    for (int i = 0; i < kVictoryHexes; ++i) {
        gLoc[kVictoryFlags + i].Hidden = 1;
        RemoveMapObject(static_cast<std::int16_t>(kVictoryFlags + i));
    }
}

void ShowVictoryFlag(int i)
{
    const auto n = static_cast<std::int16_t>(kVictoryFlags + i);
    const VictoryHexTableRecord& table = ScenarioState.VictoryHexTable;
    const std::uint8_t owner = table.Owner[i];
    MapObjectRecord& o = gLoc[n];
    if (owner <= 1) {
        // When both sides field the same nation, side 1 borrows the flag of number 100 so the two
        // can be told apart: with Nation {7, 7}, owner 0 looks up 7 and owner 1 looks up 100.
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
    // An entry never set (0, 0) has no hex: its flag stays off the map rather than in the corner.
    if (table.X[i] == 0 && table.Y[i] == 0) RemoveMapObject(n);
    else PlaceMapObject(n, table.X[i], table.Y[i]);
}

} // namespace

void DeployFormationAtCursor(std::int16_t formation)
{
    DeployFormationAtHex(formation, CursorX, CursorY);
}

void UpdateVictoryHexMarkers(std::int16_t centring, bool toggle)
{
    // 1 - value swaps 0 and 1, so the preference must hold one of those two. A toggle from 1 gives
    // 0 and takes the hiding branch.
    if (toggle) gPref[PREF_OBJ_FLAGS] = static_cast<std::int16_t>(1 - gPref[PREF_OBJ_FLAGS]);
    if (gPref[PREF_OBJ_FLAGS] == 0) {
        HideVictoryFlags();
        ClearHexShading();
        ScrollViewToCursorInner();
        return;
    }
    for (int i = 0; i < kVictoryHexes; ++i) ShowVictoryFlag(i);
    CentreMapOnHex(CursorX, CursorY, static_cast<std::uint8_t>(centring), ViewingSide);
}
