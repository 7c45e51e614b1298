/*
 * Creates buffers and panes and keeps the one display palette, which the setters and the getter
 * share.
 */
#include "platform/draw_surface.h"

#include <algorithm>

namespace plat {

Buffer::Buffer(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0)
{
    // One missing side empties the other too: width 320 with height 0 gives 0 x 0.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
}

Pane MakePane(Buffer& buffer, int x0, int y0, int x1, int y1)
{
    // Drawing calls clip to the pane alone and rely on this cut to stay inside the buffer. The
    // pane holds just a pointer, so the buffer must outlive it.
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
