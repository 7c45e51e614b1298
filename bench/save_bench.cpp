// Saving and loading the full default chunk list of a starter battle.
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "formats/game_path.h"

#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/save/battle_reset.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/save/save_file.h"

#include "game/rules/setup/battle_preparation.h"

#include "game/screens/save/slot_screens.h"

namespace {

// This slot must exist in the starter folder; if it does not load, the benchmarks below report an
// error instead of a time.
constexpr std::int16_t kHollfeldRidgeSlot = 3;

// A battle the game made: a starter scenario loaded and prepared as START does,
// in a folder whose data are the starter folder's and whose saves are its own.
class StarterBattleFolder {
public:
    StarterBattleFolder()
    {
        namespace fs = std::filesystem;
        // Taken before the folder is changed, since the destructor needs it to find the way back.
        previous_ = fs::current_path();
        // The process id keeps runs at the same time apart, and remove_all clears what an earlier
        // process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("krv_save_bench_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "saved games");
        // Links give access to the starter data without a copy, while "saved games" is a real
        // folder here, so saves do not land in the starter folder. KRV_GAMEFOLDER has to be an
        // absolute path, because a relative link target would be looked up from dir_.
        for (const auto& e : fs::directory_iterator(KRV_GAMEFOLDER))
            if (e.path().filename() != "saved games") fs::create_directory_symlink(e.path(), dir_ / e.path().filename());
        fs::current_path(dir_);
        fmt::SetGameBaseFolder(dir_.string());
    }
    ~StarterBattleFolder()
    {
        // The working folder is left before it is deleted. remove_all deletes the links themselves
        // and does not follow them, so the starter data stay.
        std::filesystem::current_path(previous_);
        fmt::SetGameBaseFolder(previous_.string());
        std::filesystem::remove_all(dir_);
    }
    bool LoadScenario(std::int16_t slot)
    {
        // Clears the previous battle first; when the slot does not load, the state stays without
        // prepared units and the caller gets false.
        ResetAllBattleState();
        if (!LoadScenarioSlot(slot)) return false;
        ScenarioState.ScenarioLoaded = 1;
        PrepareBattleUnits();
        return true;
    }

private:
    std::filesystem::path previous_, dir_;
};

void BM_BuildSaveImage(benchmark::State& state)
{
    // Being a local object, the folder is also restored and deleted on the early return below.
    StarterBattleFolder folder;
    if (!folder.LoadScenario(kHollfeldRidgeSlot)) return state.SkipWithError("the starter scenario did not load");
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The image is freed at the end of each iteration, so its release is timed along with its
        // building.
        auto image = BuildSaveImage(DefaultChunkList());
        bytes = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildSaveImage)->Unit(benchmark::kMillisecond);

void BM_ParseAndCommitSaveImage(benchmark::State& state)
{
    StarterBattleFolder folder;
    if (!folder.LoadScenario(kHollfeldRidgeSlot)) return state.SkipWithError("the starter scenario did not load");
    // Built once outside the loop, so only parsing and committing are timed.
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
    StarterBattleFolder folder;
    if (!folder.LoadScenario(kHollfeldRidgeSlot)) return state.SkipWithError("the starter scenario did not load");
    std::int64_t units = 0;
    for (int n = 0; n < kMaxUnits; ++n) units += IsBattleUnit(static_cast<std::int16_t>(n)) ? 1 : 0;
    for (auto _ : state) {
        // The file is read only if it was written. SkipWithError does not leave the loop by
        // itself, hence the break.
        if (!WriteSaveFile(1, 1, 0) || !ReadSaveFile(1, 1, 0)) {
            state.SkipWithError(SaveFileError().c_str());
            break;
        }
    }
    state.counters["units"] = static_cast<double>(units);
    // The rate counts iterations per second, each being one write and one read.
    state.counters["saves"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteAndReadSaveFile)->Unit(benchmark::kMillisecond);

} // namespace
