/*
 * Converts fonts between their file bytes and the Font structure, in both directions. DecodeFont
 * checks the header, then walks the glyph table and copies each glyph's pixels from the offset
 * given there. EncodeFont writes the same layout with the pixels packed in glyph order, so a
 * decoded file that was laid out otherwise does not come back byte for byte.
 */
#include "formats/font.h"

#include <cstring>

#include "formats/byte_reader.h"

namespace fmt {

static constexpr int kMaxLineHeight = 256;
static constexpr int kMaxGlyphWidth = 256;

bool DecodeFont(std::span<const std::uint8_t> file, Font& out, std::string& error)
{
    ByteReader r(file);
    char magic[4];
    r.Bytes(magic, 4);
    std::int32_t count = r.I32();
    std::int32_t height = r.I32();
    std::int32_t marker = r.I32();
    r.I32();
    // The reader's failed flag stays set and overrun reads give zeros, so one test here covers all
    // five reads above.
    if (r.Failed() || std::memcmp(magic, "KFNT", 4) != 0 || count != kFontGlyphs) {
        error = "not a font file";
        return false;
    }
    if (height <= 0 || height > kMaxLineHeight) {
        error = "font line height out of range";
        return false;
    }
    // Filled as a local and moved to the caller at the end, so a file rejected halfway leaves out
    // unchanged.
    Font font;
    font.lineHeight = height;
    font.marker = marker;
    for (auto& g : font.glyphs) {
        std::uint16_t width = r.U16();
        r.U16();
        std::uint32_t offset = r.U32();
        if (r.Failed()) break;
        if (width > kMaxGlyphWidth) {
            error = "font glyph width out of range";
            return false;
        }
        std::size_t bytes = std::size_t(width) * std::size_t(height);
        // The subtraction is done only once the offset is known to be inside the file, so it
        // cannot wrap. Glyphs may share pixels or lie in any order; only the bounds are checked.
        if (offset > file.size() || file.size() - offset < bytes) {
            error = "font glyph runs past the end of the file";
            return false;
        }
        g.width = width;
        g.pixels.assign(file.begin() + offset, file.begin() + offset + bytes);
    }
    if (r.Failed()) {
        error = "font file is truncated";
        return false;
    }
    out = std::move(font);
    return true;
}

// Lowest byte first: 0x01020304 is stored as 04 03 02 01.
static void Put32(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(x >> (8 * i)));
}

std::vector<std::uint8_t> EncodeFont(const Font& font)
{
    std::vector<std::uint8_t> v{'K', 'F', 'N', 'T'};
    Put32(v, kFontGlyphs);
    Put32(v, std::uint32_t(font.lineHeight));
    Put32(v, std::uint32_t(font.marker));
    Put32(v, 0);
    // Pixels start right after the table, at 20 + 8 * 256 = 2068. If glyph 0 is 8 wide and the
    // line height is 16, glyph 1 starts at 2196.
    std::uint32_t offset = kFontHeaderSize;
    for (const auto& g : font.glyphs) {
        v.push_back(std::uint8_t(g.width));
        v.push_back(std::uint8_t(g.width >> 8));
        v.push_back(0);
        v.push_back(0);
        Put32(v, offset);
        offset += std::uint32_t(g.width) * std::uint32_t(font.lineHeight);
    }
    for (const auto& g : font.glyphs) {
        std::size_t bytes = std::size_t(g.width) * std::size_t(font.lineHeight);
        // The offsets already written assume width * height bytes per glyph, so a longer bitmap is
        // cut and a shorter one filled up with zeros.
        std::size_t have = std::min(bytes, g.pixels.size());
        v.insert(v.end(), g.pixels.begin(), g.pixels.begin() + have);
        v.insert(v.end(), bytes - have, 0);
    }
    return v;
}

} // namespace fmt
