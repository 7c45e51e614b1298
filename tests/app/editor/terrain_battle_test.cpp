// The terrain of a stored battle as its players meet it: the scenario loaded
// and prepared as the opening menu prepares it (border, water, edges and
// buildings), the deployment screen draws the map border ring in the border's
// own stone around the grass.
#include <vector>

#include <gtest/gtest.h>

#include "game/data/editor/terrain_codes.h"

#include "game/screens/flow/turn_menus.h"

#include "tests/common/battle_fixture.h"

namespace battle_test {
namespace {

// What the deployment screen showed at the centre of a hex.
struct Seen {
    int x, y;
    std::uint8_t pixel;
};
std::vector<Seen> gSeen;

class TerrainOfABattle : public WholeBattle {
protected:
    void TearDown() override
    {
        ResetTurnMenuHooks();
        WholeBattle::TearDown();
    }
};

// The colour ramps of the starter banks: the map border's stone (bank 28)
// and the summer grass (bank 0).
bool StonePixel(std::uint8_t p) { return p >= 48 && p < 56; }
bool GrassPixel(std::uint8_t p) { return p >= 16 && p < 24; }

bool InView(int hx, int hy)
{
    const int c = hx - ViewState.ViewOriginX, r = hy - ViewState.ViewOriginY;
    return c >= 1 && c < ViewState.ViewColumns - 1 && r >= 1 && r < ViewState.ViewRows - 1;
}

TEST_F(TerrainOfABattle, TheDeploymentScreenDrawsTheMapBorderInItsOwnStone)
{
    gSeen.clear();
    LoadMapPictures();
    LoadScenario(kHotSeatSlot);
    HotSeatFromDeployment();
    TurnMenuHooks().OrdersPhaseScreen = [](std::int16_t) { OrdersEnded = 1; };
    Deploy(1);
    driver.When("side 0 deployment menu", [] { return DeployMenuOf(0); },
                [](StepInput& in) { in.Button(kHumanDeploy); });
    driver.WhenUntil(
        "scrolled to the map's top left", [] { return ScreenDriver::ShowsButton(kQuitDeployScreen); },
        [](StepInput& in) {
            in.Wait(20);
            if (ViewState.ViewOriginX > 0) in.Key(plat::vk::kLeft);
            if (ViewState.ViewOriginY > 0) in.Key(plat::vk::kUp);
            in.Wait(20);
        },
        [] { return ViewState.ViewOriginX == 0 && ViewState.ViewOriginY == 0; });
    driver.When("the view redrawn", [] { return ScreenDriver::ShowsButton(kQuitDeployScreen); },
                [](StepInput& in) { in.Wait(60); });
    Snap("terrain_battle_deployment.png", [] { return ScreenDriver::ShowsButton(kQuitDeployScreen); });
    driver.When("the border looked at", [] { return ScreenDriver::ShowsButton(kQuitDeployScreen); },
                [](StepInput& in) {
                    // The view's rows at the map's left edge and four columns in,
                    // away from the units (side 0 stands from column 2 of rows 6 and down).
                    for (int hy = 1; hy < 5; ++hy)
                        for (int hx : {0, 4}) {
                            const bool leftEdge = hx == 0 && ViewState.ViewOriginX == 0 && InView(1, hy);
                            if (!leftEdge && !InView(hx, hy)) continue;
                            int sx = 0, sy = 0;
                            HexOnScreen(hx, hy, sx, sy);
                            gSeen.push_back({hx, hy, gCompositionBuffer.Row(sy)[sx]});
                        }
                    in.Key('Q');
                });
    driver.When("side 0 quits deploying", [] { return DeployMenuOf(0); },
                [](StepInput& in) { in.Button(kQuitDeploy); });
    for (int turn = 1; turn <= 3; ++turn)
        for (int side = 0; side < 2; ++side) {
            if (turn == 3 && side == 1) continue;
            driver.When("orders menu " + std::to_string(side) + "/" + std::to_string(turn),
                        [side, turn] { return OrdersMenuOf(side) && ScenarioState.Turn == turn; },
                        [](StepInput& in) { in.Button(kStartTurn); });
        }
    ReadReport();
    RunBattle();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    int border = 0, grass = 0;
    for (const Seen& s : gSeen) {
        if (s.x == 0) {
            ++border;
            EXPECT_TRUE(StonePixel(s.pixel)) << s.x << "," << s.y << " shows " << int{s.pixel};
        } else {
            ++grass;
            EXPECT_TRUE(GrassPixel(s.pixel)) << s.x << "," << s.y << " shows " << int{s.pixel};
        }
    }
    EXPECT_GT(border, 0);
    EXPECT_GT(grass, 0);
    // The border ring carries the inner hexes' code and the border's picture, and no edges.
    EXPECT_EQ(gTerId[HexIndex(0, 3)], TerrainCodes::SummerClear);
    EXPECT_EQ(gTerrain[HexIndex(0, 3)] / kPictureBank, 28);
    EXPECT_EQ(gEdge[HexIndex(0, 3)].Count, 0);
}

} // namespace
} // namespace battle_test
