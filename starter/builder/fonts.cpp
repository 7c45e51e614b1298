#include "starter/builder/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace starter {

namespace {

struct LibraryCloser {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// Copies a one-bit bitmap into the glyph with its pen at x 0 and the baseline.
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
            if (src[col >> 3] & (0x80 >> (col & 7)))
                g.pixels[std::size_t(y) * std::size_t(g.width) + std::size_t(x)] = fmt::kFontInk;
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
        if (FT_Load_Char(rawFace, FT_ULong(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
            return error = "cannot render a glyph of " + ttfPath, false;
        FT_GlyphSlot slot = rawFace->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO))
            return error = "cannot render a glyph of " + ttfPath, false;
        fmt::FontGlyph& g = font.glyphs[std::size_t(c)];
        g.width = int((slot->advance.x + 32) >> 6);
        g.pixels.assign(std::size_t(g.width) * std::size_t(font.lineHeight), 0);
        Blit(slot, ascender, g, font.lineHeight);
    }
    out = std::move(font);
    return true;
}

} // namespace starter
