// The whole-map terrain passes on the largest map: the edge pass runs after
// every editor click, the water and building passes after every lake hex.
#include <benchmark/benchmark.h>

#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/records/records_tables.h"

#include "game/rules/editor/generator_plan.h"
#include "game/rules/editor/river_lines.h"
#include "game/rules/editor/road_lines.h"
#include "game/rules/editor/stream_lines.h"
#include "game/rules/map/terrain_painting.h"
#include "game/rules/map/terrain_passes.h"

namespace {

// The largest map in June, wiped to summer ground.
void OpenLargestMap(std::uint32_t seed)
{
    SeedRandom(seed);
    MapWidth = kMapColumns;
    MapHeight = kMapRows;
    ScenarioState.Season = 1;
    ScenarioState.Month = 6;
    BaseTerrainCode = TerrainCodes::SummerClear;
    GenTreeLevel = 0;
    ClearMapToBaseTerrain();
}

// A 160 x 200 summer map of hills, rough, fields, lakes and small towns.
void PaintBusyMap()
{
    OpenLargestMap(1234);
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

// A 160 x 200 map crossed by paved and secondary roads every 12 hexes, a
// railway and a tramline.
void LayRoadNetwork()
{
    OpenLargestMap(99);
    for (std::int16_t x = 6; x < kMapColumns - 6; x += 12) BuildPavedRoad(x, 1, x, kMapRows - 2, -1);
    for (std::int16_t y = 6; y < kMapRows - 6; y += 12) BuildSecondaryRoad(1, y, kMapColumns - 2, y, -1);
    BuildRailway(40, 1, 120, kMapRows - 2, -1);
    BuildTramline(1, 100, kMapColumns - 2, 150, -1);
}

void BM_RefitLinePieces(benchmark::State& state)
{
    LayRoadNetwork();
    for (auto _ : state) {
        RefitLinePieces();
        benchmark::DoNotOptimize(gRoad[HexIndex(80, 100)]);
    }
    state.counters["hexes"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (kMapColumns - 2) * (kMapRows - 2));
}
BENCHMARK(BM_RefitLinePieces);

} // namespace

namespace {

// The generator's streams on the largest map widened to a river of width code 8.
void BM_BuildStreamsThenWidenStreamsToRiver8(benchmark::State& state)
{
    std::int64_t hexes = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        OpenLargestMap(seed++);
        ResetGeneratorPlan();
        GenStreamLevel = 10;
        state.ResumeTiming();
        BuildStreams(6);
        for (int i = 0; i < kHexes; ++i) hexes += gRiver[i] != -1;
        WidenStreamsToRiver(8);
        benchmark::DoNotOptimize(gBlock[HexIndex(80, 100)].Level);
    }
    gWideRiver = 0;
    state.counters["stream hexes"] = benchmark::Counter(static_cast<double>(hexes));
}
BENCHMARK(BM_BuildStreamsThenWidenStreamsToRiver8);

} // namespace
