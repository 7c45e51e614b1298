/*
 * Holds the glyph colour tables used for drawing text and recolours text by rewriting one entry,
 * kGlyphInk, in each. BuildTextColourTables fills the tables completely, while the scheme
 * functions change just the inks and so rely on it having run.
 */
#include "game/view/toolkit/text_colours.h"

std::array<plat::GlyphColourTable, kTextColourTableCount> gTextColourTables{};

namespace {

using Inks = std::array<std::uint8_t, kTextColourTableCount>;

void SetInks(const Inks& inks)
{
    for (int t = 0; t < kTextColourTableCount; ++t) gTextColourTables[t][kGlyphInk] = inks[t];
}

constexpr Inks kDefaultInks = {10, 11, 14, 15, 13, 118};

} // namespace

void BuildTextColourTables(std::int32_t fontMarker)
{
    for (plat::GlyphColourTable& table : gTextColourTables) {
        table.fill(0);
        // A marker outside the byte range marks no glyph pixel.
        if (fontMarker >= 0 && fontMarker < 256) table[static_cast<std::size_t>(fontMarker)] = 255;
        table[0] = 0;
    }
    // Written last, so a marker equal to kGlyphInk ends up as the ink and not as 255.
    SetInks(kDefaultInks);
}

void SetDefaultTextColours() { SetInks(kDefaultInks); }
void SetTextColourScheme1() { SetInks({11, 10, 14, 15, 13, 118}); }
void SetTextColourScheme2() { SetInks({13, 13, 14, 15, 11, 118}); }
void SetTextColourScheme3() { SetInks({243, 242, 241, 0, 118, 15}); }
void SetTextColourScheme4() { SetInks({11, 11, 14, 15, 13, 118}); }
void SetTextColourScheme5() { SetInks({99, 99, 40, 118, 241, 14}); }
void SetTextColourScheme6() { SetInks({40, 40, 99, 118, 241, 14}); }
void SetTextColourScheme7() { SetInks({118, 118, 240, 125, 241, 14}); }
void SetTextColourScheme8() { SetInks({240, 240, 241, 243, 118, 15}); }
