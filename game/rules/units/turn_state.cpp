#include "game/rules/units/turn_state.h"

std::int16_t CurrentSide;
std::uint8_t InScenarioEditor;
