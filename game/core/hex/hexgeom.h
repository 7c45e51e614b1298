// The hex grid. A hex is (column x, row y); rows grow downwards and odd rows
// stand half a hex to the right. Directions 0..5 run clockwise from the right.
// Distances and bearings are measured in doubled coordinates, X = 2x + (y & 1)
// and Y = 2y, where half a hex width and half a row count alike.
#pragma once

#include <cstdint>

#include "game/core/hex/hex.h"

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

// The hex n steps away in the direction; unchanged for n <= 0 or a direction
// outside 0..5. Inline: the map passes call it six times a hex.
inline void StepHex(std::int16_t direction, std::int16_t n, std::int16_t x, std::int16_t y, std::int16_t& outX,
                    std::int16_t& outY)
{
    const Hex h = Hex{x, y}.Step(direction, n);
    outX = h.x;
    outY = h.y;
}
inline HexDeltaRecord HexDelta(Hex from, Hex to)
{
    const int dX = to.DoubledX() - from.DoubledX(), dY = to.DoubledY() - from.DoubledY();
    return {static_cast<std::int16_t>(dX < 0 ? -dX : dX), static_cast<std::int16_t>(dY < 0 ? -dY : dY),
            static_cast<std::int16_t>(dX), static_cast<std::int16_t>(dY)};
}
// Hex steps between two hexes. Inline: the sight and path loops call it per hex pair.
inline std::int16_t HexDistance(Hex from, Hex to)
{
    return static_cast<std::int16_t>(from.DistanceTo(to));
}
inline std::int16_t HexDistance(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
{
    return HexDistance(Hex{x0, y0}, Hex{x1, y1});
}
// The directions that lead from the first hex towards the second (flags may
// be null); returns the lowest one. The same hex flags 0 and 1 and gives 0.
// Out of line on the four numbers, which most callers hold apart; a Hex
// would be packed into one register only to be taken apart again.
std::int16_t HexDirections(std::int16_t* flags, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
inline std::int16_t HexDirections(std::int16_t* flags, Hex from, Hex to)
{
    return HexDirections(flags, from.x, from.y, to.x, to.y);
}
// d folded once into 0..5; v folded once into 0 .. n - 1.
std::int16_t WrapDirection(std::int16_t d);
std::int16_t WrapIndex(std::int16_t v, std::int16_t n);
// Euclidean distance of two points, rounded to the nearest integer.
std::int16_t IntegerDistance(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
// Angle 0..360 clockwise from growing x, from the first hex to the second; 0 for the same hex.
// Out of line on the four numbers, as HexDirections.
std::int16_t BearingBetweenHexes(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
inline std::int16_t BearingBetweenHexes(Hex from, Hex to)
{
    return BearingBetweenHexes(from.x, from.y, to.x, to.y);
}
