// One decision of a computer unit: its draws in order, the engineers' looks,
// the way-point walk with no way there, units without HQ or vehicle, and the
// HQ laying its formation's route.
#include <vector>

#include <gtest/gtest.h>

#include "game/rules/combat/distances.h"
#include "game/rules/combat/transport.h"
#include "game/rules/computer/transport_orders.h"
#include "game/rules/computer/unit_move.h"
#include "game/rules/map/move_cost.h"
#include "game/rules/map/terrain_flags.h"

#include "tests/common/computer_fixture.h"

namespace {

class UnitMoveTest : public ComputerTest {
protected:
    void SetUp() override
    {
        ComputerTest::SetUp();
        CurrentSide = 1;
    }
};

// An engineer of the defending side 1 with an enemy 3 hexes off and wire on
// the hex to its left: the hold by need draws first, then the look at the wire.
TEST_F(UnitMoveTest, AnEngineersDecisionDrawsTheHoldThenTheLookAtTheWire)
{
    Unit(0, 20, 10, 1, 20, 5);
    Unit(1, 17, 10, 0, 1, 6);
    Sees(0, 1);
    gWire[HexIndex(19, 10)] = 1;
    ScriptedRandom script({30, 50});  // 30 is not above 40: no hold; 50 is below 91
    EXPECT_EQ(PlanComputerUnitMove(0), 0);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{100, 99}));
    EXPECT_EQ(int{gUnit[0].AiMoved}, 1);
    EXPECT_EQ(int{gLoc[0].HullFacing}, 3);  // towards the wire
    EXPECT_EQ(int{gLoc[0].X}, 20);
}

TEST_F(UnitMoveTest, AnEngineerOnWireHoldsBeforeAnyMove)
{
    Unit(0, 20, 10, 1, 20, 5);
    gWire[HexIndex(20, 10)] = 1;
    ScriptedRandom script;
    EXPECT_EQ(PlanComputerUnitMove(0), 0);
    EXPECT_TRUE(script.Requests().empty());
    EXPECT_EQ(int{gUnit[0].AiMoved}, 1);
}

TEST_F(UnitMoveTest, AWayPointWithNoWayThereLeavesTheUnitWhereItIs)
{
    Unit(0, 20, 10, 1, 1, 5);
    Unit(1, 2, 30, 0, 1, 6);  // far off: near is above 5
    // A way-point on the map's outer ring counts as present but has no way to it.
    gWay[5][0][0] = 39;
    gWay[5][0][1] = 10;
    EXPECT_EQ(PlanComputerUnitMove(0), 0);
    EXPECT_EQ(int{gLoc[0].X}, 20);
    EXPECT_EQ(int{gLoc[0].Y}, 10);
}

TEST_F(UnitMoveTest, WithoutHqOrVehicleTheUnitStillDecides)
{
    Unit(0, 20, 10, 1, 1, 5);
    gForm[5].HqUnit = -1;       // no HQ to keep up with
    ScenarioState.Turn = 8;      // a turn on which units keep up with their HQ
    EXPECT_EQ(PlanComputerUnitMove(0), 1);
    EXPECT_EQ(int{gLoc[0].X}, 19);  // towards the enemy's side of the map

    UnitRecord& crew = Unit(1, 20, 20, 1, kCrewClass, 6);
    crew.ObIndex = 249;
    crew.CrewLink = -1;          // no vehicle to go back to
    PlanComputerUnitMove(1);
    EXPECT_EQ(int{crew.Suppression}, 99);
}

// An HQ that rides in a vehicle is as far away as that vehicle, also when a
// squad boarded after it (the HQ's link then names the squad, which is off the
// map too): a unit two hexes from the vehicle goes on with its own move, one
// twelve hexes off closes up.
TEST_F(UnitMoveTest, AUnitKeepsUpWithItsCarriedHqOnlyWhenFarFromItsCarrier)
{
    for (const int carrierX : {22, 32}) {
        Fresh(40, 40);
        CurrentSide = 1;
        ScenarioState.Turn = 8;  // a turn on which units keep up with their HQ
        UnitRecord& rifles = Unit(0, 20, 10, 1, 1, 5);
        rifles.Speed = 6;
        Unit(1, 2, 30, 0, 1, 6);  // far off: near is above 5
        const auto x = static_cast<std::int16_t>(carrierX);
        UnitRecord& hq = Unit(2, x, 10, 1, kHqClass, 5);
        hq.Speed = 6;
        gForm[5].HqUnit = 2;
        UnitRecord& truck = Unit(3, x, 10, 1, 27, 7);
        truck.Speed = 20;
        truck.LiftCapacity = 255;
        Unit(4, x, 10, 1, 1, 7);
        ASSERT_GE(CanLoadOnto(3, 2), 0);
        ASSERT_GE(CanLoadOnto(3, 4), 0);
        ASSERT_EQ(int{hq.Carrier}, 4) << "the HQ is linked through the squad that boarded after it";
        EXPECT_EQ(UnitDistance(0, 2), carrierX - 20) << "the HQ stands where its vehicle stands";
        PlanComputerUnitMove(0);
        EXPECT_EQ(int{gLoc[0].X} > 20, carrierX == 32) << "carrier at column " << carrierX;
    }
}

TEST_F(UnitMoveTest, AnHqWithALongPathLaysItsFormationsRouteAndWaitsOnTurnThree)
{
    Fresh(70, 40);
    ScenarioState.Turn = 3;
    Unit(0, 58, 10, 1, 55, 5);
    // Something in the way of a straight run: trees on the row.
    for (int x = 30; x < 58; ++x) SetFlags(x, 10, Terrain::Trees);
    EXPECT_EQ(PlanComputerUnitMove(0), 0);
    EXPECT_GT(gWay[5][0][0], 0);
    EXPECT_GT(gWay[5][1][0], 0);
    EXPECT_LT(gWay[5][1][0], gWay[5][0][0]);  // further along towards the west
    EXPECT_EQ(gWay[5][2][0], -1);  // 35 steps are more than the path has
    EXPECT_EQ(int{gLoc[0].X}, 58);
    ScenarioState.Turn = 4;
    EXPECT_EQ(PlanComputerUnitMove(0), 1);
    EXPECT_LT(int{gLoc[0].X}, 58);
}

} // namespace

namespace {

// In a wide-river assault a vehicle whose only barge is a barge-carrier
// already loaded heads for the victory hex's row along the bank, as with no
// barge at all.
TEST_F(UnitMoveTest, AVehicleWhoseBargeCarrierIsLoadedHeadsForTheVictoryHex)
{
    for (bool loaded : {false, true}) {
        Fresh(40, 40);
        CurrentSide = 0;
        ControlMode = 0;
        gWideRiver = 1;
        VictoryHex(0, 5, 30, 1);
        ScenarioState.Turn = 10;  // past the attackers' first-turn wait
        for (int y = 0; y < 40; ++y) SetFlags(12, y, Terrain::Water);  // the river between
        UnitRecord& tank = Unit(0, 20, 10, 0, 13, 5);
        tank.Speed = 10;
        UnitRecord& carrier = Unit(1, 24, 10, 0, 48, 6);
        carrier.CarriesBoat = 1;
        carrier.LiftCapacity = 255;
        Unit(2, 24, 10, 0, 1, 6);
        if (loaded) {
            ASSERT_GE(CanLoadOnto(1, 2), 0);
        }
        PlanComputerUnitMove(0);
        // Along the bank to the victory hex's row (the general move would first take it halfway, on its own row).
        if (loaded) EXPECT_GT(int{gLoc[0].Y}, 10) << "towards the victory hex's row";
        else EXPECT_EQ(ChosenBarge(0), 1) << "the empty barge-carrier is its choice";
    }
}

// A row of wooden houses across the way, friends on every hex of it before the
// tank: the step aimed past the friend is refused (the house is not its
// goal), so the tank steps onto the path's next hex, the friend's, instead
// of standing before the row for the rest of the battle.
TEST_F(UnitMoveTest, ATankWhoseWayPastAFriendCrossesDearGroundStepsOntoThePath)
{
    ScenarioState.Turn = 10;
    VictoryHex(0, 20, 10, 0, 100);
    UnitRecord& tank = Unit(0, 30, 10, 1, 13, 5);
    tank.Speed = 30;
    for (int y = 0; y < 40; ++y) gBlock[HexIndex(29, y)].TerrainFlags |= static_cast<std::int32_t>(Terrain::WoodBuilding);
    for (int k = 0; k < 3; ++k) Unit(2 + k, 29, 9 + k, 1, 1, 5);
    ASSERT_GT(HexMoveCost(29, 10, 0, 1), 9) << "dear ground";
    EXPECT_EQ(PlanComputerUnitMove(0), 1);
    EXPECT_EQ(int{gLoc[0].X}, 29);
}

} // namespace

namespace {

// A tank of the side whose home edge is the east one, every victory hex
// already its own and no flank destination: within 10 columns of the
// enemy's edge it heads for its flank row, row 0 when it has none.
TEST_F(UnitMoveTest, ATankWithEveryVictoryHexHeldAndNoFlankRowHeadsForRowZero)
{
    Fresh(40, 30);
    CurrentSide = 1;
    ControlMode = 1;
    ScenarioState.HomeEdge[0] = 0;
    ScenarioState.HomeEdge[1] = 1;
    ScenarioState.Turn = 10;
    VictoryHex(0, 12, 20, 1);
    UnitRecord& tank = Unit(0, 10, 20, 1, 13, 5);
    tank.Speed = 10;
    tank.AiGoalX = tank.AiGoalY = tank.AiGoalSet = 0;
    for (int decision = 0; decision < 5; ++decision) PlanComputerUnitMove(0);
    EXPECT_LT(int{gLoc[0].X}, 10) << "towards the enemy's edge";
    EXPECT_LT(int{gLoc[0].Y}, 18) << "and towards row 0";
}

} // namespace
