// A hot-seat battle of the starter scenario Hollfeld Ridge played through by
// two players at one machine: both deploy, both give orders over their
// half-turns, and the battle ends with a result.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle_fixture.h"
#include "game/rules/flow/turn_menus.h"
#include "game/shell/app/start_menu.h"

namespace battle_test {
namespace {

std::vector<std::pair<int, int>> gOrders;  // side and turn of each orders phase

class HotSeat : public WholeBattle {
protected:
    int ended = -1;  // the battle phase when the menu came back
    void SetUp() override
    {
        WholeBattle::SetUp();
        gOrders.clear();
    }
    void TearDown() override
    {
        ResetMenuServices();
        ResetTurnMenuHooks();
        WholeBattle::TearDown();
    }
    // Each half-turn's orders end at once, as a player who gives none.
    static void EndEveryTurnAtOnce()
    {
        TurnMenuHooks().OrdersPhaseScreen = [](std::int16_t side) {
            gOrders.emplace_back(side, ScenarioState.Turn);
            ArriveReinforcements(side);
            OrdersEnded = 1;
        };
    }
    // Side 0's and side 1's orders menus for the turns given, each started.
    void PlayTurns(int lastTurn, bool side1PlaysLastTurn)
    {
        for (int turn = 1; turn <= lastTurn; ++turn)
            for (int side = 0; side < 2; ++side) {
                if (turn == lastTurn && side == 1 && !side1PlaysLastTurn) continue;
                driver.When("side " + std::to_string(side) + " orders menu, turn " + std::to_string(turn),
                            [side, turn] { return OrdersMenuOf(side) && ScenarioState.Turn == turn; },
                            [](StepInput& in) { in.Button(kStartTurn); });
            }
    }
};

TEST_F(HotSeat, TheTurnSequenceRunsFromBothDeploymentsToTheEndOfTheLastTurn)
{
    LoadScenario(kHotSeatSlot);
    HotSeatFromDeployment();
    EndEveryTurnAtOnce();
    Snap("hot_seat_side1_deployment_menu.png", [] { return DeployMenuOf(1); });
    Deploy(1);
    Deploy(0);
    // A stored scenario ends when its last turn begins: side 1 gives no orders then.
    PlayTurns(3, false);
    RunBattle();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(gOrders, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}}));
    EXPECT_EQ(int{ScenarioState.BattlePhase}, int{PhaseEnded});
    EXPECT_GT(int{ScenarioState.Turn}, int{ScenarioState.GameLength});
    EXPECT_EQ(int{GameExited}, 0);
}

// From the opening menu two humans play the stored scenario: its forces are
// preset, so nobody deploys, and the battle runs from turn 0 to its end and
// back to the menu.
TEST_F(HotSeat, FromTheOpeningMenuTwoHumansPlayTheStoredScenarioToItsEnd)
{
    constexpr int kRow = 500 + kHotSeatSlot;
    EndEveryTurnAtOnce();
    Snap("opening_menu_with_the_battle_scenarios.png",
         [] { return ScreenDriver::Shows("Ostheim Drop: airborne assault, 9/1986"); });
    driver.When("scenario list", [] { return ScreenDriver::Shows("Hollfeld Ridge: hot-seat companies, 6/1985"); },
                [](StepInput& in) { in.Button(kRow); });
    driver.When("START", [] { return ScreenDriver::ShowsButton(kRow); },
                [](StepInput& in) { in.Click(58 + 20, 413 + 10); });
    driver.When("player control", [] { return ScreenDriver::ShowsButton(182) && ScreenDriver::ShowsButton(199); },
                [](StepInput& in) { in.Button(182).Wait(10).Button(199); });
    driver.When("security menu, no password", [] { return ScreenDriver::Shows("Password") && ScreenDriver::ShowsButton(2); },
                [](StepInput& in) { in.Button(2); });
    PlayTurns(3, false);
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kRow); },
                [this](StepInput& in) {
                    ended = ScenarioState.BattlePhase;
                    in.Click(454 + 20, 413 + 10);  // EXIT
                });
    RunStartMenu();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(gOrders, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}}));
    EXPECT_EQ(ended, int{PhaseEnded});
    EXPECT_EQ(int{PbemSetUp}, 1);
}

} // namespace
} // namespace battle_test
