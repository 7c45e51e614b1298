// Hex geometry and the unit walk: they sit inside the sight, movement and
// computer-opponent loops.
#include <cstring>

#include <benchmark/benchmark.h>

#include "game/core/hex/hexgeom.h"

#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"

namespace {

void BM_HexDistance(benchmark::State& state)
{
    int sum = 0;
    for (auto _ : state) {
        for (std::int16_t y = 0; y < 40; ++y)
            for (std::int16_t x = 0; x < 40; ++x) sum += HexDistance(80, 100, x, y);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1600);
}
BENCHMARK(BM_HexDistance);

void BM_StepHex(benchmark::State& state)
{
    std::int16_t x = 80, y = 100;
    for (auto _ : state) {
        for (std::int16_t d = 0; d < 6; ++d) {
            std::int16_t nx, ny;
            StepHex(d, 3, x, y, nx, ny);
            benchmark::DoNotOptimize(nx);
            benchmark::DoNotOptimize(ny);
        }
    }
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_StepHex);

void BM_BearingBetweenHexes(benchmark::State& state)
{
    int sum = 0;
    for (auto _ : state) {
        for (std::int16_t y = 0; y < 40; ++y)
            for (std::int16_t x = 0; x < 40; ++x) sum += BearingBetweenHexes(20, 20, x, y);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1600);
}
BENCHMARK(BM_BearingBetweenHexes);

// A full table of 1000 units, the two sides interleaved, walked the way the
// rules walk it: by side, with the in-use test.
void BM_WalkUnitSlots(benchmark::State& state)
{
    ClearUnitTables();
    for (int i = 0; i < kMaxUnits; ++i) {
        gUnit[i].InUse = 1;
        gUnit[i].Side = static_cast<std::uint8_t>(i & 1);
    }
    RecountUnits(-1);
    for (auto _ : state) {
        int count = 0;
        for (std::int16_t u = FirstUnitOfSide(1); u >= 0; u = NextUnitOfSide(1, u, false)) ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kMaxUnits);
    ClearUnitTables();
}
BENCHMARK(BM_WalkUnitSlots);

} // namespace
