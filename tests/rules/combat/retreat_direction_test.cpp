/*
 * Checks how a unit picks the direction of its retreat, how neighbouring hexes are scored for it,
 * how suppression spreads and how a broken close assault throws infantry back, along with the
 * distance and hex counts of units. Each test places units on a bare map, sets the globals the
 * rule reads, such as FiringUnit or ViewingSide, and calls the rule directly. Where rolls could
 * matter, a ScriptedRandom is in place before the call, so the results are fixed.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/rules/combat/damage.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/retreat.h"
#include "game/rules/combat/unit_moves.h"

#include "tests/common/combat_fixture.h"

namespace {

// With the home edges fixed, DirLeft is the way home for side 0, which the expected directions and
// scores rely on.
class RetreatDirectionTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        ScenarioState.HomeEdge[0] = 0;  // side 0 comes from the left edge
        ScenarioState.HomeEdge[1] = 1;
    }
    // Fills neighbouring hexes in direction order from 0, one enemy each, so a count of 6 closes
    // the ring and 0 places nobody. It uses unit numbers first to first + count - 1, which the
    // caller must keep free.
    static void EnemyAround(int first, int x, int y, int count)
    {
        for (int i = 0; i < count; ++i) {
            std::int16_t nx = 0, ny = 0;
            StepHex(static_cast<std::int16_t>(i), 1, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), nx, ny);
            PlaceUnit(first + i, nx, ny, 1);
        }
    }
};

TEST_F(RetreatDirectionTest, PullBackEdgeCases)
{
    struct Case {
        const char* what;
        int x, enemies;
        bool firerBeside;
        int expected;
    };
    // 99 is the answer for no direction at all. It is given only when all six neighbours are
    // blocked; a lack of good scores still sends the unit home.
    const Case cases[] = {
        {"open ground: toward the home edge", 20, 0, false, DirLeft},
        {"within 5 columns of the home edge: off the map through it", 2, 0, false, DirLeft},
        {"no neighbour scores: still toward home", 20, 0, true, DirLeft},
        {"six blocked neighbours: never", 20, 6, false, 99},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        PlaceUnit(0, c.x, 10, 0).Morale = 200;
        EnemyAround(1, c.x, 10, c.enemies);
        // FiringUnit is global and one case sets it to 10, so it is cleared before each case.
        FiringUnit = -1;
        if (c.firerBeside) {
            PlaceUnit(10, c.x + 1, 10, 1).Status = StatusRetreating;  // no blocker, but the firer is next to it
            FiringUnit = 10;
        }
        ScriptedRandom script;
        EXPECT_EQ(ChooseRetreatDirection(0), c.expected) << c.what;
    }
}

TEST_F(RetreatDirectionTest, ScoresFallAwayFromHomeAndOffTheMap)
{
    PlaceUnit(0, 20, 10, 0);
    ScriptedRandom script;
    // The same open ground scores 21 toward home and 12 away from it, so direction alone costs 9.
    EXPECT_EQ(RetreatHexScore(0, DirLeft), 21);
    EXPECT_EQ(RetreatHexScore(0, DirRight), 21 - 9);
    // From column 0 a step left leaves the map, which scores below zero.
    PlaceUnit(1, 0, 10, 0);
    EXPECT_EQ(RetreatHexScore(1, DirLeft), -2);
}

TEST_F(RetreatDirectionTest, SuppressionSpreadsToTheUnitItselfAndItsOwnSideOnly)
{
    // Units 1, 2 and 3 share the hex next to unit 0, so only side and arrival can tell them apart;
    // unit 4 is of the right side but ten hexes away.
    PlaceUnit(0, 20, 10, 0);
    PlaceUnit(1, 21, 10, 0);
    PlaceUnit(2, 21, 10, 1);                   // the other side
    PlaceUnit(3, 21, 10, 0).NotYetArrived = 1;  // not arrived
    PlaceUnit(4, 30, 10, 0);                   // too far
    for (int n = 0; n < 5; ++n) gUnit[n].Morale = gUnit[n].Experience = 0;
    ScriptedRandom script(std::vector<std::uint32_t>(100, 299));
    SpreadSuppression(0);
    EXPECT_GT(+gUnit[0].Suppression, 0);
    EXPECT_GT(+gUnit[1].Suppression, 0);
    EXPECT_EQ(+gUnit[2].Suppression, 0);
    EXPECT_EQ(+gUnit[3].Suppression, 0);
    EXPECT_EQ(+gUnit[4].Suppression, 0);
}

// A close assault that breaks a unit throws it back one hex toward its home edge, shaken; only
// infantry and its support weapons move, and with no way out the unit may give itself up.
TEST_F(RetreatDirectionTest, RetreatInPanicThrowsInfantryBackOneHex)
{
    struct Case {
        const char* what;
        int unitClass, moveClass, enemiesAround;
        bool moves, gone;
    } cases[] = {{"rifle squad", 68, 0, 0, true, false},
                 {"tank", 13, 3, 0, false, false},
                 {"squad surrounded and wrecked", 68, 0, 6, false, true}};
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        display_.Clear();
        UnitRecord& u = PlaceUnit(0, 20, 10, 0, c.unitClass, c.moveClass);
        std::snprintf(u.Name, sizeof u.Name, "Squad");
        u.Morale = 50;
        u.Strength = 3;
        // Damage 9 against strength 3 wrecks the surrounded squad, the one case expected to give
        // itself up.
        u.Damage = c.gone ? 9 : 0;
        // The attacker stands to the right, so the way home at column 19 stays open. Number 30
        // keeps clear of the ring's 1 to 6.
        UnitRecord& a = PlaceUnit(30, 21, 10, 1, 68);
        std::snprintf(a.Name, sizeof a.Name, "Raiders");
        if (c.enemiesAround > 0) EnemyAround(1, 20, 10, c.enemiesAround);
        ViewingSide = 0;
        ScriptedRandom script(std::vector<std::uint32_t>(400, 0));
        RetreatInPanic(0, 30);
        // Comparing against the flag checks both ways: the squad must reach column 19, and the
        // others must not.
        EXPECT_EQ(gLoc[0].X == 19, c.moves) << c.what << " at " << gLoc[0].X;
        EXPECT_EQ(Shown("print 280 14 Squad retreats in panic from Raiders!"), c.moves) << c.what;
        EXPECT_EQ(u.Strength == 0, c.gone) << c.what;
        // Suppression rises even for the tank, which does not move.
        EXPECT_GT(+u.Suppression, 0) << c.what;
    }
}

// A number that is no unit (a hex order's code among them) is far off, never at distance 0.
TEST_F(RetreatDirectionTest, AUnitDistanceToABadNumberIsFarOff)
{
    PlaceUnit(0, 5, 5, 0);
    PlaceUnit(1, 8, 5, 1);
    // Both units stand on row 5, so the distance is the column difference, 8 - 5 = 3.
    EXPECT_EQ(UnitDistance(0, 1), 3);
    for (std::int16_t bad : {std::int16_t{-1}, std::int16_t{1000}, std::int16_t{1001}, std::int16_t{30000}}) {
        EXPECT_EQ(UnitDistance(0, bad), 100) << bad;
        EXPECT_EQ(UnitDistance(bad, 0), 100) << bad;
    }
}

TEST_F(RetreatDirectionTest, CountsOfUnitsInAHex)
{
    PlaceUnit(0, 5, 5, 0);
    PlaceUnit(1, 5, 5, 1);
    PlaceUnit(2, 5, 5, 1);
    gLoc[2].Hidden = 1;
    PlaceUnit(3, 5, 5, 1).Status = StatusRouted;
    // Both counts for side 0 are 2, but of different units: this one takes 1 and the routed 3, the
    // next takes 1 and the hidden 2.
    EXPECT_EQ(CountUnitsInHexNotOf(5, 5, 0), 2);        // the hidden one is not counted
    EXPECT_EQ(CountEnemyReadyUnitsInHex(5, 5, 0), 2);   // hidden or not, Ready or Pinned
    EXPECT_EQ(CountEnemyReadyUnitsInHex(5, 5, 1), 1);
}

} // namespace
