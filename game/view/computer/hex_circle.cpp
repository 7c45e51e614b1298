/*
 * Draws a circle round a map hex on the map pane, converting the hex through the view origin and
 * the radius through the current zoom.
 */
#include "game/view/computer/hex_circle.h"

#include <algorithm>

#include "platform/draw_primitives.h"

#include "game/core/shell/screen_layout.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/toolkit/drawing_surfaces.h"

void DrawHexCircle(std::int16_t x, std::int16_t y, std::int16_t radius, std::int16_t colour)
{
    // The callers draw only while their circle display is switched on.
    const ZoomGeometry& z = CurrentZoomGeometry();
    const int w = z.W, h = z.R;
    // A negative radius counts as 0, and half a hex is added: with w = 52, radius 2 gives 130
    // pixels.
    const int R = std::max<int>(radius, 0) * w + w / 2;
    std::int16_t sx = 0, sy = 0;
    HexToScreen(static_cast<std::int16_t>(x - ViewState.ViewOriginX), static_cast<std::int16_t>(y - ViewState.ViewOriginY),
                sx, sy);
    plat::DrawEllipse(gPanes[kPaneMapView], sx + (w + 1) / 2, sy + (h + 1) / 2, R, R,
                      static_cast<std::uint8_t>(colour));
}
