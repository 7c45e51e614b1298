// The whole game from GameMain: a stored scenario meant against the computer
// started from the opening menu with the computer on its default side. The
// computer deploys its own force: the only deployment menu the player meets
// is his own side's, and the computer's units are not shown to him there.
#include "game/data/flow/battle_state.h"
#include "game/data/records/records_tables.h"

#include "tests/common/screen_driver.h"
#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

constexpr int kWerraBridge = 5;
constexpr std::int16_t kQuitDeploy = 6;

class StarterScenarioGame : public WholeGame {};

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
