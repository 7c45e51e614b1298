// The game's font files ("game data\font1.dat" and its sisters), our own format.
//
//   +0   char[4]  magic "KFNT"
//   +4   int32    glyph count, always 256 (one a byte value)
//   +8   int32    line height in pixels (the game reads this)
//   +12  int32    marker value: a glyph pixel value the text colour tables map to 255
//   +16  int32    0
//   +20  256 x { uint16 advance width, uint16 0, uint32 offset of the glyph's pixels }
//   then the pixels of each glyph: advance width x line height bytes, row by row;
//   9 is the ink, 0 the background, the marker value an outline.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fmt {

inline constexpr int kFontGlyphs = 256;
inline constexpr std::size_t kFontHeaderSize = 20 + 8 * kFontGlyphs;
inline constexpr std::uint8_t kFontInk = 9;

struct FontGlyph {
    int width = 0;                     // advance width; the bitmap is width x lineHeight
    std::vector<std::uint8_t> pixels;  // width * lineHeight bytes
};

struct Font {
    int lineHeight = 0;
    std::int32_t marker = 0;
    std::array<FontGlyph, kFontGlyphs> glyphs;
};

// Decodes a font file; false with a message when it is short or inconsistent.
bool DecodeFont(std::span<const std::uint8_t> file, Font& out, std::string& error);
std::vector<std::uint8_t> EncodeFont(const Font& font);

} // namespace fmt
