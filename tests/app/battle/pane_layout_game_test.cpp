// The screens that lend the side panel part of the map pane (BOMBARD and the
// op-fire filter) give it back on the way out: opened and left from the
// orders screen of a stored scenario, the map is drawn to the pane's right
// edge again.
#include "platform/window_messages.h"

#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

constexpr std::int16_t kMissions = 7, kCloseBombard = 9999;

// Columns of the map pane's right 200 pixels that are black from top to
// bottom, over the part of the pane the map reaches.
int BlackColumnsAtTheRightEdge()
{
    const plat::CapturedFrame& f = GameWindowLayer().LastFrame();
    const auto& p = gPaneRects[kPaneMapView];
    const ZoomGeometry& g = CurrentZoomGeometry();
    const int right = std::min<int>(p.x1, p.x0 + (MapWidth - ViewState.ViewOriginX - 1) * g.W);
    const int bottom = std::min<int>(p.y1, p.y0 + (MapHeight - ViewState.ViewOriginY - 1) * g.R);
    int black = 0;
    for (int x = std::max<int>(p.x0, right - 200); x < right; ++x) {
        bool all = true;
        for (int y = p.y0; y < bottom && all; ++y) all = f.pixels[static_cast<std::size_t>(y * f.width + x)] == 0;
        black += all ? 1 : 0;
    }
    return black;
}

void ExpectMapToTheRightEdge(const std::string& what)
{
    WriteFramePng("pane_layout_" + what + ".png");
    const auto& p = gPaneRects[kPaneMapView];
    if (p.x1 != gScreenLayout.pane[kPaneMapView].x1 || gPanes[kPaneMapView].rect.x1 != p.x1)
        Fault(what + ": the map pane ends at " + std::to_string(gPanes[kPaneMapView].rect.x1));
    if (const int black = BlackColumnsAtTheRightEdge(); black > 2)
        Fault(what + ": " + std::to_string(black) + " columns at the map pane's right edge are black");
}

bool OnSideZerosOrders() { return OnOrdersScreen() && ViewingSide == 0; }

class PaneLayout : public WholeGame {};

TEST_F(PaneLayout, AfterBombardAndTheOpFireFilterTheMapIsDrawnToThePanesRightEdge)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        HotSeatOrders(d, 0);
        d.When("the orders screen, then BOMBARD", OnSideZerosOrders, [](StepInput& in) {
            ExpectMapToTheRightEdge("orders");
            in.Button(kMissions);
        });
        d.When("the bombard screen, closed", [] { return !OnOrdersScreen() && ScreenDriver::ShowsButton(kCloseBombard); },
               [](StepInput& in) { in.Wait(10).Button(kCloseBombard).Wait(20); });
        d.When("back from BOMBARD, a unit, then the op-fire filter", OnSideZerosOrders, [](StepInput& in) {
            ExpectMapToTheRightEdge("after_bombard");
            const std::vector<int> units = UnitsInView(0);
            if (units.empty()) return Fault("no unit of side 0 in view");
            const auto& pane = gPaneRects[kPaneMapView];
            std::int16_t x = 0, y = 0;
            HexCentreToScreen(static_cast<std::int16_t>(gLoc[units[0]].X - ViewState.ViewOriginX),
                              static_cast<std::int16_t>(gLoc[units[0]].Y - ViewState.ViewOriginY), x, y);
            in.Click(pane.x0 + x, pane.y0 + y).Wait(20).Key('0');
        });
        d.When("the op-fire filter, left", [] { return ScreenDriver::Shows("AAA Weapons Hold"); },
               [](StepInput& in) { in.Wait(10).Key(plat::vk::kEscape).Wait(20); });
        d.When("back from the op-fire filter, then a scroll", OnSideZerosOrders, [](StepInput& in) {
            ExpectMapToTheRightEdge("after_op_fire_filter");
            in.Key(plat::vk::kDown).Wait(20);
        });
        d.When("after a scroll", OnSideZerosOrders, [](StepInput&) { ExpectMapToTheRightEdge("after_scroll"); });
    }), ::testing::ExitedWithCode(0), "");
}

// The deployment screen opens the same two screens (button 17 and key 0) for
// its current unit: after each the map is whole again.
TEST_F(PaneLayout, AfterTheDeploymentScreensBombardAndOpFireFilterTheMapIsWhole)
{
    constexpr std::int16_t kBombard = 17;
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartScenario(d, 3);
        SideZeroDeploysByHand(d);
        const auto onDeployment = [] { return ScreenDriver::ShowsButton(kQuitDeployScreen) && ViewingSide == 0; };
        d.When("the deployment screen, then BOMBARD", onDeployment, [](StepInput& in) {
            ExpectMapToTheRightEdge("deployment");
            in.Button(kBombard);
        });
        d.When("the bombard screen, closed", [] { return !ScreenDriver::ShowsButton(kQuitDeployScreen) && ScreenDriver::ShowsButton(kCloseBombard); },
               [](StepInput& in) { in.Wait(10).Button(kCloseBombard).Wait(20); });
        d.When("back from BOMBARD, then the op-fire filter", onDeployment, [](StepInput& in) {
            ExpectMapToTheRightEdge("deployment_after_bombard");
            in.Key('0');
        });
        d.When("the op-fire filter, left", [] { return ScreenDriver::Shows("AAA Weapons Hold"); },
               [](StepInput& in) { in.Wait(10).Key(plat::vk::kEscape).Wait(20); });
        d.When("back from the op-fire filter", onDeployment,
               [](StepInput&) { ExpectMapToTheRightEdge("deployment_after_op_fire_filter"); });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
