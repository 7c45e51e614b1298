// Battles started from the opening menu as a player starts them, in the
// whole game: what the first orders and deployment screens draw at each zoom
// level, and what one battle leaves to the next.
#include "whole_game.h"

namespace whole_game {
namespace {

// Building the pictures of a zoom level takes many frames on the first
// visit; the check waits until the screen is back in its loop.
constexpr int kBuildFrames = 3000;

void ZoomAndCheck(ScreenDriver& d, const std::string& prefix, const ScreenDriver::Ready& onScreen,
                  std::int16_t zoomIn, std::int16_t zoomOut)
{
    for (int level : {0, 2, 5}) {
        d.WhenUntil(
            prefix + ": zoom to level " + std::to_string(level), onScreen,
            [level, zoomIn, zoomOut](StepInput& in) {
                if (ViewState.ZoomLevel > level) in.Button(zoomOut);
                else if (ViewState.ZoomLevel < level) in.Button(zoomIn);
                in.Wait(kBuildFrames);
            },
            [level] { return ViewState.ZoomLevel == level; });
        const std::string name = prefix + "_zoom" + std::to_string(level);
        d.When(name, onScreen, [name, level](StepInput&) { CheckZoomFrame(name, level); });
    }
}

class MenuScenario : public WholeGame, public ::testing::WithParamInterface<int> {};

TEST_P(MenuScenario, BothSidesHumanTheFirstOrdersScreenDrawsTheViewingSidesUnitsAtEveryZoom)
{
    const int slot = GetParam();
    EXPECT_EXIT(Play([slot](ScreenDriver& d) {
        StartScenario(d, slot);
        BothHuman(d);
        StartTurn(d, 0);
        ZoomAndCheck(d, "menu_scenario_" + std::to_string(slot), [] { return OnOrdersScreen() && ViewingSide == 0; },
                     kZoomIn, kZoomOut);
    }), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(StarterScenarios, MenuScenario, ::testing::Values(0, 1, 2, 3, 4));

} // namespace
} // namespace whole_game
