#include <algorithm>
#include <queue>
#include <vector>

#include "game/core/hex/hexgeom.h"

#include "game/rules/map/move_range.h"

#include "tests/common/small_battle.h"

namespace {

using namespace Terrain;

class MoveRangeTest : public RulesTest {
protected:
    static bool Lit(int x, int y) { return Cell(x, y).Shading == 0; }
    static int Left(int x, int y) { return MovesLeftMap[HexIndex(x, y)]; }
};

TEST_F(MoveRangeTest, FootUnitOnOpenGround)
{
    PlaceUnit(0, 10, 10).Speed = 6;
    MovementRange(0);
    EXPECT_EQ(Left(10, 10), 6);
    EXPECT_EQ(Left(11, 10), 4);
    EXPECT_EQ(Left(12, 10), 2);
    EXPECT_EQ(Left(13, 10), 0);
    EXPECT_EQ(Left(14, 10), -1);
    EXPECT_TRUE(Lit(13, 10));
    EXPECT_FALSE(Lit(14, 10));
    EXPECT_FALSE(Lit(10, 10));  // the unit's own hex is not lit
    EXPECT_GE(MoveCounter, 36);  // every hex within three steps, some more than once
    for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < 40; ++y) {
            if (Left(x, y) >= 0 && !(x == 10 && y == 10)) {
                EXPECT_TRUE(Lit(x, y));
            }
        }
    }
}

TEST_F(MoveRangeTest, AnUnmovedUnitMayAlwaysEnterOneNeighbour)
{
    UnitRecord& u = PlaceUnit(0, 10, 10);
    u.Speed = 2;
    SetFlags(11, 10, StoneBuilding);  // costs 3
    MovementRange(0);
    EXPECT_TRUE(Lit(11, 10));
    EXPECT_EQ(Left(11, 10), 0);
    u.Speed = 3;
    u.MovesUsed = 1;  // 2 left, but it has moved
    MovementRange(0);
    EXPECT_FALSE(Lit(11, 10));
    SetFlags(11, 10, Impassable);
    u.MoveClass = 3;
    u.Speed = 2;
    u.MovesUsed = 0;
    MovementRange(0);
    EXPECT_FALSE(Lit(11, 10));
}

TEST_F(MoveRangeTest, WhoCannotMove)
{
    UnitRecord& u = PlaceUnit(0, 10, 10);
    u.Status = StatusPinned;  // pinned foot units stay put
    MovementRange(0);
    EXPECT_FALSE(Lit(11, 10));
    EXPECT_EQ(Left(10, 10), -1);
    u.Status = StatusRetreating;
    MovementRange(0);
    EXPECT_FALSE(Lit(11, 10));
    u.Status = StatusReady;
    u.MovesUsed = 6;
    MovementRange(0);
    EXPECT_FALSE(Lit(11, 10));
}

TEST_F(MoveRangeTest, AircraftReachByDistance)
{
    UnitRecord& u = PlaceUnit(0, 10, 10, 0, 44, 7);
    u.Speed = 5;
    SetFlags(12, 10, Impassable);
    MovementRange(0);
    EXPECT_TRUE(Lit(15, 10));
    EXPECT_TRUE(Lit(12, 10));
    EXPECT_FALSE(Lit(16, 10));
    EXPECT_TRUE(Lit(10, 10));
}

TEST_F(MoveRangeTest, SwimmersInWaterUseTheirSwimSpeed)
{
    UnitRecord& u = PlaceUnit(0, 10, 10, 0, 33, 6);
    u.Speed = 10;
    u.SwimSpeed = 2;
    for (int x = 5; x < 20; ++x)
        SetFlags(x, 10, Water);
    MovementRange(0);
    EXPECT_EQ(Left(11, 10), 1);
    EXPECT_EQ(Left(12, 10), 0);
    EXPECT_EQ(Left(13, 10), -1);
}

TEST_F(MoveRangeTest, RangeDisplaySwitchedOff)
{
    PlaceUnit(0, 10, 10);
    gPref[PREF_MOVE_RADIUS] = 0;
    MovementRange(0);
    EXPECT_EQ(MoveCounter, 0);
}

TEST_F(MoveRangeTest, ViewArcFollowsTheTurretWhenOneIsShown)
{
    UnitRecord& u = PlaceUnit(0, 10, 10, 0, 12, 3);
    u.HullFacing = 0;
    u.TurretFacing = 180;
    EXPECT_TRUE(IsInViewArc(0, 15, 10));
    EXPECT_FALSE(IsInViewArc(0, 5, 10));
    gLoc[0].TurretPicture = 7;
    EXPECT_FALSE(IsInViewArc(0, 15, 10));
    EXPECT_TRUE(IsInViewArc(0, 5, 10));
    EXPECT_FALSE(IsInViewArc(0, 10, 15));  // straight down is 90 degrees off
}

}  // namespace

namespace {

// What the fill should find, worked out another way: the most movement points
// a unit can have left on reaching each hex (a best-first search, each step
// priced from the hex it is taken from). A hex can be entered when the points
// cover its cost, and from the start hex also when they do not, if the unit
// has not moved this turn.
int BestMovesLeft(std::int16_t unit, std::int16_t x, std::int16_t y, int moves, int firstMove, std::int16_t* left)
{
    struct Node {
        int moves;
        std::int16_t x, y;
        bool operator<(const Node& o) const { return moves < o.moves; }
    };
    std::fill(left, left + kHexes, std::int16_t{-1});
    std::priority_queue<Node> open;
    left[HexIndex(x, y)] = static_cast<std::int16_t>(moves);
    open.push({moves, x, y});
    int reached = 0;
    while (!open.empty()) {
        const Node n = open.top();
        open.pop();
        if (n.moves != left[HexIndex(n.x, n.y)])
            continue;  // a better way in was found since
        const bool first = n.x == x && n.y == y && n.moves == firstMove;
        if (n.moves < 1 && !first)
            continue;
        for (std::int16_t d = 0; d < 6; ++d) {
            std::int16_t nx, ny;
            StepHex(d, 1, n.x, n.y, nx, ny);
            if (nx < 1 || nx > MapWidth - 2 || ny < 1 || ny > MapHeight - 2)
                continue;
            RangeFromHex = {1, n.x, n.y};
            const int cost = HexMoveCost(nx, ny, unit, 0);
            if (n.moves < cost && !(first && cost != kImpassable))
                continue;
            const int after = std::max(n.moves - cost, 0);
            std::int16_t& known = left[HexIndex(nx, ny)];
            if (known == -1)
                ++reached;
            if (known != -1 && after <= known)
                continue;
            known = static_cast<std::int16_t>(after);
            open.push({after, nx, ny});
        }
    }
    RangeFromHex = {0, 0, 0};
    return reached;
}

TEST_F(MoveRangeTest, ReachesEveryHexWithTheMostMovesLeft)
{
    const std::uint32_t ground[] = {0, Field, Trees, Rough, Slope, Slope | Trees, SecondaryRoad | Slope, Stream};
    std::uint32_t seed = 11;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    static std::int16_t expected[kHexes];
    for (int map = 0; map < 8; ++map) {
        ResetBattle(50, 50);
        for (int x = 0; x < 50; ++x)
            for (int y = 0; y < 50; ++y) {
                SetFlags(x, y, ground[next() % 8]);
                Cell(x, y).Level = static_cast<std::int16_t>(next() % 3);
            }
        UnitRecord& u = PlaceUnit(0, 25, 25, 0, map % 2 ? 12 : 1, map % 2 ? 3 : 0);
        u.Speed = static_cast<std::uint8_t>(10 + 6 * map);
        u.MovesUsed = static_cast<std::uint8_t>(map % 3 == 2 ? 1 : 0);
        const int moves = u.Speed - u.MovesUsed;
        const int reached = BestMovesLeft(0, 25, 25, moves, u.MovesUsed == 0 ? moves : -1, expected);
        MovementRange(0);
        EXPECT_GE(MoveCounter, reached) << "map " << map;  // a hex is counted again when a better way is found
        for (int i = 0; i < kHexes; ++i)
            ASSERT_EQ(MovesLeftMap[i], expected[i]) << "map " << map << " hex " << i;
    }
}

}  // namespace

namespace {

// A long walk for a fast unit: an open block of road east of the unit, where
// the depth-first fill runs deep at once, and a spur of three road hexes to
// its west, which the fill only looks at after coming all the way back.
class DeepFillTest : public MoveRangeTest {
protected:
    void SetUp() override
    {
        ResetBattle(60, 160);
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 160; ++y) {
                const bool block = x >= 5 && x <= 40 && y >= 60 && y <= 100;
                const bool spur = y == 80 && x >= 2 && x <= 4;
                gTerrain[HexIndex(x, y)] = block || spur ? 1 : 0;
                SetFlags(x, y, SecondaryRoad);
            }
        PlaceUnit(0, 5, 80).Speed = 250;
    }
};

// The fill the other way: it ends outright once its stack holds 222 entries.
std::vector<int> SpurLitWhenAFullStackEndsTheFill(std::int16_t unit)
{
    struct Entry {
        std::int16_t x, y, moves;
    };
    std::vector<Entry> stack;
    std::vector<std::int16_t> left(kHexes, -1);
    Entry cur{gLoc[unit].X, gLoc[unit].Y, 250};
    left[static_cast<std::size_t>(HexIndex(cur.x, cur.y))] = cur.moves;
    for (;;) {
        stack.push_back(cur);
        if (stack.size() >= 222)
            break;
        bool taken = false;
        for (std::int16_t d = 0; d < 6 && !taken; ++d) {
            std::int16_t nx, ny;
            StepHex(d, 1, cur.x, cur.y, nx, ny);
            if (nx < 1 || nx > MapWidth - 2 || ny < 1 || ny > MapHeight - 2)
                continue;
            RangeFromHex = {1, cur.x, cur.y};
            const int cost = HexMoveCost(nx, ny, unit, 0);
            std::int16_t& known = left[static_cast<std::size_t>(HexIndex(nx, ny))];
            if (!(cur.moves - cost > known || known == -1) || cur.moves < cost)
                continue;
            known = static_cast<std::int16_t>(cur.moves - cost);
            cur = {nx, ny, known};
            taken = true;
        }
        if (taken && cur.moves >= 1)
            continue;
        if (!taken)
            stack.pop_back();
        if (stack.empty())
            break;
        cur = stack.back();
        stack.pop_back();
    }
    RangeFromHex = {0, 0, 0};
    std::vector<int> spur;
    for (int x = 4; x >= 2; --x)
        spur.push_back(left[static_cast<std::size_t>(HexIndex(x, 80))]);
    return spur;
}

TEST_F(DeepFillTest, AFullStackWouldEndTheFillBeforeTheNearbySpurIsSeen)
{
    EXPECT_EQ(SpurLitWhenAFullStackEndsTheFill(0), (std::vector<int>{-1, -1, -1}));
}

TEST_F(DeepFillTest, AFullStackBacksOffAndTheFillGoesOnToTheSpur)
{
    MovementRange(0);
    EXPECT_EQ(Left(4, 80), 249);
    EXPECT_EQ(Left(3, 80), 248);
    EXPECT_EQ(Left(2, 80), 247);
    EXPECT_TRUE(Lit(2, 80));
    // Within the block every hex is at most 80 steps away, well inside the
    // stack, so all of it is lit with its best moves left.
    static std::int16_t expected[kHexes];
    BestMovesLeft(0, 5, 80, 250, 250, expected);
    for (int x = 5; x <= 40; ++x)
        for (int y = 60; y <= 100; ++y)
            ASSERT_EQ(Left(x, y), expected[HexIndex(x, y)]) << x << "," << y;
}

}  // namespace
