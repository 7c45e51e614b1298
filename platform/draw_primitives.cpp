/*
 * Reads and writes palette indices straight in the rows of a pane's buffer. Fills and pane copies
 * cut their rectangle first and then go row by row, while lines and ellipses work out their pixels
 * one at a time and let Plot drop those outside the pane. Pane coordinates turn into buffer
 * coordinates only at the moment of access, by adding the pane's corner. A null pane is turned
 * away before the buffer is touched.
 */
#include "platform/draw_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {

namespace {

// Callers rule out a null pane. The range test is done in 64 bits, so a far-off sum such as centre
// plus radius is dropped before the casts could cut it short.
inline void Plot(const Pane& pane, long long x, long long y, std::uint8_t colour)
{
    if (x < 0 || y < 0 || x >= pane.Width() || y >= pane.Height()) return;
    pane.buffer->Row(pane.rect.y0 + static_cast<int>(y))[pane.rect.x0 + static_cast<int>(x)] = colour;
}

// Liang-Barsky: cuts the segment to the box; false when nothing is left.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double lo_x, double lo_y, double hi_x, double hi_y)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - lo_x, hi_x - x0, y0 - lo_y, hi_y - y0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is wholly outside, or the edge cuts nothing.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters across this edge, which can only raise the start;
        // otherwise it leaves, which can only lower the end.
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    // Worked out before x0 and y0 change, since the new end is also measured from the old start.
    const double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = nx0;
    y0 = ny0;
    return true;
}

} // namespace

void FillRect(const Pane& pane, const Rect& rect, std::uint8_t colour)
{
    if (pane.IsNull()) return;
    const Rect r = Intersect(rect, pane.Local());
    for (int y = r.y0; y < r.y1; ++y)
        std::memset(pane.buffer->Row(pane.rect.y0 + y) + pane.rect.x0 + r.x0, colour, static_cast<std::size_t>(r.Width()));
}

void FillPane(const Pane& pane, std::uint8_t colour) { FillRect(pane, pane.Local(), colour); }

void SetPixel(const Pane& pane, int x, int y, std::uint8_t colour)
{
    if (!pane.IsNull()) Plot(pane, x, y, colour);
}

int GetPixel(const Pane& pane, int x, int y)
{
    if (pane.IsNull() || x < 0 || y < 0 || x >= pane.Width() || y >= pane.Height()) return -1;
    return pane.buffer->Row(pane.rect.y0 + y)[pane.rect.x0 + x];
}

void DrawLine(const Pane& pane, int x0, int y0, int x1, int y1, std::uint8_t colour)
{
    if (pane.IsNull() || pane.rect.Empty()) return;
    long long ax = x0, ay = y0, bx = x1, by = y1;
    // Far-away ends would make the pixel walk long: cut the line to a margin
    // round the pane first. Lines that stay near the pane are walked whole so
    // their pixels never depend on the clipping.
    constexpr long long kMargin = 4096;
    const auto far = [&](long long v, int size) { return v < -kMargin || v > size + kMargin; };
    if (far(ax, pane.Width()) || far(bx, pane.Width()) || far(ay, pane.Height()) || far(by, pane.Height())) {
        double fx0 = static_cast<double>(ax), fy0 = static_cast<double>(ay);
        double fx1 = static_cast<double>(bx), fy1 = static_cast<double>(by);
        if (!ClipSegment(fx0, fy0, fx1, fy1, -kMargin, -kMargin, pane.Width() + kMargin, pane.Height() + kMargin)) return;
        ax = std::llround(fx0);
        ay = std::llround(fy0);
        bx = std::llround(fx1);
        by = std::llround(fy1);
    }
    const long long dx = std::llabs(bx - ax), dy = -std::llabs(by - ay);
    const long long stepX = ax < bx ? 1 : -1, stepY = ay < by ? 1 : -1;
    // The error term picks the steps with integers only: (0, 0) to (3, 1) starts with err = 2 and
    // draws (0, 0), (1, 0), (2, 1), (3, 1).
    long long err = dx + dy;
    for (;;) {
        Plot(pane, ax, ay, colour);
        if (ax == bx && ay == by) break;
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            ax += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            ay += stepY;
        }
    }
}

void DrawEllipse(const Pane& pane, int cx, int cy, int rx, int ry, std::uint8_t colour)
{
    if (pane.IsNull()) return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        DrawLine(pane, cx - rx, cy - ry, cx + rx, cy + ry, colour);
        return;
    }
    // Midpoint ellipse in 64-bit so large radii cannot overflow.
    const long long a2 = static_cast<long long>(rx) * rx, b2 = static_cast<long long>(ry) * ry;
    const auto plot4 = [&](long long x, long long y) {
        Plot(pane, cx + x, cy + y, colour);
        Plot(pane, cx - x, cy + y, colour);
        Plot(pane, cx + x, cy - y, colour);
        Plot(pane, cx - x, cy - y, colour);
    };
    long long x = 0, y = ry;
    // Four times the ellipse equation at the midpoint (x + 1, y - 1/2), which keeps the quarter a
    // whole number; from 0 up the midpoint is on or outside the curve and y steps inwards.
    long long d = 4 * b2 - 4 * a2 * ry + a2;
    while (b2 * x <= a2 * y) {
        plot4(x, y);
        if (d >= 0) {
            --y;
            d -= 8 * a2 * y;
        }
        ++x;
        d += 4 * b2 * (2 * x + 1);
    }
    // The steep part starts at the side and steps in y, as stepping in x would leave gaps there.
    x = rx;
    y = 0;
    d = 4 * a2 - 4 * b2 * rx + b2;
    while (a2 * y <= b2 * x) {
        plot4(x, y);
        if (d >= 0) {
            --x;
            d -= 8 * b2 * x;
        }
        ++y;
        d += 4 * a2 * (2 * y + 1);
    }
}

void CopyPane(const Pane& source, int sx, int sy, const Pane& target, int tx, int ty, int transparent)
{
    if (source.IsNull() || target.IsNull()) return;
    // The block in source coordinates, then shifted onto the target and cut there.
    Rect src = Intersect(Rect{sx, sy, source.Width(), source.Height()}, source.Local());
    const int shiftX = tx - sx, shiftY = ty - sy;
    const Rect dst = Intersect(Rect{src.x0 + shiftX, src.y0 + shiftY, src.x1 + shiftX, src.y1 + shiftY}, target.Local());
    if (dst.Empty()) return;
    // Carries the target's cut back to the source: with sx = 0 and tx = -5 the shift is -5, and
    // copying starts at source column 5.
    src = Rect{dst.x0 - shiftX, dst.y0 - shiftY, dst.x1 - shiftX, dst.y1 - shiftY};

    const std::size_t width = static_cast<std::size_t>(dst.Width());
    const bool sameBuffer = source.buffer == target.buffer;
    // On one buffer, walk the rows away from the overlap.
    const bool upwards = sameBuffer && (target.rect.y0 + dst.y0) > (source.rect.y0 + src.y0);
    std::vector<std::uint8_t> rowCopy;
    for (int i = 0; i < dst.Height(); ++i) {
        // Taken top to bottom, a target lower on the same buffer could overwrite source rows still
        // to be read.
        const int row = upwards ? dst.Height() - 1 - i : i;
        const std::uint8_t* from = source.buffer->Row(source.rect.y0 + src.y0 + row) + source.rect.x0 + src.x0;
        std::uint8_t* to = target.buffer->Row(target.rect.y0 + dst.y0 + row) + target.rect.x0 + dst.x0;
        if (transparent < 0 || transparent > 255) {
            std::memmove(to, from, width);
            continue;
        }
        if (sameBuffer) {
            // Within a row the target may lie just right of the source, where the loop below would
            // read pixels it has already written; it reads a copy instead.
            rowCopy.assign(from, from + width);
            from = rowCopy.data();
        }
        const auto skip = static_cast<std::uint8_t>(transparent);
        for (std::size_t x = 0; x < width; ++x)
            if (from[x] != skip) to[x] = from[x];
    }
}

} // namespace plat
