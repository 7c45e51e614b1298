// What the computer opponent's planning asks of the spotting matrix: how many
// enemies a unit sees, and which of them is nearest.
#pragma once

#include <cstdint>

// The nearest enemy found by the last CountVisibleEnemies; -1 when it saw none.
extern std::int16_t NearestVisibleEnemy;

// Number of units in use of the other side that the unit sees in the spotting
// matrix; remembers the nearest of them in NearestVisibleEnemy. 0 for a unit
// number outside the table.
std::int16_t CountVisibleEnemies(std::int16_t unit);
