// The 8-bit drawing surfaces: buffers of palette indices, panes (clip
// rectangles on a buffer) and the one display palette.
//
// Every drawing call takes a pane; coordinates are relative to the pane's
// top-left corner and everything outside the pane is clipped away.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace plat {

// A half-open rectangle: x0 <= x < x1, y0 <= y < y1.
struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int Width() const { return x1 > x0 ? x1 - x0 : 0; }
    int Height() const { return y1 > y0 ? y1 - y0 : 0; }
    bool Empty() const { return Width() == 0 || Height() == 0; }
    bool operator==(const Rect&) const = default;
};

// Inline: every shape drawn clips its rectangle to the pane.
inline Rect Intersect(const Rect& a, const Rect& b)
{
    Rect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    if (r.x1 < r.x0) r.x1 = r.x0;
    if (r.y1 < r.y0) r.y1 = r.y0;
    return r;
}

// Width x height bytes, row by row; a buffer of 0 x 0 is valid and empty.
class Buffer {
public:
    Buffer() = default;
    Buffer(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint8_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    std::span<std::uint8_t> Pixels() { return pixels_; }
    std::span<const std::uint8_t> Pixels() const { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// A clip rectangle on a buffer. A default pane (no buffer) is the null pane:
// drawing through it does nothing, reading from it gives nothing.
struct Pane {
    Buffer* buffer = nullptr;
    Rect rect;  // in buffer coordinates, always inside the buffer

    bool IsNull() const { return buffer == nullptr; }
    int Width() const { return rect.Width(); }
    int Height() const { return rect.Height(); }
    // The pane's own coordinates (0, 0) to (Width, Height).
    Rect Local() const { return {0, 0, Width(), Height()}; }
};

// A pane on the rectangle x0, y0 to x1, y1 (exclusive) of the buffer, cut to
// the buffer's bounds.
Pane MakePane(Buffer& buffer, int x0, int y0, int x1, int y1);
Pane WholePane(Buffer& buffer);

// 256 colours of red, green and blue, 0..255 each.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
using Palette = std::array<Rgb, 256>;

// The display palette: what the window shows the buffers in. Palette cycling
// changes single entries of it once a second.
Palette& DisplayPalette();
void SetPaletteEntry(int index, Rgb colour);  // indices outside 0..255 are ignored
Rgb GetPaletteEntry(int index);               // black outside 0..255
// 768 bytes red, green, blue per colour (the layout of a picture's palette).
void SetPaletteFromBytes(std::span<const std::uint8_t, 768> rgb);

} // namespace plat
