// Map-object placement and the stacking order of hexes.
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/map/mapobjects.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"

namespace {

class MapObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearUnitTables();
        MapWidth = 30;
        MapHeight = 30;
        for (int u = 0; u < 6; ++u) {
            gUnit[u].InUse = 1;
            gLoc[u].Side = 0;
            gLoc[u].Hidden = 0;
        }
        RecountUnits(-1);
    }
    static void ExpectStack(int unit, int index, int count)
    {
        EXPECT_EQ(int(gLoc[unit].StackIndex), index) << "unit " << unit;
        EXPECT_EQ(int(gLoc[unit].StackCount), count) << "unit " << unit;
    }
};

TEST_F(MapObjects, StackFollowsUnitNumberNotArrival)
{
    PlaceMapObject(4, 5, 5);
    PlaceMapObject(1, 5, 5);
    PlaceMapObject(3, 5, 5);
    ExpectStack(1, 0, 3);
    ExpectStack(3, 1, 3);
    ExpectStack(4, 2, 3);
    // Leaving renumbers the old hex and stacks the new one.
    PlaceMapObject(3, 6, 5);
    ExpectStack(1, 0, 2);
    ExpectStack(4, 1, 2);
    ExpectStack(3, 0, 1);
    EXPECT_EQ(RestackHex(5, 5), 2);
    EXPECT_EQ(RestackHex(7, 7), 0);
}

// The stack of a hex read literally: every unit in use on it, in unit order.
void PlainRestack(std::int16_t x, std::int16_t y)
{
    if (x <= 0 || y <= 0 || x >= MapWidth - 1 || y >= MapHeight - 1) return;
    int count = 0;
    for (int i = 0; i < UnitCount; ++i)
        count += gLoc[i].X == x && gLoc[i].Y == y && gUnit[i].InUse;
    int k = 0;
    for (int i = 0; i < UnitCount; ++i)
        if (gLoc[i].X == x && gLoc[i].Y == y && gUnit[i].InUse) {
            gLoc[i].StackIndex = static_cast<std::uint8_t>(k++);
            gLoc[i].StackCount = static_cast<std::uint8_t>(count);
        }
}

// A move restacks the hex entered and the hex left in one pass; the stacks are
// those of restacking each hex plainly, over moves onto, off and along the
// map's edge, and RestackHex gives the same.
TEST_F(MapObjects, AMoveRestacksBothHexesAsRestackingEachDoes)
{
    for (int u = 0; u < 40; ++u) gUnit[u].InUse = u % 7 != 3;  // a few slots not in use
    RecountUnits(-1);
    std::mt19937 rng(11);
    for (int step = 0; step < 3000; ++step) {
        const auto n = static_cast<std::int16_t>(rng() % 40);
        const auto x = static_cast<std::int16_t>(static_cast<int>(rng() % 8) - 1);
        const auto y = static_cast<std::int16_t>(static_cast<int>(rng() % 8) - 1);
        std::vector<MapObjectRecord> before(gLoc, gLoc + 40);
        PlaceMapObject(n, x, y);
        std::vector<MapObjectRecord> fast(gLoc, gLoc + 40);
        std::copy(before.begin(), before.end(), gLoc);
        const std::int16_t oldX = gLoc[n].X, oldY = gLoc[n].Y;
        gLoc[n].X = x;
        gLoc[n].Y = y;
        PlainRestack(x, y);
        PlainRestack(oldX, oldY);
        for (int u = 0; u < 40; ++u) {
            ASSERT_EQ(int(gLoc[u].StackIndex), int(fast[u].StackIndex)) << "step " << step << " unit " << u;
            ASSERT_EQ(int(gLoc[u].StackCount), int(fast[u].StackCount)) << "step " << step << " unit " << u;
        }
        std::copy(fast.begin(), fast.end(), gLoc);
        const std::vector<MapObjectRecord> moved(gLoc, gLoc + 40);
        RestackHex(x, y);
        RestackHex(oldX, oldY);
        for (int u = 0; u < 40; ++u)
            ASSERT_EQ(int(gLoc[u].StackIndex), int(moved[u].StackIndex)) << "step " << step << " unit " << u;
    }
}

// The scan for objects on a hex finds what a plain loop finds, from any
// start, for one hex or two, with hexes off the map among them.
TEST_F(MapObjects, TheScanForObjectsOnAHexFindsWhatAPlainLoopFinds)
{
    std::mt19937 rng(8);
    for (int i = 0; i < 101; ++i) {
        gLoc[i].X = static_cast<std::int16_t>(static_cast<int>(rng() % 5) - 1);
        gLoc[i].Y = static_cast<std::int16_t>(static_cast<int>(rng() % 4) - 1);
    }
    auto on = [](int i, int x, int y) { return gLoc[i].X == x && gLoc[i].Y == y; };
    for (int ax = -1; ax < 4; ++ax)
        for (int ay = -1; ay < 3; ++ay) {
            const int bx = 3 - ax, by = ay;
            const std::uint32_t a = HexWord(static_cast<std::int16_t>(ax), static_cast<std::int16_t>(ay));
            const std::uint32_t b = HexWord(static_cast<std::int16_t>(bx), static_cast<std::int16_t>(by));
            for (const int end : {0, 3, 57, 101})
                for (int from = 0; from <= end; ++from) {
                    int one = from, two = from;
                    while (one < end && !on(one, ax, ay)) ++one;
                    while (two < end && !on(two, ax, ay) && !on(two, bx, by)) ++two;
                    ASSERT_EQ(NextObjectOnHex(a, a, from, end), one) << ax << "," << ay << " " << from << "-" << end;
                    ASSERT_EQ(NextObjectOnHex(a, b, from, end), two) << ax << "," << ay << " " << from << "-" << end;
                }
        }
}

TEST_F(MapObjects, RemovingAUnitTakesItsTagAlong)
{
    PlaceMapObject(2, 8, 9);
    PlaceMapObject(5, 8, 9);
    EXPECT_EQ(int(gLoc[kNationTagObject + 2].X), 8);
    EXPECT_EQ(int(gLoc[kNationTagObject + 2].Y), 9);
    EXPECT_EQ(int(gLoc[kNationTagObject + 2].Side), 0);
    RemoveMapObject(2);
    EXPECT_EQ(int(gLoc[2].X), -1);
    EXPECT_EQ(int(gLoc[kNationTagObject + 2].X), -1);
    EXPECT_EQ(int(gLoc[kNationTagObject + 2].Y), -1);
    ExpectStack(5, 0, 1);
    // Off the map the object keeps its old stack fields.
    ExpectStack(2, 0, 2);
}

TEST_F(MapObjects, DestroyedUnitLeavesItsTagBehind)
{
    PlaceMapObject(1, 4, 4);
    gUnit[1].Status = StatusDestroyed;
    PlaceMapObject(1, 6, 6);
    EXPECT_EQ(int(gLoc[1].X), 6);
    EXPECT_EQ(int(gLoc[kNationTagObject + 1].X), 4);
}

TEST_F(MapObjects, WreckRestacksUnitsButNotItself)
{
    PlaceMapObject(0, 3, 3);
    PlaceMapObject(2, 3, 3);
    gLoc[0].StackCount = 9;  // stale
    gLoc[kWreckObject + 1].StackIndex = 77;
    PlaceMapObject(kWreckObject + 1, 3, 3);
    ExpectStack(0, 0, 2);
    EXPECT_EQ(int(gLoc[kWreckObject + 1].StackIndex), 77);
    EXPECT_EQ(int(gLoc[kWreckObject + 1].X), 3);
}

TEST_F(MapObjects, BorderHexesAndBadNumbers)
{
    PlaceMapObject(0, 5, 5);
    gLoc[1].StackIndex = 4;
    gLoc[1].StackCount = 5;
    PlaceMapObject(1, 0, 5);   // the border ring is never stacked
    ExpectStack(1, 4, 5);
    EXPECT_EQ(RestackHex(0, 5), 0);
    EXPECT_EQ(RestackHex(29, 5), 0);
    PlaceMapObject(32000, 5, 5);
    PlaceMapObject(-1, 5, 5);
    ExpectStack(0, 0, 1);
    // Units beyond UnitCount or not in use do not stack.
    gUnit[0].InUse = 0;
    EXPECT_EQ(RestackHex(5, 5), 0);
}

} // namespace
