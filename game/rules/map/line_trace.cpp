/*
 * Walks straight lines in integer steps, keeping the one trace in the shared LineTrace. A trace
 * sets up its three axes, takes Steps from the larger of the column and row distances, resets the
 * accumulators and then advances the axes together. The sight test turns each cell back into a hex
 * and charges the budget, while TraceLinePoints stores the raw positions in TracePoints.
 */
#include "game/rules/map/line_trace.h"

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/state_resets.h"

#include "game/data/records/records_tables.h"

#include "game/rules/map/hex_queries.h"

LineTraceState LineTrace;
TracePoint TracePoints[kTracePoints];

namespace {

// Where the line leaves and enters its end hexes, by the direction between
// them: start column, start row, end column, end row offsets.
constexpr std::int16_t kEndShift[6][4] = {
    {1, 0, 0, 1}, {1, 1, 0, 0}, {0, 1, 1, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}, {1, 0, 0, 1},
};

// Height is left out on purpose of the step count: a line climbing 6 over 3 steps simply rises 2
// at each step.
std::uint16_t LargerDelta()
{
    const TraceAxis* a = LineTrace.Axis;
    return a[0].Delta > a[1].Delta ? a[0].Delta : a[1].Delta;
}

// Column 0 and row 0 count as outside too, so a sight line can neither start nor end there.
bool OutsideMap(std::int16_t x, std::int16_t y)
{
    return x <= 0 || y <= 0 || x > MapWidth - 1 || y > MapHeight - 1;
}

std::int16_t ClampBudget(int v)
{
    return static_cast<std::int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}

// What one hex of smoke costs the line.
int SmokeCost(std::uint8_t smoke, bool seesThroughSmoke)
{
    // Smoke 60 costs 60 normally but 60 / 15 = 4 to one who sees through it; below 15 it then
    // costs nothing.
    if (!seesThroughSmoke)
        return smoke;
    return smoke == 101 ? 15 : smoke / 15;
}

}  // namespace

void InitTraceAxis(std::int16_t from, std::int16_t to, int axis)
{
    TraceAxis& a = LineTrace.Axis[axis];
    a.Accumulator = 0;
    if (from == to) {
        // With a Delta of 0 the accumulator never fills, so this Step is never applied.
        a.Step = 1;
        a.Delta = 0;
    } else if (to < from) {
        a.Step = -1;
        a.Delta = static_cast<std::uint16_t>(from - to);
    } else {
        a.Step = 1;
        a.Delta = static_cast<std::uint16_t>(to - from);
    }
    a.Position = from;
}

// Height rounds to the nearest step; the column and row advance only once a
// whole step has built up.
void ResetTraceAxis(int axis)
{
    LineTrace.Axis[axis].Accumulator = static_cast<std::uint16_t>(axis == 2 ? LineTrace.Steps / 2 : 0);
}

// Adds Delta and moves one position for each whole Steps gathered. Covering 2 in 5 steps from an
// accumulator of 0 moves at steps 3 and 5; from 2, as height starts, at steps 2 and 4. Steps must
// not be 0, or the loop would never end.
std::uint16_t StepTraceAxis(int axis)
{
    TraceAxis& a = LineTrace.Axis[axis];
    a.Accumulator = static_cast<std::uint16_t>(a.Accumulator + a.Delta);
    while (a.Accumulator >= LineTrace.Steps) {
        a.Position = static_cast<std::int16_t>(a.Position + a.Step);
        a.Accumulator = static_cast<std::uint16_t>(a.Accumulator - LineTrace.Steps);
    }
    return a.Accumulator;
}

void StartLineTrace(std::int16_t x1, std::int16_t y1, std::int16_t h1,
                    std::int16_t x2, std::int16_t y2, std::int16_t h2)
{
    // Starting from the first hex makes the walk skip its cells, so the viewer's own smoke and
    // cover cost nothing.
    LineTrace.LastHexX = x1;
    LineTrace.LastHexY = y1;
    std::int16_t sx, sy, ex, ey;
    HexToDoubled(x1, y1, sx, sy);
    HexToDoubled(x2, y2, ex, ey);
    // The shifts pick one of the four cells of each end hex. From (2,4) to (5,4) in direction 0
    // the doubled ends (4,8) and (10,8) become (5,8) and (10,9), which gives 5 steps.
    const std::int16_t* shift = kEndShift[HexDirections(nullptr, x1, y1, x2, y2)];
    InitTraceAxis(static_cast<std::int16_t>(sx + shift[0]), static_cast<std::int16_t>(ex + shift[2]), 0);
    InitTraceAxis(static_cast<std::int16_t>(sy + shift[1]), static_cast<std::int16_t>(ey + shift[3]), 1);
    InitTraceAxis(h1, h2, 2);
    // Steps must be known before the resets, because the height accumulator starts at half of it.
    LineTrace.Steps = LargerDelta();
    for (int axis = 0; axis < 3; ++axis)
        ResetTraceAxis(axis);
}

std::int16_t TraceLineOfSight(std::int16_t x1, std::int16_t y1, std::int16_t h1,
                              std::int16_t x2, std::int16_t y2, std::int16_t h2,
                              std::int16_t budget, std::uint8_t seesThroughSmoke)
{
    if (OutsideMap(x1, y1) || OutsideMap(x2, y2))
        return -1;
    StartLineTrace(x1, y1, h1, x2, y2, h2);
    int left = budget;
    const TraceAxis* a = LineTrace.Axis;
    for (std::uint16_t i = 0; i < LineTrace.Steps; ++i) {
        StepTraceAxis(0);
        StepTraceAxis(1);
        StepTraceAxis(2);
        std::int32_t cx, cy;
        DoubledToHex(cx, cy, a[0].Position, a[1].Position);
        // Several cells in a row can fall in one hex; it is charged only for the first of them.
        if (cx == LineTrace.LastHexX && cy == LineTrace.LastHexY)
            continue;
        if (cx == x2 && cy == y2)
            return ClampBudget(left);  // the target's own smoke and cover never count
        LineTrace.LastHexX = static_cast<std::int16_t>(cx);
        LineTrace.LastHexY = static_cast<std::int16_t>(cy);
        // The shifted end points can put a cell of the line one column past
        // the last map column; such a cell holds neither ground nor cover.
        if (cx < 0 || cx >= kMapColumns || cy >= kMapRows)
            continue;
        const HexCell& cell = gBlock[HexIndex(cx, cy)];
        std::int16_t height = a[2].Position;
        // Ground level with the line lets it pass. At height 2, a hex of Level 1 and TopLevel 2
        // does not block, but 3 is above 2, so its FeatureValue is paid.
        if (height < cell.Level)
            return -1;
        left -= SmokeCost(cell.SmokeFire, seesThroughSmoke != 0);
        if (cell.Level + cell.TopLevel > height)
            left -= cell.FeatureValue;
        // A budget of exactly 0 goes on. Smoke and cover can also end at -1, so only the sign of
        // the result tells anything, not the reason.
        if (left < 0)
            return ClampBudget(left);
    }
    // Reached when both ends are the same hex: every cell was skipped and the budget is whole.
    return ClampBudget(left);
}

std::int16_t LineOfSightBothWays(std::int16_t xa, std::int16_t ya, std::int16_t xb, std::int16_t yb,
                                 std::int16_t ha, std::int16_t hb, std::int16_t budget,
                                 std::uint8_t seesThroughSmoke)
{
    std::int16_t there = TraceLineOfSight(xa, ya, ha, xb, yb, hb, budget, seesThroughSmoke);
    if (there < 0)
        return there;
    // The way back starts with the full budget again, not with what the first trace left.
    return TraceLineOfSight(xb, yb, hb, xa, ya, ha, budget, seesThroughSmoke);
}

std::uint16_t TraceLinePoints(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                              std::int16_t skip)
{
    // Equal ends would make Steps 0, which StepTraceAxis cannot work with.
    if (x1 == x2 && y1 == y2)
        return 0;
    InitTraceAxis(x1, x2, 0);
    InitTraceAxis(y1, y2, 1);
    InitTraceAxis(0, 0, 2);
    const TraceAxis* a = LineTrace.Axis;
    LineTrace.Steps = LargerDelta();
    for (int axis = 0; axis < 3; ++axis)
        ResetTraceAxis(axis);
    // The start point is not stored. With skip 100, a line of 1000 steps fills the table from
    // steps 100 to 739 counted from 0, yet returns 1000, so the result can exceed the number of
    // points written.
    for (int i = 0; i < LineTrace.Steps && i < skip + kTracePoints; ++i) {
        StepTraceAxis(0);
        StepTraceAxis(1);
        StepTraceAxis(2);
        if (i >= skip)
            TracePoints[i - skip] = {a[0].Position, a[1].Position};
    }
    return LineTrace.Steps;
}

namespace {
KRV_BATTLE_TABLE(LineTrace);
KRV_BATTLE_TABLE(TracePoints);
} // namespace
