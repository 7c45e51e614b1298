/*
 * Copies decoded 8-bit pictures row by row into a pane with every colour opaque, and hands out
 * their palettes separately: drawing a picture leaves the display palette as it is.
 */
#include "platform/draw_pictures.h"

#include <algorithm>
#include <cstring>

namespace plat {

void DrawPicture(const Pane& pane, const fmt::Picture8& picture, int x, int y)
{
    if (pane.IsNull() || picture.width <= 0 || picture.height <= 0) return;
    if (picture.pixels.size() < static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) return;
    const Rect dst = Intersect(Rect{x, y, x + picture.width, y + picture.height}, pane.Local());
    for (int py = dst.y0; py < dst.y1; ++py) {
        // Skips what is cut off at the top and left: with x = -10 each row starts at its eleventh
        // pixel.
        const std::uint8_t* from = picture.pixels.data() + static_cast<std::size_t>(py - y) * static_cast<std::size_t>(picture.width) +
                                   (dst.x0 - x);
        std::memcpy(pane.buffer->Row(pane.rect.y0 + py) + pane.rect.x0 + dst.x0, from, static_cast<std::size_t>(dst.Width()));
    }
}

bool CopyPicturePalette(const fmt::Picture8& picture, std::span<std::uint8_t, 768> out)
{
    if (!picture.hasPalette) return false;
    std::copy(picture.palette.begin(), picture.palette.end(), out.begin());
    return true;
}

} // namespace plat
