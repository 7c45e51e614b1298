// Every file the game loads at start-up is in the built folder and loads.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/byte_reader.h"
#include "formats/file_io.h"
#include "formats/font.h"
#include "formats/game_palette.h"
#include "formats/lbm.h"
#include "formats/shp.h"

namespace {

// KRV_GAMEFOLDER is set by the build and names the folder under test; the paths passed in are
// relative to it.
std::string InFolder(const std::string& rel) { return std::string(KRV_GAMEFOLDER) + "/" + rel; }

// A failed read is recorded but does not end the test, because the ASSERT macros cannot be used in
// a function that returns a value. The caller goes on with whatever bytes there are.
std::vector<std::uint8_t> Load(const std::string& rel)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(fmt::ReadWholeFile(InFolder(rel), bytes, &error)) << error;
    return bytes;
}

fmt::ShapeSheet LoadSheet(const std::string& rel)
{
    fmt::ShapeSheet sheet;
    std::string error;
    EXPECT_TRUE(fmt::DecodeShpSheet(Load(rel), sheet, error)) << rel << ": " << error;
    return sheet;
}

TEST(StartupFiles, FontsLoadWithInkAndHeader)
{
    for (const char* name : {"font1", "font2", "qdfont4", "qdfont6", "qdfont1", "qdfont7", "qdfont8"}) {
        const std::string rel = std::string("game data/fonts/") + name + ".dat";
        std::vector<std::uint8_t> bytes = Load(rel);
        fmt::Font font;
        std::string error;
        ASSERT_TRUE(fmt::DecodeFont(bytes, font, error)) << rel << ": " << error;
        // The line height is also stored as a 32-bit number at byte 8 of the file and must agree
        // with what the decoder reports.
        EXPECT_EQ(fmt::ReadAt<std::int32_t>(bytes, 8), font.lineHeight);
        EXPECT_GE(font.lineHeight, 8);
        // The marker value must differ from both values a glyph pixel may take, 0 and the ink.
        EXPECT_NE(font.marker, 0);
        EXPECT_NE(font.marker, fmt::kFontInk);
        EXPECT_GT(font.glyphs['W'].width, 0) << rel;
        int ink = 0;
        for (std::uint8_t p : font.glyphs['W'].pixels) {
            EXPECT_TRUE(p == 0 || p == fmt::kFontInk) << rel << ": no anti-aliasing";
            // The comparison adds 1 for an inked pixel and 0 otherwise, so a glyph that has a
            // width but is blank fails below.
            ink += p == fmt::kFontInk;
        }
        EXPECT_GT(ink, 5) << rel;
        // Width 0 means the font has no glyph for that character code.
        EXPECT_EQ(font.glyphs[200].width, 0);
    }
}

TEST(StartupFiles, ShapeSheetsHoldTheFramesTheScreensDraw)
{
    // The frame counts are minimums: a sheet may hold more frames, but not fewer. The file names
    // keep their mixed case because some file systems tell the cases apart.
    struct Need {
        const char* sheet;
        int frames;
    };
    const Need needs[] = {
        {"game data/graphics/mouse.shp", 3},     {"game data/graphics/krmuz.shp", 45},
        {"game data/graphics/pzbut.shp", 45},    {"game data/graphics/menubut1.shp", 47},
        {"game data/graphics/menubut2.shp", 5},  {"game data/graphics/menubut3.shp", 20},
        {"game data/graphics/actmenu.shp", 13},   {"game data/graphics/krvopen.shp", 5},
        {"game data/graphics/battle.shp", 702},  {"game data/graphics/Icon0095.shp", 125},
        {"game data/graphics/pref.shp", 26},     {"game data/graphics/Background.shp", 1},
        {"game data/graphics/BIGLCD.SHP", 1},    {"game data/graphics/BIGLCD2.SHP", 1},
        {"game data/graphics/BIGLCD3.shp", 1},   {"game data/graphics/BIGLCD4.SHP", 1},
        {"game data/graphics/newbut.shp", 936},
    };
    for (const Need& n : needs) {
        fmt::ShapeSheet sheet = LoadSheet(n.sheet);
        EXPECT_GE(int(sheet.size()), n.frames) << n.sheet;
        // This walks the frames the file really holds, so frames beyond the required count must
        // have a size too.
        for (std::size_t k = 0; k < sheet.size(); ++k)
            EXPECT_TRUE(sheet[k].width > 0 && sheet[k].height > 0) << n.sheet << " frame " << k;
    }
    fmt::ShapeSheet lcd = LoadSheet("game data/graphics/BIGLCD2.SHP");
    EXPECT_EQ(lcd[0].width, 640);
    EXPECT_EQ(lcd[0].height, 480);
    fmt::ShapeSheet pref = LoadSheet("game data/graphics/pref.shp");
    EXPECT_EQ(pref[1].width, 72);
    EXPECT_EQ(pref[1].height, 30);
}

TEST(StartupFiles, PalettePictureServesTheFixedColours)
{
    fmt::Picture8 pic;
    std::string error;
    ASSERT_TRUE(fmt::DecodeLbm(Load("game data/pictures/interface/palette.lbm"), pic, error)) << error;
    EXPECT_EQ(pic.palette, fmt::GamePalette());
    const auto& p = pic.palette;
    // A plain sum of the three components, with no weighting. Colours lie three bytes apart, so
    // colour 16 is read from entries 48, 49 and 50.
    auto luma = [&](int i) { return p[std::size_t(i) * 3] + p[std::size_t(i) * 3 + 1] + p[std::size_t(i) * 3 + 2]; };
    // Black is skipped because nothing can be darker than a sum of 0. Any other colour in this
    // range needs a strictly darker partner kShadeOffset places further on.
    for (int i = 16; i < 128; ++i)
        if (luma(i) > 0) {
            EXPECT_LT(luma(i + fmt::kShadeOffset), luma(i)) << "shade of " << i;
        }
    // The bevel greys rise from dark to light; the inks stand out from the face.
    for (int i = 1; i < 9; ++i) EXPECT_LT(luma(i), luma(i + 1));
    for (int ink : {10, 11, 13, 14}) EXPECT_GT(std::abs(luma(ink) - luma(6)), 150) << ink;
    // A sum below 120 means less than 40 per component on average.
    EXPECT_LT(luma(fmt::kShadowColour), 120);
}

TEST(StartupFiles, SettingsNamesAndRanks)
{
    for (const char* rel : {"game data/ORLOGAME.INI", "game data/Game Preferences.ini", "game data/opfire.INI",
                            "game data/cycle.dat"})
        EXPECT_FALSE(Load(rel).empty()) << rel;
    // The starter nations must be there; every nation present must be whole.
    for (int nation : {0, 7, 11, 12, 44}) {
        // Nation numbers are padded to two digits, so nation 7 is looked up as ldr07.dat and
        // rnk07.dat.
        char ldr[64], rnk[64];
        std::snprintf(ldr, sizeof ldr, "game data/names/ldr%02d.dat", nation);
        std::snprintf(rnk, sizeof rnk, "game data/ranks/rnk%02d.dat", nation);
        EXPECT_TRUE(std::filesystem::exists(InFolder(ldr))) << ldr;
        EXPECT_TRUE(std::filesystem::exists(InFolder(rnk))) << rnk;
    }
    // Going by the folder's contents also covers nations outside the list above. Every entry here
    // is taken for a name file and needs a rank file to match.
    for (const auto& e : std::filesystem::directory_iterator(InFolder("game data/names"))) {
        const std::string name = e.path().filename().string();
        const std::vector<std::uint8_t> names = Load("game data/names/" + name);
        int lines = 0;
        std::size_t len = 0;
        for (std::uint8_t c : names) {
            // A name counts only when its newline is reached, so the last one needs a newline as
            // well. A carriage return would fail the printable check below.
            if (c == '\n') {
                EXPECT_GT(len, 0u);
                EXPECT_LE(len, 15u) << name;
                ++lines, len = 0;
            } else {
                EXPECT_TRUE(c >= ' ' && c < 127) << name;
                ++len;
            }
        }
        EXPECT_EQ(lines, 100) << name;
        // Dropping the first three letters leaves the number and extension: ldr07.dat becomes
        // rnk07.dat.
        const std::string rnk = "game data/ranks/rnk" + name.substr(3);
        const std::vector<std::uint8_t> ranks = Load(rnk);
        EXPECT_EQ(std::count(ranks.begin(), ranks.end(), '\n'), 11) << rnk;
        // The upper limit is 'z', so braces, the bar and the tilde are refused here although the
        // name files may use them.
        for (std::uint8_t c : ranks) EXPECT_TRUE(c == '\n' || (c >= ' ' && c <= 'z')) << rnk;
    }
}

TEST(StartupFiles, CycleTableMatchesTheBuiltInRanges)
{
    std::vector<std::uint8_t> bytes = Load("game data/cycle.dat");
    std::string text(bytes.begin(), bytes.end());
    // Twelve characters are the first line with its newline, so extra blanks or a carriage return
    // would show up here.
    EXPECT_EQ(text.substr(0, 12), "240 243 4 0\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9);
}

} // namespace
