// The computer's half-turn: the release chance, the turn-1 holds, the passes
// and the draws of steps 6 and 9 in order.
#include <vector>

#include <gtest/gtest.h>

#include "game/rules/computer/computer_turn.h"
#include "game/rules/computer/turn_driver.h"

#include "tests/common/computer_fixture.h"

namespace {

class TurnDriverTest : public ComputerTest {};

TEST_F(TurnDriverTest, ReleaseChanceByLackingShareTurnAndLength)
{
    struct Case {
        int lacking, turn, length;
        std::vector<std::uint32_t> draws;
        int chance;
        std::vector<std::int32_t> requests;
    };
    const Case cases[] = {
        {33, 5, 15, {0}, 33, {100}},           // from turn L / 3 on the share itself
        {50, 5, 15, {95}, 15, {100}},          // ... or 15 with a draw above 90
        {33, 4, 15, {10}, 0, {100}},           // before L / 3 the other rules: none applies
        {89, 10, 15, {10, 20}, 100, {100, 100}},
        {89, 5, 15, {10, 20}, 50, {100, 100}},
        {89, 5, 15, {10, 30}, 0, {100, 100}},
        {90, 5, 15, {10}, 45, {100}},
        {60, 10, 15, {3, 50}, 100, {100, 100}},
        {60, 10, 15, {3, 51}, 33, {100, 100}},
        {60, 3, 15, {3}, 33, {100}},           // no second draw before the half-way turn
        {20, 10, 15, {10}, 0, {100}},
    };
    for (const Case& c : cases) {
        ScriptedRandom script(c.draws);
        EXPECT_EQ(ReleaseChance(c.lacking, c.turn, c.length), c.chance) << c.lacking << " turn " << c.turn;
        EXPECT_EQ(script.Requests(), c.requests) << c.lacking << " turn " << c.turn;
    }
}

TEST_F(TurnDriverTest, TurnOneHoldsByMission)
{
    {
        ScriptedRandom script({71, 3, 1});  // the 28-in-99 chance, then 3 - 1
        EXPECT_EQ(TurnOneHoldByte(2, 20), 15);  // trunc(2 + 11.1) is above 1.5: 0.75 x 20
        EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{99, 4, 2}));
    }
    {
        ScriptedRandom script({70});
        EXPECT_EQ(TurnOneHoldByte(2, 20), 99);
        EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{99}));
    }
    {
        ScriptedRandom script;
        EXPECT_EQ(TurnOneHoldByte(3, 20), 99);
        EXPECT_EQ(TurnOneHoldByte(0, 20), 0);
        EXPECT_EQ(TurnOneHoldByte(1, 20), 0);
        EXPECT_TRUE(script.Requests().empty());
    }
}

TEST_F(TurnDriverTest, StepsSixAndNineDrawInOrder)
{
    ScenarioState.Turn = 1;
    ScenarioState.Mission[1] = 2;  // Delay
    SideObjective[1] = {20, 20};
    Unit(0, 30, 10, 1, 55, 3);   // the formation's HQ, far from any enemy
    gForm[3].HoldOrders = 0;
    VictoryHex(0, 10, 10, 0, 40);
    VictoryHex(1, 30, 12, 1, 60);  // lacking 40: the first rule waits for turn L / 3
    EXPECT_EQ(LackingVictoryShare(1), 40);
    ScriptedRandom script({71, 3, 1, 10});
    RunComputerTurn(1);
    const std::vector<std::int32_t>& r = script.Requests();
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ((std::vector<std::int32_t>(r.begin(), r.begin() + 4)), (std::vector<std::int32_t>{99, 4, 2, 100}));
    EXPECT_EQ(int{gForm[3].HoldOrders}, 15);
    EXPECT_EQ(int{gFormCon[3]}, 1);
}

TEST_F(TurnDriverTest, AStoredScenarioKeepsItsTurnOneHolds)
{
    ScenarioState.Turn = 1;
    ScenarioState.ScenarioLoaded = 1;
    SideObjective[1] = {20, 20};
    Unit(0, 30, 10, 1, 55, 3);
    RunComputerTurn(1);
    EXPECT_EQ(int{gForm[3].HoldOrders}, 0);
}

TEST_F(TurnDriverTest, AtTurn99NothingChanges)
{
    ScenarioState.Turn = 99;
    Unit(0, 30, 10, 1, 13, 3);
    Unit(1, 10, 10, 0, 13, 4);
    SideObjective[1] = {20, 20};
    UnitRecord before[2] = {gUnit[0], gUnit[1]};
    ScriptedRandom script;
    RunComputerTurn(1);
    EXPECT_EQ(std::memcmp(before, gUnit, sizeof before), 0);
    EXPECT_EQ(int{gFormCon[3]}, 0);
    EXPECT_TRUE(script.Requests().empty());
}

TEST_F(TurnDriverTest, AtLeastSixMovementPassesRunWhenNobodyActs)
{
    SideObjective[1] = {20, 20};
    RecordingDisplay display;
    RunComputerTurn(1);
    EXPECT_EQ(display.Count("pump"), 1 + 6);  // the pump before the passes, one a pass
}

TEST_F(TurnDriverTest, AHumanSideWithoutHandedOverFormationsIsNotMoved)
{
    ControlMode = 2;
    SideObjective[0] = {20, 20};
    Unit(0, 10, 10, 0, 13, 3);
    Unit(1, 20, 10, 1, 1, 4);
    Sees(0, 1);
    gUnit[0].WeaponSlot[0] = -1;
    RunComputerTurn(0);
    EXPECT_EQ(int{gFormCon[3]}, 0);
    EXPECT_EQ(int{gLoc[0].X}, 10);
    EXPECT_EQ(int{gUnit[0].Target}, -1);
}

} // namespace
