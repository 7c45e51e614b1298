// The whole game from GameMain: Ostheim Drop played hot-seat from the opening
// menu. The U.S. tank platoon waits off the map for turn 2; every orders
// phase holds it back, and on turn 2 it enters at its stored hexes on the
// west edge, announced to the player, and stands there on his orders screen.
#include <string>

#include "game/data/flow/battle_state.h"
#include "game/data/records/records_tables.h"

#include "tests/common/screen_driver.h"
#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

constexpr int kOstheimDrop = 4;
constexpr std::int16_t kQuitDeploy = 6, kTextContinue = 3;

class ReinforcementGame : public WholeGame {};

bool OnTurnTwoOrders() { return OnOrdersScreen() && ViewingSide == 0 && ScenarioState.Turn == 2; }

// The screens between the start and side 0's orders on turn 2: deployment
// left as it stands, each turn started, each half-turn ended without orders.
bool OnTheWay()
{
    return ScreenDriver::Shows("HUMAN DEPLOY") || ScreenDriver::Shows("START TURN") || ScreenDriver::Shows("Password") ||
           ScreenDriver::Shows("Go on") || ScreenDriver::Shows("Go On") || OnOrdersScreen();
}

void GoOn(StepInput& in)
{
    if (ScreenDriver::Shows("HUMAN DEPLOY")) in.Button(kQuitDeploy);
    else if (ScreenDriver::Shows("START TURN")) in.Button(kStartTurn);
    else if (ScreenDriver::Shows("Password")) in.Button(kSecurityContinue);
    else if (OnOrdersScreen() && !OnTurnTwoOrders()) in.Wait(5).Key('Q').Wait(20).Key('Y');
    else if (!OnOrdersScreen()) in.Button(kTextContinue);
    in.Wait(5);
}

TEST_F(ReinforcementGame, OstheimsTankPlatoonEntersOnTurnTwoAtItsWestEdgeHexes)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.SetPatience(60000);
        StartScenario(d, kOstheimDrop);
        BothHuman(d);
        d.WhenUntil("on to side 0's orders of turn 2", OnTheWay, GoOn, OnTurnTwoOrders);
        d.When("side 0's orders screen of turn 2", OnTurnTwoOrders, [](StepInput& in) { in.Wait(20); });
        ScreenDriver* driver = &d;
        d.When("the tanks on the map", OnTurnTwoOrders, [driver](StepInput&) {
            int entered = 0;
            for (int n = 0; n < UnitCount; ++n) {
                const UnitRecord& u = gUnit[n];
                if (!u.InUse || u.Side != 0 || std::string(u.Name).rfind("M1A1", 0) != 0) continue;
                if (u.NotYetArrived != 0 || u.OffMap != 0 || gLoc[n].X != u.EntryX || gLoc[n].Y != u.EntryY)
                    Fault(std::string(u.Name) + " is not at its entry hex");
                else ++entered;
            }
            if (entered != 2) Fault("tanks entered: " + std::to_string(entered));
            if (!driver->PrintedContaining("arrives at 2,16")) Fault("the arrival was not announced");
        });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
