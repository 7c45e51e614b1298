#include "game/data/editor/side_schemes.h"

#include "game/core/shell/state_resets.h"

#include "game/data/flow/battle_state.h"
#include "game/data/records/records_tables.h"

std::uint8_t MapSidesLocked = 0;

void AssignSidesByNation()
{
    for (int side = 0; side < 2; ++side) {
        const std::uint8_t nation = ScenarioState.Nation[side];
        SideColourGroup[side] = nation < 100 ? NationColourGroup[nation] : 0;
    }
    if (SideColourGroup[0] == SideColourGroup[1]) SideColourGroup[1] = 3;
    // In the desert a side of group 1 takes group 3, unless the other side has it (side 0 first).
    if (ScenarioState.Season == 0) {
        if (SideColourGroup[0] == 1 && SideColourGroup[1] != 3)
            SideColourGroup[0] = 3;
        else if (SideColourGroup[1] == 1 && SideColourGroup[0] != 3)
            SideColourGroup[1] = 3;
    }
}

namespace {
KRV_BATTLE_TABLE(MapSidesLocked);
} // namespace
