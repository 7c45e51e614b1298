// The whole game from GameMain: Ostheim Drop played by two players at one
// machine. The U.S. side's two tanks wait off the map for turn 2; when that
// turn's orders screen comes up they enter at their hexes, the player is told,
// and they stand on the map.
#include <string>

#include "game/data/flow/battle_state.h"
#include "game/data/records/records_tables.h"

#include "tests/common/screen_driver.h"
#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

constexpr int kOstheimDrop = 4;

class ReinforcementsGame : public WholeGame {};

// The half-turn ends from the orders screen: Q and the answer Y.
void EndHalfTurn(ScreenDriver& d, int side)
{
    d.When("the end of side " + std::to_string(side) + "'s half-turn",
           [side] { return OnOrdersScreen() && ViewingSide == side; },
           [](StepInput& in) { in.Wait(5).Key('Q').Wait(20).Key('Y'); });
}

TEST_F(ReinforcementsGame, TheTanksThatWaitForTurnTwoEnterTheMapOnTurnTwo)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        HotSeatOrders(d, kOstheimDrop);
        static ScreenDriver* driver = &d;
        d.When("turn 1: the tanks still wait off the map", [] { return OnOrdersScreen(); }, [](StepInput& in) {
            int waiting = 0;
            for (int n = 0; n < UnitCount; ++n)
                if (gUnit[n].InUse && gUnit[n].Side == 0 && gUnit[n].ReinforcementTurn == 2 && gLoc[n].X < 0) ++waiting;
            if (waiting != 2) Fault("two tanks wait for turn 2, not " + std::to_string(waiting));
            driver->ForgetPrinted();
            in.Wait(2);
        });
        EndHalfTurn(d, 0);
        StartTurn(d, 1);
        EndHalfTurn(d, 1);
        StartTurn(d, 0);
        d.When("turn 2: the tanks are on the map", [] { return OnOrdersScreen() && ScenarioState.Turn == 2; },
               [](StepInput& in) {
                   bool told = false;
                   for (const std::string& p : driver->Printed())
                       told = told || (p.find("Reinforcement unit") != std::string::npos && p.find("arrives at 2,") != std::string::npos);
                   if (!told) Fault("the player is not told that the tanks arrive");
                   int entered = 0;
                   for (int n = 0; n < UnitCount; ++n) {
                       const UnitRecord& u = gUnit[n];
                       if (!u.InUse || u.Side != 0 || u.UnitClass != 59) continue;
                       if (gLoc[n].X == 2 && u.NotYetArrived == 0 && u.ReinforcementTurn == 0) ++entered;
                   }
                   if (entered != 2) Fault("two tanks enter at column 2, not " + std::to_string(entered));
                   in.Wait(2);
               });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
