#include "game/view/battle/deployment_map.h"

#include "game/core/shell/preference_index.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/victory_hex_marks.h"

#include "game/rules/map/victory_hexes.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"

namespace {

void HideVictoryFlags()
{
    for (int i = 0; i < kVictoryHexes; ++i) {
        gLoc[kVictoryFlagObjects + i].Hidden = 1;
        RemoveMapObject(static_cast<std::int16_t>(kVictoryFlagObjects + i));
    }
}

void ShowVictoryFlag(int i)
{
    const auto n = static_cast<std::int16_t>(kVictoryFlagObjects + i);
    const VictoryHexTableRecord& table = ScenarioState.VictoryHexTable;
    DressVictoryFlag(static_cast<std::int16_t>(i));
    // An unplaced entry (222) or one never set (0, 0) has no hex: its flag stays off the map, where a
    // save holds it as the loader accepts it, rather than at (222, 222) or in the corner.
    if (IsPlacedVictoryHex(table, i) && IsOnMap(table.X[i], table.Y[i])) PlaceMapObject(n, table.X[i], table.Y[i]);
    else RemoveMapObject(n);
}

} // namespace

void DeployFormationAtCursor(std::int16_t formation)
{
    DeployFormationAtHex(formation, CursorX, CursorY);
}

void UpdateVictoryHexMarkers(std::int16_t centring, bool toggle)
{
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
