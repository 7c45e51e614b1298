// The whole-map terrain passes on the largest map: the edge pass runs after
// every editor click, the water and building passes after every lake hex.
#include <benchmark/benchmark.h>

#include "game/core/shell/random.h"
#include "game/data/editor/generator_state.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/records/records_tables.h"
#include "game/rules/editor/terrain_painting.h"
#include "game/rules/editor/terrain_passes.h"

namespace {

// A 160 x 200 summer map of hills, rough, fields, lakes and small towns.
void PaintBusyMap()
{
    SeedRandom(1234);
    MapWidth = kMapColumns;
    MapHeight = kMapRows;
    ScenarioState.Season = 1;
    ScenarioState.Month = 6;
    BaseTerrainCode = TerrainCodes::SummerClear;
    ClearMapToBaseTerrain();
    for (std::int16_t x = 1; x < kMapColumns - 1; ++x) {
        for (std::int16_t y = 1; y < kMapRows - 1; ++y) {
            gBlock[HexIndex(x, y)].Level = static_cast<std::int16_t>(((x / 12 + y / 15) % 6) * 10);
            switch (Random(12)) {
            case 0: PaintHexByTheme(x, y, TerrainCodes::Rough); break;
            case 1: PaintHexByCode(TerrainCodes::WheatField, x, y); break;
            case 2: PaintHexTileB(x, y); break;
            case 3:
                gBlock[HexIndex(x, y)].Level = -3;
                gTerId[HexIndex(x, y)] = TerrainCodes::Water;
                break;
            case 4: gPaved[HexIndex(x, y)] = static_cast<std::int16_t>(29 * 250 + Random(100)); break;
            default: PaintHexTileA(x, y, static_cast<std::int16_t>(gBlock[HexIndex(x, y)].Level / 10)); break;
            }
        }
    }
}

void BM_BuildTerrainEdges(benchmark::State& state)
{
    PaintBusyMap();
    for (auto _ : state) {
        BuildTerrainEdges();
        benchmark::DoNotOptimize(gEdge[HexIndex(80, 100)].Count);
    }
    state.counters["hexes"] = benchmark::Counter(static_cast<double>(state.iterations()) * kMapColumns * kMapRows);
}
BENCHMARK(BM_BuildTerrainEdges);

void BM_ApplyRegionTerrainSetAndRemapTerrainPictures(benchmark::State& state)
{
    PaintBusyMap();
    for (auto _ : state) {
        ApplyRegionTerrainSet();
        RemapTerrainPictures();
        benchmark::DoNotOptimize(gBlock[HexIndex(80, 100)].Level);
    }
    // Each pass visits every hex once; the building pass twice.
    state.counters["hexes"] = benchmark::Counter(static_cast<double>(state.iterations()) * 3 * kMapColumns * kMapRows);
}
BENCHMARK(BM_ApplyRegionTerrainSetAndRemapTerrainPictures);

} // namespace
