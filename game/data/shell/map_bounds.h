// The playable area of the battle's map: everything but its outermost ring.
#pragma once

#include <cstdint>

// True on the outermost ring of the map (MapWidth x MapHeight) and outside it.
bool IsOffMap(std::int16_t x, std::int16_t y);
