#include <vector>

#include "game/core/hex/hexgeom.h"

#include "game/data/flow/turn_state.h"

#include "game/rules/map/path_search.h"

#include "tests/common/small_battle.h"

namespace {

using namespace Terrain;

constexpr std::int16_t kListFull = -2;
std::int16_t PlainPathSearch(std::int16_t unit, std::int16_t budget, std::int16_t x1, std::int16_t y1,
                             std::int16_t x2, std::int16_t y2, Hex* out, bool limited = true);

class PathSearchTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        PlaceUnit(0, 5, 10);
    }
    static void Block(int x, int y) { SetFlags(x, y, Impassable); gUnit[0].MoveClass = 3; }
    // Every step of the path is one hex, from the start to the goal.
    static void ExpectConnected(int n, int x1, int y1, int x2, int y2)
    {
        ASSERT_GT(n, 0);
        EXPECT_EQ(PathHexes[0].x, x2);
        EXPECT_EQ(PathHexes[0].y, y2);
        EXPECT_EQ(HexDistance(PathHexes[n - 1].x, PathHexes[n - 1].y, x1, y1), 1);
        for (int i = 0; i + 1 < n; ++i)
            EXPECT_EQ(HexDistance(PathHexes[i].x, PathHexes[i].y, PathHexes[i + 1].x, PathHexes[i + 1].y), 1);
    }
};

TEST_F(PathSearchTest, SameHexAndBorderGoals)
{
    EXPECT_EQ(FindHexPath(0, 32000, {5, 10}, {5, 10}), 0);
    EXPECT_EQ(FindHexPath(0, 32000, {5, 10}, {0, 10}), -1);
    EXPECT_EQ(FindHexPath(0, 32000, {5, 10}, {5, 39}), -1);
    EXPECT_EQ(FindHexPath(0, 32000, {5, 10}, {39, 10}), -1);
    EXPECT_EQ(FindHexPath(0, 32000, {0, 10}, {5, 10}), -1);
}

// Along the map's edge the open border ring would be the cheap way past
// woods; a way keeps to the playable hexes all the same, on every side.
TEST_F(PathSearchTest, TheBorderRingIsNeverAWayEvenWhereItIsCheap)
{
    ResetBattle(30, 40);
    PlaceUnit(0, 1, 3);
    for (int x = 1; x < 29; ++x)
        for (int y = 1; y < 39; ++y) SetFlags(x, y, Trees);
    struct Trip {
        std::int16_t x1, y1, x2, y2;
    };
    for (const Trip t : {Trip{1, 3, 1, 36}, Trip{28, 3, 28, 36}, Trip{2, 1, 27, 1}, Trip{2, 38, 27, 38}}) {
        const std::int16_t n = FindHexPath(0, 32000, {t.x1, t.y1}, {t.x2, t.y2});
        ExpectConnected(n, t.x1, t.y1, t.x2, t.y2);
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(PathHexes[i].x >= 1 && PathHexes[i].x <= 28 && PathHexes[i].y >= 1 && PathHexes[i].y <= 38)
                << PathHexes[i].x << "," << PathHexes[i].y;
        }
    }
}

TEST_F(PathSearchTest, AdjacentGoalIgnoresTheBudget)
{
    gUnit[0].MovesUsed = gUnit[0].Speed;
    SetFlags(6, 10, Rough);
    EXPECT_EQ(FindHexPath(0, 0, {5, 10}, {6, 10}), 1);
    EXPECT_EQ(PathHexes[0].x, 6);
    EXPECT_EQ(PathHexes[0].y, 10);
    gUnit[0].MoveClass = 3;
    SetFlags(6, 10, Impassable);
    EXPECT_EQ(FindHexPath(0, 32000, {5, 10}, {6, 10}), -1);
}

TEST_F(PathSearchTest, StraightLineOverOpenGround)
{
    std::int16_t n = FindHexPath(0, 32000, {5, 10}, {12, 10});
    EXPECT_EQ(n, 7);
    ExpectConnected(n, 5, 10, 12, 10);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(PathHexes[i].y, 10);
}

TEST_F(PathSearchTest, GoesRoundAnObstacle)
{
    gUnit[0].MoveClass = 3;
    for (int y = 1; y <= 14; ++y)
        Block(8, y);
    std::int16_t n = FindHexPath(0, 32000, {5, 10}, {11, 10});
    ExpectConnected(n, 5, 10, 11, 10);
    for (int i = 0; i < n; ++i)
        EXPECT_FALSE(PathHexes[i].x == 8 && PathHexes[i].y <= 14);
}

// A wall across the whole map, one or two hexes thick, each hex costing 19999.
TEST_F(PathSearchTest, OneImpassableHexMayLieOnTheWayTwoMayNot)
{
    for (int y = 1; y <= 38; ++y)
        Block(8, y);
    std::int16_t n = FindHexPath(0, 32000, {5, 10}, {11, 10});
    ExpectConnected(n, 5, 10, 11, 10);
    int crossings = 0;
    for (int i = 0; i < n; ++i)
        crossings += PathHexes[i].x == 8;
    EXPECT_EQ(crossings, 1);
    for (int y = 1; y <= 38; ++y)
        Block(9, y);
    EXPECT_EQ(FindHexPath(0, 32000, {5, 10}, {12, 10}), -1);
}

TEST_F(PathSearchTest, WaysDearerThanTheBudgetAreNotFound)
{
    EXPECT_EQ(FindHexPath(0, 14, {5, 10}, {12, 10}), 7);  // seven hexes of 2
    EXPECT_EQ(FindHexPath(0, 13, {5, 10}, {12, 10}), -1);
}

TEST_F(PathSearchTest, EqualWaysFavourTheLowerDirection)
{
    // From an even row two rows straight down: through (5, 11) by direction 1,
    // or through (4, 11) by direction 2; both cost the same.
    PlaceUnit(0, 5, 10);
    EXPECT_EQ(FindHexPath(0, 32000, {5, 10}, {5, 12}), 2);
    EXPECT_EQ(PathHexes[1].x, 5);
    EXPECT_EQ(PathHexes[1].y, 11);
    // Raising the cost of the first way by one flips the choice.
    SetFlags(5, 11, Slope);
    Cell(5, 11).Level = 1;
    EXPECT_EQ(FindHexPath(0, 32000, {5, 10}, {5, 12}), 2);
    EXPECT_EQ(PathHexes[1].x, 4);
}

TEST_F(PathSearchTest, LongWaysKeepThe260HexesNearestTheGoal)
{
    // A serpentine: walls on every third column with the gap alternately at
    // the bottom and the top. A budget below 19999 keeps the wall hexes out
    // of the open list.
    ResetBattle(40, 100);
    PlaceUnit(0, 1, 1, 0, 12, 3);
    for (int x = 3; x <= 36; x += 3)
        for (int y = 1; y <= 98; ++y) {
            bool gapAtBottom = (x / 3) % 2 == 1;
            if ((gapAtBottom && y == 98) || (!gapAtBottom && y == 1))
                continue;
            SetFlags(x, y, Impassable);
        }
    std::int16_t n = FindHexPath(0, 19998, {1, 1}, {38, 1});
    EXPECT_EQ(n, 260);
    EXPECT_EQ(PathHexes[0].x, 38);
    EXPECT_EQ(PathHexes[0].y, 1);
    for (int i = 0; i + 1 < n; ++i)
        EXPECT_EQ(HexDistance(PathHexes[i].x, PathHexes[i].y, PathHexes[i + 1].x, PathHexes[i + 1].y), 1);
}

// The search steps by the unchecked Hex::Neighbour; it must agree with StepHex.
TEST_F(PathSearchTest, StepsLikeStepHex)
{
    for (std::int16_t y = 4; y < 6; ++y)
        for (std::int16_t d = 0; d < 6; ++d) {
            std::int16_t ex, ey;
            StepHex(d, 1, 7, y, ex, ey);
            const Hex got = Hex{7, y}.Neighbour(d);
            EXPECT_EQ(got.x, ex);
            EXPECT_EQ(got.y, ey);
        }
}

TEST_F(PathSearchTest, InsertKeepsBudgetsAscendingAndEqualsInFront)
{
    PathNode list[8];
    std::int16_t n = 0;
    const std::int16_t budgets[] = {5, 3, 9, 5, 1, 5};
    for (std::int16_t i = 0; i < 6; ++i)
        n = InsertPathNode(i, 0, i, n, budgets[i], list);
    ASSERT_EQ(n, 6);
    const std::int16_t order[] = {4, 1, 5, 3, 0, 2};  // by budget; equal budgets newest first
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list[i].X, order[i]) << i;
}

// Scattered impassable hexes: with the full budget each one next to the
// explored ground waits in the list with its price of 19999, and the plain
// search's list of every hex it reached fills up before a goal 61 hexes off.
// Those hexes can lie on no cheapest way; the search does not keep them
// among the hexes it counts, and finds the way.
TEST_F(PathSearchTest, HexesThatCanLieOnNoCheapestWayDoNotFillTheList)
{
    ResetBattle(kMapColumns, kMapRows);
    PlaceUnit(0, 80, 100, 0, 12, 3);
    for (int x = 1; x < kMapColumns - 1; ++x)
        for (int y = 1; y < kMapRows - 1; ++y)
            if ((x * 7 + y * 3) % 5 == 0)
                SetFlags(x, y, Impassable);
    Hex expected[kPathHexes];
    ASSERT_EQ(PlainPathSearch(0, 32000, 80, 100, 141, 100, expected), kListFull);
    const std::int16_t want = PlainPathSearch(0, 32000, 80, 100, 141, 100, expected, false);
    ASSERT_GT(want, 0);
    ASSERT_EQ(FindHexPath(0, 32000, {80, 100}, {141, 100}), want);
    for (int i = 0; i < want; ++i)
        EXPECT_EQ(PathHexes[i], expected[i]) << i;
    EXPECT_GT(FindHexPath(0, 32000, {80, 100}, {84, 100}), 0);
    EXPECT_GT(FindHexPath(0, 19998, {80, 100}, {141, 100}), 0);
}

}  // namespace

namespace {

// The search written out plainly, over the sorted list of InsertPathNode: the
// search proper must find the same ways, ties and failures included. With
// `limited`, a list that would grow past its limit gives kListFull.
std::int16_t PlainPathSearch(std::int16_t unit, std::int16_t budget, std::int16_t x1, std::int16_t y1,
                             std::int16_t x2, std::int16_t y2, Hex* out, bool limited)
{
    static std::int16_t best[kHexes];
    static std::int8_t from[kHexes];
    std::fill(std::begin(best), std::end(best), std::int16_t{-1});
    static std::vector<PathNode> list(6 * kHexes + 1);
    PathNode* const open = list.data();
    std::int16_t count = InsertPathNode(x1, y1, -1, 0, budget, open);
    RebuildHexStackCounts(CurrentSide);
    for (int expansions = 0; count > 0 && expansions < 32000; ++expansions) {
        const PathNode node = open[--count];
        const int here = HexIndex(node.X, node.Y);
        if (best[here] > node.Left)
            continue;
        best[here] = node.Left;
        from[here] = static_cast<std::int8_t>(node.Direction);
        if (node.X == x2 && node.Y == y2) {
            std::int16_t n = 0;
            for (std::int16_t x = x2, y = y2; !(x == x1 && y == y1) && n < kPathHexes;) {
                out[n++] = {x, y};
                StepHex(WrapDirection(static_cast<std::int16_t>(from[HexIndex(x, y)] + 3)), 1, x, y, x, y);
            }
            return n;
        }
        for (std::int16_t d = 0; d < 6; ++d) {
            std::int16_t nx, ny;
            StepHex(d, 1, node.X, node.Y, nx, ny);
            if (nx < 1 || nx > MapWidth - 2 || ny < 1 || ny > MapHeight - 2)
                continue;
            const int left = node.Left - HexMoveCost(nx, ny, unit, 0);
            if (left <= best[HexIndex(nx, ny)])
                continue;
            best[HexIndex(nx, ny)] = static_cast<std::int16_t>(left);
            if (limited && count >= kOpenListLimit)
                return kListFull;
            count = InsertPathNode(nx, ny, d, count, static_cast<std::int16_t>(left), open);
        }
    }
    return -1;
}

// The test's own draws, and a w x h battle of ground drawn from `ground`.
struct Draws {
    std::uint32_t seed;
    unsigned operator()() { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; }
};
template <std::size_t N>
void LayGround(int w, int h, const std::uint32_t (&ground)[N], Draws& next)
{
    small_battle::Reset(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) small_battle::Cell(x, y).TerrainFlags = static_cast<std::int32_t>(ground[next() % N]);
}

// The search's answer is the plain search's, hex for hex. Where the plain
// search's list would grow past its limit, the search (whose list holds only
// hexes that can lie on a cheapest way) finds the way the plain search finds
// without the limit, or gives up as well when its own list is full.
void ExpectThePlainWay(std::int16_t unit, std::int16_t budget, Hex from, Hex to, int ask)
{
    Hex expected[kPathHexes];
    std::int16_t want = PlainPathSearch(unit, budget, from.x, from.y, to.x, to.y, expected);
    const std::int16_t got = FindHexPath(unit, budget, from, to);
    if (want == kListFull)
        want = got == -1 ? -1 : PlainPathSearch(unit, budget, from.x, from.y, to.x, to.y, expected, false);
    ASSERT_EQ(got, want) << "ask " << ask;
    for (int i = 0; i < got; ++i) {
        EXPECT_EQ(PathHexes[i].x, expected[i].x) << "ask " << ask << " hex " << i;
        EXPECT_EQ(PathHexes[i].y, expected[i].y) << "ask " << ask << " hex " << i;
    }
}

TEST_F(PathSearchTest, SameWaysAsThePlainSearch)
{
    using namespace Terrain;
    const std::uint32_t ground[] = {0, 0, Field, Trees, Rough, Swamp, Stream, SecondaryRoad, Impassable, Water};
    std::uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    // Small maps, then two of the planes' full size (whose last columns and
    // rows are the planes' own).
    for (int map = 0; map < 14; ++map) {
        const int w = map < 12 ? 60 : kMapColumns, h = map < 12 ? 60 : kMapRows;
        ResetBattle(w, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                // Every fourth map without roads: its movers never step for less than 2.
                const std::uint32_t g = ground[next() % (map % 2 ? 10 : 8)];
                SetFlags(x, y, map % 4 == 1 && g == SecondaryRoad ? Field : g);
            }
        PlaceUnit(0, 5, 5, 0, map % 3 ? 12 : 1, map % 3 ? 3 : 0);
        if (map % 8 == 5)
            gUnit[0].SwimSpeed = 3;  // a swimmer on a roadless map with water: 1 a step in water
        for (int i = 1; i < 40; ++i)
            PlaceUnit(i, 1 + next() % (w - 2), 1 + next() % (h - 2), i & 1);
        ControlMode = static_cast<std::int16_t>(map % 4 == 3 ? 0 : 2);
        for (int trip = 0; trip < (map < 12 ? 10 : 4); ++trip) {
            const auto x1 = static_cast<std::int16_t>(1 + next() % (w - 2)), y1 = static_cast<std::int16_t>(1 + next() % (h - 2));
            const auto x2 = static_cast<std::int16_t>(1 + next() % (w - 2)), y2 = static_cast<std::int16_t>(1 + next() % (h - 2));
            if (HexDistance(x1, y1, x2, y2) < 2)
                continue;
            ExpectThePlainWay(0, trip % 3 == 0 ? 19998 : 32000, {x1, y1}, {x2, y2}, map * 100 + trip);
        }
    }
}

}  // namespace

namespace {

// A unit asks the same search again and again while it waits; between two
// asks anything may change: units walk into the way, wire and mines are laid
// or cleared, the ground changes, the unit itself moves. Each answer must be
// the plain search's for the map as it is then, whether or not anything the
// search looked at changed.
TEST_F(PathSearchTest, AskedAgainAfterAnyChangeTheSearchFindsTheWayOfTheMapAsItIsNow)
{
    using namespace Terrain;
    const std::uint32_t ground[] = {0, 0, Field, Trees, Rough, Swamp, Stream, Impassable};
    Draws next{5};
    const int w = 40, h = 40;
    LayGround(w, h, ground, next);
    ControlMode = 0;
    PlaceUnit(0, 5, 20, 0, 12, 3);
    for (int i = 1; i < 30; ++i) PlaceUnit(i, 1 + next() % (w - 2), 1 + next() % (h - 2), i & 1, i % 7 ? 1 : 134);
    const Hex from{5, 20}, to{34, 21};
    for (int ask = 0; ask < 120; ++ask) {
        switch (ask % 6) {
        case 0: break;  // nothing changed
        case 1: gLoc[1 + next() % 29].X = static_cast<std::int16_t>(6 + next() % 28); break;
        case 2: gWire[HexIndex(6 + next() % 28, 1 + next() % (h - 2))] ^= 1; break;
        case 3: gMineDetect[HexIndex(6 + next() % 28, 1 + next() % (h - 2))] ^= 1; break;
        case 4: SetFlags(6 + next() % 28, 1 + next() % (h - 2), ground[next() % std::size(ground)]); break;
        case 5: gUnit[0].MoveClass = static_cast<std::uint8_t>(next() % 4); break;
        }
        // Now and then a road hex comes or goes: a step may then cost 1 anywhere.
        if (ask % 17 == 16)
            SetFlags(6 + next() % 28, 1 + next() % (h - 2), ask % 34 == 16 ? SecondaryRoad : Field);
        ExpectThePlainWay(0, ask % 5 == 4 ? 19998 : 32000, from, to, ask);
    }
}

// Two corridors through impassable ground from the start to the goal, 40
// hexes apart: a short one with fourteen streams on it, and a long one that
// runs far round (a road on all of it beyond the reach of the cheapest
// conceivable way, 2 a step) and is 2 cheaper. By 2 a step the long way
// looks dearer than the streams from its far corner on; the road within the
// reach of the way found sends the search back to 1 a step, and the long way
// is found. With a road at the start too (1 a step from the outset), or none
// at all (the streams), and either end first: always the plain search's way.
TEST_F(PathSearchTest, ARoadFarOffTheStraightWayIsTaken)
{
    using namespace Terrain;
    constexpr int w = 103, h = 70, row = 60;
    const auto lay = [](int x, int y, bool road) { SetFlags(x, y, road ? std::uint32_t{SecondaryRoad} : 0u); };
    const auto corridors = [&](bool roads) {
        for (int y = row; y >= 10; --y) lay(10, y, roads && y <= 18);  // the long way: north,
        for (int x = 10; x <= 100; ++x) lay(x, 10, roads);              // east, south
        for (int y = 10; y <= row; ++y) lay(100, y, roads);
        for (int x = 100; x > 50; --x) lay(x, row, roads && x > 70);    // and back west
    };
    const Hex west{10, row}, east{50, row};
    for (int layout = 0; layout < 5; ++layout) {
        ResetBattle(w, h);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) SetFlags(x, y, Impassable);
        for (int x = 11; x <= 50; ++x) SetFlags(x, row, x < 25 ? std::uint32_t{Stream} : 0u);  // the short way
        // Layout 4 lays the roads after a first search without them: the
        // same question over the same prices has another answer now.
        corridors(layout < 3);
        if (layout == 2)
            SetFlags(10, row - 1, PavedRoad);
        PlaceUnit(0, 10, row, 0, 12, 3);
        if (layout == 4) {
            ASSERT_GT(FindHexPath(0, 19998, west, east), 0);
            EXPECT_EQ(PathHexes[39].y, row);
            corridors(true);
        }
        ExpectThePlainWay(0, 19998, layout == 1 ? east : west, layout == 1 ? west : east, layout);
        const std::int16_t n = FindHexPath(0, 19998, west, east);
        ASSERT_GT(n, 0);
        EXPECT_EQ(PathHexes[n - 1].y == row, layout == 3) << layout;  // the first step: east along the streams, or north
    }
}

} // namespace

#include "game/rules/map/move_cost.h"

namespace {

// Each search starts from a clean scratch whatever the searches and fills
// before it left behind: searches of other units over overlapping ground,
// with other budgets, and range fills pricing hexes in between.
TEST_F(PathSearchTest, EachSearchFindsTheWayAsIfItWereTheFirst)
{
    using namespace Terrain;
    const std::uint32_t ground[] = {0, 0, Field, Trees, Rough, Swamp, Stream, Impassable};
    Draws next{23};
    LayGround(kMapColumns, kMapRows, ground, next);
    ControlMode = 2;
    for (int i = 0; i < 4; ++i) PlaceUnit(i, 40 + 10 * i, 50 + 10 * i, i & 1, i ? 12 : 1, i);
    for (int trip = 0; trip < 24; ++trip) {
        const auto unit = static_cast<std::int16_t>(trip % 4);
        if (trip % 3 == 2) {
            const MoveCostMemo fill(unit, false);
            for (int k = 0; k < 400; ++k)
                (void)fill.Cost(static_cast<std::int16_t>(20 + next() % 80), static_cast<std::int16_t>(20 + next() % 80));
        }
        const auto x1 = static_cast<std::int16_t>(30 + next() % 60), y1 = static_cast<std::int16_t>(30 + next() % 60);
        const auto x2 = static_cast<std::int16_t>(30 + next() % 60), y2 = static_cast<std::int16_t>(30 + next() % 60);
        if (HexDistance(x1, y1, x2, y2) < 2)
            continue;
        ExpectThePlainWay(unit, trip % 4 == 3 ? 19998 : 32000, {x1, y1}, {x2, y2}, trip);
    }
}

} // namespace
