// Saving and loading the full default chunk list of a battle in play.
#include <cstring>
#include <filesystem>
#include <random>

#include <benchmark/benchmark.h>

#include "game/data/save/chunk_registry.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"

namespace {

// A battle's worth of state: used units and objects, a painted map, sparse sight table.
void FillBattle()
{
    std::mt19937 gen(5);
    for (int i = 0; i < 600; ++i) {
        gUnit[i].InUse = 1;
        gUnit[i].Strength = static_cast<std::uint8_t>(gen() % 12);
        gUnit[i].Experience = static_cast<std::uint8_t>(50 + gen() % 50);
        gLoc[i].X = static_cast<std::int16_t>(gen() % 160);
        gLoc[i].Y = static_cast<std::int16_t>(gen() % 200);
    }
    for (int h = 0; h < kHexes; ++h) {
        gTerrain[h] = static_cast<std::int16_t>(gen() % 40);
        gBlock[h].Level = static_cast<std::int16_t>((h / 200) % 7);
    }
}

void BM_BuildSaveImage(benchmark::State& state)
{
    FillBattle();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto image = BuildSaveImage(DefaultChunkList());
        bytes = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildSaveImage)->Unit(benchmark::kMillisecond);

void BM_ParseAndCommitSaveImage(benchmark::State& state)
{
    FillBattle();
    const auto image = BuildSaveImage(DefaultChunkList());
    for (auto _ : state) {
        ParsedSave parsed;
        std::string error;
        if (!ParseSaveImage(image, DefaultChunkList(), parsed, error)) state.SkipWithError(error.c_str());
        CommitParsedSave(parsed);
    }
}
BENCHMARK(BM_ParseAndCommitSaveImage)->Unit(benchmark::kMillisecond);

void BM_WriteAndReadSaveFile(benchmark::State& state)
{
    FillBattle();
    const auto previous = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() / "krv_save_bench";
    std::filesystem::create_directories(dir / "saved games");
    std::filesystem::current_path(dir);
    for (auto _ : state) {
        if (!WriteSaveFile(1, 1, 0) || !ReadSaveFile(1, 1, 0)) state.SkipWithError(SaveFileError().c_str());
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteAndReadSaveFile)->Unit(benchmark::kMillisecond);

} // namespace
