// Combat's part in moving units: retreat directions.
#pragma once

#include <cstdint>

// Best neighbour direction 0..5 for a retreat towards the home edge; 99 when none will do.
std::int16_t ChooseRetreatDirection(std::int16_t unit);
// One candidate of the pull-back: a score, -2 for a forbidden step.
std::int16_t RetreatHexScore(std::int16_t unit, std::int16_t direction);
// Units in play at the hex of another side: not hidden / Ready or Pinned (hidden or not).
std::int16_t CountUnitsInHexNotOf(std::int16_t x, std::int16_t y, std::int16_t side);
std::int16_t CountEnemyReadyUnitsInHex(std::int16_t x, std::int16_t y, std::int16_t side);
