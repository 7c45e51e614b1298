// Distances and draws as the combat rules take them.
#pragma once

#include <cstdint>

// Hex distance between two hexes.
std::int16_t HexDistanceInt(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
// Hex distance between two units, each at its carrier's hex when carried; 100 when both are off the map.
std::uint16_t UnitDistance(std::int16_t unitA, std::int16_t unitB);
// 0 .. |n| - 1 from the game's one generator; 0 without a draw when n is 0.
std::int16_t RandomBelow(std::int16_t n);
