// The circle of an overwatch radius on the tactical map.
#pragma once

#include <cstdint>

struct OverwatchCircle {
    std::int32_t cx, cy, radius;  // pixels in the map pane
};
// The circle around hex (x, y) for a radius in hexes at the current zoom:
// radius x hex width + half a hex width about the hex's centre.
OverwatchCircle OverwatchCircleFor(std::int16_t x, std::int16_t y, std::int32_t radius);
// True when some of the circle's outline lies in a pane of the size.
bool CircleCrossesPane(const OverwatchCircle& c, std::int32_t width, std::int32_t height);
// Draws the circle on the map pane in colour 15.
void DrawOverwatchCircle(std::int16_t x, std::int16_t y, std::int32_t radius);
