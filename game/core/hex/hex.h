// A hex of the grid as one value: column x, row y. Rows grow downwards and
// odd rows stand half a hex to the right; directions 0..5 run clockwise from
// the right (DirRight .. DirUpRight in hexgeom.h). Whether a hex lies on the
// map is a question for the map's bounds (data/map/map_bounds.h), which
// take a Hex too; this type knows only the grid.
#pragma once

#include <cstdint>

// One step in each direction: column change by row parity, row change.
inline constexpr std::int16_t kHexStepX[2][6] = {{1, 0, -1, -1, -1, 0}, {1, 1, 0, -1, 0, 1}};
inline constexpr std::int16_t kHexStepY[6] = {0, 1, 1, 0, -1, -1};

// The direction that leads back the way d came.
constexpr int OppositeDirection(int d)
{
    return d < 3 ? d + 3 : d - 3;
}

struct Hex {
    std::int16_t x = 0;
    std::int16_t y = 0;

    constexpr Hex() = default;
    // From any integers (loop counters, record fields): the grid fits 16 bits.
    constexpr Hex(int column, int row) : x(static_cast<std::int16_t>(column)), y(static_cast<std::int16_t>(row)) {}

    friend constexpr bool operator==(Hex, Hex) = default;

    // The hex next to this one in direction d, which must be 0..5. Unchecked:
    // the path search asks it six times for every hex it takes.
    constexpr Hex Neighbour(int d) const
    {
        return {x + kHexStepX[y & 1][d], y + kHexStepY[d]};
    }
    // The hex n steps away in direction d; this hex for n <= 0 or a direction
    // outside 0..5.
    constexpr Hex Step(int d, int n) const
    {
        Hex h = *this;
        if (d < 0 || d > 5) return h;
        for (int i = 0; i < n; ++i) h = h.Neighbour(d);
        return h;
    }
    // Doubled coordinates: half a hex width and half a row count alike.
    constexpr int DoubledX() const { return 2 * x + (y & 1); }
    constexpr int DoubledY() const { return 2 * y; }
    // Hex steps to another hex.
    constexpr int DistanceTo(Hex to) const;
};

// Hex steps between two hexes whose doubled coordinates differ by dX, dY.
constexpr int DoubledHexDistance(int dX, int dY)
{
    const int adX = dX < 0 ? -dX : dX, adY = dY < 0 ? -dY : dY;
    const int rows = adY / 2;
    // Within the rows' reach the rows alone count; written without a
    // branch, which the sight sweeps over every pair would mispredict.
    const int beyond = adX - rows;
    return rows + (beyond > 0 ? beyond : 0) / 2;
}

constexpr int Hex::DistanceTo(Hex to) const
{
    return DoubledHexDistance(to.DoubledX() - DoubledX(), to.DoubledY() - DoubledY());
}
