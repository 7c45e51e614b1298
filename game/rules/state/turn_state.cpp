/*
 * Defines two shared turn globals and registers a reset that returns both to zero.
 */
#include "game/rules/state/turn_state.h"

#include "game/shell/core/state_resets.h"

std::int16_t CurrentSide;
std::uint8_t InScenarioEditor;

namespace {
const battle_reset::Registrar kReset([] {
    CurrentSide = 0;
    InScenarioEditor = 0;
});
} // namespace
