#include <vector>

#include <gtest/gtest.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/flow/battle_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/retreat.h"
#include "game/rules/combat/retreat_moves.h"
#include "game/rules/map/move_range.h"
#include "game/rules/map/terrain_flags.h"

#include "tests/common/step_fixture.h"

namespace {

class RetreatTest : public StepTest {
protected:
    static UnitRecord& Put(int n, int x, int y, int side = 0, int unitClass = 1, int moveClass = 0)
    {
        return PlaceStandingUnit(n, x, y, side, unitClass, moveClass);
    }
    static void GiveLeader(int n, int rally)
    {
        gUnit[n].LeaderLink = static_cast<std::int16_t>(n);
        gLeader[n].Unit = static_cast<std::int16_t>(n);
        gLeader[n].Rally = static_cast<std::uint8_t>(rally);
    }
};

// Retreat phase: one shaken unit of side 0 with an enemy 8 hexes off.
struct HoldCase {
    const char* name;
    int unitClass;
    bool broken;
    std::uint32_t flags;
    bool moves;
};

class HoldTable : public RetreatTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTable, HoldsOrFallsBack)
{
    const HoldCase& c = GetParam();
    ScenarioState.HomeEdge[0] = 0;
    UnitRecord& u = Put(0, 20, 10, 0, c.unitClass);
    u.Status = StatusRetreating;
    u.Suppression = 30;
    u.Morale = 90;
    SetFlags(20, 10, c.flags);
    Put(1, 28, 10, 1);
    SideBroken[0] = c.broken;
    // Draws that favour holding wherever a draw can: 0 for "below", 98 for "above".
    ScriptedRandom draws(std::vector<std::uint32_t>(400, 0));
    RetreatPhase(0);
    EXPECT_EQ(+gLoc[0].X != 20, c.moves) << "at " << gLoc[0].X;
}

INSTANTIATE_TEST_SUITE_P(EndOfTurn, HoldTable,
                         ::testing::Values(HoldCase{"holds_in_the_open", 1, false, 0, false},
                                           HoldCase{"broken_side_never_holds", 1, true, 0, true},
                                           HoldCase{"crew_never_holds", kCrewClass, false, 0, true},
                                           HoldCase{"crew_in_trees_never_holds", kCrewClass, false,
                                                    Terrain::Trees, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A Ready unit's hold rolls by its ground and the nearest enemy's distance:
// some rolls are made only when the enemy is far enough. Every roll gives 98.
TEST_F(RetreatTest, TheHoldRollsFollowTheGroundAndTheNearestEnemy)
{
    struct Case {
        std::uint32_t flags;
        int enemyX;  // the unit stands at column 20
        std::vector<std::int32_t> rolls;
    };
    const Case cases[] = {
        {Terrain::StoneBuilding, 22, {100, 99, 100}},      // two hexes off: no third roll
        {Terrain::StoneBuilding, 25, {100, 99, 99, 100}},  // five off: the third roll
        {Terrain::Trees, 25, {99, 100}},              // five off: no roll in the woods
        {Terrain::Trees, 28, {99, 99, 100}},          // eight off
        {0, 22, {200}},                                // open ground: the distance is never read
        {0, 28, {200}},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        UnitRecord& u = Put(0, 20, 10);
        u.Morale = 70;
        SetFlags(20, 10, c.flags);
        Put(1, c.enemyX, 10, 1);
        ScriptedRandom draws(std::vector<std::uint32_t>(20, 98));
        RetreatPhase(0);
        EXPECT_EQ(draws.Requests(), c.rolls) << c.flags << " enemy at " << c.enemyX;
        EXPECT_EQ(+gLoc[0].X, 20);
    }
}

TEST_F(RetreatTest, DugInGunCrewKeepsItsGunWithSeventyFive)
{
    for (auto [status, keepAt] : {std::pair{StatusRetreating, 75}, std::pair{StatusRouted, 55}}) {
        ResetBattle(40, 40);
        UnitRecord& g = Put(0, 20, 10, 0, 9);
        g.Status = status;
        g.DugIn = 1;
        g.Experience = 0;
        g.Morale = 0;
        // Random(200) = 0 is not below Morale 0; then Random(99).
        ScriptedRandom draws({0, static_cast<std::uint32_t>(keepAt)});
        RetreatPhase(0);
        // The draw at the chance keeps the gun: the crew left only above it.
        ASSERT_GE(draws.Requests().size(), 2u);
        EXPECT_EQ(draws.Requests()[1], 99);
        EXPECT_EQ(+gUnit[0].Status, status);
    }
}

TEST_F(RetreatTest, RoutedUnitAtItsRallyPointRunsForTheEdge)
{
    gForm[0].InUse = 1;
    gForm[0].RallyX = 21;
    gForm[0].RallyY = 10;
    UnitRecord& u = Put(0, 20, 10);
    u.Formation = 0;
    u.Status = StatusRouted;
    ScriptedRandom draws(std::vector<std::uint32_t>(400, 0));
    RetreatPhase(0);
    EXPECT_EQ(+gUnit[0].RetreatOrder, kRetreatToEdge);
}

TEST_F(RetreatTest, FormationNumbersOutsideTheTableAreNotRead)
{
    for (std::int16_t f : {std::int16_t{-3}, std::int16_t{400}, std::int16_t{30000}}) {
        UnitRecord& u = Put(0, 20, 10);
        u.Formation = f;
        u.Status = StatusRetreating;
        RetreatPhase(0);
        EXPECT_EQ(+gUnit[0].RetreatOrder, 0);
    }
}

// Rally: the unit's own leader, at rally 60, rolling 0 unless said.
struct RallyCase {
    const char* name;
    int preference;
    int penalty;
    int suppression;
    bool rallied;
    int suppressionAfter;
};

class RallyTable : public RetreatTest, public ::testing::WithParamInterface<RallyCase> {};

TEST_P(RallyTable, Outcome)
{
    const RallyCase& c = GetParam();
    gPref[PREF_ROUT0] = static_cast<std::int16_t>(c.preference);
    UnitRecord& u = Put(0, 20, 10);
    u.Suppression = static_cast<std::uint8_t>(c.suppression);
    GiveLeader(0, 60);
    gLeader[0].RallyPenalty = static_cast<std::uint8_t>(c.penalty);
    ScriptedRandom draws(std::vector<std::uint32_t>(10, 0));
    EXPECT_EQ(AttemptRally(0, false), c.rallied);
    EXPECT_EQ(+gUnit[0].Suppression, c.suppressionAfter);
}

INSTANTIATE_TEST_SUITE_P(EndOfTurn, RallyTable,
                         ::testing::Values(RallyCase{"neutral", 100, 0, 10, true, 5},
                                           RallyCase{"preference_off", 0, 0, 10, false, 10},
                                           RallyCase{"points_spent", 100, 60, 10, false, 10},
                                           RallyCase{"odd_rounds_the_cut_up", 100, 0, 9, true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RetreatTest, AFailedRallySpendsThePointsAndNeverRaisesSuppression)
{
    gPref[PREF_ROUT0] = 100;
    Put(0, 20, 10).Suppression = 10;
    GiveLeader(0, 60);
    ScriptedRandom draws({99});
    EXPECT_FALSE(AttemptRally(0, false));
    EXPECT_EQ(+gUnit[0].Suppression, 10);
    EXPECT_EQ(+gLeader[0].RallyPenalty, 60);
}

TEST_F(RetreatTest, SpentRallyPointsStopAtTheTopOfTheByte)
{
    gPref[PREF_ROUT0] = 100;
    Put(0, 20, 10).Suppression = 10;
    GiveLeader(0, 255);
    gLeader[0].RallyPenalty = 254;
    // (255 - 254) x 100 / 100 = 1: Random(100) = 0 succeeds.
    ScriptedRandom draws({0});
    EXPECT_TRUE(AttemptRally(0, false));
    EXPECT_EQ(+gLeader[0].RallyPenalty, 255);
}

// Reversing: a tank at (x, 10) facing the direction given.
struct ReverseCase {
    const char* name;
    int x;
    int facing;   // hex direction: 0 east, 3 west
    int unitClass;
    bool moves;
};

class ReverseTable : public RetreatTest, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(ReverseTable, Outcome)
{
    const ReverseCase& c = GetParam();
    UnitRecord& t = Put(0, c.x, 10, 0, c.unitClass, c.unitClass == 1 ? 0 : 3);
    t.Speed = 20;
    gLoc[0].HullFacing = static_cast<std::int16_t>(c.facing);
    ReverseVehicle(0, 0, 0);
    EXPECT_EQ(+gLoc[0].X != c.x, c.moves) << "at " << gLoc[0].X;
    EXPECT_EQ(+gLoc[0].HullFacing, c.facing);
}

INSTANTIATE_TEST_SUITE_P(EndOfTurn, ReverseTable,
                         ::testing::Values(ReverseCase{"backs_up", 10, 0, 13, true},
                                           ReverseCase{"left_ring", 1, 0, 13, false},
                                           // 40 columns: column 38 backing east would enter 39, the ring
                                           ReverseCase{"right_ring", 38, 3, 13, false},
                                           ReverseCase{"infantry_never", 10, 0, 1, false},
                                           ReverseCase{"towed_gun_never", 10, 0, 9, false},
                                           ReverseCase{"boat_never", 10, 0, 43, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RetreatTest, RetreatWithoutAPathOnlyTriesTheNextHex)
{
    // Impassable ground all round the tank: no path to a hex 10 away.
    for (int d = 0; d < 6; ++d) {
        std::int16_t x = 0, y = 0;
        StepHex(static_cast<std::int16_t>(d), 1, 10, 10, x, y);
        SetFlags(x, y, Terrain::Impassable);
    }
    UnitRecord& t = Put(0, 10, 10, 0, 13, 3);
    t.Status = StatusRetreating;
    t.Speed = 60;
    MoveCounter = 0;
    RetreatUnit(0, 20, 10);
    EXPECT_EQ(+gLoc[0].X, 10);
    EXPECT_EQ(MoveCounter, 0);
    // Into the next hex the step is tried even when no path leads there.
    ResetBattle(40, 40);
    UnitRecord& u = Put(0, 10, 10);
    u.Status = StatusRetreating;
    RetreatUnit(0, 11, 10);
    EXPECT_EQ(+gLoc[0].X, 11);
}

TEST_F(RetreatTest, RoutedUnitLeavesAtTheSideEdgeButNotAtTheTop)
{
    UnitRecord& u = Put(0, 3, 10);
    u.Status = StatusRouted;
    RetreatUnit(0, 0, 10);
    EXPECT_EQ(+gUnit[0].NotYetArrived, 1);
    EXPECT_TRUE(step_test::Shows(std::string(u.Name) + " EXITS MAP"));
    UnitRecord& v = Put(1, 10, 3);
    v.Status = StatusRouted;
    RetreatUnit(1, 10, 0);
    EXPECT_EQ(+gLoc[1].Y, 1);
    EXPECT_EQ(+gUnit[1].NotYetArrived, 0);
}

TEST_F(RetreatTest, RetreatsAreSilentInTurnZero)
{
    ScenarioState.Turn = 0;
    Put(0, 10, 10).Status = StatusRetreating;
    RetreatUnit(0, 12, 10);
    EXPECT_EQ(+gLoc[0].X, 12);
    EXPECT_TRUE(step_test::Printed().empty());
}

TEST_F(RetreatTest, AWalkThatUsesUpItsPathStopsThere)
{
    UnitRecord& u = Put(0, 10, 10);
    u.Status = StatusRetreating;
    u.Speed = 60;
    RetreatUnit(0, 14, 10);
    const std::int16_t x = gLoc[0].X;
    // Whatever the path, the walk never reads before its first entry: a unit
    // moved off its path by hand and walked again ends where the path runs out.
    EXPECT_EQ(x, 14);
    EXPECT_GE(MoveCounter, 4);
}

}  // namespace
