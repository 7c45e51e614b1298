// The hex value type: held to the grid functions by a table of cases taken
// from them, and to the grid's symmetries over a block of hexes.
#include <cstdint>

#include <gtest/gtest.h>

#include "game/core/hex/hex.h"
#include "game/core/hex/hexgeom.h"

#include "game/data/map/map_bounds.h"
#include "game/data/records/records.h"
#include "game/data/records/records_tables.h"

namespace {

// Packs the six flags into one number so that a whole array can be compared at once, with
// direction d as bit d: directions 0 and 5 give 0x21. An entry counts as set when it is not zero.
int FlagMask(const std::int16_t (&flags)[6])
{
    int mask = 0;
    for (int i = 0; i < 6; ++i)
        if (flags[i]) mask |= 1 << i;
    return mask;
}

// From an even and an odd row to hexes all round: distance, lowest
// direction towards, the directions flagged (bit d) and the bearing.
TEST(HexValue, MeasuresAsTheGridFunctionsDid)
{
    // Three rows carry two flags, because there 2|dX| equals 3|dY| once the half-column shift is
    // counted. From (10,10) to (20,3) the offset is 10.5 columns and 7 rows, 21 on both sides, so
    // directions 0 and 5 are both flagged and the lower one is returned.
    const struct {
        Hex from, to;
        int distance, direction, flags, bearing;
    } cases[] = {
        {{10, 10}, {5, 5}, 7, 4, 0x10, 228},  {{10, 10}, {5, 6}, 7, 4, 0x10, 219},
        {{10, 10}, {6, 5}, 6, 4, 0x10, 235},  {{10, 10}, {12, 9}, 3, 0, 0x01, 338},
        {{10, 10}, {9, 12}, 2, 2, 0x04, 117}, {{10, 10}, {0, 0}, 15, 4, 0x10, 225},
        {{10, 10}, {3, 14}, 9, 3, 0x08, 150}, {{10, 10}, {20, 3}, 14, 0, 0x21, 326},
        {{10, 10}, {7, 7}, 4, 4, 0x10, 230},  {{10, 10}, {8, 7}, 3, 4, 0x10, 243},
        {{10, 10}, {7, 8}, 4, 3, 0x18, 214},  {{10, 10}, {30, 1}, 25, 0, 0x01, 336},
        {{10, 11}, {5, 5}, 8, 4, 0x10, 230},  {{10, 11}, {5, 6}, 8, 4, 0x10, 222},
        {{10, 11}, {6, 5}, 7, 4, 0x10, 236},  {{10, 11}, {12, 9}, 3, 5, 0x20, 315},
        {{10, 11}, {9, 12}, 2, 2, 0x0c, 146}, {{10, 11}, {0, 0}, 16, 4, 0x10, 226},
        {{10, 11}, {3, 14}, 9, 3, 0x08, 158}, {{10, 11}, {20, 3}, 14, 5, 0x20, 321},
        {{10, 11}, {7, 7}, 5, 4, 0x10, 233},  {{10, 11}, {8, 7}, 4, 4, 0x10, 243},
        {{10, 11}, {7, 8}, 5, 4, 0x10, 221},  {{10, 11}, {30, 1}, 25, 0, 0x01, 333},
    };
    for (const auto& c : cases) {
        const Hex a = c.from, b = c.to;
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " to " << b.x << "," << b.y);
        EXPECT_EQ(a.DistanceTo(b), c.distance);
        EXPECT_EQ(HexDistance(a, b), c.distance);
        EXPECT_EQ(HexDistance(a.x, a.y, b.x, b.y), c.distance);
        // Each overload fills its own array, so flags left by the first call cannot hide a missing
        // write in the second.
        std::int16_t flags[6], intFlags[6];
        EXPECT_EQ(HexDirections(flags, a, b), c.direction);
        EXPECT_EQ(FlagMask(flags), c.flags);
        EXPECT_EQ(HexDirections(intFlags, a.x, a.y, b.x, b.y), c.direction);
        EXPECT_EQ(FlagMask(intFlags), c.flags);
        EXPECT_EQ(BearingBetweenHexes(a, b), c.bearing);
        EXPECT_EQ(BearingBetweenHexes(a.x, a.y, b.x, b.y), c.bearing);
    }
}

TEST(HexValue, NeighboursByRowParity)
{
    // The six neighbours stand in direction order, from right through down to up-right. The even
    // row 4 keeps its column when stepping to the right-hand diagonals and loses one to the left;
    // the odd row 5 gains one to the right and keeps it to the left.
    const struct {
        Hex from;
        Hex around[6];
    } cases[] = {
        {{7, 4}, {{8, 4}, {7, 5}, {6, 5}, {6, 4}, {6, 3}, {7, 3}}},
        {{7, 5}, {{8, 5}, {8, 6}, {7, 6}, {6, 5}, {7, 4}, {8, 4}}},
    };
    for (const auto& c : cases)
        for (int d = 0; d < 6; ++d) {
            EXPECT_EQ(c.from.Neighbour(d), c.around[d]) << d;
            std::int16_t x, y;
            StepHex(static_cast<std::int16_t>(d), 1, c.from.x, c.from.y, x, y);
            EXPECT_EQ((Hex{x, y}), c.around[d]) << d;
        }
    // The column changes only on some of the steps: (7,4) goes through (7,5) and (8,6) to (8,7).
    EXPECT_EQ(Hex(7, 4).Step(DirDownRight, 3), Hex(8, 7));
    EXPECT_EQ(Hex(7, 5).Step(DirUpLeft, 5), Hex(5, 0));
}

TEST(HexValue, StepsOfNothingOrNowhereStayPut)
{
    const Hex h{9, 9};
    // A direction out of range is not wrapped: 100 modulo 6 would be 4 and would move the hex, but
    // here it must stay.
    const struct {
        int d, n;
    } cases[] = {{0, 0}, {3, -2}, {6, 3}, {-1, 3}, {100, 1}};
    for (const auto& c : cases) EXPECT_EQ(h.Step(c.d, c.n), h) << c.d << " x" << c.n;
}

TEST(HexValue, GridSymmetries)
{
    // Starting at 2 and stepping up to five hexes leads to rows and columns down to -3. The parity
    // of a row must therefore hold for negative numbers too: a test such as y % 2 == 1 misses row
    // -1, and the way back would end one column off.
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x) {
            const Hex h{x, y};
            ASSERT_EQ(h.DistanceTo(h), 0);
            for (int d = 0; d < 6; ++d) {
                const Hex n = h.Neighbour(d);
                ASSERT_EQ(h.DistanceTo(n), 1) << x << "," << y << " d" << d;
                ASSERT_EQ(n.Neighbour(OppositeDirection(d)), h) << x << "," << y << " d" << d;
                ASSERT_EQ(OppositeDirection(OppositeDirection(d)), d);
                // n steps one way are n hexes away, and as many back return home.
                for (int k = 1; k < 6; ++k) {
                    const Hex far = h.Step(d, k);
                    ASSERT_EQ(h.DistanceTo(far), k);
                    ASSERT_EQ(far.Step(OppositeDirection(d), k), h);
                }
            }
            for (int y1 = 0; y1 < 16; y1 += 3)
                for (int x1 = 0; x1 < 16; x1 += 2) {
                    const Hex o{x1, y1};
                    ASSERT_EQ(h.DistanceTo(o), o.DistanceTo(h));
                    // No way round is shorter than the straight distance.
                    for (int d = 0; d < 6; ++d)
                        ASSERT_LE(h.DistanceTo(o), 1 + h.Neighbour(d).DistanceTo(o));
                }
        }
}

// The bounds take a Hex as they take its two numbers.
TEST(HexValue, MapBoundsAskedWithAHexAnswerAsWithItsNumbers)
{
    // The map size is global, so it is kept here and put back at the end for the tests that
    // follow.
    const std::int32_t width = MapWidth, height = MapHeight;
    MapWidth = 12;
    MapHeight = 9;
    // Built after both sizes are set, so that it matches the 12 by 9 map whether it copies them or
    // reads them at each call.
    const MapBorder border;
    // Single steps cover the small map and the hexes round it; from row 12 and column 15 on,
    // strides of 47 and 36 sample the rest up to the array limits without visiting each hex.
    for (int y = -2; y <= kMapRows; y += (y < 12 ? 1 : 47))
        for (int x = -2; x <= kMapColumns; x += (x < 15 ? 1 : 36)) {
            const Hex h{x, y};
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(IsOffMap(h), IsOffMap(h.x, h.y));
            EXPECT_EQ(border.IsOff(h), IsOffMap(h.x, h.y));
            EXPECT_EQ(IsInsideMapBorder(h), !IsOffMap(h.x, h.y));
            EXPECT_EQ(IsOnMap(h), IsOnMap(x, y));
            EXPECT_EQ(IsInMapArrays(h), IsInMapArrays(x, y));
            // An index is only asked for inside the arrays; outside them it would not name an
            // element.
            if (IsInMapArrays(h)) {
                EXPECT_EQ(HexIndex(h), HexIndex(x, y));
            }
        }
    MapWidth = width;
    MapHeight = height;
}

} // namespace
