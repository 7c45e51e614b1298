// The starter scenario Werra Bridge played by the computer on both sides,
// headless, as a fresh battle (the stored-scenario mark cleared, so the
// turn-1 holds and the attackers' first-turn waits apply).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../shell/screen_fixture.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"
#include "game/rules/battle/battle_start_placement.h"
#include "game/rules/combat/reinforcements.h"
#include "game/rules/computer/computer_display.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/setup/battle_preparation.h"
#include "game/rules/setup/unit_creation.h"
#include "game/rules/units/end_of_turn.h"
#include "game/screens/flow/battle_driver.h"
#include "game/screens/slots/slot_screens.h"
#include "tests/common/battle_test.h"

namespace {

// Lets the computer fight both sides of a stored scenario without a screen and judges the battle
// by what the units did. The fixture replaces the global wait and display hooks and puts the wait
// hooks and control mode back afterwards. The test loads and places the forces, notes where each
// unit starts, then alternates the sides until BattleContinues says stop, gathering evidence after
// every half-turn for the checks at the end.
class ComputerScenario : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        WaitHooks waits;
        waits.ScreenUpdatesOn = [] { return false; };
        SetWaitHooks(waits);
        SetComputerDisplay(ComputerDisplay{});
    }
    void TearDown() override
    {
        SetWaitHooks(WaitHooks{});
        ControlMode = 2;
        BattleTest::TearDown();
    }
    screen_test::StarterFolder folder{"computer_scenario"};
};

TEST_F(ComputerScenario, WerraBridgeIsFoughtByTheComputerOnBothSides)
{
    ASSERT_TRUE(LoadScenarioSlot(5));
    // The mark stays 1 while the forces are prepared and placed, and is cleared just before turn
    // 1.
    ScenarioState.ScenarioLoaded = 1;
    PrepareBattleUnits();
    ResetReinforcementUnits();
    PlaceUnitsAtBattleStart(-1);
    ScenarioState.ScenarioLoaded = 0;  // played as a fresh battle
    ControlMode = 3;
    ScenarioState.Turn = 1;
    int usStart[kMaxUnits] = {}, ruStart[kMaxUnits] = {};
    // Each unit's start goes into its own side's array; its place in the other array stays 0 and
    // must not be read.
    for (int n = 0; n < UnitCount; ++n) (gUnit[n].Side == 0 ? usStart : ruStart)[n] = gLoc[n].X;
    bool holdsOnTurnOne = true, soldiersOff = false, fired = false;
    // A set, so that a unit moving on several turns counts once.
    std::set<int> movedSoviets;
    bool goesOn = true;
    // The limit of 30 turns stops a battle that never ends; goesOn is then still true and the
    // first check fails.
    for (int turn = 1; goesOn && turn <= 30; ++turn) {
        ScenarioState.Turn = static_cast<std::uint8_t>(turn);
        for (std::int16_t side = 0; side < 2; ++side) {
            CurrentSide = side;
            RunComputerTurn(side);
            if (turn == 1 && side == 0)
                for (int f = 0; f < kMaxFormations; ++f)
                    if (gForm[f].InUse && gForm[f].Side == 0 && gForm[f].HoldOrders != 99) holdsOnTurnOne = false;
            for (int n = 0; n < UnitCount; ++n) {
                const UnitRecord& u = gUnit[n];
                if (!u.InUse) continue;
                fired = fired || u.ShotsFired > 0;
                // Only a change of X counts, and units off the map, with a negative X, are passed
                // over.
                if (u.Side == 1 && gLoc[n].X >= 0 && gLoc[n].X != ruStart[n]) movedSoviets.insert(n);
                // A squad that began off the map and now stands on it without a carrier must have
                // dismounted.
                if (u.Side == 1 && !u.IsVehicle && u.Carrier == -1 && ruStart[n] < 0 && gLoc[n].X >= 0) soldiersOff = true;
            }
            // Leaving here skips the end-of-turn phase and keeps Turn at the turn on which the
            // battle ended.
            goesOn = BattleContinues();
            if (!goesOn) break;
            EndOfTurnPhase(side);
        }
    }
    EXPECT_FALSE(goesOn) << "the battle is played to its end";
    EXPECT_LE(int{ScenarioState.Turn}, ScenarioState.GameLength + 1);
    EXPECT_TRUE(holdsOnTurnOne) << "a Defend side holds from turn 1";
    EXPECT_GE(movedSoviets.size(), 4u);
    EXPECT_TRUE(soldiersOff) << "a squad came out of its BMP or helicopter";
    EXPECT_TRUE(fired);
}

} // namespace
