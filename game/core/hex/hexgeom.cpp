/*
 * Turns pairs of hexes into directions and bearings, measures plain point distances and folds
 * indexes back into range. Directions and bearings both start from the doubled differences of
 * HexDelta. No function here keeps state.
 */
#include "game/core/hex/hexgeom.h"

#include <cmath>
#include <cstdlib>

std::int16_t HexDirections(std::int16_t* flags, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
{
    const HexDeltaRecord d = HexDelta(Hex{x0, y0}, Hex{x1, y1});
    std::int16_t f[6] = {0, 0, 0, 0, 0, 0};
    static constexpr std::int16_t kDiagonal[4] = {1, 2, 5, 4};
    const int quadrant = (d.dX < 0 ? 1 : 0) + (d.dY < 0 ? 2 : 0);
    const int diagonal = kDiagonal[quadrant];
    const int wide = 2 * d.absX, tall = 3 * d.absY;
    // The slope 2 * absX = 3 * absY parts sideways from diagonal: dX 3, dY 2 gives 6 on both
    // sides, so directions 0 and 1 are both flagged.
    if (wide < tall) {
        f[diagonal] = 1;
    } else {
        f[d.dX >= 0 ? 0 : 3] = 1;
        if (wide == tall) f[diagonal] = 1;
    }
    if (flags)
        for (int i = 0; i < 6; ++i) flags[i] = f[i];
    for (int i = 0; i < 6; ++i)
        if (f[i]) return static_cast<std::int16_t>(i);
    return 0;
}

std::int16_t WrapDirection(std::int16_t d)
{
    return WrapIndex(d, 6);
}

std::int16_t WrapIndex(std::int16_t v, std::int16_t n)
{
    // One fold is enough only for v in -n .. 2n - 1: with n 6, -1 gives 5 but 13 gives 7.
    int r = v;
    if (r < 0) r += n;
    if (r >= n) r -= n;
    return static_cast<std::int16_t>(r);
}

std::int16_t IntegerDistance(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
{
    const std::int64_t dx = std::abs(x0 - x1), dy = std::abs(y0 - y1);
    const std::int64_t s = dx * dx + dy * dy;
    if (s == 0) return 0;
    std::int64_t lo = dx > dy ? dx : dy, hi = 2 * lo;
    while (lo < hi - 1) {
        const std::int64_t mid = (lo + hi) / 2;
        if (mid * mid == s) return static_cast<std::int16_t>(mid);
        if (mid * mid > s)
            hi = mid;
        else
            lo = mid;
    }
    // The test asks whether s lies past (lo + 0.5) squared: for legs 2 and 2, s is 8 and lo 2, and
    // 6 < 8 rounds up to 3.
    return static_cast<std::int16_t>(lo * lo + lo < s ? hi : lo);
}

std::int16_t BearingBetweenHexes(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
{
    const HexDeltaRecord h = HexDelta(Hex{x0, y0}, Hex{x1, y1});
    const double dX = h.dX, dY = h.dY;
    const double d = std::sqrt(dX * dX + dY * dY);
    if (d == 0) return 0;
    double a = std::acos(dX / d) * (180.0 / 3.14159);
    // acos covers 0..180 only, so upward bearings mirror it; rounding can then reach 360.
    if (dY < 0) a = 360.0 - a;
    return static_cast<std::int16_t>(a + 0.5);
}
