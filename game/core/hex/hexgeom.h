// The hex grid. A hex is (column x, row y); rows grow downwards and odd rows
// stand half a hex to the right. Directions 0..5 run clockwise from the right.
// Distances and bearings are measured in doubled coordinates, X = 2x + (y & 1)
// and Y = 2y, where half a hex width and half a row count alike.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

enum : std::int16_t {
    DirRight = 0,
    DirDownRight = 1,
    DirDownLeft = 2,
    DirLeft = 3,
    DirUpLeft = 4,
    DirUpRight = 5,
};

// Doubled-coordinate differences from the first hex to the second.
struct HexDeltaRecord {
    std::int16_t absX;
    std::int16_t absY;
    std::int16_t dX;
    std::int16_t dY;
};

// One step in each direction: column change by row parity, row change.
inline constexpr std::int16_t kHexStepX[2][6] = {{1, 0, -1, -1, -1, 0}, {1, 1, 0, -1, 0, 1}};
inline constexpr std::int16_t kHexStepY[6] = {0, 1, 1, 0, -1, -1};

// The hex n steps away in the direction; unchanged for n <= 0 or a direction
// outside 0..5. Inline: the map passes call it six times a hex.
inline void StepHex(std::int16_t direction, std::int16_t n, std::int16_t x, std::int16_t y, std::int16_t& outX,
                    std::int16_t& outY)
{
    if (direction >= 0 && direction < 6) {
        for (int i = 0; i < n; ++i) {
            x = static_cast<std::int16_t>(x + kHexStepX[y & 1][direction]);
            y = static_cast<std::int16_t>(y + kHexStepY[direction]);
        }
    }
    outX = x;
    outY = y;
}
void HexDelta(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, HexDeltaRecord& out);
// Hex steps between two hexes. Inline: the sight and path loops call it per hex pair.
inline std::int16_t HexDistance(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
{
    const int adX = std::abs(2 * x1 + (y1 & 1) - 2 * x0 - (y0 & 1));
    const int adY = std::abs(2 * (y1 - y0));
    const int rows = adY / 2;
    // Within the rows' reach the rows alone count; written without a branch,
    // which the sight sweeps over every pair would mispredict.
    return static_cast<std::int16_t>(rows + std::max(adX - rows, 0) / 2);
}
// The directions that lead from the first hex towards the second (flags may
// be null); returns the lowest one. The same hex flags 0 and 1 and gives 0.
std::int16_t HexDirections(std::int16_t* flags, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
// d folded once into 0..5; v folded once into 0 .. n - 1.
std::int16_t WrapDirection(std::int16_t d);
std::int16_t WrapIndex(std::int16_t v, std::int16_t n);
// Euclidean distance of two points, rounded to the nearest integer.
std::int16_t IntegerDistance(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
// Angle 0..360 clockwise from growing x, from the first hex to the second; 0 for the same hex.
std::int16_t BearingBetweenHexes(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
