// Font glyphs drawn through a colour table.
//
// Each glyph pixel value is looked up in a 256-entry colour table; the result
// is the colour drawn, except that 0 and 255 leave the pane's pixel as it is.
// The text tables map the background (0) to 0 and the font's outline marker
// to 255, so by default only the ink shows.
#pragma once

#include <array>
#include <cstdint>

#include "formats/font.h"

#include "platform/draw_surface.h"

namespace plat {

using GlyphColourTable = std::array<std::uint8_t, 256>;

// The glyph's advance width in pixels (0 for an empty glyph).
int GlyphWidth(const fmt::Font& font, std::uint8_t character);

// Draws one glyph with its top-left corner at (x, y); returns its advance width.
int DrawGlyph(const Pane& pane, int x, int y, const fmt::Font& font, std::uint8_t character,
              const GlyphColourTable& colours);

} // namespace plat
