// The side's objective hex, the demolition chance and the way-point advance.
#include <vector>

#include <gtest/gtest.h>

#include "game/core/hex/hexgeom.h"

#include "game/rules/computer/side_objective.h"
#include "game/rules/map/terrain_flags.h"

#include "tests/common/computer_fixture.h"

namespace {

class ObjectiveTest : public ComputerTest {};

TEST_F(ObjectiveTest, HexValuesByTerrain)
{
    struct Case {
        std::uint32_t flags;
        int value;
    };
    const Case cases[] = {
        {Terrain::Water, -200},         {Terrain::Water | Terrain::WoodBridge, -100},
        {Terrain::Field, 50},           {Terrain::Field | Terrain::PavedRoad, 150},
        {Terrain::Trees | Terrain::Rough, -150}, {Terrain::StoneBuilding | Terrain::SecondaryRoad, 90},
        {Terrain::Stream | Terrain::Swamp, -100},
    };
    for (const Case& c : cases) {
        SetFlags(5, 5, c.flags);
        EXPECT_EQ(HexObjectiveValue(5, 5), c.value) << std::hex << c.flags;
    }
}

TEST_F(ObjectiveTest, WithEveryVictoryHexHeldTheObjectiveLiesNearTheFarSideOfTheMap)
{
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) SetFlags(x, y, Terrain::Field);
    for (int v = 0; v < kVictoryHexes; ++v) ScenarioState.VictoryHexTable.Owner[v] = 0;
    ScriptedRandom script({1, 0, 0});  // no early give-up; the row 20 + 0 - 0
    ChooseSideObjective(0);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{3, 8, 8}));
    // 0.85 x 40 = 34, kept to MapWidth - 7 = 33; the 12 x 12 window round it keeps 3 < x < 37.
    EXPECT_GE(SideObjective[0].X, 27);
    EXPECT_LE(SideObjective[0].X, 36);
    EXPECT_GE(SideObjective[0].Y, 14);
    EXPECT_LE(SideObjective[0].Y, 25);
    // The enemy near a hex counts against it: the objective keeps away from its guns.
    SetFlags(SideObjective[0].X, SideObjective[0].Y, Terrain::Water);
    ScriptedRandom again({1, 0, 0});
    const SideObjectiveHex first = SideObjective[0];
    ChooseSideObjective(0);
    EXPECT_FALSE(SideObjective[0].X == first.X && SideObjective[0].Y == first.Y);
}

// Victory hexes never placed (222, 222) and owned by nobody are no start
// point: the objective lies at the default start, not in the far corner.
TEST_F(ObjectiveTest, UnplacedVictoryHexesAreNoStartPoint)
{
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) SetFlags(x, y, Terrain::Field);
    ScriptedRandom script({1, 0, 0});  // no early give-up; the row 20 + 0 - 0
    ChooseSideObjective(0);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{3, 8, 8})) << "no victory hex is drawn";
    EXPECT_GE(SideObjective[0].Y, 14);
    EXPECT_LE(SideObjective[0].Y, 25);
}

// An enemy that has arrived counts against the hexes within 19 of it, the
// more the nearer: the objective moves off to the window's far side. One still
// to arrive counts for nothing.
TEST_F(ObjectiveTest, TheObjectiveKeepsAwayFromTheEnemyNearIt)
{
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) SetFlags(x, y, Terrain::Field);
    for (int v = 0; v < kVictoryHexes; ++v) ScenarioState.VictoryHexTable.Owner[v] = 0;
    auto choose = [] {
        ScriptedRandom script({1, 0, 0});
        ChooseSideObjective(0);
        return SideObjective[0];
    };
    const SideObjectiveHex alone = choose();
    for (int arrived : {1, 0}) {
        UnitRecord& enemy = Unit(5, alone.X, alone.Y, 1, 1, 6);
        enemy.Cost = 50;
        enemy.NotYetArrived = static_cast<std::uint8_t>(arrived == 1 ? 0 : 1);
        const SideObjectiveHex near = choose();
        if (arrived == 1) {
            EXPECT_GE(HexDistance(near.X, near.Y, alone.X, alone.Y), 5) << "away from the enemy";
        } else {
            EXPECT_EQ(near.X, alone.X);
            EXPECT_EQ(near.Y, alone.Y);
        }
    }
}

TEST_F(ObjectiveTest, DemolitionChanceFromTheEnemiesNextToTheCharge)
{
    Unit(0, 10, 10, 1, kDemolitionClass);
    EXPECT_EQ(DemolitionTriggerChance(0), 0);
    UnitRecord& tank = Unit(1, 11, 10, 0, 13, 1);  // a tank next to it
    tank.Strength = 4;
    tank.Armour[1][1] = 5;  // side armour: no soft target
    EXPECT_EQ(DemolitionTriggerChance(0), 34);
    Unit(2, 10, 11, 0, 20, 2);  // an engineer
    EXPECT_EQ(DemolitionTriggerChance(0), 90);
    gLoc[2].Hidden = 1;
    Unit(3, 12, 12, 0, 20, 3);  // two hexes away
    EXPECT_EQ(DemolitionTriggerChance(0), 34);
}

// Only a charge that has arrived, with a radio and a command link, is
// considered, from turn 1 on, in the computer's own turn: one draw of 100 each.
TEST_F(ObjectiveTest, ADemolitionChargeNeedsItsRadioAndCommandLinkToBeTriggered)
{
    struct Case {
        const char* what;
        int radio, link, arrived, turn, control;
        bool drawn;
    };
    const Case cases[] = {
        {"linked", 1, 2, 1, 3, 1, true},         {"no radio", 0, 2, 1, 3, 1, false},
        {"no command link", 1, 0, 1, 3, 1, false}, {"still to arrive", 1, 2, 0, 3, 1, false},
        {"turn 0", 1, 2, 1, 0, 1, false},        {"the human's turn", 1, 2, 1, 3, 0, false},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        ControlMode = c.control;
        ScenarioState.Turn = static_cast<std::uint8_t>(c.turn);
        UnitRecord& charge = Unit(0, 10, 10, 0, kDemolitionClass, 5);
        charge.Radio = static_cast<std::uint8_t>(c.radio);
        charge.ChqLink = static_cast<std::uint8_t>(c.link);
        charge.NotYetArrived = static_cast<std::uint8_t>(c.arrived == 1 ? 0 : 1);
        ScriptedRandom script({99});  // not below the chance: nothing fires
        TriggerComputerDemolitions(1);
        EXPECT_EQ(script.Requests(), c.drawn ? std::vector<std::int32_t>{100} : std::vector<std::int32_t>{}) << c.what;
    }
}

// A suppressed unit of a computer formation looks round: with an enemy in
// sight it takes it for its target and keeps the facing it turned to; a unit
// whose suppression the draw does not reach, or of a formation the computer
// does not run, looks nowhere.
TEST_F(ObjectiveTest, ASuppressedUnitLooksRoundAndTakesTheEnemyItSees)
{
    struct Case {
        const char* what;
        int suppression, marked;
        bool targets;
    };
    const Case cases[] = {
        {"suppressed", 50, 1, true}, {"not suppressed enough", 0, 1, false}, {"not the computer's", 50, 0, false}};
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 1;
        UnitRecord& u = Unit(0, 20, 10, 1, 1, 5);
        u.Suppression = static_cast<std::uint8_t>(c.suppression);
        u.Status = StatusReady;
        u.Target = -1;
        gFormCon[5] = static_cast<std::uint8_t>(c.marked);
        u.Vision = 20;
        Unit(1, 16, 10, 0, 1, 6).Vision = 20;
        ScenarioState.Visibility = 20;
        ScriptedRandom script(std::vector<std::uint32_t>(40, 0));
        LookAroundForEnemies(1);
        EXPECT_EQ(int{u.Target}, c.targets ? 1 : -1) << c.what;
    }
}

TEST_F(ObjectiveTest, AWayPointIsDroppedOnceTheFormationIsCloseOrOnAField)
{
    CurrentSide = 1;
    Unit(0, 10, 10, 1, 1, 5).Speed = 6;
    auto set = [] {
        gWay[5][0][0] = 18;
        gWay[5][0][1] = 10;
        gWay[5][1][0] = 25;
        gWay[5][1][1] = 12;
    };
    set();
    AdvanceWayPoint(5);  // 8 hexes: above the spread of 4
    EXPECT_EQ(gWay[5][0][0], 18);
    gLoc[0].X = 14;      // 4 hexes: the spread grows to 8
    AdvanceWayPoint(5);
    EXPECT_EQ(gWay[5][0][0], 25);
    EXPECT_EQ(gWay[5][1][0], -1);
    EXPECT_EQ(gWay[5][kWayPoints - 1][1], -1);
    set();
    gLoc[0].X = 2;
    SetFlags(2, 10, Terrain::Field);  // on a field at any distance
    AdvanceWayPoint(5);
    EXPECT_EQ(gWay[5][0][0], 25);
    gWay[5][0][0] = 0;  // no way-point: nothing moves
    AdvanceWayPoint(5);
    EXPECT_EQ(gWay[5][0][0], 0);
    EXPECT_EQ(gWay[5][0][1], 12);
}

// A formation with no unit of the acting side that counts keeps its path:
// the other side's formation, one of only slow units, one of routed units.
TEST_F(ObjectiveTest, AFormationWithoutACountedUnitKeepsItsWayPoint)
{
    struct Case {
        const char* what;
        int side, speed, status;
    };
    for (const Case& c : {Case{"the other side's", 0, 6, 0}, Case{"too slow", 1, 5, 0}, Case{"routed", 1, 6, 6}}) {
        Fresh(40, 40);
        CurrentSide = 1;
        UnitRecord& u = Unit(0, 2, 10, c.side, 1, 5);
        u.Speed = static_cast<std::uint8_t>(c.speed);
        u.Status = static_cast<std::uint8_t>(c.status);
        gWay[5][0][0] = 30;
        gWay[5][0][1] = 20;
        AdvanceWayPoint(5);
        EXPECT_EQ(gWay[5][0][0], 30) << c.what;
        EXPECT_EQ(gWay[5][0][1], 20) << c.what;
    }
}

// Between two enemies each within 19 hexes of one side of the search window,
// the objective goes to the side of the one that counts for less: the
// dearer unit, or the air-defence unit (100 more), pushes it to the other.
TEST_F(ObjectiveTest, TheObjectiveGoesToTheSideOfTheEnemyThatCountsForLess)
{
    struct Case {
        const char* what;
        int westCost, eastCost, westClass, eastClass;
        bool west;
    };
    const Case cases[] = {
        {"the dear unit in the east", 10, 200, 1, 1, true},
        {"the dear unit in the west", 200, 10, 1, 1, false},
        {"air defence in the east", 50, 50, 1, 29, true},
        {"air defence in the west", 50, 50, 29, 1, false},
    };
    for (const Case& c : cases) {
        Fresh(80, 40);
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 40; ++y) SetFlags(x, y, Terrain::Field);
        VictoryHex(0, 40, 20, 1);  // the enemy's: the window runs over columns 34 to 45
        Unit(5, 26, 20, 1, c.westClass, 6).Cost = static_cast<std::uint16_t>(c.westCost);
        Unit(6, 53, 20, 1, c.eastClass, 7).Cost = static_cast<std::uint16_t>(c.eastCost);
        ScriptedRandom script({1, 0});  // no early give-up; victory hex 0 drawn
        ChooseSideObjective(0);
        EXPECT_GE(SideObjective[0].X, 34) << c.what;
        EXPECT_LE(SideObjective[0].X, 45) << c.what;
        EXPECT_EQ(SideObjective[0].X < 40, c.west) << c.what << ": column " << SideObjective[0].X;
    }
}

} // namespace
