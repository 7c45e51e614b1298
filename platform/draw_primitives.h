// Pixels, fills, lines, ellipses and pane-to-pane copies, all clipped to the pane.
#pragma once

#include <cstdint>

#include "platform/draw_surface.h"

namespace plat {

inline constexpr int kNoTransparency = -1;

void FillPane(const Pane& pane, std::uint8_t colour);
// Fills the half-open rectangle given in pane coordinates.
void FillRect(const Pane& pane, const Rect& rect, std::uint8_t colour);
void SetPixel(const Pane& pane, int x, int y, std::uint8_t colour);
// The pixel's colour, or -1 when the point is outside the pane.
int GetPixel(const Pane& pane, int x, int y);

// A one-pixel line from (x0, y0) to (x1, y1), both ends drawn.
void DrawLine(const Pane& pane, int x0, int y0, int x1, int y1, std::uint8_t colour);
// The outline of an axis-aligned ellipse; radius 0 on an axis gives a line.
void DrawEllipse(const Pane& pane, int cx, int cy, int rx, int ry, std::uint8_t colour);

// Copies the part of the source pane from (sx, sy) to its bottom-right corner
// onto the target pane at (tx, ty). Source pixels equal to `transparent`
// (0..255) are skipped; kNoTransparency copies every pixel. Source and target
// may overlap on one buffer.
void CopyPane(const Pane& source, int sx, int sy, const Pane& target, int tx, int ty, int transparent);

} // namespace plat
