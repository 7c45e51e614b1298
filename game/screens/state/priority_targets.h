// The priority target hexes of a side (gPri), as the fire-mission rules read them.
#pragma once

#include <cstdint>

// 1 when one of the side's ten entries is set and holds the hex, whatever the allowance.
std::uint8_t IsPriorityTargetHex(std::int16_t side, std::int16_t x, std::int16_t y);
