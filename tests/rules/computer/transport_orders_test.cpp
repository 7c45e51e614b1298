// The computer's transport orders: the pairing of an attacking side, the
// mount of a pair on one hex, the passengers a carrier fetches and the barge
// a waiting vehicle chooses.
#include <gtest/gtest.h>

#include "tests/common/computer_fixture.h"
#include "game/rules/computer/transport_orders.h"

namespace {

class TransportTest : public ComputerTest {
protected:
    void SetUp() override
    {
        ComputerTest::SetUp();
        ControlMode = 0;  // the computer plays the attacking side 0
        CurrentSide = 0;
    }
};

TEST_F(TransportTest, AnAttackerPairsItsInfantryWithTheNearestCarrierBothWays)
{
    Unit(0, 10, 10, 0, 1, 5);
    Unit(1, 14, 10, 0, 25, 5);
    Unit(2, 12, 10, 0, 25, 5);
    PairAttackTransports(0);
    EXPECT_EQ(+gUnit[0].AiTarget, 2);
    EXPECT_EQ(+gUnit[2].AiTarget, 0);
    EXPECT_EQ(+gUnit[1].AiTarget, -1);
    // Pinned infantry on foot takes no part and loses its partner.
    gUnit[0].Status = StatusPinned;
    PairAttackTransports(0);
    EXPECT_EQ(+gUnit[0].AiTarget, -1);
}

TEST_F(TransportTest, ADefendingSideGetsNoNewPairsAndKeepsItsLinks)
{
    ScenarioState.Mission[0] = 3;
    Unit(0, 10, 10, 0, 1, 5).AiTarget = 7;
    Unit(1, 12, 10, 0, 25, 5);
    PairAttackTransports(0);
    EXPECT_EQ(+gUnit[0].AiTarget, 7);
    EXPECT_EQ(+gUnit[1].AiTarget, -1);
}

TEST_F(TransportTest, ACarrierFetchesOnlyPassengersTwentyHexesFromTheEnemy)
{
    UnitRecord& apc = Unit(0, 10, 10, 0, 25, 5);
    apc.LiftCapacity = 20;
    Unit(1, 12, 10, 0, 1, 5).LoadCost = 3;
    Unit(2, 32, 10, 1, 1, 6);  // 20 hexes from the passenger
    EXPECT_EQ(FindPassengerForCarrier(0, 5), 1);
    gLoc[2].X = 31;             // 19 hexes: the passenger is too close to the enemy
    EXPECT_EQ(FindPassengerForCarrier(0, 5), -1);
    // The nearest wins; on a tie the carrier's own formation.
    gLoc[2].X = 39;
    gLoc[2].Y = 39;
    Unit(3, 10, 12, 0, 1, 6).LoadCost = 3;
    EXPECT_EQ(FindPassengerForCarrier(0, 5), 1);
    gLoc[3].Y = 11;
    EXPECT_EQ(FindPassengerForCarrier(0, 5), 3);
}

// The loading run of an attacking computer side: an empty carrier of a
// formation the computer runs drives to the squad it fetches and takes it
// aboard; one of a formation left to the player, or near the enemy, does not.
TEST_F(TransportTest, AnEmptyCarrierDrivesToItsSquadAndLoadsIt)
{
    struct Case {
        const char* what;
        int marked, enemyX;
        bool loads;
    };
    const Case cases[] = {
        {"the computer's, far from the enemy", 1, 38, true},
        {"the player's formation", 0, 38, false},
        {"the enemy 19 hexes off", 1, 29, false},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 0;
        ControlMode = 0;
        UnitRecord& apc = Unit(0, 6, 10, 0, 25, 5);
        apc.LiftCapacity = 20;
        apc.Speed = 20;
        UnitRecord& squad = Unit(1, 10, 10, 0, 1, 5);
        squad.LoadCost = 3;
        Unit(2, c.enemyX, 10, 1, 1, 6);
        gFormCon[5] = static_cast<std::uint8_t>(c.marked);
        LoadComputerTransports(0, 0);
        EXPECT_EQ(squad.Carrier == 0, c.loads) << c.what;
        if (c.loads) {
            EXPECT_EQ(int{gLoc[0].X}, 10) << "the carrier drove to the squad";
        }
    }
}

TEST_F(TransportTest, APairOnOneHexFarFromTheEnemyMounts)
{
    UnitRecord& apc = Unit(0, 10, 10, 0, 25, 5);
    apc.LiftCapacity = 20;
    UnitRecord& squad = Unit(1, 10, 10, 0, 1, 5);
    apc.AiTarget = 1;
    squad.AiTarget = 0;
    Unit(2, 30, 10, 1, 1, 6);  // 20 hexes off
    OrderTransportPair(0);
    EXPECT_EQ(+squad.Carrier, 0);
    EXPECT_EQ(+apc.Passenger, 1);
}

TEST_F(TransportTest, AnArmouredCarRunsForwardToTheNearestUnheldVictoryHexAndHolds)
{
    ScenarioState.Turn = 10;  // past the attackers' first-turn wait
    VictoryHex(0, 30, 10, 1);
    UnitRecord& car = Unit(0, 10, 10, 0, 11, 5);
    car.Speed = 8;
    Unit(1, 5, 5, 0, 1, 5);
    car.AiTarget = 1;
    OrderTransportPair(0);
    EXPECT_GT(int{gLoc[0].X}, 12);
    EXPECT_EQ(int{car.AiMoved}, 1);
}

// Next to a free barge the unit boards it; when the barge refuses the load
// (too heavy for it) the unit gets no crossing aid and keeps the barge as its choice.
TEST_F(TransportTest, AUnitBoardsABargeOnlyWhenTheLoadIsTaken)
{
    for (bool refused : {true, false}) {
        Fresh(40, 40);
        UnitRecord& tank = Unit(0, 10, 10, 0, 13, 5);
        UnitRecord& barge = Unit(1, 11, 10, 0, 41, 6);
        barge.Speed = 4;
        barge.LiftCapacity = refused ? 0 : 255;
        const std::int16_t r = LoadOntoBarge(0);
        EXPECT_EQ(int{r}, refused ? 1 : -1) << refused;
        EXPECT_EQ(int{tank.CarriesBoat}, refused ? 0 : 2) << refused;
        EXPECT_EQ(int{tank.Carrier}, refused ? -1 : 1) << refused;
    }
}

TEST_F(TransportTest, ABargeNumberedAbove255IsRememberedInFull)
{
    Unit(0, 10, 10, 0, 13, 5);
    UnitRecord& barge = Unit(300, 14, 10, 0, 41, 6);
    barge.Speed = 4;
    EXPECT_EQ(LoadOntoBarge(0), 300);
    EXPECT_EQ(int{gUnit[0].AiCounter}, 300 & 0xFF);  // the saved byte, as it always was
    EXPECT_EQ(ChosenBarge(0), 300);
    EXPECT_EQ(int{barge.AiCounter}, 1);
    EXPECT_EQ(LoadOntoBarge(0), 300);  // chosen already: no second count
    EXPECT_EQ(int{barge.AiCounter}, 1);
}

} // namespace
