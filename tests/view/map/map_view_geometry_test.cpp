// The tactical view's geometry: view sizes, hexes to pixels and back, picking
// and clamping the origin.
#include <gtest/gtest.h>

#include "game/data/records/records_tables.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/toolkit/drawing_surfaces.h"

namespace {

// Checks the conversions between map hexes, view cells and screen pixels, along with the zoom
// table, origin clamping and stack bands. The functions tested work on global state: the map
// pane's rectangle, ViewState and the map size. The fixture therefore saves these, sets up a known
// pane, a full-size map and zoom level 4, and puts the old values back afterwards. Tests then move
// the origin or change the zoom and compare the results with pixel values worked out by hand.
class MapViewGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRect_ = gPaneRects[kPaneMapView];
        savedView_ = ViewState;
        savedW_ = MapWidth;
        savedH_ = MapHeight;
        gPaneRects[kPaneMapView] = {0, 18, 534, 438};  // a 640 x 480 screen
        MapWidth = kMapColumns;
        MapHeight = kMapRows;
        // The reset must come before SetZoomLevel, or it would wipe the view size and scale which
        // that call fills in.
        ViewState = ViewStateRecord{};
        SetZoomLevel(4);
    }
    void TearDown() override
    {
        gPaneRects[kPaneMapView] = savedRect_;
        ViewState = savedView_;
        MapWidth = savedW_;
        MapHeight = savedH_;
    }

private:
    PaneRect savedRect_{};
    ViewStateRecord savedView_{};
    std::int32_t savedW_ = 0, savedH_ = 0;
};

// The result of one pick, widened to int so that tests can compare it with plain numbers.
struct Pick {
    bool found;
    int x, y, band;
};

// Takes screen pixels, not pixels within the pane, so callers add the pane's top edge of 18 to y.
// The outputs start at 7 to tell a pick that wrote nothing from one that wrote -1.
Pick PickAt(int px, int py)
{
    std::int16_t x = 7, y = 7, band = 7;
    const bool found = PixelToHex(kPaneMapView, px, py, x, y, band);
    return {found, x, y, band};
}

TEST_F(MapViewGeometry, ViewSizeAtEachZoomOfA640By480Screen)
{
    // Columns are 52 pixels apart and odd rows shift by 26, so ten columns would need 10 * 52 + 26
    // = 546 of the pane's 534 pixels; nine fit.
    EXPECT_EQ(ViewState.ViewColumns, 9);
    EXPECT_EQ(ViewState.ViewRows, 9);
    SetZoomLevel(0);
    // 48 columns of 11 pixels plus the odd-row shift of 5 make 533, just inside 534.
    EXPECT_EQ(ViewState.ViewColumns, 48);
    EXPECT_EQ(ViewState.ViewRows, 59);
    EXPECT_EQ(ViewState.ShapeScale, 15000);
    EXPECT_EQ(ViewState.ScrollStep, 16);
}

TEST_F(MapViewGeometry, LevelsOutsideTheTableSelectLevelFour)
{
    for (int level : {7, -1, 6, -32768}) {
        // Level 0 first, so that the level 4 found below cannot be left over from SetUp or the
        // previous pass.
        SetZoomLevel(0);
        SetZoomLevel(static_cast<std::int16_t>(level));
        EXPECT_EQ(ViewState.ZoomLevel, 4) << level;
        EXPECT_EQ(ViewState.ShapeScale, 65536) << level;
        EXPECT_EQ(ViewState.ScrollStep, 2) << level;
    }
}

TEST_F(MapViewGeometry, PitchesComeFromTheOutlineTable)
{
    // In each row S and M add up to W, with S taking the odd pixel: 11 gives 6 and 5, 52 gives 26
    // and 26.
    const struct {
        int level, W, R, S, T, M;
    } cases[] = {{0, 11, 7, 6, 3, 5}, {1, 23, 18, 12, 5, 11}, {2, 35, 27, 18, 8, 17},
                 {3, 47, 36, 24, 11, 23}, {4, 52, 44, 26, 13, 26}, {5, 78, 66, 39, 20, 39}};
    for (const auto& c : cases) {
        const ZoomGeometry& g = ZoomGeometryOf(c.level);
        EXPECT_EQ(g.W, c.W) << c.level;
        EXPECT_EQ(g.R, c.R) << c.level;
        EXPECT_EQ(g.S, c.S) << c.level;
        EXPECT_EQ(g.T, c.T) << c.level;
        EXPECT_EQ(g.M, c.M) << c.level;
    }
}

TEST_F(MapViewGeometry, OddRowShiftFollowsTheMapRow)
{
    std::int16_t x, y;
    // The shift depends on view row plus origin: view row 0 is map row 3 here, which is odd, so
    // its first hex starts at 26.
    ViewState.ViewOriginY = 3;
    HexToScreen(0, 0, x, y);
    EXPECT_EQ(x, 26);
    EXPECT_EQ(y, 0);
    HexToScreen(2, 1, x, y);  // map row 4: even
    EXPECT_EQ(x, 104);
    EXPECT_EQ(y, 44);
    ViewState.ViewOriginY = -1;  // negative odd rows shift to the left
    HexToScreen(1, 0, x, y);
    EXPECT_EQ(x, 52 - 26);
    HexCentreToScreen(1, 1, x, y);
    EXPECT_EQ(x, 52 + 26);
    EXPECT_EQ(y, 44 + 26);
}

TEST_F(MapViewGeometry, AMapSmallerThanTheViewStartsAtThePaneCornerAndItsOffMapCellsAreSkipped)
{
    MapWidth = 40;
    MapHeight = 30;
    SetZoomLevel(0);  // 48 x 59 hexes
    // 48 x 59 cells exceed the 40 x 30 map both ways, so the origin has no room to move and any
    // start ends at 0.
    for (std::int16_t start : {5, -3, 200}) {
        ViewState.ViewOriginX = ViewState.ViewOriginY = start;
        ClampViewOrigin();
        EXPECT_EQ(ViewState.ViewOriginX, 0) << start;
        EXPECT_EQ(ViewState.ViewOriginY, 0) << start;
    }
    std::uint16_t hx = 0, hy = 0;
    std::int16_t x = 123, y = 456;
    // The return value is 1 even for a cell off the map, so a caller must test hx for 65535 before
    // using it. The pixel outputs keep their old values, hence the odd 123 and 456.
    EXPECT_EQ(MapCellToHex(40, 0, hx, hy, x, y), 1);
    EXPECT_EQ(hx, 65535);
    EXPECT_EQ(hy, 65535);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);
    MapCellToHex(9, 2, hx, hy, x, y);
    EXPECT_EQ(hx, 9);
    EXPECT_EQ(hy, 2);
    EXPECT_EQ(x, 9 * 11);
    // A wide map keeps its origin on the map at both ends.
    MapWidth = 160;
    ViewState.ViewOriginX = -3;
    ClampViewOrigin();
    EXPECT_EQ(ViewState.ViewOriginX, 0);
    ViewState.ViewOriginX = 150;
    ClampViewOrigin();
    // The limit is 111, one less than the 112 at which 48 columns would end exactly on the map's
    // last one.
    EXPECT_EQ(ViewState.ViewOriginX, 160 - 48 - 1);
}

// The hex with the nearest centre wins. At zoom 4 the centre of (0, 0) is at 26,26 in the pane,
// that of (1, 0) at 78,26 and that of (0, 1) at 52,70. The point 52,26 is 26 pixels from the first
// two; 65,48 is 13 across and 22 down or up from the last two.
TEST_F(MapViewGeometry, PickingTiesGoToTheSmallerColumnThenRow)
{
    // Exactly between the centres of (0, 0) and (1, 0).
    Pick p = PickAt(52, 18 + 26);
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    // Between (1, 0) and (0, 1): the smaller view column wins over the smaller row.
    p = PickAt(65, 18 + 48);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 1);
    // The centre of (0, 0) lies half way down its band scale.
    p = PickAt(26, 18 + 26);
    EXPECT_EQ(p.band, 50);
}

TEST_F(MapViewGeometry, PointsOutsideThePaneOrTheMapPickNothing)
{
    // The right edge is exclusive: x = 534 is already outside, as is y = 17 above the top edge of
    // 18.
    Pick p = PickAt(534, 100);
    EXPECT_FALSE(p.found);
    EXPECT_EQ(p.x, 7);  // nothing written
    p = PickAt(10, 17);
    EXPECT_FALSE(p.found);
    MapWidth = 40;
    ViewState.ViewOriginX = -30;  // every nearby cell lies left of the map
    p = PickAt(10, 100);
    EXPECT_FALSE(p.found);
    // Inside the pane but off the map the outputs are written, unlike for a point outside the
    // pane: -1 for the hex and 0 for the band.
    EXPECT_EQ(p.x, -1);
    EXPECT_EQ(p.y, -1);
    EXPECT_EQ(p.band, 0);
}

TEST_F(MapViewGeometry, EveryHexRoundTripsThroughItsPixelsAtEveryZoom)
{
    // A pane far larger than the screen, with its corner at 0,0, keeps distant hexes inside it and
    // makes pane and screen pixels the same.
    gPaneRects[kPaneMapView] = {0, 0, 32000, 32000};
    for (int level = 0; level < kZoomLevelCount; ++level) {
        SetZoomLevel(static_cast<std::int16_t>(level));
        const ZoomGeometry& g = CurrentZoomGeometry();
        // An origin of -3 turns even map rows into odd view rows, so a shift taken from the view
        // row alone would fail here.
        for (int origin : {0, -3}) {
            ViewState.ViewOriginX = ViewState.ViewOriginY = static_cast<std::int16_t>(origin);
            int wrong = 0;
            for (int hx = 0; hx < MapWidth; ++hx) {
                for (int hy = 0; hy < MapHeight; ++hy) {
                    std::int16_t x, y;
                    HexToScreen(static_cast<std::int16_t>(hx - origin), static_cast<std::int16_t>(hy - origin), x, y);
                    // The centre and a quarter width to either side all lie well within the hex,
                    // clear of the ties at its borders.
                    for (int dx : {-g.W / 4, 0, g.W / 4}) {
                        const Pick p = PickAt(x + g.W / 2 + dx, y + g.W / 2);
                        if (!p.found || p.x != hx || p.y != hy) ++wrong;
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << "level " << level << " origin " << origin;
        }
    }
}

TEST_F(MapViewGeometry, StackBandsSplitTheHexEvenly)
{
    // The expected values fit limits at 0, 33, 66 and 100 with the upper one excluded: 32 is in
    // the first band, 33 in the second, 99 in the last. Values outside 0 to 99 belong to no band,
    // even when there is only one.
    EXPECT_TRUE(StackBandHolds(0, 3, 0));
    EXPECT_TRUE(StackBandHolds(0, 3, 32));
    EXPECT_FALSE(StackBandHolds(0, 3, 33));
    EXPECT_TRUE(StackBandHolds(1, 3, 33));
    EXPECT_TRUE(StackBandHolds(2, 3, 99));
    EXPECT_FALSE(StackBandHolds(2, 3, 100));
    EXPECT_FALSE(StackBandHolds(0, 1, -1));
}

TEST_F(MapViewGeometry, ResetEmptiesTheObjectsAndPlacesTheCursor)
{
    // An object on the map and a zoom other than 4 beforehand, so the checks below show that the
    // reset changed both. The last object is checked too, to show that the emptying reaches the
    // end of the table.
    gLoc[5].X = 3;
    SetZoomLevel(1);
    ResetMapView();
    EXPECT_EQ(+gLoc[5].X, -1);
    EXPECT_EQ(+gLoc[kMapObjects - 1].Y, -1);
    EXPECT_EQ(ViewState.ZoomLevel, 4);
    EXPECT_EQ(ViewState.ViewColumns, 9);
    EXPECT_EQ(CursorX, 1);
    EXPECT_EQ(CursorY, 1);
    EXPECT_EQ(CursorShape, 5751);
    EXPECT_EQ(CursorHidden, 0);
}

}  // namespace
