// The computer's searches: nearest enemies, the victory hex to head for with
// its flank destination, straight runs, obstacles ahead, armed helicopters.
#include <vector>

#include <gtest/gtest.h>

#include "game/core/hex/hexgeom.h"

#include "game/data/ob/ob_cache.h"

#include "game/rules/combat/visible_enemies.h"
#include "game/rules/computer/enemy_searches.h"
#include "game/rules/map/terrain_flags.h"

#include "tests/common/computer_fixture.h"

namespace {

class SearchesTest : public ComputerTest {};

TEST_F(SearchesTest, NearestEnemyLeavesOutChargesOffMapUnitsAndTheRetreatingAndTheHiddenWhenAsked)
{
    Unit(0, 10, 10, 0, 1);
    Unit(1, 11, 10, 1, kDemolitionClass, 1);
    Unit(2, 12, 10, 1, 1, 1).OffMap = 1;
    Unit(3, 12, 11, 1, 1, 1).Status = StatusRetreating;
    Unit(4, 14, 10, 1, 1, 1);
    gLoc[4].Hidden = 1;
    Unit(5, 18, 10, 1, 1, 1);
    gCombatMarks.NearestVisibleEnemy = 4;
    EXPECT_EQ(NearestEnemyDistance(0), 4);
    EXPECT_EQ(gCombatMarks.NearestVisibleEnemy, -1);
    std::int16_t enemy = -1;
    EXPECT_EQ(NearestEnemyUnit(0, enemy), 8);
    EXPECT_EQ(enemy, 5);
    gLoc[5].Hidden = 1;
    EXPECT_EQ(NearestEnemyUnit(0, enemy), kNoEnemy);
    EXPECT_EQ(enemy, -1);
    // The side is the map object's: a unit whose object stands for side 0 is no enemy.
    gLoc[4].Side = 0;
    gLoc[5].Side = 0;
    EXPECT_EQ(NearestEnemyDistance(0), kNoEnemy);
}

// Enemies waiting off the map stand at (-1, -1): a unit by the top-left corner
// does not take them for the nearest; a passenger counts where its carrier stands.
TEST_F(SearchesTest, EnemiesWaitingOffTheMapAreNotNear)
{
    struct Case {
        const char* what;
        int arrived;
        int carrier;  // -1 on its own, 3 in the carrier that stands at 20,20
        int x, y;
        bool counted;  // else the carrier at 20,20 is the nearest
    };
    const Case cases[] = {
        {"a reinforcement not yet arrived", 0, -1, -1, -1, false},
        {"a unit held back off the map", 1, -1, -1, -1, false},
        {"a passenger of a carrier on the map", 1, 3, -1, -1, false},
        {"a unit on the map", 1, -1, 4, 2, true},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        Unit(0, 1, 1, 0, 1);
        Unit(3, 20, 20, 1, 27, 1);
        UnitRecord& e = Unit(2, 5, 5, 1, 1, 1);
        e.NotYetArrived = static_cast<std::uint8_t>(c.arrived == 0 ? 1 : 0);
        e.Carrier = static_cast<std::int16_t>(c.carrier);
        gLoc[2].X = static_cast<std::int16_t>(c.x);
        gLoc[2].Y = static_cast<std::int16_t>(c.y);
        EXPECT_EQ(NearestEnemyDistance(0), c.counted ? HexDistance(1, 1, 4, 2) : HexDistance(1, 1, 20, 20)) << c.what;
    }
}

TEST_F(SearchesTest, AttackersWaitOnTheFirstTurnsThenHeadForTheNearestUnheldHex)
{
    Unit(0, 10, 10, 0, 1);  // side 0 assaults
    VictoryHex(0, 30, 10, 1, 19);   // too small to head for
    VictoryHex(1, 25, 10, 1);
    VictoryHex(2, 12, 10, 0);       // its own
    VictoryHex(3, 11, 11, 1, 50);
    ScenarioState.VictoryHexTable.X[3] = 222;  // never placed: no destination
    struct Case {
        int turn;
        std::uint32_t draw;
        int result;
    };
    for (const Case& c : {Case{3, 3, 222}, Case{5, 0, 222}, Case{7, 3, 222}, Case{7, 1, 1}, Case{9, 3, 1}}) {
        ScenarioState.Turn = static_cast<std::uint8_t>(c.turn);
        ScriptedRandom script({c.draw});
        EXPECT_EQ(NearestUnheldVictoryHex(0), c.result) << "turn " << c.turn;
        EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{4})) << "turn " << c.turn;
    }
    ScenarioState.ScenarioLoaded = 1;  // a stored scenario does not wait
    ScenarioState.Turn = 1;
    ScriptedRandom none;
    EXPECT_EQ(NearestUnheldVictoryHex(0), 1);
    EXPECT_TRUE(none.Requests().empty());
}

TEST_F(SearchesTest, AFlankDestinationLapsesAtTheFarEdgeOfThisMapsWidth)
{
    ResetBattle(160, 60);
    ScenarioState.Mission[0] = 3;  // no waiting
    ScenarioState.Turn = 2;
    ScenarioState.GameLength = 30;
    UnitRecord& u = Unit(0, 150, 30, 0, 1);
    u.AiGoalX = 158;
    u.AiGoalY = 30;
    u.AiGoalSet = 9;
    {
        // Column 150 is above 95 but not above MapWidth - 5: the destination stands (no victory hex: 222).
        ScriptedRandom script({0});
        EXPECT_EQ(NearestUnheldVictoryHex(0), 222);
        EXPECT_EQ(int{u.AiGoalX}, 158);
    }
    gLoc[0].X = 156;
    {
        ScriptedRandom script({0});
        EXPECT_EQ(NearestUnheldVictoryHex(0), 222);
        EXPECT_EQ(int{u.AiGoalX}, 0);
        EXPECT_EQ(int{u.AiGoalSet}, 0);
    }
    // A helicopter's jittered flank column keeps within 2 .. MapWidth - 2.
    UnitRecord& h = Unit(1, 100, 30, 0, 203, 1);
    h.AiGoalX = 157;
    h.AiGoalY = 30;
    ScriptedRandom script({3, 0, 0, 0});
    EXPECT_EQ(NearestUnheldVictoryHex(1), kHeadForFlank);
    EXPECT_EQ(int{h.AiGoalX}, 158);
    EXPECT_EQ(ScaledColumn(90), 144);
    EXPECT_EQ(ScaledColumn(10), 16);
}

TEST_F(SearchesTest, StraightRunsAndObstaclesAhead)
{
    ScenarioState.Mission[0] = 3;
    Unit(0, 10, 10, 0, 1);
    VictoryHex(0, 13, 10, 1);
    EXPECT_EQ(StraightRunIsClear(0), 0);  // fewer than 5 columns away
    VictoryHex(0, 30, 10, 1);
    EXPECT_EQ(StraightRunIsClear(0), 1);
    // A demolition charge on the run that the computer's side knows of makes
    // it dear; a hidden enemy one is not known.
    ControlMode = 0;
    Unit(3, 20, 10, 1, kDemolitionClass, 1);
    EXPECT_EQ(StraightRunIsClear(0), 0);
    gLoc[3].Hidden = 1;
    EXPECT_EQ(StraightRunIsClear(0), 1);
    gLoc[3].X = -1;
    ControlMode = 2;
    Unit(1, 10, 12, 0, 42);  // an assault boat always runs straight
    EXPECT_EQ(StraightRunIsClear(1), 1);
    Unit(2, 10, 14, 0, 13);  // tracked, across a wide river never
    gWideRiver = 1;
    EXPECT_EQ(StraightRunIsClear(2), 0);
    gWideRiver = 0;

    // A known obstacle 8 hexes away ranks with a hidden one 4 hexes away; one behind the unit does not count.
    MapObjectRecord& known = gLoc[kFreeObjectFirst];
    known.X = 18;
    known.Y = 10;
    known.Hidden = 0;
    EXPECT_EQ(MinefieldAheadDistance(0), 4);
    MapObjectRecord& hidden = gLoc[kFreeObjectFirst + 1];
    hidden.X = 13;
    hidden.Y = 10;
    hidden.Hidden = 1;
    EXPECT_EQ(MinefieldAheadDistance(0), 3);
    hidden.X = 5;
    EXPECT_EQ(MinefieldAheadDistance(0), 4);
}

TEST_F(SearchesTest, ArmedHelicopters)
{
    struct Case {
        int unitClass, weaponClass, warhead, heKill;
        bool armed;
    };
    const Case cases[] = {
        {53, 1, 2, 13, true},  {53, 1, 1, 13, false}, {204, 20, 2, 0, true}, {204, 1, 2, 12, false},
        {205, 13, 2, 20, false},  // a heavy helicopter is never armed by this test
    };
    for (const Case& c : cases) {
        UnitRecord& u = Unit(0, 10, 10, 0, c.unitClass);
        Weapon(5, c.weaponClass, c.warhead, c.heKill);
        u.WeaponSlot[0] = 5;
        EXPECT_EQ(IsArmedHelicopter(0) != 0, c.armed) << c.unitClass << " " << c.weaponClass;
    }
}

} // namespace
