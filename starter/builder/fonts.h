// The game's bitmap fonts, rendered from DejaVu outlines without
// anti-aliasing (ink 9 on background 0, our font file format).
#pragma once

#include <string>

#include "formats/font.h"

namespace starter {

// The glyph value the text colour tables map to 255; our fonts use none.
inline constexpr int kFontMarker = 1;

// Renders the printable characters 32..126 of a TrueType file at a pixel
// size; every other byte gets an empty glyph of width 0.
bool RenderFont(const std::string& ttfPath, int pixelSize, fmt::Font& out, std::string& error);

} // namespace starter
