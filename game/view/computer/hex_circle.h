// Circles drawn round hexes while the computer acts.
#pragma once

#include <cstdint>

// Circle of the radius in hexes round a hex of the map view (0 = the hex itself).
void DrawHexCircle(std::int16_t x, std::int16_t y, std::int16_t radius, std::int16_t colour);
