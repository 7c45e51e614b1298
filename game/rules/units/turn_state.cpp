/*
 * Defines two shared turn variables and registers a reset that zeroes both.
 */
#include "game/rules/units/turn_state.h"

#include "game/data/records/battle_reset.h"

std::int16_t CurrentSide;
std::uint8_t InScenarioEditor;

namespace {
const battle_reset::Registrar kReset([] {
    CurrentSide = 0;
    InScenarioEditor = 0;
});
} // namespace
