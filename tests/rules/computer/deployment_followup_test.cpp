// The deployment's follow-up: transports and their passengers, the forward
// outpost, held-back armour, the edge pull and the deployment line.
#include <set>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/flow/turn_state.h"
#include "game/data/map/mapobjects.h"

#include "game/rules/combat/transport.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/computer/deployment_followup.h"

#include "tests/common/deployment_fixture.h"

namespace {

// Calls the follow-up steps of the deployment one at a time on hand-built forces and reads the
// outcome from the unit and location tables. Units and formations are numbered in the order they
// are added, so the indices in the checks depend on the order of the AddFormation calls. Steps
// that depend on chance are repeated over seeds, often with the outcomes gathered in a set, so
// that a test can check both the limits and that the outcomes really vary.
class FollowUpTest : public DeploymentTest {};

TEST_F(FollowUpTest, ATruckTakesItsOwnPlatoonsSquadsInSlotOrderWhileTheyFit)
{
    Missions(1, 3);
    AddFormation(0, 1, {1});                          // unit 0: another platoon's squad
    const std::int16_t f = AddFormation(0, 1, {27, 1, 1, 1, 1});  // truck 1, squads 2..5
    gUnit[1].LiftCapacity = 114;                      // 14 load points
    // Three squads of 4 take 12 of the 14 points; a fourth would need 16, so unit 5 stays on foot.
    for (int u = 2; u <= 5; ++u) gUnit[u].Strength = 4;
    AssignPassengersToTransport(1, 0);
    // The truck and its first squad point at each other through AiTarget; the squads after it are
    // checked only by what carries them.
    EXPECT_EQ(+gUnit[1].AiTarget, 2);
    EXPECT_EQ(+gUnit[2].AiTarget, 1);
    EXPECT_EQ(TopCarrier(2), 1);
    EXPECT_EQ(TopCarrier(3), 1);
    EXPECT_EQ(TopCarrier(4), 1);
    EXPECT_EQ(+gUnit[5].Carrier, -1) << "a fourth squad of 4 is over the 14 points";
    EXPECT_EQ(+gUnit[0].Carrier, -1);
    (void)f;
}

TEST_F(FollowUpTest, ASniperIsNeverPairedWithATransport)
{
    Missions(1, 3);
    AddFormation(0, 1, {27, 45});
    // The same capacity took three squads in the test above, so the refusal here comes from the
    // class and not from a lack of room.
    gUnit[0].LiftCapacity = 114;
    AssignPassengersToTransport(0, 0);
    EXPECT_EQ(+gUnit[0].AiTarget, -1);
    EXPECT_EQ(+gUnit[1].Carrier, -1);
}

TEST_F(FollowUpTest, TheLastUnitSlotEndsTheChainOfFollowingSquads)
{
    Missions(1, 3);
    const std::int16_t f = AddFormation(0, 1, {27});
    gUnit[0].LiftCapacity = 130;
    // The squad is put by hand into the last slot and joined to the truck's formation afterwards.
    // Once it is loaded, a search for the next squad has no slot left to look at and must stop
    // there.
    PlaceUnit(999, 1, 50, 0, 1);
    gUnit[999].Strength = 4;
    gUnit[999].Formation = f;
    gUnit[999].AiTarget = -1;
    AssignPassengersToTransport(0, 0);
    EXPECT_EQ(TopCarrier(999), 0);
}

TEST_F(FollowUpTest, ADefenderWhoseOnlyInfantryIsItsFirstFormationGetsNoOutpost)
{
    Missions(0, 3);
    CurrentSide = 1;
    ScenarioState.VictoryHexTable.X[0] = 60;
    ScenarioState.VictoryHexTable.Y[0] = 100;
    AddFormation(1, 1, {1, 1});
    AddFormation(1, 1, {59, 59});
    SeedRandom(5);
    PlaceForwardOutpost();
    for (int u = 0; u < 4; ++u) {
        // Side 1's units start in this column, so any unit sent out as an outpost would show up
        // here.
        EXPECT_EQ(+gLoc[u].X, MapWidth - 2) << u;
        EXPECT_EQ(+gLoc[u].Hidden, 0) << u;
    }
}

TEST_F(FollowUpTest, AnOutpostOnAShortPathStartsAtTheGoalEndAndStaysOnTheMap)
{
    Missions(0, 3);
    CurrentSide = 0;
    ScenarioState.HomeEdge[0] = 0;
    ScenarioState.VictoryHexTable.X[0] = 154;  // three hexes from the goal column
    ScenarioState.VictoryHexTable.Y[0] = 100;
    AddFormation(0, 1, {55});
    // The infantry is added second because, as the test above shows, the side's first formation is
    // not used for an outpost.
    AddFormation(0, 1, {1, 1});
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SeedRandom(seed);
        PlaceForwardOutpost();
        for (int u = 0; u < UnitCount; ++u) {
            EXPECT_GE(+gLoc[u].X, 0);
            EXPECT_LT(+gLoc[u].X, MapWidth);
        }
    }
}

// Counts the platoons whose HQ unit has an arrival turn; zero means it deploys with the rest. It
// looks at formations 0 up to the given number, so the platoons to be counted must be the first
// ones added.
int HeldBackPlatoons(int platoons)
{
    int held = 0;
    for (int f = 0; f < platoons; ++f)
        held += gUnit[gForm[f].HqUnit].ReinforcementTurn != 0;
    return held;
}

TEST_F(FollowUpTest, OfFiveArmouredPlatoonsAtMostOneIsHeldBack)
{
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        // Each seed needs a new force: the step writes arrival turns into the units, and the count
        // expects the platoons to start at formation 0 again.
        Map(160, 200);
        Missions(1, 1);
        ControlMode = 0;
        for (int i = 0; i < 5; ++i) AddFormation(0, 1, {59, 59});
        SeedRandom(seed);
        HoldBackArmouredPlatoons(0);
        seen.insert(HeldBackPlatoons(5));
    }
    EXPECT_LE(*seen.rbegin(), 1);
    EXPECT_TRUE(seen.count(0) && seen.count(1));
}

TEST_F(FollowUpTest, OfThirtyArmouredPlatoonsThreeToSixAreHeldBackOnceTheOpeningChancesPass)
{
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Map(160, 200);
        Missions(3, 3);
        ControlMode = 3;
        for (int i = 0; i < 30; ++i) AddFormation(0, 1, {59});
        SeedRandom(seed);
        HoldBackArmouredPlatoons(0);
        const int held = HeldBackPlatoons(30);
        seen.insert(held);
        // Zero is a valid outcome, because the opening chances can fail, but one or two is not.
        // Three to six is a tenth to a fifth of thirty.
        if (held > 0) {
            EXPECT_GE(held, 3) << seed;
            EXPECT_LE(held, 6) << seed;
        }
    }
    // Makes sure the range check above ran for at least one seed.
    EXPECT_GT(*seen.rbegin(), 0);
    // A held-back platoon enters at the side's edge on a turn 3 .. length - 10.
    for (int f = 0; f < 30; ++f) {
        // The tables now hold the force of the last seed only, since Map started each one afresh.
        const UnitRecord& u = gUnit[gForm[f].HqUnit];
        if (u.ReinforcementTurn == 0) continue;
        EXPECT_EQ(+u.EntryX, 1);
        EXPECT_GE(+u.ReinforcementTurn, 3);
        EXPECT_LE(+u.ReinforcementTurn, 10);
        EXPECT_EQ(+u.ArrivalChance, 100);
    }
}

TEST_F(FollowUpTest, AHumanSideHoldsNothingBack)
{
    Missions(1, 1);
    // With the modes 0 and 3 used above, side 0 does hold platoons back; mode 2 is the one that
    // must prevent it.
    ControlMode = 2;
    for (int i = 0; i < 30; ++i) AddFormation(0, 1, {59});
    SeedRandom(1);
    HoldBackArmouredPlatoons(0);
    EXPECT_EQ(HeldBackPlatoons(30), 0);
}

TEST_F(FollowUpTest, AUnitInRowTwoMovesInwardOrBackToRowTwo)
{
    Missions(1, 3);
    AddFormation(0, 1, {1});
    std::set<bool> moved;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // The unit is put back for each seed, because the pull may have moved it in the one
        // before.
        PlaceUnit(0, 30, 2, 0, 1);
        gUnit[0].Strength = 8;
        SeedRandom(seed);
        PullUnitFromMapEdge(0, -1);
        EXPECT_TRUE(gLoc[0].Y == 2 || gLoc[0].Y > 2) << seed;
        EXPECT_LE(+gLoc[0].Y, 2 + 3 * 33);
        moved.insert(gLoc[0].Y != 2);
    }
    EXPECT_EQ(moved.size(), 2u) << "both inward and back to row 2 happen";
}

// Half the map is 80 columns and the attacker's reach is 80 * 0.6667, cut to 53, which gives 80 -
// 53 = 27 for side 0 and 80 + 53 = 133 for side 1.
TEST_F(FollowUpTest, OnA160ColumnMapTheAttackersLineIsColumn27Or133)
{
    for (int side = 0; side < 2; ++side) {
        Map(160, 200);
        Missions(1, 1);
        // Everyone stands in the middle, beyond the line.
        for (int u = 0; u < 12; ++u) PlaceUnit(u, 80, 20 + u, side, 1);
        SeedRandom(11);
        // The last argument is the direction of the side's own edge: -1 towards column 0, 1
        // towards the highest column.
        EnforceDeploymentLine(static_cast<std::int16_t>(side), static_cast<std::int16_t>(side == 0 ? -1 : 1));
        for (int u = 1; u < UnitCount; ++u) {
            if (side == 0) EXPECT_LT(+gLoc[u].X, 27) << u;
            else EXPECT_GT(+gLoc[u].X, 133) << u;
        }
        // The first unit goes near its own edge, in the middle third of the rows.
        if (side == 0) EXPECT_LE(+gLoc[0].X, 13);
        else EXPECT_GE(+gLoc[0].X, 147);
    }
}

TEST_F(FollowUpTest, PassengersAndUnitsStillToComeStayOffTheMapAtTheLine)
{
    Missions(1, 3);
    AddFormation(0, 1, {25, 1, 1});
    gUnit[0].LiftCapacity = 12;
    // No other call puts unit 1 aboard, so the test relies on this one for the loading as well as
    // for the answer 0.
    ASSERT_EQ(CanLoadOnto(0, 1), 0);
    gUnit[2].NotYetArrived = 1;
    gUnit[2].ReinforcementTurn = 3;
    // Taken off the map by hand, as a unit still to come would be; the step must not bring it
    // back.
    PlaceMapObject(2, -1, -1);
    SeedRandom(2);
    EnforceDeploymentLine(0, -1);
    EXPECT_LT(+gLoc[1].X, 0);
    EXPECT_LT(+gLoc[2].X, 0);
}

TEST_F(FollowUpTest, AStoredScenarioKeepsItsPlacesAtTheLine)
{
    Missions(1, 3);
    ScenarioState.ScenarioLoaded = 1;
    AddFormation(0, 1, {1, 1});
    // Unit 1 is used because the first unit has a rule of its own at the line. Column 100 is far
    // beyond an attacker's line, so only the stored scenario keeps it there.
    PlaceUnit(1, 100, 50, 0, 1);
    EnforceDeploymentLine(0, -1);
    EXPECT_EQ(+gLoc[1].X, 100);
}

TEST_F(FollowUpTest, UnitsInWaterWalkToTheirEdgeUntilDryAndOverstackedOnesSpread)
{
    Missions(1, 3);
    WaterColumns(20, 30);
    AddFormation(0, 1, {1, 1, 1, 1});
    // All four share one hex in the middle of the water and side 0 walks towards column 0, so
    // column 19 is the first dry one they reach.
    for (int u = 0; u < 4; ++u) PlaceUnit(u, 25, 60, 0, 1).Formation = 0;
    MoveUnitsOutOfWater(0);
    // Two on the bank; the others on the first dry hex behind it with room,
    // so the corrections after the spread leave no crowd.
    const int ashore[] = {19, 19, 18, 18};
    for (int u = 0; u < 4; ++u) EXPECT_EQ(+gLoc[u].X, ashore[u]) << u;
    SpreadOverstackedUnits(0);
    int onHex = 0;
    for (int u = 0; u < 4; ++u) onHex += gLoc[u].X == 19 && gLoc[u].Y == 60;
    EXPECT_LE(onHex, 2);
    for (int u = 0; u < 4; ++u) EXPECT_EQ(Cell(gLoc[u].X, +gLoc[u].Y).TerrainFlags & Terrain::Water, 0) << u;
}

// With water all the way to the border column, waders stop at the last water
// hex on their way that has room instead of piling up on the border.
TEST_F(FollowUpTest, UnitsWithNoDryLandBehindStopWhereTheyFindRoom)
{
    Missions(1, 3);
    WaterColumns(1, 30);
    AddFormation(0, 1, {1, 1, 1, 1});
    for (int u = 0; u < 4; ++u) PlaceUnit(u, 25, 60, 0, 1).Formation = 0;
    MoveUnitsOutOfWater(0);
    // Units 0 and 1 fill column 1. Units 2 and 3 find two there already and stop at the last hex
    // before it with room, column 2.
    const int stops[] = {1, 1, 2, 2};
    for (int u = 0; u < 4; ++u) EXPECT_EQ(+gLoc[u].X, stops[u]) << u;
}

} // namespace
