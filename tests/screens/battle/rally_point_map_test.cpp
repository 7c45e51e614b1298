// The rally point screen over the drawn map of the hot-seat scenario: a click
// on a hex sets the formation's rally hex and the marker shows it.
#include "game/rules/battle/rally_points.h"

#include "game/screens/battle/rally_point_screen.h"

#include "tests/common/orders_fixture.h"

namespace {

class RallyOnTheMap : public orders_test::OrdersScreen {};

TEST_F(RallyOnTheMap, AClickOnAHexSetsTheRallyHex)
{
    const std::int16_t f = gUnit[own].Formation;
    ASSERT_GE(f, 0);
    gForm[f].RallyX = gForm[f].RallyY = 0;
    const int hx = kOwnX + 2, hy = kOwnY + 1;
    auto onRally = [] { return battle_test::ScreenDriver::ShowsButton(18) && battle_test::ScreenDriver::ShowsButton(31); };
    driver.When("rally screen up", onRally, [](battle_test::StepInput& in) { in.Wait(10); });
    driver.When("click a hex", onRally, [=](battle_test::StepInput& in) {
        int x = 0, y = 0;
        HexPoint(hx, hy, x, y);
        in.Click(x, y).Wait(20);
    });
    Snap("rally_point_screen.png", onRally);
    driver.When("leave", onRally, [](battle_test::StepInput& in) { in.Key(0x1B); });
    std::int16_t current = own;
    RallyPointScreen(current);
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_EQ(int{gForm[f].RallyX}, hx);
    EXPECT_EQ(int{gForm[f].RallyY}, hy);
    EXPECT_EQ(int{gLoc[kRallyMarkerObject].X}, -1);
}

} // namespace
