// Four small services of the computer's half-turn: the side's objective hex,
// the look-around of suppressed units, the demolition charges set off, and a
// formation's advance to its next way-point.
#pragma once

#include <cstdint>

void ChooseSideObjective(std::int16_t side);
// A hex's worth as a place to head for, from its terrain.
std::int16_t HexObjectiveValue(std::int16_t x, std::int16_t y);
void LookAroundForEnemies(std::int16_t side);
void TriggerComputerDemolitions(std::int16_t side);
// Chance 0..90 that a Demolition charge is fired, from the enemies next to it.
std::int16_t DemolitionTriggerChance(std::int16_t unit);
// Drops the formation's way-point 0 once its units have reached it.
void AdvanceWayPoint(std::int16_t formation);
