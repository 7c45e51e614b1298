// Shading every hex a unit cannot see, in all directions.
#pragma once

#include <cstdint>

// Shades the hexes without a line of sight from the unit (columns 1 to the
// map width - 2, every row); stays until ClearHexShading.
void ShadeHexesOutOfSight(std::int16_t unit);
