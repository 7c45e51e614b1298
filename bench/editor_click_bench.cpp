// An editor click on the largest map: the terrain tool on one hex, then the
// three whole-map passes the MAP EDIT screen runs after it.
#include <benchmark/benchmark.h>

#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/flow/turn_state.h"
#include "game/data/records/records_tables.h"

#include "game/rules/editor/terrain_tool.h"
#include "game/rules/map/terrain_passes.h"

namespace {

void BM_EditorClickOnLargestMap(benchmark::State& state)
{
    SeedRandom(4321);
    MapWidth = kMapColumns;
    MapHeight = kMapRows;
    ScenarioState.Season = 1;
    ScenarioState.Month = 6;
    BaseTerrainCode = TerrainCodes::SummerClear;
    InScenarioEditor = 1;
    // The size and base code above must be set before this call. The map is cleared only once, so
    // the edits of successive clicks pile up on it.
    ClearMapToBaseTerrain();
    const std::int16_t tools[] = {13, 11, 9, 22, 12, 7};
    std::int64_t clicks = 0;
    for (auto _ : state) {
        // The remainder is taken before 1 is added, which keeps x within 1 to kMapColumns - 2 and
        // y within 1 to kMapRows - 2. Click 0 uses tool 13 at (1, 1), click 1 uses tool 11 at (8,
        // 14).
        const auto x = static_cast<std::int16_t>(1 + clicks * 7 % (kMapColumns - 2));
        const auto y = static_cast<std::int16_t>(1 + clicks * 13 % (kMapRows - 2));
        ApplyEditorTerrainTool(x, y, tools[clicks % 6]);
        RemapTerrainPictures();
        ApplyRegionTerrainSet();
        BuildTerrainEdges();
        benchmark::DoNotOptimize(gEdge[HexIndex(x, y)].Count);
        ++clicks;
    }
    // The flag is global and would otherwise stay set for later benchmarks in the process.
    InScenarioEditor = 0;
    state.counters["clicks"] = benchmark::Counter(static_cast<double>(clicks));
    state.counters["hexes"] = benchmark::Counter(static_cast<double>(clicks) * kMapColumns * kMapRows);
}
BENCHMARK(BM_EditorClickOnLargestMap)->Unit(benchmark::kMillisecond);

} // namespace
