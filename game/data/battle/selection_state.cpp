/*
 * Shared selection values without logic of their own; the registered reset clears the picking
 * modes and selections together.
 */
#include "game/data/battle/selection_state.h"

#include "game/core/shell/state_resets.h"

std::int16_t CurrentUnit = 0;
std::uint8_t CurrentUnitCanFire = 0;
std::uint8_t PickingPriorityHex = 0;
std::uint8_t PickingTargetHex = 0;
std::uint8_t TargetHexNeedsRange = 0;
std::int16_t LastSelectedUnit = -1;
std::uint8_t FormationMoveMode = 0;
std::uint8_t AreaFireAimFlag = 0;

namespace {
const battle_reset::Registrar kReset([] {
    CurrentUnit = 0;
    // -1 stands for none here because 0 is a real unit slot.
    LastSelectedUnit = -1;
    CurrentUnitCanFire = PickingPriorityHex = PickingTargetHex = TargetHexNeedsRange = 0;
    FormationMoveMode = AreaFireAimFlag = 0;
});
} // namespace
