/*
 * Turns an overwatch radius in hexes into a pixel circle on the map pane and draws it when part of
 * its outline would show there. The drawing call takes its circle from OverwatchCircleFor and lets
 * CircleCrossesPane reject it first.
 */
#include "game/view/battle/overwatch_circle.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_primitives.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/toolkit/drawing_surfaces.h"

OverwatchCircle OverwatchCircleFor(std::int16_t x, std::int16_t y, std::int32_t radius)
{
    // With a hex width of 20, a radius of 3 becomes 3 * 20 + 10 = 70 pixels.
    const std::int32_t w = CurrentZoomGeometry().W;
    std::int16_t sx = 0, sy = 0;
    HexToScreen(static_cast<std::int16_t>(x - ViewState.ViewOriginX), static_cast<std::int16_t>(y - ViewState.ViewOriginY),
                sx, sy);
    // In 32 bits: a radius of many hexes overflows 16.
    return {sx + (w + 1) / 2, sy + (w + 1) / 2, radius * w + w / 2};
}

bool CircleCrossesPane(const OverwatchCircle& c, std::int32_t width, std::int32_t height)
{
    // The outline crosses when the nearest pane pixel is within the radius and the farthest is
    // not. In a 100x100 pane, centre (50, 50) has its farthest corner at squared distance 5000, so
    // radius 80 (6400) fails.
    if (c.radius < 0 || width <= 0 || height <= 0) return false;
    const auto sq = [](double v) { return v * v; };
    const double nearX = std::clamp<double>(c.cx, 0, width - 1), nearY = std::clamp<double>(c.cy, 0, height - 1);
    const double farX = std::max<double>(std::abs(c.cx), std::abs(c.cx - (width - 1)));
    const double farY = std::max<double>(std::abs(c.cy), std::abs(c.cy - (height - 1)));
    const double r2 = sq(c.radius);
    return sq(nearX - c.cx) + sq(nearY - c.cy) <= r2 && sq(farX) + sq(farY) >= r2;
}

void DrawOverwatchCircle(std::int16_t x, std::int16_t y, std::int32_t radius)
{
    const OverwatchCircle c = OverwatchCircleFor(x, y, radius);
    const plat::Pane& pane = gPanes[kPaneMapView];
    if (pane.IsNull()) return;
    // The radius has no bound: a circle that misses the pane, or holds it
    // whole, draws nothing and costs nothing.
    if (!CircleCrossesPane(c, pane.Width(), pane.Height())) return;
    plat::DrawEllipse(pane, c.cx, c.cy, c.radius, c.radius, 15);
}
