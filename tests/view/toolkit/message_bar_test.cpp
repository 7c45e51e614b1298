// The message bar is emptied to colour 0 and made the pane the next message
// prints into; a text background left over from a panel does not survive it.
#include <gtest/gtest.h>

#include "platform/draw_primitives.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/screen_fixture.h"

namespace {

int gRefreshes = 0;
void CountRefresh(std::int32_t) { ++gRefreshes; }

class MessageBar : public ::testing::Test {
protected:
    void SetUp() override { screen_test::InstallMadeUpFonts(); }
    void TearDown() override
    {
        TextBackground = -1;
        CurrentPane = kPaneMapView;
        SetRefreshHook(nullptr);
    }
    screen_test::HeadlessScreen screen;
};

TEST_F(MessageBar, ClearingFillsTheBarWithColourZeroAndMakesItCurrent)
{
    const plat::Pane& bar = gPanes[kPaneMessageBar];
    ASSERT_FALSE(bar.IsNull());
    plat::FillPane(gPanes[kPaneWholeScreen], 7);
    TextBackground = 12;
    CurrentPane = kPaneMapView;

    ClearMessageBar();

    EXPECT_EQ(CurrentPane, kPaneMessageBar);
    EXPECT_EQ(TextBackground, -1);
    EXPECT_EQ(plat::GetPixel(bar, 0, 0), 0);
    EXPECT_EQ(plat::GetPixel(bar, bar.Width() - 1, bar.Height() - 1), 0);
    // Only the bar: the map view above it keeps what it showed.
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneMapView], 0, 0), 7);
}

TEST_F(MessageBar, AMessagePrintedAfterClearingLandsInTheBar)
{
    ClearMessageBar();
    PrintAt(12, 4, "%s", "W");
    const plat::Pane& bar = gPanes[kPaneMessageBar];
    int inked = 0;
    for (int y = 4; y < 14; ++y)
        for (int x = 12; x < 20; ++x)
            inked += plat::GetPixel(bar, x, y) != 0;
    EXPECT_GT(inked, 0);
}

TEST_F(MessageBar, FillsOfPanesOutsideTheTableAreIgnored)
{
    FillPaneRecorded(-1, 3);
    FillPaneRecorded(kPaneCount, 3);
    SetRefreshHook(CountRefresh);
    FillPaneRecorded(kPaneMessageBar, 5);  // recording only; the pump is not called
    EXPECT_EQ(gRefreshes, 0);
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneMessageBar], 1, 1), 5);
}

}  // namespace
