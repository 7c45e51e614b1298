// The nearest enemy of a unit, which the retreat and surrender rules weigh
// and the computer's searches ask again and again.
#pragma once

#include <cstdint>

// What the searches answer when nothing qualifies.
inline constexpr std::int16_t kNoEnemy = 999;

// Distance to the nearest enemy in play (Demolition charges and off-map
// units aside, Ready or Pinned); 999 when none. Forgets gCombatMarks.NearestVisibleEnemy.
std::int16_t NearestEnemyDistance(std::int16_t unit);
// As NearestEnemyDistance, leaving out hidden enemies; enemy gets the first
// at the least distance, or -1.
std::int16_t NearestEnemyUnit(std::int16_t unit, std::int16_t& enemy);
std::int16_t NearestEnemyUnit(std::int16_t unit);
// Both at once, in one look over the units: NearestEnemyDistance is returned
// and NearestEnemyUnit's distance put in seen.
std::int16_t NearestEnemyDistances(std::int16_t unit, std::int16_t& seen);
