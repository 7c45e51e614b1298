// Who is acting: the side whose half-turn, screen or action is in progress,
// and whether the scenario editor is running. Set by the battle driver and
// the editor; read by the rules.
#pragma once

#include <cstdint>

extern std::int16_t CurrentSide;
// 1 while the scenario editor runs; cleared at every entry to a battle.
extern std::uint8_t InScenarioEditor;
