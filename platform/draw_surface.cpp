#include "platform/draw_surface.h"

#include <algorithm>

namespace plat {

Rect Intersect(const Rect& a, const Rect& b)
{
    Rect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    if (r.x1 < r.x0) r.x1 = r.x0;
    if (r.y1 < r.y0) r.y1 = r.y0;
    return r;
}

Buffer::Buffer(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0)
{
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
}

Pane MakePane(Buffer& buffer, int x0, int y0, int x1, int y1)
{
    return Pane{&buffer, Intersect(Rect{x0, y0, x1, y1}, Rect{0, 0, buffer.Width(), buffer.Height()})};
}

Pane WholePane(Buffer& buffer) { return MakePane(buffer, 0, 0, buffer.Width(), buffer.Height()); }

Palette& DisplayPalette()
{
    static Palette palette{};
    return palette;
}

void SetPaletteEntry(int index, Rgb colour)
{
    if (index >= 0 && index < 256) DisplayPalette()[static_cast<std::size_t>(index)] = colour;
}

Rgb GetPaletteEntry(int index)
{
    return index >= 0 && index < 256 ? DisplayPalette()[static_cast<std::size_t>(index)] : Rgb{};
}

void SetPaletteFromBytes(std::span<const std::uint8_t, 768> rgb)
{
    for (std::size_t i = 0; i < 256; ++i) DisplayPalette()[i] = Rgb{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
}

} // namespace plat
