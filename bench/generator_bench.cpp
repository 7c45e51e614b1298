// The random map generator on the largest map: a whole run of each kind of
// map (goal: under 200 ms), the hills with their terraces at the top hill
// density against a plain transcription of the terraces run on the same map
// and draws, and the lake walker, which runs two whole-map passes a lake hex.
#include <algorithm>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"

#include "game/rules/computer/computer_turn.h"
#include "game/rules/editor/generator_plan.h"
#include "game/rules/editor/hills_patches.h"
#include "game/rules/editor/map_generator.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_painting.h"
#include "game/rules/map/terrain_passes.h"

namespace {

// One row of the map table. The eight values go to GenerateRandomMap in this order; the other
// fields are copied to the season, theme and generator globals before the run.
struct Kind {
    int season, theme;
    std::int16_t values[8];
    int wideRiver, randomCourse, beach, riverRough, modifier;
};

// summer, winter, desert, jungle, city, wide river north-south and random,
// beach, dried beds, battlefield
const Kind kKinds[] = {
    {1, 1, {3, 2, 4, 3, 3, 4, 50, 50}, 0, 0, 0, 0, 0},   {2, 1, {3, 2, 4, 3, 3, 4, 50, 50}, 0, 0, 0, 0, 1},
    {0, 1, {1, 3, 2, 1, 3, 3, 20, 60}, 0, 0, 0, 0, 0},   {1, 3, {2, 2, 2, 6, 2, 3, 30, 30}, 0, 0, 0, 0, 4},
    {1, 1, {1, 1, 8, 2, 2, 3, 20, 20}, 0, 0, 0, 0, 5},   {1, 1, {1, 2, 3, 3, 3, 3, 40, 30}, 1, 0, 0, 0, 0},
    {1, 1, {1, 2, 3, 3, 3, 3, 40, 30}, 1, 1, 0, 0, 0},   {1, 1, {1, 1, 3, 2, 2, 3, 30, 20}, 0, 0, 1, 0, 0},
    {0, 1, {6, 1, 2, 1, 2, 3, 20, 40}, 0, 0, 0, 150, 0}, {1, 1, {2, 2, 4, 3, 3, 3, 40, 40}, 0, 0, 0, 0, 7},
};

// A map is generated at a battle's set-up, before any unit is bought: the
// battle of an earlier benchmark (1000 units on a bridge-strewn map) is reset.
void OpenLargestMap(std::uint32_t seed, int season, int theme)
{
    // Both resets come before the settings, and the size and base code must be in place before the
    // map is cleared to that code. Seeding here makes a map depend only on its seed and the
    // settings.
    ResetAllStartUpState();
    InstallComputerHooks();  // as start-up installs them
    ResetGeneratorState();
    SeedRandom(seed);
    MapWidth = kMapColumns;
    MapHeight = kMapRows;
    ScenarioState.Season = static_cast<std::uint8_t>(season);
    ScenarioState.Theme = static_cast<std::uint8_t>(theme);
    ScenarioState.Month = 6;
    ScenarioState.Year = 44;
    ScenarioState.Mission[0] = 0;
    // Season 0 takes the desert ground and season 2 the winter ground; any other season gets
    // summer clear.
    BaseTerrainCode = season == 0 ? TerrainCodes::DesertGround
                      : season == 2 ? TerrainCodes::WinterGround
                                    : TerrainCodes::SummerClear;
    ClearMapToBaseTerrain();
}

void BM_GenerateRandomMap(benchmark::State& state)
{
    const Kind& k = kKinds[state.range(0)];
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass takes the next seed, so a run averages over different maps, yet pass n has the
        // same seed in every run. The generator settings follow this call because it resets the
        // generator state.
        OpenLargestMap(seed++, k.season, k.theme);
        gWideRiver = static_cast<std::uint8_t>(k.wideRiver);
        RandomRiverCourse = static_cast<std::uint8_t>(k.randomCourse);
        RiverWidthChoice = k.wideRiver != 0 ? 4 : -1;
        gBeach = static_cast<std::uint8_t>(k.beach);
        GenRiverRough = static_cast<std::int16_t>(k.riverRough);
        GenTerrainModifier = static_cast<std::int16_t>(k.modifier);
        GenRoadCode = 3;
        GenLakes = 4;
        GenMarsh = 4;
        GenMudLevel = 6;
        state.ResumeTiming();
        const std::int16_t* v = k.values;
        GenerateRandomMap(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        benchmark::DoNotOptimize(gTerId[HexIndex(80, 100)]);
    }
    // These two globals are cleared so that a wide river or a beach does not carry over into the
    // next benchmark.
    gWideRiver = gBeach = 0;
    state.counters["hexes"] = benchmark::Counter(static_cast<double>(state.iterations()) * kHexes);
}
// The range is inclusive and indexes kKinds directly: ten rows, 0 to 9. A row added to the table
// needs a higher upper bound, and a bound past the last row would read outside the array.
BENCHMARK(BM_GenerateRandomMap)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// The terraces as written out plainly: every hex of each ring's square,
// tested one by one against the map's inner area.
void PlainTerraceHills(std::int16_t r, std::int16_t rough)
{
    // Each ring lifts only hexes whose level lies from lowest to highest, and sets them to level.
    // The rings run in order, so one hex can climb in steps around a single centre: 0 to 11, then
    // 21, then 30.
    struct Ring {
        int half, reach, lowest, highest, level, add, bonus;
    } rings[] = {{r, r + 1, 0, 9, 11, 1, 0}, {r - 4, r - 2, 10, 11, 21, 2, 2}, {r - 6, r - 4, 20, 21, 30, 3, 4}};
    for (int x = 1; x <= MapWidth - 2; ++x)
        for (int y = 1; y <= MapHeight - 2; ++y) {
            // Levels are read live while the rings change them, so the scan order matters. A hex
            // lifted to 21 does not become a new centre, and a centre already lifted to 30 by a
            // neighbour is passed over.
            if (gBlock[HexIndex(x, y)].Level != 20) continue;
            for (const Ring& g : rings)
                for (int a = x - g.half; a <= x + g.half; ++a)
                    for (int b = y - g.half; b <= y + g.half; ++b) {
                        // This test stands before the draw, so squares reaching over the edge use
                        // up no random numbers.
                        if (a < 1 || a > MapWidth - 2 || b < 1 || b > MapHeight - 2) continue;
                        HexCell& c = gBlock[HexIndex(a, b)];
                        const int d = HexDistance(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
                                                  static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
                        // Random comes first in the condition, so every hex inside the map costs
                        // one draw even when its level rules it out. Testing the level first would
                        // shift all later draws and give a different map.
                        if (Random(2) + d >= g.reach || c.Level < g.lowest || c.Level > g.highest) continue;
                        const int i = HexIndex(a, b);
                        c.TerrainFlags = 0;
                        gRiver[i] = gField[i] = gPaved[i] = gRoad[i] = -1;
                        c.TopLevel = 0;
                        c.Level = static_cast<std::int16_t>(g.level);
                        PaintHexCode(static_cast<std::int16_t>(BaseTerrainCode + g.add), static_cast<std::int16_t>(a),
                                     static_cast<std::int16_t>(b));
                        // Integer arithmetic: with density 110, bonus 2 and rough level 30 the
                        // threshold is 112 * 30 / 100 = 33; with rough level 0 it is 0.
                        if (Random(50) < (GenHillDensity + g.bonus) * GenRoughLevel / 100) {
                            PaintHexCode(static_cast<std::int16_t>(rough + g.add), static_cast<std::int16_t>(a),
                                         static_cast<std::int16_t>(b));
                            c.TerrainFlags = static_cast<std::int32_t>(Terrain::Rough);
                        }
                    }
        }
    // Clearing the low bit turns 11 into 10 and 21 into 20, while 30 stays. This has to wait until
    // the scan is over, or the new 20s would count as centres. Levels below zero are left out
    // because the mask would make them positive.
    for (int x = 1; x <= MapWidth - 2; ++x)
        for (int y = 1; y <= MapHeight - 2; ++y)
            if (gBlock[HexIndex(x, y)].Level > 0)
                gBlock[HexIndex(x, y)].Level = static_cast<std::int16_t>(gBlock[HexIndex(x, y)].Level & 0x00FE);
}

constexpr std::int16_t kTopHillDensity = 110;

void HillsAtTheTopDensity(std::uint32_t seed)
{
    OpenLargestMap(seed, 1, 1);
    // The plan is reset before the density and rough level are set, and BuildHills runs last,
    // leaving the level 20 hexes that the terraces start from.
    ResetGeneratorPlan();
    GenHillDensity = kTopHillDensity;
    GenRoughLevel = 0;  // no rough draw, so both terraces draw alike
    BuildHills(kTopHillDensity, 3, 4);
}

void BM_BuildHillsThenTerraceHills(benchmark::State& state)
{
    const bool plain = state.range(0) == 1;
    std::int64_t raised = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        HillsAtTheTopDensity(seed++);
        state.ResumeTiming();
        if (plain)
            PlainTerraceHills(kTopHillDensity, TerrainCodes::Rough);
        else
            TerraceHills(kTopHillDensity);
        state.PauseTiming();
        // The count takes in the hills as well as their terraces. Both variants start from the
        // same seeds, so their totals can be compared.
        for (int i = 0; i < kHexes; ++i) raised += gBlock[i].Level > 0;
        state.ResumeTiming();
    }
    state.counters["raised hexes"] = benchmark::Counter(static_cast<double>(raised));
}
// Argument 0 times TerraceHills and 1 the plain version. The fixed two iterations give both seeds
// 1 and 2; otherwise the faster one would run more maps and the totals would not match up.
BENCHMARK(BM_BuildHillsThenTerraceHills)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_WalkLakes(benchmark::State& state)
{
    std::int64_t lakeHexes = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // Every pass needs a fresh map, since the walk leaves its lakes behind as levels below
        // zero. Those are counted with the timer paused, and the total adds up over all passes.
        OpenLargestMap(seed++, 1, 1);
        state.ResumeTiming();
        WalkLakes(6);
        state.PauseTiming();
        for (int i = 0; i < kHexes; ++i) lakeHexes += gBlock[i].Level < 0;
        state.ResumeTiming();
    }
    state.counters["lake hexes"] = benchmark::Counter(static_cast<double>(lakeHexes));
}
BENCHMARK(BM_WalkLakes)->Unit(benchmark::kMillisecond);

} // namespace
