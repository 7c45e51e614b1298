// The nation flag table by battle date, the unit photos and the mission
// banner, drawn from a copy of the starter folder.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/files/data_files.h"

#include "game/data/map/nation_flags.h"
#include "game/data/records/records_tables.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/mission_banner.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/unit_photos.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace {

// One nation and date with the shapes expected for sizes 1, 2 and 3 of NationFlagShape. In each
// row below the marker is 9700 plus the small shape, as in 9824 and 124; the button follows no
// such rule.
struct FlagCase {
    int nation, month, year;
    int button, marker, small;
};

// NationFlagShape takes no date argument, so the battle date has to be set in the global scenario
// record before the call. Years count from 1900 and must fit a byte: 120 is 2020.
void AtDate(int month, int year)
{
    ScenarioState.Month = static_cast<std::uint8_t>(month);
    ScenarioState.Year = static_cast<std::uint8_t>(year);
}

using NationFlags = BattleTest;

TEST_F(NationFlags, RowsByBattleDate)
{
    // Many rows stand on either side of a change, so a window that is off by one month fails.
    // Nation 11, for example, has button 68 in July 1991 and 320 in August.
    const FlagCase cases[] = {
        {10, 12, 78, 697, 9824, 124}, {10, 1, 79, 63, 9710, 10},     // the new flag from January 1979
        {86, 3, 80, 547, 9794, 94},   {86, 5, 80, 527, 9790, 90},     // a window ending in April 1980
        {86, 4, 79, 542, 9793, 93},   {86, 4, 65, 537, 9792, 92},     // both end months belong to their window
        {86, 12, 63, 532, 9791, 91},  {86, 12, 52, 527, 9790, 90},
        {43, 6, 85, 228, 9743, 43},   {0, 6, 85, 228, 9743, 43},      // no row: the defaults
        {93, 6, 85, 228, 9743, 43},   {100, 6, 85, 228, 9805, 105},   // the mirror battle's row
        {1, 6, 85, 18, 9703, 3},      {2, 6, 85, 23, 9702, 2},        // an exception and a regular row
        {42, 6, 85, 223, 9742, 42},   {44, 6, 85, 13, 9700, 0},
        {11, 7, 91, 68, 9711, 11},    {11, 8, 91, 320, 9749, 49},
        {57, 1, 98, 607, 9806, 106},  {57, 2, 98, 360, 9757, 57},
        {70, 6, 85, 597, 9771, 71},   {75, 6, 85, 460, 9782, 82},
        {92, 6, 85, 692, 9823, 123},  {77, 4, 90, 491, 9783, 83},
        {74, 4, 50, 677, 9820, 120},  {41, 12, 120, 632, 9810, 110},  // "from" runs to the last year
    };
    for (const FlagCase& c : cases) {
        AtDate(c.month, c.year);
        SCOPED_TRACE("nation " + std::to_string(c.nation) + " " + std::to_string(c.month) + "/" + std::to_string(c.year));
        EXPECT_EQ(NationFlagShape(static_cast<std::int16_t>(c.nation), 1), c.button);
        EXPECT_EQ(NationFlagShape(static_cast<std::int16_t>(c.nation), 2), c.marker);
        EXPECT_EQ(NationFlagShape(static_cast<std::int16_t>(c.nation), 3), c.small);
    }
    // The date is global and would outlive the loop, so the record is blanked again.
    ScenarioState = ScenarioRecord{};
}

TEST_F(NationFlags, Nation26TakesTheFirstPeriodThatHolds)
{
    struct Period {
        int month, year, button, small;
    };
    // Most rows pair the last month of one period with the first month of the next, such as 12/77
    // with 557 and 1/78 with 562. The last two lie after and before the dated periods, and both
    // give the 552 and 95 of December 1973.
    const Period periods[] = {
        {12, 73, 552, 95}, {1, 74, 557, 96},  {12, 77, 557, 96},  {1, 78, 562, 97},  {12, 79, 562, 97},
        {1, 80, 567, 98},  {12, 86, 567, 98}, {1, 87, 572, 99},   {12, 91, 572, 99}, {1, 92, 577, 100},
        {12, 94, 577, 100}, {1, 95, 582, 101}, {12, 96, 582, 101}, {1, 97, 587, 102}, {1, 102, 587, 102},
        {2, 102, 552, 95}, {6, 60, 552, 95},
    };
    for (const Period& p : periods) {
        AtDate(p.month, p.year);
        SCOPED_TRACE(std::to_string(p.month) + "/" + std::to_string(p.year));
        EXPECT_EQ(NationFlagShape(26, 1), p.button);
        EXPECT_EQ(NationFlagShape(26, 3), p.small);
        EXPECT_EQ(NationFlagShape(26, 2), 9700 + p.small);
    }
    ScenarioState = ScenarioRecord{};
}

// Draws into the composition buffer without a window and reads the pixels back. Scenario, text
// hook and hover mode are globals, so they are reset around each test.
class Photos : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ScenarioState = ScenarioRecord{};
    }
    void TearDown() override
    {
        // The hook must go, or text drawn by a later test would still reach the function installed
        // here.
        BattleTest::TearDown();
        SetTextHook(nullptr);
        ScenarioState = ScenarioRecord{};
        HoverPhotoMode = 0;
    }
    // Pixels of a rectangle of the composition buffer.
    static std::vector<std::uint8_t> Region(int x0, int y0, int x1, int y1)
    {
        // The far edges x1 and y1 are not included, so a rectangle from y 159 to 160 is a single
        // row. Pixels come out row by row, one byte of colour index each.
        std::vector<std::uint8_t> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.push_back(gCompositionBuffer.Pixels()[y * gCompositionBuffer.Width() + x]);
        return out;
    }
    static bool AllColour(const std::vector<std::uint8_t>& v, std::uint8_t c)
    {
        // An empty rectangle counts as all one colour, so callers must pass one with some area.
        for (std::uint8_t p : v)
            if (p != c) return false;
        return true;
    }
    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // screen and outlasts it.
    screen_test::StarterFolder folder{"photos"};
    screen_test::HeadlessScreen screen;
};

TEST_F(Photos, AMissingOrZeroPhotoDrawsNothingNotEvenTheFrame)
{
    ClearScreen(0);
    ShowUnitPhoto(0, -1, 0, 0, 0);
    ShowUnitPhoto(4321, -1, 0, 0, 0);  // no such picture
    ShowMissionPicture(0, 10, 10);
    ShowUnitPhotoAt(-3, 10, 10);
    EXPECT_TRUE(AllColour(Region(0, 0, 640, 480), 0));
    EXPECT_EQ(UnitPhotoFileName(0), "");
    EXPECT_EQ(UnitPhotoFileName(11211), "game data/pictures/pm11211.lbm");
}

TEST_F(Photos, TheDefaultRectangleCentresAFramedPhoto)
{
    ClearScreen(0);
    ShowUnitPhoto(101, -1, 0, 0, 0);
    // The picture is for looking at; no check below depends on it.
    screen.WritePng("unit_photo_default.png");
    // The photo fills (300, 160) to (460, 240); the frame of colour 14 runs round it.
    EXPECT_FALSE(AllColour(Region(300, 160, 460, 240), 0));
    // Each strip is one row of 162 pixels: the photo's 160 columns and one frame pixel on either
    // side.
    EXPECT_TRUE(AllColour(Region(299, 159, 461, 160), 14));
    EXPECT_TRUE(AllColour(Region(299, 240, 461, 241), 14));
    EXPECT_TRUE(AllColour(Region(0, 0, 640, 158), 0));
    EXPECT_TRUE(AllColour(Region(0, 242, 640, 480), 0));
}

TEST_F(Photos, TheHoverHelpShowsTheHoveredButtonsPhotoAtThePhotoPosition)
{
    ClearScreen(0);
    ClearButtonHelp();
    SetButtonHelp(5, "A tank");
    HoverPhotoMode = 1;
    HoverPhotoTable[5] = 126;
    HoveredId = 5;
    // Neither value can match button 5 or position 0, so nothing left from an earlier hover can
    // make this help look already shown.
    ShownHelpId = -1;
    LastHoverX = -5;
    ShowHoverInfo(0, 0);
    EXPECT_FALSE(AllColour(Region(gUnitPhotoPlace.X, gUnitPhotoPlace.Y, gUnitPhotoPlace.X + 160, gUnitPhotoPlace.Y + 80), 0));
    // TearDown in this fixture resets HoverPhotoMode but not the table entry or the hovered
    // button, so the test clears them itself.
    HoverPhotoTable[5] = 0;
    HoveredId = -1;
    ClearButtonHelp();
}

TEST_F(Photos, TheBannerNamesTheMissionAndTheTurn)
{
    // Static, so that the hook's lambda can reach it without a capture. It also keeps its contents
    // if the test runs again in the same process, hence the clear.
    static std::vector<std::string> printed;
    printed.clear();
    SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) {
        if (t != nullptr) printed.emplace_back(t);
    });
    ScenarioState.Turn = 7;
    ScenarioState.Nation[0] = 12;
    ScenarioState.Nation[1] = 11;
    ShowMissionBanner(0, 5);
    EXPECT_EQ(printed, (std::vector<std::string>{"MISSION\n", "West Front", "Turn  7"}));
    // A mission read from a save outside the eight names prints no name.
    printed.clear();
    ShowMissionBanner(0, 9);
    EXPECT_EQ(printed, (std::vector<std::string>{"MISSION\n", "Turn  7"}));
    printed.clear();
    ShowMissionBanner(1, -1);
    EXPECT_EQ(printed, (std::vector<std::string>{"MISSION\n", "Turn  7"}));
}

TEST_F(Photos, AMirrorBattleShowsNation100sFlagForSide1)
{
    // The offsets 38 and 25 are the ones drawnFlag uses, so the banner's flag and the reference
    // flag are compared over the same 20 by 12 pixels.
    const int x0 = gScreenLayout.pane[kPaneSidePanel].x0 + 38, y0 = gScreenLayout.pane[kPaneSidePanel].y0 + 25;
    auto flagArea = [&] { return Region(x0, y0, x0 + 20, y0 + 12); };
    // Draws a reference flag alone on a cleared screen. A failed ASSERT leaves only this lambda,
    // and the test goes on.
    auto drawnFlag = [&](int nation) {
        ClearScreen(0);
        ASSERT_TRUE(SelectButtonSheet("Icon0095.shp"));
        DrawShapeFrame(kPaneSidePanel, CurrentButtonShapes(), NationFlagShape(static_cast<std::int16_t>(nation), 3), 38, 25);
    };
    // The same nation on both sides is what makes this a mirror battle.
    ScenarioState.Nation[0] = ScenarioState.Nation[1] = 12;
    drawnFlag(100);
    const auto mirror = flagArea();
    drawnFlag(12);
    const auto own = flagArea();
    // If the two flags looked alike, the comparisons below would pass whichever one the banner
    // drew.
    ASSERT_NE(mirror, own);
    ClearScreen(0);
    ShowMissionBanner(1, 0);
    EXPECT_EQ(flagArea(), mirror);
    ClearScreen(0);
    ShowMissionBanner(0, 0);
    EXPECT_EQ(flagArea(), own);
    // With different nations it is no longer a mirror battle, so side 1 goes back to its own
    // nation's flag.
    ScenarioState.Nation[1] = 11;
    ClearScreen(0);
    ShowMissionBanner(1, 0);
    drawnFlag(11);
    const auto russia = flagArea();
    ClearScreen(0);
    ShowMissionBanner(1, 0);
    EXPECT_EQ(flagArea(), russia);
}

} // namespace
