// Straight lines over the hex grid: the line-of-sight test, which spends a
// budget on the smoke and cover it passes, and the pixel points of a
// projectile's flight. Both walk the line with one three-axis integer stepper
// (doubled column, doubled row, height).
#pragma once

#include <cstdint>

struct TraceAxis {
    std::int16_t Step;          // +1 or -1
    std::uint16_t Delta;        // distance to cover
    std::uint16_t Accumulator;
    std::int16_t Position;      // current value
};

// The one trace in progress; a new trace overwrites it, so traces never nest.
struct LineTraceState {
    TraceAxis Axis[3];          // 0 doubled column, 1 doubled row, 2 height
    std::uint16_t Steps;        // steps of the whole line
    std::int16_t LastHexX;      // the last hex the line test looked at
    std::int16_t LastHexY;
};
extern LineTraceState LineTrace;

struct TracePoint {
    std::int16_t x;
    std::int16_t y;
};
inline constexpr int kTracePoints = 640;
extern TracePoint TracePoints[kTracePoints];

void InitTraceAxis(std::int16_t from, std::int16_t to, int axis);
void ResetTraceAxis(int axis);
std::uint16_t StepTraceAxis(int axis);
void StartLineTrace(std::int16_t x1, std::int16_t y1, std::int16_t h1,
                    std::int16_t x2, std::int16_t y2, std::int16_t h2);

// Budget left (0 or more) when the line reaches the target hex, negative when
// the ground blocks it (-1) or smoke and cover use the budget up.
std::int16_t TraceLineOfSight(std::int16_t x1, std::int16_t y1, std::int16_t h1,
                              std::int16_t x2, std::int16_t y2, std::int16_t h2,
                              std::int16_t budget, std::uint8_t seesThroughSmoke);

// Negative when either direction is blocked, else the budget left from B to A.
// The directions differ because the ends are shifted inside their hexes.
std::int16_t LineOfSightBothWays(std::int16_t xa, std::int16_t ya, std::int16_t xb, std::int16_t yb,
                                 std::int16_t ha, std::int16_t hb, std::int16_t budget,
                                 std::uint8_t seesThroughSmoke);

// Writes the points after the first `skip` steps into TracePoints (at most
// 640) and returns the number of steps of the line; 0 when both ends are equal.
std::uint16_t TraceLinePoints(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                              std::int16_t skip);
