// Combat's part in moving units: retreat directions.
#pragma once

#include <cstdint>

// Best neighbour direction 0..5 for a retreat towards the home edge; 99 when none will do.
std::int16_t ChooseRetreatDirection(std::int16_t unit);
