// The whole game from GameMain: a stored scenario meant against the computer
// started from the opening menu with the computer on its default side. The
// computer deploys its own force: the only deployment menu the player meets
// is his own side's, and the computer's units are not shown to him there.
// A stored battle's opening barrage is fired whoever plays the side.
#include <string>

#include "game/data/flow/battle_state.h"
#include "game/data/records/records_tables.h"

#include "tests/common/screen_driver.h"
#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

constexpr int kFuldaGap = 0, kWerraBridge = 5;
constexpr std::int16_t kQuitDeploy = 6;

class StarterScenarioGame : public WholeGame {};

// Fulda Gap from the opening menu, side 1 played by the computer or by a
// second player; nobody gives an order. The Soviet battery's stored barrage
// is announced in the message bar in the first turn, before side 1's units
// have moved a hex, and falls on the U.S. tank line.
class FuldaGapBarrage : public WholeGame, public ::testing::WithParamInterface<bool> {};

TEST_P(FuldaGapBarrage, TheSovietBatteryOpensTheBattleOnTheTankLine)
{
    const bool computer = GetParam();
    EXPECT_EXIT(Play([computer](ScreenDriver& d) {
        static ScreenDriver* driver = &d;
        static const std::string kAnnounced = "152mm Battery bombardment";
        StartScenario(d, kFuldaGap);
        if (computer) d.When("the computer on side 1", [] { return ScreenDriver::ShowsButton(kControlContinue); },
                             [](StepInput& in) { in.Button(kControlContinue); });
        else BothHuman(d);
        d.WhenUntil(
            "half-turns without orders until the barrage",
            [] {
                return ScreenDriver::Shows("HUMAN DEPLOY") || ScreenDriver::Shows("START TURN") || OnOrdersScreen() ||
                       driver->PrintedContaining(kAnnounced);
            },
            [](StepInput& in) {
                if (driver->PrintedContaining(kAnnounced)) return;
                if (ScenarioState.Turn > 1) Fail("no barrage in the first turn");
                if (ScreenDriver::Shows("HUMAN DEPLOY")) in.Button(kQuitDeploy);
                else if (ScreenDriver::Shows("START TURN")) in.Button(kStartTurn);
                else in.Wait(5).Key('Q').Wait(20).Key('Y');
                in.Wait(5);
            },
            [] { return driver->PrintedContaining(kAnnounced); });
        d.When("the barrage fell on the tank line", [] { return true; }, [](StepInput& in) {
            if (ScenarioState.Turn > 1) Fault("the barrage came after the first turn");
            for (int n = 0; n < UnitCount; ++n) {
                const UnitRecord& u = gUnit[n];
                if (!u.InUse || u.Side != 1) continue;
                if (u.MoveCount > 0 && u.IsVehicle) Fault(std::string("the barrage came after ") + u.Name + " moved");
                if (std::string(u.Name).rfind("152mm Battery", 0) == 0 && (u.TargetX != 10 || u.TargetY != 9))
                    Fault("the battery fired at " + std::to_string(+u.TargetX) + "," + std::to_string(+u.TargetY));
            }
            in.Wait(2);
        });
    }), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(WhoeverPlaysTheAssault, FuldaGapBarrage, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Computer" : "Player"; });

TEST_F(StarterScenarioGame, WerraBridgeAgainstTheComputerAsksThePlayerToDeployOnlyHisOwnSide)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartScenario(d, kWerraBridge);
        d.When("player control, the computer on side 1", [] { return ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) { in.Button(kControlContinue); });
        d.When("the first deployment menu", [] { return ScreenDriver::Shows("HUMAN DEPLOY"); }, [](StepInput& in) {
            if (ViewingSide != 0) Fault("the player is asked to deploy the computer's side " + std::to_string(ViewingSide));
            for (int n = 0; n < UnitCount; ++n)
                if (gUnit[n].InUse && gUnit[n].Side == 1 && gLoc[n].X >= 0 && gLoc[n].Hidden == 0)
                    Fault(std::string("the computer's unit is shown: ") + gUnit[n].Name);
            in.Button(kQuitDeploy);
        });
        d.When("side 0's turn menu", [] { return ScreenDriver::Shows("START TURN"); }, [](StepInput& in) {
            if (ViewingSide != 0) Fault("the first turn menu is not the player's");
            in.Wait(2);
        });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
