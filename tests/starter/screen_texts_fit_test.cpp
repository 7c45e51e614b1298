// The screens' longest texts, measured in the starter folder's fonts at the
// places the screens print them, stay inside the dark display of the
// background they are drawn on and clear of their neighbours.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/font.h"
#include "formats/shp.h"

namespace {

std::string InFolder(const std::string& rel) { return std::string(KRV_GAMEFOLDER) + "/" + rel; }

fmt::Font LoadFont(const char* name)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    fmt::Font font;
    EXPECT_TRUE(fmt::ReadWholeFile(InFolder(std::string("game data/fonts/") + name + ".dat"), bytes, &error)) << error;
    EXPECT_TRUE(fmt::DecodeFont(bytes, font, error)) << name << ": " << error;
    return font;
}

// As the game measures a text: the glyph widths, or with fixed pitch the
// width of "W" for every character.
int Width(const fmt::Font& font, const std::string& text, bool fixedPitch)
{
    int w = 0;
    for (unsigned char c : text) w += fixedPitch ? font.glyphs['W'].width : font.glyphs[c].width;
    return w;
}

struct Text {
    const char* where;
    const char* font;
    int x, y;
    const char* text;
    bool fixedPitch;
};

// The background's display colours: its fill and its scan lines.
bool InsideDisplay(const fmt::Shape8& lcd, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (x < 0 || y < 0 || x >= lcd.width || y >= lcd.height) return false;
            const std::uint8_t p = lcd.pixels[std::size_t(y) * std::size_t(lcd.width) + std::size_t(x)];
            if (p != 80 && p != 81) return false;
        }
    return true;
}

fmt::Shape8 MenuBackground()
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    fmt::ShapeSheet sheet;
    EXPECT_TRUE(fmt::ReadWholeFile(InFolder("game data/graphics/BIGLCD2.SHP"), bytes, &error)) << error;
    EXPECT_TRUE(fmt::DecodeShpSheet(bytes, sheet, error)) << error;
    return sheet.empty() ? fmt::Shape8{} : sheet[0];
}

// The longest texts of the screens drawn on the menus' background.
const Text kMenuTexts[] = {
    {"help title", "qdfont8", 436, 45, "MAP GENERATOR HELP", false},
    {"opening menu", "qdfont4", 250, 442, "Karvoden ", false},
    {"purchase category", "qdfont1", 230, 208, "ARTILLERY", true},
    {"purchase category", "qdfont1", 336, 245, "DONE", true},
    {"purchase menu", "qdfont1", 258, 309, "Encyclopaedia", true},
    {"purchase points", "qdfont1", 260, 139, "Base Experience: 70 Morale: 70", false},
    {"purchase unit list", "qdfont1", 474, 35, "UNIT LIST  Cost 65000", false},
    {"battle report", "qdfont4", 199, 85, "   U.S.Army          Russia         ", false},
    {"battle report", "qdfont4", 199, 95, "  Player 1 Losses   Player 2 Losses", false},
    {"battle report", "qdfont4", 199, 105, "  battle : total    battle : total", false},
    {"campaign set-up", "qdfont1", 40, 310, "PLAYER 1", false},
    {"campaign set-up", "qdfont1", 90, 390, "PLAYER 4", false},
    {"campaign editor", "qdfont4", 590, 104, "Flights", false},
    {"campaign editor", "qdfont4", 22, 90, "Linked Scenario Array for Campaign #0000", false},
};

TEST(ScreenTextsFit, TheMenuScreensTextsStayInsideTheBackgroundsDisplay)
{
    const fmt::Shape8 lcd = MenuBackground();
    for (const Text& t : kMenuTexts) {
        const fmt::Font font = LoadFont(t.font);
        const int w = Width(font, t.text, t.fixedPitch);
        EXPECT_TRUE(InsideDisplay(lcd, t.x, t.y, t.x + w, t.y + font.lineHeight))
            << t.where << ": \"" << t.text << "\" at " << t.x << "," << t.y << " to " << t.x + w;
    }
    // The text boxes the screens fill: the help page and the scenario briefing.
    EXPECT_TRUE(InsideDisplay(lcd, 40, 40, 430, 420)) << "help page";
    EXPECT_TRUE(InsideDisplay(lcd, 320, 60, 530, 345)) << "briefing";
}

// Texts whose neighbours stand at a fixed distance.
TEST(ScreenTextsFit, NeighbouringTextsDoNotRunTogether)
{
    struct Pair {
        const char* where;
        Text text;
        int limit;  // the first column of what stands to the right
    };
    const Pair pairs[] = {
        // Two headings 50 pixels apart need a gap a reader sees.
        {"campaign set-up headings", {"", "qdfont1", 40, 310, "PLAYER 1", false}, 90 - 4},
        // A text button is as wide as its label; the next column's button starts 106 pixels on.
        {"purchase categories", {"", "qdfont1", 230, 208, "ARTILLERY", true}, 336 - 4},
        {"unit sheet heading", {"", "font1", 180, 0, " ACC      KILL    PEN     HEAT    APCR    RANGE   WARHEAD ", true}, 636},
        {"unit sheet foot", {"", "font1", 35, 0, "(Click on this screen or press any key to exit)", true}, 636},
        {"encyclopaedia list row", {"", "qdfont4", 444, 0, "Mot Rifle (AKM)", false}, 444 + 100},
    };
    for (const Pair& p : pairs) {
        const fmt::Font font = LoadFont(p.text.font);
        const int end = p.text.x + Width(font, p.text.text, p.text.fixedPitch);
        EXPECT_LT(end, p.limit) << p.where << ": \"" << p.text.text << "\"";
    }
}

// The purchase layout of the unit-type page prints its ammunition heading
// at x0 + 8 and the rounds of the first weapon row at fixed columns, each
// after one blank: every number stands under its heading.
TEST(ScreenTextsFit, TheAmmunitionNumbersStandUnderTheirHeadings)
{
    // The purchase screens draw the page in font1, the encyclopaedia in the standard font.
    for (const char* name : {"font1", "qdfont4"}) {
    const fmt::Font font = LoadFont(name);
    const std::string heading = "                    HE   AP  SABOT HEAT";
    struct Column {
        const char* word;
        int value;  // where the number's field starts
    };
    const Column columns[] = {{"HE", 105}, {"AP", 130}, {"SABOT", 162}, {"HEAT", 192}};
    for (const Column& c : columns) {
        const std::size_t at = heading.find(c.word);
        const int start = 8 + Width(font, heading.substr(0, at), false);
        const int end = start + Width(font, c.word, false);
        const int digit = c.value + font.glyphs[' '].width;
        EXPECT_GE(digit, start - 3) << name << " " << c.word << " from " << start << " to " << end;
        EXPECT_LE(digit, end) << name << " " << c.word << " from " << start << " to " << end;
    }
    }
}

} // namespace
