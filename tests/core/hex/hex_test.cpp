// Hex geometry, angles, the hit-facing draw and the date window.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/flow/battledate.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"

#include "game/rules/combat/hit_facing.h"

namespace {

// StepHex takes 16-bit arguments and hands the reached hex back through its last two, so this
// wrapper lets the tests pass plain ints and get a Hex to compare.
Hex Step(int d, int n, int x, int y)
{
    Hex h{};
    StepHex(static_cast<std::int16_t>(d), static_cast<std::int16_t>(n), static_cast<std::int16_t>(x),
            static_cast<std::int16_t>(y), h.x, h.y);
    return h;
}

TEST(HexGeometry, StepCases)
{
    // The result depends on the row: odd rows lie half a hex to the right, so direction 1 from
    // (3,2) keeps the column and reaches (3,3), while from (3,3) it reaches (4,4). The last row of
    // cases holds the inputs that must not move: a count of zero or less, or a direction outside
    // 0..5.
    const struct {
        int d, n, x, y, ex, ey;
    } cases[] = {
        {0, 1, 3, 3, 4, 3}, {1, 1, 3, 2, 3, 3}, {1, 1, 3, 3, 4, 4}, {2, 1, 3, 2, 2, 3}, {2, 1, 3, 3, 3, 4},
        {3, 1, 3, 3, 2, 3}, {4, 1, 3, 3, 3, 2}, {4, 1, 3, 2, 2, 1}, {5, 1, 3, 2, 3, 1}, {5, 1, 3, 3, 4, 2},
        {1, 2, 0, 0, 1, 2}, {0, 5, 1, 1, 6, 1}, {2, 4, 5, 0, 3, 4},
        {0, 0, 3, 3, 3, 3}, {0, -2, 3, 3, 3, 3}, {6, 3, 3, 3, 3, 3}, {-1, 3, 3, 3, 3, 3},
    };
    for (const auto& c : cases) {
        const Hex h = Step(c.d, c.n, c.x, c.y);
        EXPECT_EQ(int(h.x), c.ex) << c.d << " " << c.n << " (" << c.x << "," << c.y << ")";
        EXPECT_EQ(int(h.y), c.ey) << c.d << " " << c.n << " (" << c.x << "," << c.y << ")";
    }
}

TEST(HexGeometry, DistanceCases)
{
    // Each row crossed also covers half a column for free, and only the columns left over cost
    // more. From (0,0) to (3,4) the four rows cover two columns and one remains, giving 5; from
    // (159,199) to (0,0) the 199 rows cover 99 columns and 60 remain, giving 259.
    const struct {
        int x0, y0, x1, y1, d;
    } cases[] = {
        {0, 0, 3, 0, 3}, {0, 0, 0, 2, 2}, {0, 0, 1, 2, 2}, {0, 0, 0, 1, 1}, {5, 5, 5, 5, 0},
        {0, 0, 3, 4, 5}, {10, 10, 2, 13, 9}, {0, 1, 0, 0, 1}, {0, 1, 1, 0, 1}, {159, 199, 0, 0, 259},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexDistance(c.x0, c.y0, c.x1, c.y1), c.d) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
}

TEST(HexGeometry, EveryNeighbourIsOneStepAwayAndDistanceIsSymmetric)
{
    for (int y = 2; y < 12; ++y) {
        for (int x = 2; x < 12; ++x) {
            for (int d = 0; d < 6; ++d) {
                const Hex n = Step(d, 1, x, y);
                EXPECT_EQ(HexDistance(x, y, n.x, n.y), 1);
                // Stepping back the opposite way returns home.
                const Hex back = Step((d + 3) % 6, 1, n.x, n.y);
                EXPECT_EQ(int(back.x), x);
                EXPECT_EQ(int(back.y), y);
                // Neighbours point the way they were reached.
                EXPECT_EQ(BearingBetweenHexes(x, y, n.x, n.y), DirectionAngle(d)) << d;
            }
            for (int y1 = 0; y1 < 14; y1 += 3)
                for (int x1 = 0; x1 < 14; x1 += 2) {
                    const int d = HexDistance(x, y, x1, y1);
                    ASSERT_EQ(d, HexDistance(x1, y1, x, y));
                    // n steps right and n down-right are exactly n hexes away.
                    const Hex far = Step(y1 % 6, x1, x, y);
                    // The rows used here make y1 % 6 either 0 or 3, so these long steps run along
                    // the row, right or left, and can end in negative columns: 12 steps left from
                    // x = 2 end at -10. With x1 = 0 the hex stays put and the distance is 0.
                    ASSERT_EQ(HexDistance(x, y, far.x, far.y), x1);
                }
        }
    }
}

// A step moves a column or a row at most, so two hexes n columns or n rows
// apart are n hexes apart or more: searches rely on it to skip far units
// without measuring them.
TEST(HexGeometry, DistanceIsAtLeastTheColumnsAndRowsApart)
{
    // These are all 65,536 ordered pairs of a 16 by 16 block, so even and odd rows meet in each
    // combination and in both directions. ASSERT stops at the first bad pair instead of printing
    // thousands.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int y1 = 0; y1 < 16; ++y1)
                for (int x1 = 0; x1 < 16; ++x1)
                    ASSERT_GE(HexDistance(x, y, x1, y1), std::max(std::abs(x1 - x), std::abs(y1 - y)))
                        << x << "," << y << " to " << x1 << "," << y1;
}

TEST(HexGeometry, OffMapIsTheOuterRingAndBeyond)
{
    // IsOffMap reads these globals, and the test leaves them at 3 by 3 when it ends. A test that
    // depends on the map size has to set its own, as HitFacing does in SetUp.
    MapWidth = 12;
    MapHeight = 9;
    for (int y = -1; y <= MapHeight; ++y)
        for (int x = -1; x <= MapWidth; ++x) {
            // At 12 by 9 the inside is columns 1..10 and rows 1..7; the loops start one hex before
            // the map and end one past it.
            const bool ring = x <= 0 || y <= 0 || x >= MapWidth - 1 || y >= MapHeight - 1;
            EXPECT_EQ(IsOffMap(x, y), ring) << x << "," << y;
        }
    // The ends of the 16-bit range must not wrap round into the map.
    EXPECT_TRUE(IsOffMap(-32768, 5));
    EXPECT_TRUE(IsOffMap(5, 32767));
    // Three by three is the smallest map with an inside, the single hex (1,1).
    MapWidth = 3;
    MapHeight = 3;
    EXPECT_FALSE(IsOffMap(1, 1));
}

TEST(HexGeometry, Directions)
{
    // The array starts uninitialised, so the sum below is 0 only if HexDirections also writes the
    // entries it does not flag.
    std::int16_t flags[6];
    EXPECT_EQ(HexDirections(flags, 0, 0, 0, 1), 1);
    EXPECT_EQ(flags[0] + flags[2] + flags[3] + flags[4] + flags[5], 0);
    EXPECT_EQ(HexDirections(flags, 0, 0, 0, 2), 1);
    EXPECT_EQ(flags[0], 0);
    // Entry 1 was set by the calls before, so this also shows that old flags are cleared when the
    // array is used again.
    EXPECT_EQ(HexDirections(flags, 0, 0, 3, 0), 0);
    EXPECT_EQ(flags[1], 0);
    // A hex compared with itself has no direction: the call returns 0 and flags both 0 and 1, so a
    // caller that cares must test for equal hexes first.
    EXPECT_EQ(HexDirections(flags, 0, 0, 0, 0), 0);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 1);
    // The flag array may be null when only the lowest direction is wanted.
    EXPECT_EQ(HexDirections(nullptr, 5, 5, 1, 5), 3);
    EXPECT_EQ(HexDirections(nullptr, 5, 5, 5, 1), 5);  // straight up counts as up-right
    EXPECT_EQ(HexDirections(nullptr, 5, 5, 4, 1), 4);
    EXPECT_EQ(HexDirections(nullptr, 5, 5, 6, 1), 5);
    // 2|dX| = 3|dY| flags the straight direction and the diagonal: (0,0) to (3,2).
    EXPECT_EQ(HexDirections(flags, 0, 0, 3, 2), 0);
    EXPECT_EQ(flags[1], 1);
}

TEST(HexGeometry, WrapsAndIntegerDistance)
{
    EXPECT_EQ(WrapDirection(-1), 5);
    EXPECT_EQ(WrapDirection(6), 0);
    EXPECT_EQ(WrapDirection(-6), 0);
    EXPECT_EQ(WrapDirection(11), 5);
    EXPECT_EQ(WrapIndex(-1, 10), 9);
    EXPECT_EQ(WrapIndex(10, 10), 0);
    EXPECT_EQ(IntegerDistance(0, 0, 3, 4), 5);
    // The root is rounded to the nearest whole number: 1.41 becomes 1 here, and 3.61 becomes 4 on
    // the next line.
    EXPECT_EQ(IntegerDistance(0, 0, 1, 1), 1);
    EXPECT_EQ(IntegerDistance(0, 0, 2, 3), 4);
    EXPECT_EQ(IntegerDistance(4, 4, 4, 4), 0);
    EXPECT_EQ(IntegerDistance(0, 0, 7, 0), 7);
    // The squared difference is 40,000, more than a signed 16-bit number holds, so the sum has to
    // be formed in a wider type.
    EXPECT_EQ(IntegerDistance(-100, 0, 100, 0), 200);
}

TEST(HexGeometry, Bearings)
{
    // Bearings are whole degrees from 0 (right) through 90 (down), since rows count downwards. Row
    // 1 is shifted half a column, so this offset is 0.5 across and 1 down: 63.4 degrees, rounded
    // to 63.
    EXPECT_EQ(BearingBetweenHexes(0, 0, 0, 1), 63);
    EXPECT_EQ(BearingBetweenHexes(0, 0, 1, 0), 0);
    EXPECT_EQ(BearingBetweenHexes(0, 0, 0, 2), 90);
    EXPECT_EQ(BearingBetweenHexes(1, 1, 0, 0), 214);
    // Equal hexes have no bearing, and 0 is returned for them.
    EXPECT_EQ(BearingBetweenHexes(3, 3, 3, 3), 0);
    EXPECT_EQ(BearingBetweenHexes(5, 0, 0, 0), 180);
    EXPECT_EQ(BearingBetweenHexes(0, 2, 0, 0), 270);
}

TEST(Angles, FoldingAndArmour)
{
    EXPECT_EQ(AngleDifference(10, 350), 20);
    EXPECT_EQ(AngleDifference(0, 180), 180);
    EXPECT_EQ(AngleDifference(90, 45), 45);
    EXPECT_EQ(WrapAngle(360), 0);
    EXPECT_EQ(WrapAngle(-90), 270);
    EXPECT_EQ(WrapAngle(359), 359);
    // The result is signed and takes the short way round from the first value to the second.
    // Exactly half the ring stays positive (0 to 3 of 6 gives 3), and one more turns negative (0
    // to 4 gives -2).
    EXPECT_EQ(WrappedDifference(350, 10, 360), 20);
    EXPECT_EQ(WrappedDifference(10, 350, 360), -20);
    EXPECT_EQ(WrappedDifference(0, 3, 6), 3);
    EXPECT_EQ(WrappedDifference(0, 4, 6), -2);
    EXPECT_EQ(AbsValue(-7), 7);
    // These are not multiples of 60, because a row counts as far as a column: a diagonal step is
    // half a column and one row, which makes 63 degrees and its mirror images.
    const std::int16_t angles[] = {0, 63, 117, 180, 243, 297};
    for (int d = 0; d < 6; ++d) EXPECT_EQ(DirectionAngle(d), angles[d]);
    // The thickness is divided by the cosine of the angle, and the sign of the angle does not
    // matter: 100 at 60 degrees gives 200, and 50 at 45 degrees gives 70.7, rounded to 71.
    EXPECT_EQ(EffectiveArmour(100, 60), 200);
    EXPECT_EQ(EffectiveArmour(100, 0), 100);
    EXPECT_EQ(EffectiveArmour(100, -60), 200);
    EXPECT_EQ(EffectiveArmour(50, 45), 71);
}

// Unit 0 is the target at (10,10) and unit 1 the firer, which each test places around it. The
// tests script the random draws, so they depend on how many PickHitFacing makes and in what order.
class HitFacing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The unit, location and block tables are globals that outlive a test. The reset runs
        // first so that it cannot overwrite the values set after it.
        ResetAllStartUpState();
        MapWidth = 40;
        MapHeight = 40;
        for (int u : {0, 1}) gUnit[u].InUse = 1;
        Place(0, 10, 10);
    }
    static void Place(int u, int x, int y)
    {
        gLoc[u].X = static_cast<std::int16_t>(x);
        gLoc[u].Y = static_cast<std::int16_t>(y);
    }
};

TEST_F(HitFacing, StraightAheadOfTheHullIsTheFront)
{
    Place(1, 15, 10);  // bearing 0 from the target
    gUnit[0].HullFacing = 0;
    ScriptedRandom script({0, 10});  // budget 1, roll 10: a hull hit
    std::int16_t part = -1;
    EXPECT_EQ(PickHitFacing(0, 1, part, 0), 0);
    EXPECT_EQ(part, 0);
    // The order of the requests is part of the contract: 90 for the budget, then 100 for the part.
    // An extra or swapped draw would give the scripted values to the wrong question.
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{90, 100}));
}

TEST_F(HitFacing, FacesByBearingAndBudget)
{
    Place(1, 5, 10);  // bearing 180
    gUnit[0].HullFacing = 0;
    {
        // Draw 89 makes the largest budget, 90. The front is 180 degrees off the bearing, so even
        // that does not reach it.
        ScriptedRandom script({89, 0});
        std::int16_t part;
        EXPECT_EQ(PickHitFacing(0, 1, part, 0), 2);  // the rear
    }
    // Turret hits use the turret's facing: rolls 70..99.
    gUnit[0].TurretFacing = 180;
    {
        // Measured from the turret's facing of 180, the firer at bearing 180 is straight ahead,
        // although the hull still shows it the rear.
        ScriptedRandom script({0, 80});
        std::int16_t part;
        EXPECT_EQ(PickHitFacing(0, 1, part, 0), 0);
        EXPECT_EQ(part, 1);
    }
    // Between two faces: a budget below the angle passes on to the next face.
    Place(1, 12, 6);   // up and to the right: bearing between front (0) and left (270)
    gUnit[0].HullFacing = 0;
    // Both rows are even, so the offset is 2 columns across and 4 rows up: bearing 297, which is
    // 63 degrees off the front and 27 off the left.
    const int bearing = BearingBetweenHexes(10, 10, 12, 6);
    ASSERT_GT(bearing, 270);
    const int diffFront = AngleDifference(0, static_cast<std::int16_t>(bearing));
    {
        // Draw 62 makes budget 63, equal to the angle, so the limit itself still counts as the
        // front.
        ScriptedRandom script({static_cast<std::uint32_t>(diffFront - 1), 0});  // budget = diff: front
        std::int16_t part;
        EXPECT_EQ(PickHitFacing(0, 1, part, 0), 0);
    }
    {
        ScriptedRandom script({static_cast<std::uint32_t>(diffFront - 2), 0});  // budget below: the left
        std::int16_t part;
        EXPECT_EQ(PickHitFacing(0, 1, part, 0), 3);
    }
}

TEST_F(HitFacing, TopHitsAndFighterBombers)
{
    Place(1, 15, 10);
    gBlock[HexIndex(15, 10)].Level = 10;  // firer 10 above: roll + 10
    gUnit[1].IndirectFire = 1;
    {
        ScriptedRandom script({0, 60});  // 60 + 10 + 30: top
        std::int16_t part;
        EXPECT_EQ(PickHitFacing(0, 1, part, 1), 4);
        EXPECT_EQ(part, 2);
    }
    gUnit[1].IndirectFire = 0;
    gUnit[1].UnitClass = 44;
    {
        // For a firer of class 44 a third draw, out of 100, can turn the hit to the top face: 66
        // still does and 67 in the next block does not. The part stays the hull, unlike the top
        // hit above.
        ScriptedRandom script({0, 0, 66});
        std::int16_t part;
        EXPECT_EQ(PickHitFacing(0, 1, part, 0), 4);
        EXPECT_EQ(part, 0);
        EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{90, 100, 100}));
    }
    {
        ScriptedRandom script({0, 0, 67});
        std::int16_t part;
        EXPECT_EQ(PickHitFacing(0, 1, part, 0), 0);
    }
    // Face 0 points straight at the firer, yet the answer is not 0: for part 2 the angle goes by
    // the firer's class, 30 for class 44 and 70 for class 1.
    EXPECT_EQ(FacingAngleToTarget(0, 1, 0, 2), 30);
    gUnit[1].UnitClass = 1;
    EXPECT_EQ(FacingAngleToTarget(0, 1, 0, 2), 70);
    gUnit[0].HullFacing = 0;
    // Part 0 is measured from the hull: its rear, face 2, is turned 180 degrees away from a firer
    // at bearing 0.
    EXPECT_EQ(FacingAngleToTarget(0, 1, 2, 0), 180);
}

TEST_F(HitFacing, DugInTargetTurnsHullHitsToTurret)
{
    Place(1, 15, 10);
    gUnit[0].DugIn = 1;
    // A roll of 0 would be a hull hit on a target that is not dug in.
    ScriptedRandom script({0, 0});
    std::int16_t part;
    PickHitFacing(0, 1, part, 0);
    EXPECT_EQ(part, 1);
}

TEST(BattleDate, WindowIncludesBothEnds)
{
    ScenarioState.Year = 85;
    ScenarioState.Month = 6;
    EXPECT_TRUE(IsBattleDateInRange(6, 85, 6, 85));
    EXPECT_TRUE(IsBattleDateInRange(1, 80, 12, 90));
    EXPECT_FALSE(IsBattleDateInRange(7, 85, 12, 90));
    EXPECT_FALSE(IsBattleDateInRange(1, 80, 5, 85));
    EXPECT_FALSE(IsBattleDateInRange(1, 86, 12, 90));
    EXPECT_FALSE(IsBattleDateInRange(1, 70, 12, 84));
    // The year has to be compared before the month: June lies outside 12..1 by month alone, yet
    // June 85 is between December 84 and January 86.
    EXPECT_TRUE(IsBattleDateInRange(12, 84, 1, 86));
}

} // namespace
