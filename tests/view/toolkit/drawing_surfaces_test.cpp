/*
 * Checks how the screen layout becomes buffers and panes, and how a drawn composition reaches the
 * screen buffer. The layout has to be applied before the surfaces are created, since the panes
 * take their size from it. Layout, panes and metrics are globals, so the fixture rebuilds them for
 * each test and releases them afterwards.
 */
#include <gtest/gtest.h>

#include "platform/draw_primitives.h"

#include "game/view/toolkit/drawing_surfaces.h"

namespace {

class SurfacesTest : public ::testing::Test {
protected:
    void SetUp() override { Build(640, 480); }
    void TearDown() override
    {
        ReleaseDrawingSurfaces();
        InitLayoutTable();
        gFullScreen = false;
        gSystemMetrics = {};
    }
    static void Build(int width, int height)
    {
        // The table goes back to its starting values first, so growth or centring from an earlier
        // build is not added twice.
        InitLayoutTable();
        // All-zero metrics do not limit the size, so the requested one is used as it is.
        gSystemMetrics = {};
        gScreenLayout.requestedWidth = width;
        gScreenLayout.requestedHeight = height;
        gFullScreen = false;
        ApplyScreenLayout();
        CreateDrawingSurfaces();
    }
};

TEST_F(SurfacesTest, FixedPanesFollowTheLayout)
{
    EXPECT_EQ(gCompositionBuffer.Width(), 640);
    EXPECT_EQ(gScreenBuffer.Height(), 480);
    EXPECT_EQ(gMinimapPane.rect, (plat::Rect{0, 0, 160, 200}));
    EXPECT_EQ(gPanes[kPaneMapView].rect, (plat::Rect{0, 18, 534, 438}));
    EXPECT_EQ(gPanes[kPaneMinimap].rect, (plat::Rect{538, 399, 638, 479}));
    EXPECT_EQ(gPanes[kPanePicture].rect, (plat::Rect{0, 0, 64, 480}));
    EXPECT_TRUE(gPanes[8].IsNull());
    EXPECT_EQ(gPaneRects[kPaneStatusLine], (PaneRect{1, 2, 534, 16}));
    const PaneClip& clip = gPaneClips[kPaneMapView];
    EXPECT_EQ(clip.buffer, &gCompositionBuffer);
    // The clip's far corner is inclusive and counted inside the pane's buffer, so a right edge of
    // 534 gives 533.
    EXPECT_EQ(clip.x1, 533);
    EXPECT_EQ(clip.y1, 437);
    EXPECT_EQ(FindFixedPaneSlot(gPanes[kPaneSidePanel]), kPaneSidePanel);
    EXPECT_EQ(FindFixedPaneSlot(plat::Pane{}), -1);
}

TEST_F(SurfacesTest, ALargerScreenGrowsThePanesAndCentresMenus)
{
    Build(800, 600);
    EXPECT_EQ(gScreenLayout.width, 800);
    EXPECT_EQ(gScreenLayout.height, 600);
    EXPECT_EQ(gScreenLayout.extraWidth, 160);
    EXPECT_EQ(gScreenLayout.extraHeight, 120);
    // The right and bottom edges grow by the extra size: 534 + 160 = 694 and 438 + 120 = 558.
    EXPECT_EQ(gPanes[kPaneMapView].rect, (plat::Rect{0, 18, 694, 558}));
    EXPECT_EQ(gPanes[kPaneWholeScreen].rect, (plat::Rect{0, 0, 800, 600}));
    int x = 0, y = 0;
    // The shift is half the extra size, 160 / 2 and 120 / 2. The rectangle table keeps the full
    // shifted rectangle even where the pane itself has to be cut.
    CentreFixedPanes(x, y);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 60);
    EXPECT_EQ(gPaneRects[kPaneWholeScreen], (PaneRect{80, 60, 880, 660}));
    EXPECT_EQ(gPanes[kPaneWholeScreen].rect, (plat::Rect{80, 60, 800, 600})) << "cut to the buffer";
    EXPECT_EQ(gPaneRects[kPaneMinimap], (PaneRect{698 + 80, 519 + 60, 798 + 80, 599 + 60}));
}

TEST_F(SurfacesTest, AWindowOnASmallDesktopIsCut)
{
    InitLayoutTable();
    gSystemMetrics = {1280, 1000, 4};
    gScreenLayout.requestedWidth = 1280;
    gScreenLayout.requestedHeight = 1024;
    ApplyScreenLayout();
    // The width loses 4 on both sides, 1280 - 2 * 4 = 1272, while the height is only held to 1000.
    EXPECT_EQ(gScreenLayout.width, 1272);
    EXPECT_EQ(gScreenLayout.height, 1000);
    gFullScreen = true;
    ApplyScreenLayout();
    EXPECT_EQ(gScreenLayout.width, 1280) << "full screen is not clamped";
    EXPECT_EQ(gScreenLayout.height, 1024);
}

TEST_F(SurfacesTest, TwentyTemporaryPanes)
{
    for (int i = 0; i < 20; ++i) EXPECT_EQ(AllocTempPane(i, i, i + 10, i + 10), kFirstTempPane + i);
    EXPECT_EQ(AllocTempPane(0, 0, 5, 5), -1);
    EXPECT_EQ(gPaneRects[12], (PaneRect{2, 2, 12, 12}));
    // Slot 5 is a fixed pane, so freeing it as a temporary one does nothing.
    FreeTempPane(5);
    EXPECT_FALSE(gPanes[5].IsNull());
    FreeTempPane(13);
    EXPECT_TRUE(gPanes[13].IsNull());
    // The pane made here may be null, so a null pane does not prove that a slot is free; the
    // failed call below shows that 13 is taken.
    EXPECT_EQ(AllocTempPane(0, 0, 0, 0), 13) << "an empty rectangle still takes its slot";
    EXPECT_EQ(AllocTempPane(0, 0, 5, 5), -1);
}

TEST_F(SurfacesTest, PresentCopiesTheCompositionToTheScreen)
{
    plat::FillPane(gPanes[kPaneMinimap], 77);
    PresentScreen();
    // Pixels are read as Row(y)[x]; 540, 400 lies inside the minimap pane and 10, 10 outside it.
    EXPECT_EQ(gScreenBuffer.Row(400)[540], 77);
    EXPECT_EQ(gScreenBuffer.Row(10)[10], 0);
    ClearScreen(5);
    PresentScreen();
    EXPECT_EQ(gScreenBuffer.Row(400)[540], 5);
}

} // namespace
