// Battle-start placement: both sides at their edges in a new battle, one
// side put back on its edge for a campaign battle.
#include <gtest/gtest.h>

#include "game/data/flow/turn_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/chunk_blocks.h"

#include "game/screens/battle/deployment.h"

#include "tests/common/small_battle.h"

namespace {

// A test makes units off the map with Unplaced, gives some of them a hex, runs one of the two
// placement routines and checks the outcome with ExpectAt. PlaceUnitsAtBattleStart(-1) handles
// both sides, PlaceSideUnitsAtBattleStart the one side it is given. The board, the units and the
// scenario state are global, so SetUp resets the battle before each test.
class BattleStartTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        InScenarioEditor = 0;
        ResetBattle(kMapColumns, kMapRows);
    }
    void TearDown() override
    {
        InScenarioEditor = 0;
        RulesTest::TearDown();
    }

    // A unit in play that has not been placed yet.
    static UnitRecord& Unplaced(int n, int side, int moveClass = 0, int unitClass = 1)
    {
        UnitRecord& u = PlaceUnit(n, -1, -1, side, unitClass, moveClass);
        // The row is written separately, so the unit starts with both coordinates at -1 and any
        // hex found later comes from the routine under test.
        gLoc[n].Y = -1;
        u.Strength = 4;
        u.Cost = 100;
        // Move class 0 is men on foot; any other move class makes the unit equipment.
        u.Equipment = moveClass != 0;
        return u;
    }
    static void ExpectAt(int n, int x, int y)
    {
        // The unary plus widens the field to int, so a byte-sized field is printed as a number and
        // not as a character when the check fails.
        EXPECT_EQ(+gLoc[n].X, x) << "unit " << n;
        EXPECT_EQ(+gLoc[n].Y, y) << "unit " << n;
    }
};

TEST_F(BattleStartTest, AGeneratedBattlePutsEachSideOnItsEdgeFacingTheEnemy)
{
    for (int n = 0; n < 3; ++n)
        Unplaced(n, 0);
    Unplaced(3, 1);
    PlaceUnitsAtBattleStart(-1);
    ExpectAt(0, 1, 1);  // slot 0 is a unit like any other
    ExpectAt(1, 1, 2);
    ExpectAt(2, 1, 3);
    // Side 1 starts at row 1 again: the rows are counted for each side on its own, not on from
    // side 0's three units.
    ExpectAt(3, 158, 1);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(+gLoc[n].HullFacing, 0) << n;
        EXPECT_EQ(+gUnit[n].HullFacing, 0) << n;
    }
    EXPECT_EQ(+gLoc[3].HullFacing, 3);
    // The map object's facing counts hex sides, so 3 is half a turn, while the turret's facing in
    // the unit record is in degrees, hence 180.
    EXPECT_EQ(+gUnit[3].TurretFacing, 180);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(+gLoc[n].Hidden, 1) << n;
        EXPECT_EQ(+gUnit[n].ChqLink, 2) << n;
    }
    // The first and the last formation's entries stand for the whole way-point table, which a
    // generated battle starts empty with -1.
    EXPECT_EQ(gWay[0][0][0], -1);
    EXPECT_EQ(gWay[kWayFormations - 1][kWayPoints - 1][1], -1);
}

TEST_F(BattleStartTest, TheOtherHomeEdgeSwapsColumnsAndFacings)
{
    ScenarioState.HomeEdge[0] = 1;
    Unplaced(0, 0);
    Unplaced(1, 1);
    PlaceUnitsAtBattleStart(-1);
    ExpectAt(0, 158, 1);
    ExpectAt(1, 1, 1);
    EXPECT_EQ(+gLoc[0].HullFacing, 3);
    EXPECT_EQ(+gLoc[1].HullFacing, 0);
}

TEST_F(BattleStartTest, RowsWrapPastTheLastPlayableRow)
{
    // Of five rows, units are put on rows 1 to 3. The fourth unit therefore wraps to row 1 and
    // shares the hex of unit 0.
    ResetBattle(20, 5);
    for (int n = 0; n < 4; ++n)
        Unplaced(n, 0);
    PlaceUnitsAtBattleStart(-1);
    ExpectAt(2, 1, 3);
    ExpectAt(3, 1, 1);
}

TEST_F(BattleStartTest, AScenarioUnitKeepsItsHexUntilACampaignBattleSendsItToTheEdge)
{
    ScenarioState.ScenarioLoaded = 1;
    ScenarioState.Mission[0] = 1;  // nobody digs in
    UnitRecord& u = Unplaced(0, 0);
    PlaceMapObject(0, 20, 30);
    gLoc[0].HullFacing = 2;
    // This way-point is a marker: a generated battle would overwrite it with -1.
    gWay[4][0][0] = 7;
    PlaceUnitsAtBattleStart(-1);
    ExpectAt(0, 20, 30);
    EXPECT_EQ(+gLoc[0].HullFacing, 2) << "a scenario's facing stays";
    EXPECT_EQ(gWay[4][0][0], 7) << "a scenario's way-points stay";
    // The unit is pinned between the two calls, so that the campaign routine's return to
    // StatusReady can be seen.
    u.Status = StatusPinned;
    PlaceSideUnitsAtBattleStart(0);
    ExpectAt(0, 1, 1);
    EXPECT_EQ(+gLoc[0].HullFacing, 0);
    EXPECT_EQ(+u.Status, StatusReady);
}

TEST_F(BattleStartTest, AUnitInWaterWithoutWaterSpeedWalksToTheFirstDryHexOfItsColumn)
{
    ScenarioState.ScenarioLoaded = 1;
    // In column 9, rows 0 to 3 and row 9 are water. The unit on row 9 ends on row 4, not on its
    // dry neighbours 8 or 10, so the search runs down from the top of the column.
    for (int y = 0; y < 40; ++y)
        if (y < 4 || y == 9) SetFlags(9, y, Terrain::Water);
    Unplaced(0, 0);
    PlaceMapObject(0, 9, 9);
    UnitRecord& swimmer = Unplaced(1, 0);
    // With a water speed the second unit may stay on the very hex that the first must leave.
    swimmer.SwimSpeed = 3;
    PlaceMapObject(1, 9, 9);
    PlaceUnitsAtBattleStart(-1);
    ExpectAt(0, 9, 4);
    ExpectAt(1, 9, 9);
}

TEST_F(BattleStartTest, ALightAircraftNeverStaysOnTheMap)
{
    // Both placement routines must take the aircraft off, so the same setup runs once through each
    // of them. The reset at the top of the loop puts the plane back on the map for the second
    // round.
    for (int routine = 0; routine < 2; ++routine) {
        ResetBattle(40, 40);
        UnitRecord& plane = Unplaced(0, 0, 7, 50);
        plane.IsAircraft = 1;
        PlaceMapObject(0, 10, 10);
        if (routine == 0)
            PlaceUnitsAtBattleStart(-1);
        else
            PlaceSideUnitsAtBattleStart(0);
        EXPECT_EQ(+gLoc[0].X, -1) << routine;
        EXPECT_EQ(+plane.NotYetArrived, 1) << routine;
    }
}

TEST_F(BattleStartTest, WithSideZeroAttackingTheDefendersDigIn)
{
    struct Case {
        int moveClass;
        int dugIn;
    };
    // Defenders of move types 0, 3 and 4 dig in and those of type 6 do not. The attacker of the
    // same type is tested beside each one and never digs in.
    const Case cases[] = {{0, 1}, {3, 1}, {4, 1}, {6, 0}};
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        ScenarioState.Mission[0] = 0;
        Unplaced(0, 1, c.moveClass);
        Unplaced(1, 0, c.moveClass);
        PlaceUnitsAtBattleStart(-1);
        EXPECT_EQ(+gUnit[0].DugIn, c.dugIn) << "move type " << c.moveClass;
        EXPECT_EQ(+gUnit[1].DugIn, 0) << "the attacker, move type " << c.moveClass;
    }
}

TEST_F(BattleStartTest, RaftsGoToFootUnitsOfBothSidesInAnOpposedRiverCrossing)
{
    // The river alone is not enough for a raft: units 2 and 3 are refused for their move class and
    // their unit class, although unit 3 goes on foot like the first two.
    gWideRiver = 1;
    ScenarioState.Mission[0] = 1;
    Unplaced(0, 0);
    Unplaced(1, 1);
    Unplaced(2, 0, 3);      // a hard target
    Unplaced(3, 0, 0, 3);   // cavalry
    PlaceUnitsAtBattleStart(-1);
    EXPECT_EQ(+gUnit[0].CarriesBoat, 1);
    EXPECT_EQ(+gUnit[1].CarriesBoat, 1);
    EXPECT_EQ(+gUnit[2].CarriesBoat, 0);
    EXPECT_EQ(+gUnit[3].CarriesBoat, 0);
}

TEST_F(BattleStartTest, ReinforcementsAndCarriedUnitsAreNotPlaced)
{
    Unplaced(0, 0).ReinforcementTurn = 4;
    gUnit[0].NotYetArrived = 1;
    // The carrier is unit 2, which is itself placed. Its passenger stays at -1 and gets no hex of
    // its own.
    Unplaced(1, 0).Carrier = 2;
    Unplaced(2, 0);
    PlaceUnitsAtBattleStart(-1);
    EXPECT_EQ(+gLoc[0].X, -1);
    EXPECT_EQ(+gUnit[0].NotYetArrived, 1);
    EXPECT_EQ(+gLoc[1].X, -1);
    // Unit 2 gets row 1, so the two units passed over before it used up no rows.
    ExpectAt(2, 1, 1);
}

TEST_F(BattleStartTest, ACampaignBattleWithdrawsWreckedCoreUnitsAndKeepsFixedAuxiliariesInPlace)
{
    UnitRecord& hurt = Unplaced(0, 0);
    hurt.CoreUnit = 1;
    // The damage equals the cost of 100 that Unplaced gives, which makes the unit a wreck although
    // its status is not a destroyed one.
    hurt.Damage = 100;
    PlaceMapObject(0, 5, 5);
    UnitRecord& dead = Unplaced(1, 0);
    dead.CoreUnit = 1;
    dead.Status = StatusDestroyed;
    PlaceMapObject(1, 6, 6);
    UnitRecord& fixed = Unplaced(2, 0);
    // An auxiliary with this status goes to its entry hex (30, 12) and keeps facing 4, where other
    // units of the side would go to the edge and face the enemy.
    fixed.AuxStatus = 2;
    fixed.EntryX = 30;
    fixed.EntryY = 12;
    gLoc[2].HullFacing = 4;
    // Class 10 is taken off its hex at (7, 7) and set to arrive later, unlike the foot units in
    // the other tests.
    UnitRecord& battery = Unplaced(3, 0, 0, 10);
    PlaceMapObject(3, 7, 7);
    Unplaced(4, 1);
    PlaceSideUnitsAtBattleStart(0);
    EXPECT_EQ(+gLoc[0].X, -1);
    EXPECT_EQ(+hurt.PlacementMark, 1);
    EXPECT_EQ(+hurt.OffMap, 1);
    EXPECT_EQ(+hurt.NotYetArrived, 1);
    // The destroyed unit keeps its hex, yet it is marked as not arrived like the wrecked one.
    ExpectAt(1, 6, 6);
    EXPECT_EQ(+dead.NotYetArrived, 1);
    ExpectAt(2, 30, 12);
    EXPECT_EQ(+gLoc[2].HullFacing, 4);
    EXPECT_EQ(+gLoc[3].X, -1);
    EXPECT_EQ(+battery.NotYetArrived, 1);
    EXPECT_EQ(+gLoc[4].X, -1) << "the other side is left alone";
}

}  // namespace
