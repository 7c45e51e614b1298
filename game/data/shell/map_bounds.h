// The playable area of the battle's map: everything but its outermost ring.
#pragma once

#include <cstdint>

// True on the outermost ring of the map (MapWidth x MapHeight) and outside it.
bool IsOffMap(std::int16_t x, std::int16_t y);

// A hex of the map's used size, its outer ring included.
bool IsOnMap(int x, int y);

// A cell of the hex planes: safe to index, whatever the map's used size.
bool IsInMapArrays(int x, int y);
