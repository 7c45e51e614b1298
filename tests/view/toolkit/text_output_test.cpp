// Text output through the made-up font: cursor, margins, skipped bytes, fixed
// pitch, centring and the background fill.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw_primitives.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/screen_fixture.h"

namespace {

struct Drawn {
    std::int32_t pane;
    std::int16_t x, y;
    std::string text;
};
std::vector<Drawn> gDrawn;

class TextOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen_test::InstallMadeUpFonts();
        plat::FillPane(gPanes[kPaneWholeScreen], 0);
        LeftMargin = 0;
        TextBackground = -1;
        FixedPitchText = 0;
        gDrawn.clear();
    }
    void TearDown() override
    {
        SetTextHook(nullptr);
        LeftMargin = 0;
        TextBackground = -1;
        FixedPitchText = 0;
    }
    static int Pixel(int x, int y) { return plat::GetPixel(gPanes[kPaneWholeScreen], x, y); }
    screen_test::HeadlessScreen screen;
};

TEST_F(TextOutput, ALineFeedReturnsToTheLeftMarginOneLineLower)
{
    LeftMargin = 3;
    DrawString(kPaneWholeScreen, 10, 20, PlainTextColours(), "ab\ncd");
    EXPECT_EQ(TextCursorY, 30);
    EXPECT_EQ(TextCursorX, 3 + 12);
    EXPECT_EQ(Pixel(3, 30), 10);   // "c" from the margin, in the plain ink
    EXPECT_EQ(Pixel(2, 30), 0);
    EXPECT_EQ(Pixel(10, 20), 10);  // "a" where it was asked for
    EXPECT_EQ(Pixel(22, 20), 0);   // nothing after "b" on the first line
}

TEST_F(TextOutput, HighAndControlBytesTakeNoSpace)
{
    DrawString(kPaneWholeScreen, 0, 0, PlainTextColours(), "a\x80\xff\x01\tb");
    EXPECT_EQ(TextCursorX, 12);
}

TEST_F(TextOutput, FixedPitchCentresNarrowGlyphsInTheWidthOfW)
{
    FixedPitchText = 1;
    DrawString(kPaneWholeScreen, 0, 0, PlainTextColours(), "ii");
    EXPECT_EQ(TextCursorX, 16);
    EXPECT_EQ(Pixel(2, 0), 0);
    EXPECT_EQ(Pixel(3, 0), 10);
    EXPECT_EQ(Pixel(4, 0), 10);
    EXPECT_EQ(Pixel(5, 0), 0);
    EXPECT_EQ(TextWidth("ii"), 16);
    FixedPitchText = 0;
    EXPECT_EQ(TextWidth("ii"), 4);
}

TEST_F(TextOutput, PrintCentredTakesANegativeCornerAsAFixedPosition)
{
    SetTextHook([](std::int32_t pane, std::int16_t x, std::int16_t y, const plat::GlyphColourTable&, const char* t) {
        gDrawn.push_back({pane, x, y, t});
    });
    CurrentPane = kPaneWholeScreen;
    PrintCentred(-50, 10, 0, 30, "%s", "ab");
    PrintCentred(0, -4, 100, 0, "%d", 42);
    ASSERT_EQ(gDrawn.size(), 2u);
    EXPECT_EQ(gDrawn[0].x, 50);
    EXPECT_EQ(gDrawn[0].y, 15);
    EXPECT_EQ(gDrawn[1].x, 44);
    EXPECT_EQ(gDrawn[1].y, 4);
    EXPECT_EQ(gDrawn[1].text, "42");
}

TEST_F(TextOutput, TheBackgroundIsFilledGlyphByGlyphOnlyWhenSet)
{
    TextBackground = 77;
    DrawString(kPaneWholeScreen, 0, 0, PlainTextColours(), "\x01" "a");
    TextBackground = -1;
    DrawString(kPaneWholeScreen, 0, 20, PlainTextColours(), "a");
    // The made-up glyphs are all ink, so the fill shows only where the ink
    // table leaves a pixel: compare the cell with a glyph of blanks instead.
    gTextColourTables[0][9] = 0;
    TextBackground = 77;
    DrawString(kPaneWholeScreen, 0, 40, PlainTextColours(), "a");
    TextBackground = -1;
    DrawString(kPaneWholeScreen, 0, 60, PlainTextColours(), "a");
    SetDefaultTextColours();
    EXPECT_EQ(Pixel(5, 45), 77);
    EXPECT_EQ(Pixel(6, 45), 0);   // the box is the glyph's own width
    EXPECT_EQ(Pixel(5, 65), 0);   // no fill with -1
}

TEST_F(TextOutput, ANullTextStillSetsTheLineAndLongTextsAreCut)
{
    DrawString(kPaneWholeScreen, 5, 33, PlainTextColours(), nullptr);
    EXPECT_EQ(TextCursorY, 33);
    const std::string longText(2000, 'x');
    CurrentPane = kPaneWholeScreen;
    PrintAt(0, 0, "%s", longText.c_str());
    EXPECT_EQ(TextCursorX, (kPrintBufferSize - 1) * 6);
}

} // namespace
