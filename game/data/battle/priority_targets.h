// The priority target hexes of a side (gPri): how many a side may mark, the
// marking itself, and the test the fire-mission rules read.
#pragma once

#include <cstdint>

// 1 when one of the side's ten entries is set and holds the hex, whatever the allowance.
std::uint8_t IsPriorityTargetHex(std::int16_t side, std::int16_t x, std::int16_t y);

// How many entries the side may mark, 1..10: by the two sides' missions and
// the side's forward observers (10 in the scenario editor).
std::int16_t PriorityTargetHexAllowance(std::int16_t side);

// Unmarks the first marked entry at (x, y) among the side's allowed ones, or
// marks the first free one there; then the mission markers are placed again.
void TogglePriorityTargetHexAt(std::int16_t side, std::int16_t x, std::int16_t y);
