/*
 * Checks start-up helpers through their results: map size from a preference value, the default
 * colour translation, the text ink tables and the error box. The text tables and palette cycling
 * state are globals, so the order of calls within a test matters. The last test swaps in a message
 * box sink to look at the cycling state while the box is up.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/message_box.h"

#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/text_colours.h"

#include "game/app/shell/startup.h"

namespace {

TEST(StartupRules, MapSizeFromThePreferences)
{
    struct Case {
        int value, width, height;
    };
    // Both sides of 20 and 160 are tried: 19 falls back to 160 x 200, 20 gives a square, and 161
    // gives 160 x 161 because the width stops at 160.
    for (const Case c : {Case{10, 160, 200}, Case{19, 160, 200}, Case{20, 20, 20}, Case{100, 100, 100},
                         Case{160, 160, 160}, Case{161, 160, 161}, Case{200, 160, 200}, Case{250, 160, 200},
                         Case{-1, 160, 200}}) {
        EXPECT_EQ(MapWidthFromPreference(c.value), c.width) << c.value;
        EXPECT_EQ(MapHeightFromPreference(c.value), c.height) << c.value;
    }
}

TEST(StartupRules, DefaultTranslationMovesTheMiddleColoursUp)
{
    const plat::TranslationTable t = DefaultTranslationTable();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[15], 15);
    // The moved block shifts by 112: 16 becomes 128 and 127 becomes 239.
    EXPECT_EQ(t[16], 128);
    EXPECT_EQ(t[127], 239);
    EXPECT_EQ(t[128], 128);
    EXPECT_EQ(t[255], 255);
}

TEST(StartupRules, TextColourTablesAndInkSchemes)
{
    BuildTextColourTables(4);
    for (int t = 0; t < kTextColourTableCount; ++t) {
        EXPECT_EQ(gTextColourTables[t][0], 0);
        EXPECT_EQ(gTextColourTables[t][4], 255);
    }
    const int defaults[] = {10, 11, 14, 15, 13, 118};
    for (int t = 0; t < kTextColourTableCount; ++t) EXPECT_EQ(gTextColourTables[t][kGlyphInk], defaults[t]);
    SetTextColourScheme3();
    const int scheme3[] = {243, 242, 241, 0, 118, 15};
    for (int t = 0; t < kTextColourTableCount; ++t) EXPECT_EQ(gTextColourTables[t][kGlyphInk], scheme3[t]);
    SetDefaultTextColours();
    EXPECT_EQ(gTextColourTables[5][kGlyphInk], 118);
    BuildTextColourTables(1000);  // a marker no glyph pixel can have
    // Clamping the marker to the last entry would leave 255 here.
    EXPECT_EQ(gTextColourTables[0][255], 0);
}

} // namespace

namespace {

TEST(StartupRules, AnErrorBoxPausesPaletteCycling)
{
    // Starts true so that a sink that is never called fails the test.
    bool cyclingDuringBox = true;
    std::string caption, text;
    plat::SetMessageBoxSink([&](const std::string& c, const std::string& t, plat::MessageBoxIcon) {
        caption = c;
        text = t;
        cyclingDuringBox = gPaletteCycle.cyclingOn;
    });
    gPaletteCycle = PaletteCycleState{};
    StartPaletteCycling();
    ShowErrorBox("Fatal Error", "palette.lbm not loaded\n");
    EXPECT_EQ(caption, "Fatal Error");
    EXPECT_EQ(text, "palette.lbm not loaded\n");
    EXPECT_FALSE(cyclingDuringBox);
    EXPECT_TRUE(gPaletteCycle.cyclingOn);

    StopPaletteCycling();
    ShowErrorBox("x", "y");
    EXPECT_FALSE(gPaletteCycle.cyclingOn) << "cycling that was off stays off";
    // The sink refers to this test's locals, so it must go before they do.
    plat::SetMessageBoxSink(nullptr);
    gPaletteCycle = PaletteCycleState{};
}

} // namespace
