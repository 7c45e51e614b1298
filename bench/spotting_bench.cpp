// Spotting over a full battle: 1000 units (500 a side) on a 160 x 200 map of
// mixed ground at visibility 30, every reaction holding fire. The movement
// pass after one hex and the end-of-turn refresh are set against a plain
// line-of-sight test of every pair of enemies, measured in the same run.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>

#include <benchmark/benchmark.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/preference_index.h"

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/map/line_trace.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_status.h"

namespace {

using Clock = std::chrono::steady_clock;

// Builds the whole battle from cleared globals. Each benchmark calls it before its loop, since the
// sightings and positions left by another run would change the work being timed.
void BuildSpottingBattle()
{
    using namespace Terrain;
    std::memset(gUnit, 0, sizeof gUnit);
    // Bytes of 0xFF give unused records the position -1, which EndOfTurnRefresh treats as off the
    // map.
    std::memset(gLoc, 0xFF, sizeof gLoc);
    std::memset(gBlock, 0, sizeof gBlock);
    // The benchmarks add up this table after their loops, so it has to start at zero.
    std::memset(gLosList, 0, sizeof gLosList);
    std::memset(&ScenarioState, 0, sizeof ScenarioState);
    // Set after the block above is cleared, which would otherwise wipe the visibility and the
    // turn.
    ScenarioState.Visibility = 30;
    ScenarioState.Turn = 3;
    MapWidth = kMapColumns;
    MapHeight = kMapRows;
    DeploymentScreenOpenFlag = 0;
    SpottingPassActive = 0;
    LaunchRespottingPass = 0;
    StandOffAttackFlag = 0;
    gPref[PREF_SPOT0] = 100;
    gPref[PREF_SPOT1] = 100;
    gPref[PREF_HIDDEN_FIRE] = 1;

    // With a fixed seed each call builds the same battle, so the all-pairs time and the spotting
    // times refer to the same ground and units. The order of the draws is part of that.
    std::mt19937 rng(4321);
    // Four of the nine entries are 0, so a little under half of the hexes are open ground.
    const std::uint32_t ground[] = {0, 0, 0, 0, Field, Trees, Rough, Trees | Slope, Grass};
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            HexCell& c = gBlock[HexIndex(x, y)];
            c.TerrainFlags = static_cast<std::int32_t>(ground[rng() % std::size(ground)]);
            // Levels from 0 to 3 in blocks of 20 columns by 25 rows: hex (50, 80) gets (2 + 3) % 4
            // = 1.
            c.Level = static_cast<std::int16_t>((x / 20 + y / 25) % 4);
            if (c.TerrainFlags & Trees) {
                c.TopLevel = 4;
                c.FeatureValue = 3;
            }
            if (rng() % 60 == 0)
                c.SmokeFire = 20;
        }
    // Infantry and tanks without weapons, so that every reaction holds fire.
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        // Every fifth unit is a tank, 200 in all. Multiples of 5 alternate between even and odd,
        // so each side gets 100.
        const bool tank = i % 5 == 0;
        u.InUse = 1;
        u.UnitClass = tank ? 13 : 1;
        u.IsVehicle = tank;
        // AllPairsLineOfSight relies on this split, with side 0 on the even numbers and side 1 on
        // the odd ones.
        u.Side = static_cast<std::uint8_t>(i & 1);
        u.Carrier = -1;
        u.Passenger = -1;
        u.Target = -1;
        u.Strength = 8;
        u.Size = tank ? 4 : 2;
        u.Experience = static_cast<std::uint8_t>(40 + rng() % 50);
        u.Morale = 70;
        u.Speed = 6;
        u.HullFacing = static_cast<std::int16_t>(rng() % 360);
        u.TurretFacing = u.HullFacing;
        // With -1 in all four slots the unit has no weapon to fire, which keeps reaction fire out
        // of the timing.
        for (int s = 0; s < 4; ++s)
            u.WeaponSlot[s] = -1;
        MapObjectRecord& o = gLoc[i];
        o.X = static_cast<std::int16_t>(1 + rng() % (kMapColumns - 2));
        o.Y = static_cast<std::int16_t>(1 + rng() % (kMapRows - 2));
        o.Side = u.Side;
        o.Height = 0;
        o.TurretPicture = static_cast<std::int16_t>(tank ? 1 : -1);
        o.Hidden = 1;
        gLoc[4221 + i].Hidden = 1;
    }
    UnitCount = kMaxUnits;
    // The mover stands mid-map.
    gLoc[0].X = 80;
    gLoc[0].Y = 100;
}

// Every side-0 unit against every side-1 unit, both ways.
std::int64_t AllPairsLineOfSight()
{
    std::int64_t open = 0;
    // Steps of 2 from 0 and from 1 pick the two sides without testing Side, giving 500 * 500 =
    // 250000 pairs.
    for (std::int16_t a = 0; a < kMaxUnits; a += 2)
        for (std::int16_t b = 1; b < kMaxUnits; b += 2) {
            const MapObjectRecord& oa = gLoc[a];
            const MapObjectRecord& ob = gLoc[b];
            const std::int16_t r =
                LineOfSightBothWays(oa.X, oa.Y, ob.X, ob.Y, UnitElevation(a), UnitElevation(b),
                                    UnitSightRangeCapped(a), 0);
            // A result of 0 or more counts as an open line and adds one; a negative result adds
            // nothing.
            open += r >= 0;
        }
    return open;
}

// The passes of all units run between one BeginLookingRound and one EndLookingRound, so a way out
// of the loop that skips the closing call must not be added.
void EndOfTurnRefresh()
{
    // One looking round, as the end of the turn runs it.
    BeginLookingRound();
    for (std::int16_t u = 0; u < UnitCount; ++u) {
        const UnitRecord& r = gUnit[u];
        // Only units in use, with strength left, on a map column and with a Status of 0 or 1 look
        // round. BuildSpottingBattle leaves all 1000 units fit for this.
        if (r.InUse && r.Strength > 0 && gLoc[u].X >= 0 && gLoc[u].X < kMapColumns && r.Status <= 1)
            UpdateSpottingAndReactionFire(u, kSpotOnly, 1);
    }
    EndLookingRound();
}

// Seconds of one all-pairs pass, measured here so that a ratio compares
// numbers of the same run and machine state.
double AllPairsSeconds()
{
    // Zero means not yet measured. The first call builds a battle of its own and averages three
    // passes, and later calls return the kept figure. As that first call replaces the global
    // battle, callers must build theirs afterwards.
    static double seconds = 0;
    if (seconds == 0) {
        BuildSpottingBattle();
        const int runs = 3;
        const auto start = Clock::now();
        for (int i = 0; i < runs; ++i)
            benchmark::DoNotOptimize(AllPairsLineOfSight());
        seconds = std::chrono::duration<double>(Clock::now() - start).count() / runs;
    }
    return seconds;
}

void BM_AllPairsLineOfSight(benchmark::State& state)
{
    BuildSpottingBattle();
    std::int64_t open = 0;
    // The assignment keeps the last count for the counter below, while the same expression marks
    // the result as used.
    for (auto _ : state)
        benchmark::DoNotOptimize(open = AllPairsLineOfSight());
    // This kind of counter is multiplied by the iterations and divided by the time, so 250000
    // pairs for each iteration become pairs per second.
    state.counters["pairs"] = benchmark::Counter(500.0 * 500.0, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["open_lines"] = static_cast<double>(open);
}
BENCHMARK(BM_AllPairsLineOfSight)->Unit(benchmark::kMillisecond);

void BM_SpottingAfterOneHexMove(benchmark::State& state)
{
    // Comes before BuildSpottingBattle, because the first call overwrites the battle with its own.
    const double allPairs = AllPairsSeconds();
    BuildSpottingBattle();
    std::int16_t direction = 0;
    std::int64_t sightings = 0;
    // A clock of its own is needed because the ratio is worked out in the code, from seconds
    // measured in the same way as in AllPairsSeconds.
    const auto start = Clock::now();
    for (auto _ : state) {
        std::int16_t x, y;
        StepHex(direction, 1, gLoc[0].X, gLoc[0].Y, x, y);
        gLoc[0].X = x;
        gLoc[0].Y = y;
        // Swaps 0 and 3, which are opposite directions: 3 - 0 = 3 and 3 - 3 = 0. Unit 0 thus
        // swings between (80, 100) and one neighbour and never drifts towards the edge.
        direction = static_cast<std::int16_t>(3 - direction);  // back and forth
        UpdateSpottingAndReactionFire(0, kSpotAfterMove, 0);
        // Makes the compiler treat the global tables as read, so the pass's writes to them cannot
        // be left out.
        benchmark::ClobberMemory();
    }
    const double perPass =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    // Adds the table's row and column of unit 0, the only unit that moved, after the clock has
    // been read.
    for (int i = 0; i < kMaxUnits; ++i)
        sightings += gLosList[i][0] + gLosList[0][i];
    state.counters["observers"] = benchmark::Counter(kMaxUnits, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["sightings"] = static_cast<double>(sightings);
    // Below 1 means that one pass after a move takes less time than testing all 250000 pairs.
    state.counters["ratio_to_all_pairs"] = perPass / allPairs;
}
BENCHMARK(BM_SpottingAfterOneHexMove)->Unit(benchmark::kMillisecond);

void BM_SpottingEndOfTurnRefresh(benchmark::State& state)
{
    // Measured first for the same reason as in the benchmark above: it may replace the battle.
    const double allPairs = AllPairsSeconds();
    BuildSpottingBattle();
    const auto start = Clock::now();
    for (auto _ : state) {
        EndOfTurnRefresh();
        benchmark::ClobberMemory();
    }
    const double perRefresh =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    // Here all units have looked, so the whole table of 1000 by 1000 is summed, outside the
    // measured time.
    std::int64_t sightings = 0;
    for (int a = 0; a < kMaxUnits; ++a)
        for (int b = 0; b < kMaxUnits; ++b)
            sightings += gLosList[a][b];
    // One iteration runs a pass for each of the 1000 units, so this reads as passes per second.
    state.counters["passes"] = benchmark::Counter(kMaxUnits, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["sightings"] = static_cast<double>(sightings);
    state.counters["ratio_to_all_pairs"] = perRefresh / allPairs;
}
BENCHMARK(BM_SpottingEndOfTurnRefresh)->Unit(benchmark::kMillisecond);

} // namespace
