// Scoring an ended battle: victory points, losses by category, and the
// result levels the campaigns read.
#pragma once

#include <cstdint>

inline constexpr int kLossCategories = 10;

// The loss category (0..9) of a unit class: 8 strike aircraft, 9 other
// aircraft and helicopters, otherwise the class's group.
int LossCategoryOfClass(std::uint8_t unitClass);

// The result fields of ScenarioState, by side.
std::int32_t UnitsLostThisBattle(int side, int category);
std::int32_t UnitsLostTotal(int side, int category);
std::int32_t MenLostThisBattle(int side);
std::uint16_t MenLostTotal(int side);
std::uint32_t VictoryPoints(int side);
std::int16_t ResultLevel(int side);

// Works each side's result level (-2..2) out of the victory points.
void WorkOutResultLevels();

// Tallies the ended battle into the result fields, then opens the battle
// report; a battle the player abandoned is neither scored nor reported.
void ScoreBattle();
