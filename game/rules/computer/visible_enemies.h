// What the computer opponent's planning asks of the spotting matrix: how many
// enemies a unit sees, and which of them is nearest.
#pragma once

#include <cstdint>

#include "game/rules/computer/computer_state.h"

// Number of units of the other side (by the map objects' sides) that the unit
// sees in the spotting matrix, have arrived and are Routed or better; keeps
// the nearest of them in gComputerTurn.NearestVisibleEnemy (the first on a tie), which is
// left alone when none is seen. 0 for a unit number outside the table, which
// also forgets the nearest.
std::int16_t CountVisibleEnemies(std::int16_t unit);
