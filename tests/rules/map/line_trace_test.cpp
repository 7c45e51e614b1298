/*
 * Checks the sight trace between two hexes, the line stepper, the hex direction and coordinate
 * helpers, the unit counts of a hex and the range line on screen. The sight tests write ground,
 * cover or smoke into the shared battle map and then trace with a budget: the answer is what
 * remains of it, and a negative answer means no sight. The stepper leaves its results in the
 * globals LineTrace and TracePoints, so they are read before another trace runs. HexUnitCount is
 * likewise a shared table, read after a rebuild for one side.
 */
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/line_trace.h"

#include "game/view/map/range_line.h"
#include "game/view/toolkit/drawing_surfaces.h"

#include "tests/common/small_battle.h"

namespace {

class LineTraceTest : public RulesTest {};

// A level line along row 4 from column 2 to 6 crosses columns 3, 4 and 5.
constexpr std::int16_t kEye = 3;

TEST_F(LineTraceTest, AdjacentHexesNeverReadTerrain)
{
    // Smoke of 100 against a budget of 20, and ground far above the eye: if either were read, the
    // trace would fail.
    Cell(2, 4).SmokeFire = 100;
    Cell(3, 4).SmokeFire = 100;
    Cell(3, 4).Level = 50;
    EXPECT_EQ(TraceLineOfSight(2, 4, kEye, 3, 4, kEye, 20, 0), 20);
    EXPECT_EQ(TraceLineOfSight(3, 4, kEye, 2, 4, kEye, 20, 0), 20);
}

TEST_F(LineTraceTest, OpenLineKeepsTheWholeBudget)
{
    // The argument orders differ: the one-way trace takes each eye height right after its hex, the
    // two-way trace takes both hexes first.
    EXPECT_EQ(TraceLineOfSight(2, 4, kEye, 6, 4, kEye, 25, 0), 25);
    EXPECT_EQ(LineOfSightBothWays(2, 4, 6, 4, kEye, kEye, 25, 0), 25);
}

TEST_F(LineTraceTest, GroundBlocksWithMinusOneWhateverTheBudget)
{
    // Ground at 5 stands above a line at height 3. The answer is a flat -1, not a remainder, so
    // even 30000 does not help.
    Cell(4, 4).Level = 5;
    EXPECT_EQ(TraceLineOfSight(2, 4, kEye, 6, 4, kEye, 30000, 0), -1);
    EXPECT_EQ(LineOfSightBothWays(2, 4, 6, 4, kEye, kEye, 30000, 0), -1);
    // Looking down from high enough clears it.
    EXPECT_EQ(TraceLineOfSight(2, 4, 9, 6, 4, 9, 30, 0), 30);
}

TEST_F(LineTraceTest, CoverCostsOnlyBelowItsTop)
{
    Cell(3, 4).TopLevel = 10;
    // The cover value is taken off the budget: 10 - 13 gives -3, and 20 - 13 gives 7.
    Cell(3, 4).FeatureValue = 13;
    EXPECT_EQ(TraceLineOfSight(2, 4, kEye, 6, 4, kEye, 10, 0), -3);  // the negative remainder
    EXPECT_EQ(TraceLineOfSight(2, 4, kEye, 6, 4, kEye, 20, 0), 7);
    Cell(3, 4).TopLevel = 3;  // its top is level with the line: passes over
    EXPECT_EQ(TraceLineOfSight(2, 4, kEye, 6, 4, kEye, 20, 0), 20);
}

TEST_F(LineTraceTest, SmokeCosts)
{
    struct Case {
        std::uint8_t smoke;
        std::uint8_t seesThrough;
        int cost;
    };
    // With the flag at 0 smoke costs its full value. With it at 1, the values up to 100 cost a
    // fifteenth rounded down (100 gives 6, 29 gives 1, 14 gives 0), but 101 costs 15.
    const Case cases[] = {{100, 1, 6}, {101, 1, 15}, {100, 0, 100}, {101, 0, 101}, {29, 1, 1}, {14, 1, 0}};
    for (const Case& c : cases) {
        Cell(4, 4).SmokeFire = c.smoke;
        // The budget of 200 is above every cost listed, so no remainder turns negative.
        EXPECT_EQ(TraceLineOfSight(2, 4, kEye, 6, 4, kEye, 200, c.seesThrough), 200 - c.cost)
            << "smoke " << int(c.smoke) << " flag " << int(c.seesThrough);
    }
}

TEST_F(LineTraceTest, EachHexCountsOnceAndTheTargetNever)
{
    Cell(3, 4).SmokeFire = 5;
    Cell(4, 4).SmokeFire = 5;
    Cell(5, 4).SmokeFire = 5;
    // The three hexes between cost 5 each, so 50 becomes 35. Counting the target's 100 too would
    // make the answer negative.
    Cell(6, 4).SmokeFire = 100;
    EXPECT_EQ(TraceLineOfSight(2, 4, kEye, 6, 4, kEye, 50, 0), 35);
}

TEST_F(LineTraceTest, BothWaysReportsTheReturnTrace)
{
    Cell(4, 4).SmokeFire = 10;
    EXPECT_EQ(LineOfSightBothWays(2, 4, 6, 4, kEye, kEye, 30, 0),
              TraceLineOfSight(6, 4, kEye, 2, 4, kEye, 30, 0));
    // Smoke of 40 is more than the budget of 30, so the sight fails.
    Cell(4, 4).SmokeFire = 40;
    EXPECT_LT(LineOfSightBothWays(2, 4, 6, 4, kEye, kEye, 30, 0), 0);
}

TEST_F(LineTraceTest, EndsOnTheOuterRingOrOutsideFailAtOnce)
{
    EXPECT_EQ(TraceLineOfSight(0, 4, kEye, 6, 4, kEye, 30, 0), -1);
    EXPECT_EQ(TraceLineOfSight(2, 0, kEye, 6, 4, kEye, 30, 0), -1);
    EXPECT_EQ(TraceLineOfSight(2, 4, kEye, 40, 4, kEye, 30, 0), -1);
    EXPECT_EQ(TraceLineOfSight(2, 4, kEye, 6, 40, kEye, 30, 0), -1);
    EXPECT_EQ(TraceLineOfSight(-3, 4, kEye, 6, 4, kEye, 30, 0), -1);
    EXPECT_EQ(TraceLineOfSight(2, 4, kEye, 39, 4, kEye, 30, 0), 30);  // the last column is accepted
}

TEST_F(LineTraceTest, LinesAlongTheLastColumnOfAFullMapStayInside)
{
    // Odd rows lie half a hex further right, so lines between rows in column 159 run along the
    // very edge of the full map.
    ResetBattle(kMapColumns, kMapRows);
    for (std::int16_t y = 1; y < 12; ++y)
        for (std::int16_t y2 = 1; y2 < 12; ++y2) {
            EXPECT_GE(TraceLineOfSight(159, y, kEye, 159, y2, kEye, 30, 0), 0);
            EXPECT_GE(TraceLineOfSight(158, y, kEye, 159, y2, kEye, 30, 0), 0);
        }
}

TEST_F(LineTraceTest, PointsOfALongLine)
{
    EXPECT_EQ(TraceLinePoints(7, 7, 7, 7, 0), 0);
    // The step count is the longer of the two distances, here 1000 columns against 10 rows.
    EXPECT_EQ(TraceLinePoints(0, 0, 1000, 10, 0), 1000);
    EXPECT_EQ(TracePoints[0].x, 1);  // the start point itself is never stored
    EXPECT_EQ(TracePoints[639].x, 640);
    // The last argument skips that many points: slot 0 holds x = 11 and slot 89 holds x = 100, yet
    // the answer is still all 100 steps.
    EXPECT_EQ(TraceLinePoints(0, 0, 100, 50, 10), 100);
    EXPECT_EQ(TracePoints[0].x, 11);
    EXPECT_EQ(TracePoints[89].x, 100);
    EXPECT_EQ(TracePoints[89].y, 50);
}

TEST_F(LineTraceTest, StepperRoundsHeightButNotColumns)
{
    // The step count has to be set before the axes, which are prepared from it. Going from 0 to 2
    // in 4 steps, one step reaches 0.5: axis 0 drops the half and gives 0, axis 2 rounds up to 1.
    LineTrace.Steps = 4;
    InitTraceAxis(0, 2, 0);
    InitTraceAxis(0, 2, 2);
    ResetTraceAxis(0);
    ResetTraceAxis(2);
    StepTraceAxis(0);
    StepTraceAxis(2);
    EXPECT_EQ(LineTrace.Axis[0].Position, 0);
    EXPECT_EQ(LineTrace.Axis[2].Position, 1);
    InitTraceAxis(5, 1, 1);
    EXPECT_EQ(LineTrace.Axis[1].Step, -1);
    EXPECT_EQ(LineTrace.Axis[1].Delta, 4);
}

class HexQueryTest : public RulesTest {};

TEST_F(HexQueryTest, DirectionToNeighboursAndFarHexes)
{
    // Row 4 is even, so its neighbours in rows 3 and 5 are columns 4 and 5; from an odd row they
    // would be 5 and 6.
    EXPECT_EQ(HexDirection(5, 4, 6, 4), 0);
    EXPECT_EQ(HexDirection(5, 4, 5, 5), 1);
    EXPECT_EQ(HexDirection(5, 4, 4, 5), 2);
    EXPECT_EQ(HexDirection(5, 4, 4, 4), 3);
    EXPECT_EQ(HexDirection(5, 4, 4, 3), 4);
    EXPECT_EQ(HexDirection(5, 4, 5, 3), 5);
    EXPECT_EQ(HexDirection(5, 4, 5, 8), 2);  // same column: r starts at 3
    EXPECT_EQ(HexDirection(5, 8, 5, 4), 4);
    EXPECT_EQ(HexDirection(5, 4, 9, 5), 0);
    EXPECT_EQ(HexDirection(5, 4, 7, 9), 1);
    EXPECT_EQ(HexDirection(9, 9, 2, 8), 3);
}

TEST_F(HexQueryTest, DoubledCoordinatesRoundTrip)
{
    for (std::int16_t x = 0; x < 20; ++x)
        for (std::int16_t y = 0; y < 20; ++y) {
            std::int16_t X, Y;
            HexToDoubled(x, y, X, Y);
            // Hex (3, 5) becomes (7, 10), and the cells (7, 10) to (8, 11) all lead back to it.
            EXPECT_EQ(X, 2 * x + (y & 1));
            EXPECT_EQ(Y, 2 * y);
            // all four fine cells of the hex lead back to it
            for (int dx = 0; dx < 2; ++dx)
                for (int dy = 0; dy < 2; ++dy) {
                    std::int32_t cx, cy;
                    DoubledToHex(cx, cy, static_cast<std::int16_t>(X + dx), static_cast<std::int16_t>(Y + dy));
                    EXPECT_EQ(cx, x);
                    EXPECT_EQ(cy, y);
                }
        }
    std::int32_t cx, cy;
    // Fine row 2 belongs to hex row 1, which begins at X = 1. Cell 0 lies before it, so the
    // halving has to round down to -1, not towards zero.
    DoubledToHex(cx, cy, 0, 2);  // left of column 0 on an odd row
    EXPECT_EQ(cx, -1);
}

TEST_F(HexQueryTest, CountsAndFirstUnit)
{
    PlaceUnit(3, 5, 5);
    PlaceUnit(7, 5, 5);
    PlaceUnit(8, 5, 5).InUse = 0;
    gLoc[7].Hidden = 1;
    EXPECT_EQ(CountUnitsAtHex(5, 5), 2);
    EXPECT_EQ(CountUnhiddenUnitsAtHex(5, 5), 1);
    // The lowest index wins among units 3 and 7; an empty hex and a hex off the map both give -1.
    EXPECT_EQ(FirstUnitAtHex(5, 5), 3);
    EXPECT_EQ(FirstUnitAtHex(6, 5), -1);
    EXPECT_EQ(FirstUnitAtHex(-5, 5), -1);
    EXPECT_EQ(FirstUnitAtHex(5, 40), -1);
    RebuildHexStackCounts(0);
    EXPECT_EQ(HexUnitCount[HexIndex(5, 5)], 3);  // the stack count does not test InUse
}

TEST_F(HexQueryTest, AComputerSideWeighsItsOwnWrecksTwice)
{
    PlaceUnit(0, 5, 5, 1).Status = StatusDestroyed;
    PlaceUnit(1, 5, 5, 1);
    PlaceUnit(2, 0, 5, 1);  // on the border: not counted
    RebuildHexStackCounts(1);
    EXPECT_EQ(HexUnitCount[HexIndex(5, 5)], 2);
    // Side 1 is now played by the computer, so its wreck counts 2 and its live unit 1. The rebuild
    // for side 0 further down gives 2 again.
    ControlMode = 1;
    RebuildHexStackCounts(1);
    EXPECT_EQ(HexUnitCount[HexIndex(5, 5)], 3);
    EXPECT_EQ(HexUnitCount[HexIndex(0, 5)], 0);
    RebuildHexStackCounts(0);
    EXPECT_EQ(HexUnitCount[HexIndex(5, 5)], 2);
}

}  // namespace

namespace {

TEST_F(HexQueryTest, RangeLineLeavesTheMapViewCurrent)
{
    PlaceUnit(0, 5, 5);
    PlaceUnit(1, 9, 7);
    CurrentPane = 3;
    ShowRangeBetweenUnits(0, 1);
    EXPECT_EQ(CurrentPane, 0);
    // Set again because the first call moved it to 0. With a unit number of 1000 the function
    // leaves the pane as it was.
    CurrentPane = 3;
    ShowRangeBetweenUnits(0, 1000);
    EXPECT_EQ(CurrentPane, 3);
}

}  // namespace
