/*
 * Works directly on the global unit, map object, formation and hex arrays, in two separate jobs.
 * One empties a side's force by walking the unit slots and formation records. The other readies a
 * loaded battle: the terrain passes run first, then each in-use unit gets its type data and
 * pictures, then the markers are reset, and last the entrenchment flags on the hexes are matched
 * against the markers.
 */
#include "game/rules/setup/battle_preparation.h"

#include <algorithm>

#include "game/data/map/mapobjects.h"
#include "game/data/map/unit_icons.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"

#include "game/rules/battle/field_works.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_passes.h"

namespace {

constexpr int kEntrenchmentObjectCount = kMaxUnits;
constexpr std::int16_t kWireValueAbove = 1000;  // obstacle values above it are barbed wire

// Bounds UnitCount so that a loop over it stays inside the unit arrays: a negative count gives 0
// and no passes, one above kMaxUnits gives kMaxUnits.
int UnitSlots() { return std::clamp<int>(UnitCount, 0, kMaxUnits); }

// The unit's armour and icons as its type has them; an edited unit only gets
// the icons it lacks. A unit whose type slot lies outside the cache keeps its own.
void RefreshFromType(UnitRecord& u, std::int16_t n)
{
    if (u.TypeSlot < 0 || u.TypeSlot >= kUnitTypeSlots) return;
    const bool edited = u.Customised != 0;
    if (!edited) ExpandUnitArmour(n);
    TakeTypeIcons(u, UnitTypeCache[u.TypeSlot], edited);
}

void ResetLastSeenMarkers()
{
    for (int slot = kNationTagObject; slot < kNationTagObject + kMaxUnits; ++slot) {
        gLoc[slot].HullPicture = gLoc[slot].TurretPicture = -1;
        RemoveMapObject(static_cast<std::int16_t>(slot));
    }
}

// TurretFacing holds the obstacle's value here, not a direction: 1000 still gets a minefield
// picture chosen by that value, 1001 gets the wire picture and is also unhidden. A minefield's
// Hidden state is left as loaded.
void ResetObstacleMarkers()
{
    for (int slot = kMineWireObjects; slot < kMineWireObjects + kMineWireObjectCount; ++slot) {
        MapObjectRecord& o = gLoc[slot];
        const std::int16_t value = o.TurretFacing;
        if (value <= kWireValueAbove) {
            o.HullPicture = MinefieldPicture(value);
        } else {
            o.HullPicture = kWirePicture;
            o.Hidden = 0;
        }
    }
}

// Scans every entrenchment slot, including those past UnitCount. A slot with Side -1 counts as
// empty even if its coordinates match.
bool EntrenchmentMarkerOn(std::int16_t x, std::int16_t y)
{
    for (int slot = kEntrenchmentObject; slot < kEntrenchmentObject + kEntrenchmentObjectCount; ++slot) {
        const MapObjectRecord& o = gLoc[slot];
        if (o.X == x && o.Y == y && o.Side != -1) return true;
    }
    return false;
}

} // namespace

void RemovePlayerUnitsFromMap(std::int16_t side)
{
    const int units = UnitSlots();
    for (int i = 0; i < units; ++i) {
        if (gUnit[i].InUse && gUnit[i].Side == side) RemoveUnit(static_cast<std::int16_t>(i));
        // Marker i belongs to unit slot i. At -1, -1 it matches no hex, but the hex keeps its
        // entrenchment flag until ClearUnoccupiedHexMarks runs.
        gLoc[kEntrenchmentObject + i].X = gLoc[kEntrenchmentObject + i].Y = -1;
    }
}

void RemovePlayerFormations(std::int16_t side)
{
    for (int f = 0; f < kMaxFormations; ++f)
        if (gForm[f].InUse && gForm[f].Side == side) ClearFormation(static_cast<std::int16_t>(f));
}

void PrepareBattleUnits()
{
    ResetMapBorder();
    ApplyRegionTerrainSet();
    BuildTerrainEdges();
    RemapTerrainPictures();
    // On turn 0 units take their type's data; later, the armour and icons they were saved with
    // must stand.
    const bool started = ScenarioState.Turn != 0;
    const int units = UnitSlots();
    for (int i = 0; i < units; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse) continue;
        const auto n = static_cast<std::int16_t>(i);
        if (StrikeAircraftClasses(u.UnitClass)) RemoveMapObject(n);
        // Comes before the two picture calls, so they work with the refreshed icons.
        if (!started) RefreshFromType(u, n);
        SetUnitDisplayIcon(u.Side, n);
        SetUnitSpriteByStrength(n);
    }
    ResetLastSeenMarkers();
    ResetObstacleMarkers();
    PlaceUnitMarkers();
    ClearUnoccupiedHexMarks();
}

void ClearUnoccupiedHexMarks()
{
    const int columns = std::clamp<int>(MapWidth, 0, kMapColumns), rows = std::clamp<int>(MapHeight, 0, kMapRows);
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            HexCell& hex = gBlock[HexIndex(x, y)];
            // Testing the flag first keeps the full marker scan to the hexes that need it.
            if ((hex.TerrainFlags & Terrain::InfantryEntrenchment) == 0) continue;
            if (!EntrenchmentMarkerOn(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)))
                hex.TerrainFlags &= ~static_cast<std::int32_t>(Terrain::InfantryEntrenchment);
        }
}
