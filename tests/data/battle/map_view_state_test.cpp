// Centring the map on a unit and clearing the hex shading.
#include "game/data/battle/map_view_state.h"

#include "tests/common/map_screen_recorder.h"

namespace {

using MapViewStateTest = MapScreenTest;

// Coordinates 1 and 39 are accepted, 0 and 40 refused, on either axis.
TEST_F(MapViewStateTest, TheViewCentresOnlyOnHexesInsideTheBorderRing)
{
    struct Case {
        int x, y;
        bool centres;
    };
    const Case cases[] = {{5, 5, true}, {1, 1, true}, {39, 39, true}, {0, 5, false}, {5, 0, false},
                          {40, 5, false}, {5, 40, false}, {-1, -1, false}};
    for (const Case& c : cases) {
        // The recorder keeps adding to one list, so it is emptied before each case.
        map_screen_test::Centred().clear();
        PlaceUnit(0, c.x, c.y);
        CentreMapOnUnit(0);
        const std::vector<std::pair<int, int>> expected =
            c.centres ? std::vector<std::pair<int, int>>{{c.x, c.y}} : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(map_screen_test::Centred(), expected) << c.x << "," << c.y;
    }
}

TEST_F(MapViewStateTest, ACarrierAtTheEdgeIsShownByItsPassenger)
{
    // Column 0 cannot be centred, so the view goes to the passenger's hex, 3,6.
    PlaceUnit(0, 0, 6).Passenger = 1;
    PlaceUnit(1, 3, 6).Carrier = 0;
    CentreMapOnUnit(0);
    PlaceUnit(2, 7, 8).Passenger = 1;  // on the map: the carrier's own hex
    CentreMapOnUnit(2);
    // Unit numbers outside the table are ignored: the list below holds only the two earlier calls.
    CentreMapOnUnit(-1);
    CentreMapOnUnit(1000);
    EXPECT_EQ(map_screen_test::Centred(), (std::vector<std::pair<int, int>>{{3, 6}, {7, 8}}));
}

TEST_F(MapViewStateTest, ClearingTheShadingStopsAtTheMapAndTheHexTable)
{
    // Each cell is marked first, so a 1 left afterwards shows a cell the call did not reach.
    for (HexCell& c : gBlock) c.Shading = 1;
    ClearHexShading();
    EXPECT_EQ(Cell(0, 0).Shading, 0);
    EXPECT_EQ(Cell(39, 39).Shading, 0);
    // Column 40 and row 40 lie beyond the map and keep their shading, although the table has cells
    // there.
    EXPECT_EQ(Cell(40, 5).Shading, 1);
    EXPECT_EQ(Cell(5, 40).Shading, 1);
    MapWidth = 5000;  // a broken map size never runs past the table
    MapHeight = 5000;
    ClearHexShading();
    EXPECT_EQ(Cell(kMapColumns - 1, kMapRows - 1).Shading, 0);
}

}  // namespace
