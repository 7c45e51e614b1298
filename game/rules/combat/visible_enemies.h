// What the nearest-enemy searches and the computer opponent's planning ask of
// the spotting matrix: how many enemies a unit sees, and which is nearest.
#pragma once

#include <cstdint>

#include "game/rules/combat/combat_state.h"

// Number of units of the other side (by the map objects' sides) that the unit
// sees in the spotting matrix, have arrived and are Routed or better; keeps
// the nearest of them in gCombatMarks.NearestVisibleEnemy (the first on a tie), which is
// left alone when none is seen. 0 for a unit number outside the table, which
// also forgets the nearest.
std::int16_t CountVisibleEnemies(std::int16_t unit);
