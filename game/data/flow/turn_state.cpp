/*
 * Holds the acting side and the editor flag; battle reset zeroes both.
 */
#include "game/data/flow/turn_state.h"

#include "game/core/shell/state_resets.h"

std::int16_t CurrentSide;
std::uint8_t InScenarioEditor;

namespace {
const battle_reset::Registrar kReset([] {
    CurrentSide = 0;
    InScenarioEditor = 0;
});
} // namespace
