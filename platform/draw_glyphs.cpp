/*
 * Measures and draws one font character at a time; both calls give the same advance width, so text
 * can be measured with the one and placed with the other.
 */
#include "platform/draw_glyphs.h"

#include <algorithm>

namespace plat {

int GlyphWidth(const fmt::Font& font, std::uint8_t character) { return std::max(font.glyphs[character].width, 0); }

int DrawGlyph(const Pane& pane, int x, int y, const fmt::Font& font, std::uint8_t character,
              const GlyphColourTable& colours)
{
    const fmt::FontGlyph& glyph = font.glyphs[character];
    const int width = std::max(glyph.width, 0);
    const int height = std::max(font.lineHeight, 0);
    if (pane.IsNull() || width == 0 || height == 0) return width;
    // A glyph with too few pixels for its size is skipped but still advances.
    if (glyph.pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return width;

    const Rect dst = Intersect(Rect{x, y, x + width, y + height}, pane.Local());
    for (int py = dst.y0; py < dst.y1; ++py) {
        // Rows count from the unclipped corner: with y = -3 the first row drawn is the glyph's
        // fourth.
        const std::uint8_t* from = glyph.pixels.data() + static_cast<std::size_t>(py - y) * static_cast<std::size_t>(width);
        std::uint8_t* out = pane.buffer->Row(pane.rect.y0 + py) + pane.rect.x0;
        for (int px = dst.x0; px < dst.x1; ++px) {
            const std::uint8_t c = colours[from[px - x]];
            if (c != 0 && c != 255) out[px] = c;
        }
    }
    return width;
}

} // namespace plat
