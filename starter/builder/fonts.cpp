#include "starter/builder/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>

namespace starter {

namespace {

struct LibraryCloser {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// The coverage from which a pixel counts as ink. FreeType's own one-bit
// rendering breaks the small sizes' letters (an "r" reads as an "i");
// the auto-hinted grey rendering cut at this level keeps them readable.
constexpr unsigned char kInkCoverage = 100;

// Copies a grey bitmap into the glyph as ink and background, with its pen
// at x 0 and the baseline.
void Blit(const FT_GlyphSlot slot, int baseline, fmt::FontGlyph& g, int lineHeight)
{
    const FT_Bitmap& bm = slot->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row) {
        const int y = baseline - slot->bitmap_top + int(row);
        if (y < 0 || y >= lineHeight) continue;
        const unsigned char* src = bm.buffer + long(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col) {
            const int x = slot->bitmap_left + int(col);
            if (x < 0 || x >= g.width) continue;
            if (src[col] >= kInkCoverage) g.pixels[std::size_t(y) * std::size_t(g.width) + std::size_t(x)] = fmt::kFontInk;
        }
    }
}

} // namespace

bool RenderFont(const std::string& ttfPath, int pixelSize, fmt::Font& out, std::string& error)
{
    FT_Library rawLib = nullptr;
    if (FT_Init_FreeType(&rawLib)) return error = "cannot start FreeType", false;
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> lib(rawLib);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(rawLib, ttfPath.c_str(), 0, &rawFace)) return error = "cannot open font " + ttfPath, false;
    std::unique_ptr<FT_FaceRec_, FaceCloser> face(rawFace);
    if (FT_Set_Pixel_Sizes(rawFace, 0, FT_UInt(pixelSize))) return error = "cannot size font " + ttfPath, false;

    const int ascender = int((rawFace->size->metrics.ascender + 63) >> 6);
    const int descender = int((-rawFace->size->metrics.descender + 63) >> 6);
    fmt::Font font;
    font.lineHeight = ascender + descender;
    font.marker = kFontMarker;
    for (int c = 32; c < 127; ++c) {
        if (FT_Load_Char(rawFace, FT_ULong(c), FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_NORMAL))
            return error = "cannot render a glyph of " + ttfPath, false;
        FT_GlyphSlot slot = rawFace->glyph;
        if (slot->bitmap.rows > 0 && slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return error = "no grey rendering of " + ttfPath, false;
        fmt::FontGlyph& g = font.glyphs[std::size_t(c)];
        g.width = int((slot->advance.x + 32) >> 6);
        // The hinted space of the small sizes is too narrow to part words.
        if (c == ' ') g.width = std::max(g.width, font.lineHeight / 3);
        g.pixels.assign(std::size_t(g.width) * std::size_t(font.lineHeight), 0);
        Blit(slot, ascender, g, font.lineHeight);
    }
    out = std::move(font);
    return true;
}

} // namespace starter
