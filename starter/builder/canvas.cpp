/*
 * Draws rectangles, lines, discs, polygons and font text into an array of palette indexes with a
 * parallel mask, where mask 1 marks a drawn pixel. The drawing methods all end in Set, which drops
 * coordinates outside the canvas, so a figure may hang over an edge. Nothing is blended: a later
 * call overwrites an earlier one, so the order of calls decides what stays visible.
 */
#include "starter/builder/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace starter {

Canvas::Canvas(int width, int height)
{
    shape_.width = width;
    shape_.height = height;
    shape_.pixels.assign(std::size_t(width) * std::size_t(height), 0);
    // The mask, not colour 0, makes a pixel transparent; Set with colour 0 still gives an opaque
    // pixel.
    shape_.mask.assign(shape_.pixels.size(), 0);
}

// The origin is only stored with the shape. Drawing coordinates go on counting from the top left
// corner.
void Canvas::SetOrigin(int x, int y)
{
    shape_.originX = std::int16_t(x);
    shape_.originY = std::int16_t(y);
}

void Canvas::Set(int x, int y, std::uint8_t colour)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    const std::size_t at = std::size_t(y) * std::size_t(Width()) + std::size_t(x);
    shape_.pixels[at] = colour;
    shape_.mask[at] = 1;
}

void Canvas::Clear(int x, int y)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    const std::size_t at = std::size_t(y) * std::size_t(Width()) + std::size_t(x);
    shape_.pixels[at] = 0;
    shape_.mask[at] = 0;
}

void Canvas::FillRect(int x0, int y0, int x1, int y1, std::uint8_t colour)
{
    // Clipping first keeps the loops short for far-off coordinates; an empty or reversed rectangle
    // draws nothing.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, Width());
    y1 = std::min(y1, Height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Set(x, y, colour);
}

void Canvas::FrameRect(int x0, int y0, int x1, int y1, std::uint8_t colour)
{
    FillRect(x0, y0, x1, y0 + 1, colour);
    FillRect(x0, y1 - 1, x1, y1, colour);
    FillRect(x0, y0, x0 + 1, y1, colour);
    FillRect(x1 - 1, y0, x1, y1, colour);
}

void Canvas::Bevel(int x0, int y0, int x1, int y1, std::uint8_t face, bool pressed)
{
    // The same greys the toolkit bevels its text buttons with.
    FillRect(x0, y0, x1, y1, face);
    const std::uint8_t light = pressed ? 2 : 8, lighter = pressed ? 1 : 9;
    const std::uint8_t dark = pressed ? 7 : 3, darker = pressed ? 8 : 2;
    // Pass 0 draws the outer ring and pass 1 the inner one. Bottom and right edges come last in
    // each pass, so they own the top right and bottom left corners.
    for (int i = 0; i < 2; ++i) {
        FillRect(x0 + i, y0 + i, x1 - i, y0 + i + 1, i ? light : lighter);
        FillRect(x0 + i, y0 + i, x0 + i + 1, y1 - i, i ? light : lighter);
        FillRect(x0 + i, y1 - i - 1, x1 - i, y1 - i, i ? dark : darker);
        FillRect(x1 - i - 1, y0 + i, x1 - i, y1 - i, i ? dark : darker);
    }
}

void Canvas::Line(int x0, int y0, int x1, int y1, std::uint8_t colour)
{
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // Bresenham's method with one error term for both axes. From (0,0) to (3,1), dx is 3, dy is -1
    // and err starts at 2, giving (0,0), (1,0), (2,1), (3,1). Both tests must use the same e2,
    // taken before either changes err.
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void Canvas::Disc(int cx, int cy, int radius, std::uint8_t colour)
{
    // The extra radius in the limit rounds out small discs: for radius 2 the limit is 6, so (2,1)
    // at 5 is filled and (2,2) at 8 is not.
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius + radius) Set(cx + x, cy + y, colour);
}

void Canvas::Polygon(const std::vector<std::pair<int, int>>& pts, std::uint8_t colour)
{
    if (pts.size() < 3) return;
    int top = pts[0].second, bottom = top;
    for (auto& p : pts) top = std::min(top, p.second), bottom = std::max(bottom, p.second);
    // Even-odd scan filling at pixel centres.
    for (int y = top; y <= bottom; ++y) {
        std::vector<int> xs;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            auto [ax, ay] = pts[i];
            auto [bx, by] = pts[(i + 1) % pts.size()];
            // An edge counts when exactly one end is at or above row y. A corner the outline
            // passes through is thus counted once, and a level edge never counts, so by - ay is
            // never zero.
            if ((ay <= y) != (by <= y)) xs.push_back(ax + (y - ay) * (bx - ax) / (by - ay));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = xs[i]; x <= xs[i + 1]; ++x) Set(x, y, colour);
    }
    // The outline is drawn too because the bottom row yields no crossings and the crossing
    // positions are truncated to whole pixels.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        auto [ax, ay] = pts[i];
        auto [bx, by] = pts[(i + 1) % pts.size()];
        Line(ax, ay, bx, by, colour);
    }
}

int Canvas::TextWidth(const fmt::Font& font, std::string_view text)
{
    int w = 0;
    // Reading bytes as unsigned char keeps values above 127 from becoming negative glyph indexes.
    for (unsigned char c : text) w += font.glyphs[c].width;
    return w;
}

int Canvas::Text(const fmt::Font& font, int x, int y, std::string_view text, std::uint8_t colour)
{
    for (unsigned char c : text) {
        const fmt::FontGlyph& g = font.glyphs[c];
        for (int gy = 0; gy < font.lineHeight; ++gy)
            for (int gx = 0; gx < g.width; ++gx)
                if (g.pixels[std::size_t(gy) * std::size_t(g.width) + std::size_t(gx)] == fmt::kFontInk)
                    Set(x + gx, y + gy, colour);
        x += g.width;
    }
    return x;
}

void Canvas::TextCentred(const fmt::Font& font, int x0, int y0, int x1, int y1, std::string_view text,
                         std::uint8_t colour)
{
    // Text wider than the box starts left of it and spills over both sides.
    Text(font, (x0 + x1 - TextWidth(font, text)) / 2, (y0 + y1 - font.lineHeight) / 2, text, colour);
}

} // namespace starter
