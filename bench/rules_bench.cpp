// Movement and sight rules over a full 160 x 200 battlefield of mixed ground.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/preference_index.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"

#include "game/rules/combat/move_one_hex.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/line_trace.h"
#include "game/rules/map/move_cost.h"
#include "game/rules/map/move_range.h"
#include "game/rules/map/path_search.h"
#include "game/rules/map/terrain_flags.h"

namespace {

using namespace Terrain;

// Open ground with woods, rough, fields, swamps, streams and roads; every hex
// passable, so that a search across the map has a way.
void BuildBattlefield()
{
    // The reset has to come before the assignments below, which would otherwise be at risk of
    // being wiped by it.
    ResetAllStartUpState();
    InstallComputerHooks();  // as start-up installs them
    std::fill(std::begin(gTerrain), std::end(gTerrain), std::int16_t{1});
    ScenarioState.Season = 1;
    ScenarioState.Visibility = 30;
    MapWidth = kMapColumns;
    MapHeight = kMapRows;
    ControlMode = 2;
    gPref[PREF_MOVE_RADIUS] = 1;

    // The fixed seed gives each benchmark the same map and the same unit positions, so their times
    // can be compared. Adding, removing or reordering a draw shifts all the later ones and so
    // changes the battlefield.
    std::mt19937 rng(1234);
    // Repeats act as weights: three of the ten entries are 0, so about 30 percent of the hexes
    // start as open ground, and about 20 percent carry Trees, with or without Slope.
    const std::uint32_t ground[] = {0, 0, 0, Field, Trees, Rough, Swamp, Stream, Trees | Slope, Grass};
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            HexCell& c = gBlock[HexIndex(x, y)];
            c.TerrainFlags = static_cast<std::int32_t>(ground[rng() % std::size(ground)]);
            // Levels run from 0 to 3 in blocks 20 columns wide and 25 rows high: hex (30, 60) gets
            // (1 + 2) % 4 = 3, and hex (80, 100) gets (4 + 4) % 4 = 0.
            c.Level = static_cast<std::int16_t>((x / 20 + y / 25) % 4);
            if (c.TerrainFlags & Trees) {
                c.TopLevel = 4;
                c.FeatureValue = 3;
            }
            if (rng() % 40 == 0)
                c.SmokeFire = 20;
        }
    // The roads replace the whole flag word but leave Level, TopLevel, FeatureValue and SmokeFire
    // as drawn above. The paved column is laid second, so the crossing at (90, 60) ends up as
    // PavedRoad.
    for (int x = 0; x < kMapColumns; ++x)
        gBlock[HexIndex(x, 60)].TerrainFlags = SecondaryRoad;
    for (int y = 0; y < kMapRows; ++y)
        gBlock[HexIndex(90, y)].TerrainFlags = PavedRoad;

    // 1000 units scattered over the map, the first one the mover.
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        u.InUse = 1;
        u.UnitClass = 1;
        // Even units belong to side 0 and odd ones to side 1, which splits the 1000 evenly and
        // puts unit 0, the mover, on side 0.
        u.Side = static_cast<std::uint8_t>(i & 1);
        u.Carrier = -1;
        u.Speed = 6;
        // The range is 1 to 158 for columns and 1 to 198 for rows, so no unit stands on the border
        // ring that TextbookPath refuses to enter.
        gLoc[i].X = static_cast<std::int16_t>(1 + rng() % (kMapColumns - 2));
        gLoc[i].Y = static_cast<std::int16_t>(1 + rng() % (kMapRows - 2));
        gLoc[i].Side = u.Side;
    }
    UnitCount = kMaxUnits;
    // Overrides the random position of unit 0 with the start hex (3, 100) that the path benchmarks
    // pass to their searches.
    gLoc[0].X = 3;
    gLoc[0].Y = 100;
}

// A textbook Dijkstra over the same costs: a binary heap of (cost so far, hex).
std::int16_t TextbookPath(std::int16_t unit, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                          const std::function<int(std::int16_t, std::int16_t)>& cost)
{
    // Static storage keeps these large arrays off the stack, at the price that calls must not
    // overlap. Only dist is cleared for each call; from may hold old values, because the walk back
    // reads it only for hexes reached in the current call.
    static std::int32_t dist[kHexes];
    static std::int8_t from[kHexes];
    std::fill(std::begin(dist), std::end(dist), INT32_MAX);
    // Part of the timed work of each textbook search, including those that read their costs from a
    // finished grid.
    RebuildHexStackCounts(0);
    (void)unit;
    using Entry = std::pair<std::int32_t, std::int32_t>;
    // std::greater turns the queue into a min-heap. Pairs compare by cost first and then by hex
    // index, so equal costs are taken in a fixed order.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const int start = HexIndex(x1, y1), goal = HexIndex(x2, y2);
    dist[start] = 0;
    open.push({0, start});
    while (!open.empty()) {
        auto [d, here] = open.top();
        open.pop();
        // The heap cannot lower an entry's cost, so a cheaper way is pushed as a second entry. If
        // a hex was pushed at 12 and later at 9, the 9 is popped first and the 12 is dropped here,
        // since 12 > 9.
        if (d > dist[here])
            continue;
        // The goal's cost is final only once it is popped, not when it is first reached, as a
        // cheaper way may still be waiting in the heap. This holds as long as no cost is negative.
        if (here == goal)
            break;
        // Undoes HexIndex, and so depends on its layout being x * kMapRows + y: hex (3, 100) is 3
        // * 200 + 100 = 700, and 700 / 200 = 3 with remainder 100.
        const auto hx = static_cast<std::int16_t>(here / kMapRows), hy = static_cast<std::int16_t>(here % kMapRows);
        for (std::int16_t dir = 0; dir < 6; ++dir) {
            std::int16_t nx, ny;
            StepHex(dir, 1, hx, hy, nx, ny);
            // Leaves out the border ring. Since no hex on the border is ever expanded from an
            // inner start, neighbours also stay within the arrays; the test must come before
            // HexIndex is used.
            if (nx < 1 || nx > MapWidth - 2 || ny < 1 || ny > MapHeight - 2)
                continue;
            const int next = HexIndex(nx, ny);
            const std::int32_t nd = d + cost(nx, ny);
            if (nd < dist[next]) {
                dist[next] = nd;
                // Stores the direction that led into the hex, not the hex it came from; the walk
                // back below turns it round.
                from[next] = static_cast<std::int8_t>(dir);
                open.push({nd, next});
            }
        }
    }
    // The heap ran empty without reaching the goal. The -1 stays distinct from 0, which is the
    // result when start and goal are the same hex.
    if (dist[goal] == INT32_MAX)
        return -1;
    std::int16_t n = 0;
    // Walks from the goal back to the start. Adding 3 of 6 directions reverses a step: 1 becomes
    // 4, and 5 becomes 8, which WrapDirection brings back to 2. PathHexes therefore holds the goal
    // first and leaves out the start, and a route longer than kPathHexes is cut at its start end.
    for (std::int16_t x = x2, y = y2; !(x == x1 && y == y1) && n < kPathHexes; ++n) {
        PathHexes[n] = {x, y};
        StepHex(WrapDirection(static_cast<std::int16_t>(from[HexIndex(x, y)] + 3)), 1, x, y, x, y);
    }
    return n;
}

constexpr std::int16_t kGoalX = 150, kGoalY = 110;

// The goal alternates between two neighbouring hexes: a unit asking the very
// search it asked last gets its kept answer back, which would time the check
// of that answer instead of the search.
std::int16_t GoalRow(std::int64_t iteration) { return static_cast<std::int16_t>(kGoalY + (iteration & 1)); }

// The hexes counter shows the result of the last search only, for whichever goal row that
// iteration used.
void BM_FindHexPathAcrossTheMap(benchmark::State& state)
{
    BuildBattlefield();
    std::int16_t n = 0;
    std::int64_t i = 0;
    for (auto _ : state) {
        n = FindHexPath(0, 32000, {3, 100}, {kGoalX, GoalRow(i++)});
        benchmark::DoNotOptimize(n);
    }
    state.counters["hexes"] = n;
    state.counters["searches"] = static_cast<double>(i);
}
BENCHMARK(BM_FindHexPathAcrossTheMap)->Unit(benchmark::kMicrosecond);

// The same search by the textbook, pricing each hex with HexMoveCost as it goes.
void BM_TextbookDijkstraAcrossTheMap(benchmark::State& state)
{
    BuildBattlefield();
    std::int16_t n = 0;
    std::int64_t i = 0;
    for (auto _ : state) {
        // Built inside the loop, so the pricer's own set-up is counted in the time of each search.
        const MoveCostPricer price(0, true);
        n = TextbookPath(0, 3, 100, kGoalX, GoalRow(i++),
                         [&](std::int16_t x, std::int16_t y) { return price.Cost(x, y, 0); });
        benchmark::DoNotOptimize(n);
    }
    state.counters["hexes"] = n;
    state.counters["searches"] = static_cast<double>(i);
}
BENCHMARK(BM_TextbookDijkstraAcrossTheMap)->Unit(benchmark::kMicrosecond);

// The textbook search over a cost grid filled once beforehand (the grid's
// filling is not timed).
void BM_TextbookDijkstraOverACostGrid(benchmark::State& state)
{
    BuildBattlefield();
    // The counts are rebuilt before the prices are taken. No unit moves during the loop, so the
    // grid stays valid for all its searches.
    RebuildHexStackCounts(0);
    // Being static, the grid can be read by the lambda below without a capture.
    static std::int16_t grid[kHexes];
    for (std::int16_t x = 0; x < kMapColumns; ++x)
        for (std::int16_t y = 0; y < kMapRows; ++y)
            grid[HexIndex(x, y)] = HexMoveCost(x, y, 0, 0);
    std::int16_t n = 0;
    for (auto _ : state) {
        // The goal can stay fixed here, because TextbookPath clears dist on each call and keeps no
        // earlier answer.
        n = TextbookPath(0, 3, 100, kGoalX, kGoalY,
                         [](std::int16_t x, std::int16_t y) { return int{grid[HexIndex(x, y)]}; });
        benchmark::DoNotOptimize(n);
    }
    state.counters["hexes"] = n;
}
BENCHMARK(BM_TextbookDijkstraOverACostGrid)->Unit(benchmark::kMicrosecond);

// The textbook's whole work when it only has HexMoveCost: fill the grid, then search.
void BM_TextbookDijkstraFillingItsGrid(benchmark::State& state)
{
    BuildBattlefield();
    static std::int16_t grid[kHexes];
    std::int16_t n = 0;
    for (auto _ : state) {
        // Counts, pricer and grid are all renewed inside the loop, so that the time covers the
        // whole work from nothing to a finished path.
        RebuildHexStackCounts(0);
        const MoveCostPricer price(0, true);
        for (std::int16_t x = 0; x < kMapColumns; ++x)
            for (std::int16_t y = 0; y < kMapRows; ++y)
                grid[HexIndex(x, y)] = price.Cost(x, y, 0);
        n = TextbookPath(0, 3, 100, kGoalX, kGoalY,
                         [](std::int16_t x, std::int16_t y) { return int{grid[HexIndex(x, y)]}; });
        benchmark::DoNotOptimize(n);
    }
    state.counters["hexes"] = n;
}
BENCHMARK(BM_TextbookDijkstraFillingItsGrid)->Unit(benchmark::kMicrosecond);

// What filling that grid costs: HexMoveCost of every hex once.
void BM_HexMoveCostOfEveryHex(benchmark::State& state)
{
    BuildBattlefield();
    RebuildHexStackCounts(0);
    for (auto _ : state) {
        int sum = 0;
        for (std::int16_t x = 0; x < kMapColumns; ++x)
            for (std::int16_t y = 0; y < kMapRows; ++y)
                sum += HexMoveCost(x, y, 0, 0);
        // Handing the sum over keeps the compiler from dropping the pricing calls as unused.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_HexMoveCostOfEveryHex)->Unit(benchmark::kMicrosecond);

void BM_MovementRangeOfAFastUnit(benchmark::State& state)
{
    BuildBattlefield();
    // These settings must follow BuildBattlefield, which puts unit 0 at (3, 100) with speed 6 and
    // class 1. Near the middle of the map the range can spread in all directions.
    gLoc[0].X = 80;
    gLoc[0].Y = 100;
    gUnit[0].Speed = 60;
    gUnit[0].MoveClass = 3;
    gUnit[0].UnitClass = 12;
    for (auto _ : state) {
        MovementRange(0);
        benchmark::DoNotOptimize(MoveCounter);
    }
    state.counters["lit"] = MoveCounter;
}
BENCHMARK(BM_MovementRangeOfAFastUnit)->Unit(benchmark::kMicrosecond);

void BM_LineOfSightBothWays(benchmark::State& state)
{
    BuildBattlefield();
    std::mt19937 rng(99);
    struct Pair {
        std::int16_t xa, ya, xb, yb, ha, hb;
    };
    // The pairs are drawn before the loop so that random numbers are not timed. The size must stay
    // a power of two, as the loop wraps its index with the mask 4095.
    std::vector<Pair> pairs(4096);
    for (Pair& p : pairs) {
        p.xa = static_cast<std::int16_t>(1 + rng() % (kMapColumns - 2));
        p.ya = static_cast<std::int16_t>(1 + rng() % (kMapRows - 2));
        // The offset runs from -30 to 30, and the cast to int is needed for it to go negative. A
        // first hex in column 10 with offset -30 gives -20, which is clamped to 1.
        p.xb = static_cast<std::int16_t>(std::clamp<int>(p.xa + static_cast<int>(rng() % 61) - 30, 1, kMapColumns - 2));
        p.yb = static_cast<std::int16_t>(std::clamp<int>(p.ya + static_cast<int>(rng() % 61) - 30, 1, kMapRows - 2));
        p.ha = static_cast<std::int16_t>(gBlock[HexIndex(p.xa, p.ya)].Level + 3);
        p.hb = static_cast<std::int16_t>(gBlock[HexIndex(p.xb, p.yb)].Level + 3);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask restarts the list without a division: 4095 stays 4095, and 4096 becomes 0.
        const Pair& p = pairs[i++ & 4095];
        benchmark::DoNotOptimize(LineOfSightBothWays(p.xa, p.ya, p.xb, p.yb, p.ha, p.hb, 30, 0));
    }
}
BENCHMARK(BM_LineOfSightBothWays);

// Nothing moves between iterations, so each rebuild does the same work over the 1000 units.
void BM_RebuildHexStackCounts(benchmark::State& state)
{
    BuildBattlefield();
    for (auto _ : state) {
        RebuildHexStackCounts(0);
        benchmark::DoNotOptimize(HexUnitCount[HexIndex(3, 100)]);
    }
}
BENCHMARK(BM_RebuildHexStackCounts)->Unit(benchmark::kMicrosecond);

// One step of a 20-hex walk along the road among the 1000 units, animation
// off: every step rebuilds the stack counts, prices the hex and looks for
// enemy charges. The walk starts again after its twentieth step.
void BM_MoveUnitOneHex(benchmark::State& state)
{
    BuildBattlefield();
    gPref[PREF_ANIMATION] = 0;
    UnitRecord& mover = gUnit[0];
    mover.Speed = 250;
    mover.LastMoveDirection = 9;
    constexpr std::int16_t kStartX = 20, kRow = 60, kWalk = 20;
    // Puts back what a walk changes and the loop depends on. The direction 9 lies outside the six
    // directions 0 to 5, so it matches no real step.
    auto restart = [&mover] {
        gLoc[0].X = kStartX;
        gLoc[0].Y = kRow;
        mover.MovesUsed = 0;
        mover.MoveCount = 0;
        mover.LastMoveDirection = 9;
    };
    restart();
    std::int64_t steps = 0, calls = 0;
    for (auto _ : state) {
        // A walk covers columns 20 to 40 of the road in row 60. The second test restarts it early
        // once more than 200 moves are used, which is still short of the speed of 250. The timer
        // is stopped so that the restart is not counted.
        if (gLoc[0].X >= kStartX + kWalk || mover.MovesUsed > 200) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        // The return values are summed apart from the number of calls, so the two counters can be
        // compared.
        steps += MoveUnitOneHex(static_cast<std::int16_t>(gLoc[0].X + 1), kRow, 0, 2, 0, 1, 0);
        ++calls;
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(steps));
    state.counters["calls"] = benchmark::Counter(static_cast<double>(calls));
}
BENCHMARK(BM_MoveUnitOneHex)->Unit(benchmark::kMicrosecond);

}  // namespace
