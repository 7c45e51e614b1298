/*
 * Compares pane rectangles, menu origin and window size with worked-out coordinates. A layout is
 * the 640 by 480 screen plus an extra width and height; WithExtra builds one and lays out its
 * panes, and FitWindowToDesktop then cuts it if the desktop is smaller. Rectangles are given as
 * x0, y0, x1, y1, so a width is x1 - x0.
 */
#include <gtest/gtest.h>

#include "game/core/shell/screen_layout.h"

namespace {

// Size and extra have to agree, and all four are set before LayoutPaneRects works out the panes.
ScreenLayout WithExtra(int a, int c)
{
    ScreenLayout l;
    l.width = 640 + a;
    l.height = 480 + c;
    l.extraWidth = a;
    l.extraHeight = c;
    LayoutPaneRects(l);
    return l;
}

TEST(ScreenLayout, At640By480)
{
    const ScreenLayout l = DefaultScreenLayout();
    EXPECT_EQ(l.pane[kPaneMapView], (LayoutRect{0, 18, 534, 438}));
    EXPECT_EQ(l.pane[kPaneMapView].x1 - l.pane[kPaneMapView].x0, 534);
    EXPECT_EQ(l.pane[kPaneMapView].y1 - l.pane[kPaneMapView].y0, 420);
    EXPECT_EQ(l.pane[kPaneSidePanel], (LayoutRect{534, 0, 640, 480}));
    EXPECT_EQ(l.pane[kPaneInfoArea], (LayoutRect{300, 18, 532, 438}));
    EXPECT_EQ(l.pane[kPaneMessageBar], (LayoutRect{0, 438, 534, 480}));
    EXPECT_EQ(l.pane[kPaneStatusLine], (LayoutRect{1, 2, 534, 16}));
    EXPECT_EQ(l.pane[kPaneWholeScreen], (LayoutRect{0, 0, 640, 480}));
    EXPECT_EQ(l.pane[kPaneMinimap], (LayoutRect{538, 399, 638, 479}));
    int x = -1, y = -1;
    GetScreenOrigin(l, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(ScreenLayout, At1024By768TheFixedPanesGrow)
{
    const ScreenLayout l = WithExtra(384, 288);
    // The far edges move by the extra: 534 + 384 = 918 and 438 + 288 = 726. The minimap keeps its
    // 100 by 80 and only shifts.
    EXPECT_EQ(l.pane[kPaneMapView], (LayoutRect{0, 18, 918, 726}));
    EXPECT_EQ(l.pane[kPaneSidePanel], (LayoutRect{918, 0, 1024, 768}));
    EXPECT_EQ(l.pane[kPaneInfoArea], (LayoutRect{684, 18, 916, 726}));
    EXPECT_EQ(l.pane[kPaneMessageBar], (LayoutRect{0, 726, 918, 768}));
    EXPECT_EQ(l.pane[kPaneStatusLine], (LayoutRect{1, 2, 918, 16}));
    EXPECT_EQ(l.pane[kPaneWholeScreen], (LayoutRect{0, 0, 1024, 768}));
    EXPECT_EQ(l.pane[kPaneMinimap], (LayoutRect{922, 687, 1022, 767}));
    EXPECT_EQ(l.pane[kPaneMinimap].x1 - l.pane[kPaneMinimap].x0, 100);
    EXPECT_EQ(l.pane[kPaneMinimap].y1 - l.pane[kPaneMinimap].y0, 80);
}

TEST(ScreenLayout, OriginCentresAMenuAndRoundsTowardsZero)
{
    int x, y;
    GetScreenOrigin(WithExtra(160, 120), x, y);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 60);
    // Half of -3 and -5 is cut to -1 and -2; a right shift would give -2 and -3.
    GetScreenOrigin(WithExtra(-3, -5), x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -2);
}

TEST(ScreenLayout, AWindowIsCutToTheDesktop)
{
    ScreenLayout l = WithExtra(640, 544);
    l.requestedWidth = 1280;
    l.requestedHeight = 1024;
    // The frame of 4 is taken off both sides of the width, 1280 - 8 = 1272, but not off the
    // height. The extras shrink by the same amounts as the size.
    FitWindowToDesktop(l, {1280, 1000, 4});
    EXPECT_EQ(l.width, 1272);
    EXPECT_EQ(l.height, 1000);
    EXPECT_EQ(l.extraWidth, 640 - 8);
    EXPECT_EQ(l.extraHeight, 544 - 24);

    ScreenLayout small = WithExtra(160, 120);
    small.requestedWidth = 800;
    small.requestedHeight = 600;
    FitWindowToDesktop(small, {1280, 1000, 4});
    EXPECT_EQ(small.width, 800);
    EXPECT_EQ(small.height, 600);
    EXPECT_EQ(small.extraWidth, 160);

    ScreenLayout headless = WithExtra(0, 0);
    // A desktop of zero size leaves the layout as it was and does not cut it to nothing.
    FitWindowToDesktop(headless, {0, 0, 0});
    EXPECT_EQ(headless.width, 640);
    EXPECT_EQ(headless.height, 480);
}

} // namespace
