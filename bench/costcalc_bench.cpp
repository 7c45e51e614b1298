// The cost calculator's batch run: load, price and save every OB file of a set.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "formats/ob_layout.h"

#include "tools/costcalc/model/batch.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder holding the whole modern set, Obat001 to Obat099, each a
// copy of one of the starter OB files in turn, so the batch prices 99 real
// files; a built-in busy file stands in when the starter folder has none.
std::vector<std::vector<char>> StarterObFiles()
{
    std::vector<std::vector<char>> files;
    std::error_code ec;
    const std::regex name("obat[0-9]{3}\\.obf");
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(fs::path(KRV_GAMEFOLDER) / "game data" / "OObs", ec))
        if (std::regex_match(entry.path().filename().string(), name)) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!files.empty()) return files;
    std::vector<char> bytes(ob::kFileSize, 0);
    for (int unit = 1; unit < ob::kUnits; ++unit) {
        bytes[ob::kUnitName.At(unit)] = 'U';
        bytes[ob::kUnitClass.At(unit)] = static_cast<char>(unit % 256);
        bytes[ob::kUnitCrew.At(unit)] = 4;
        bytes[ob::kUnitSpeed.At(unit)] = 12;
        bytes[ob::kUnitWeapons.At(unit)] = static_cast<char>(1 + unit % 249);
        bytes[ob::kUnitRounds.At(unit)] = 20;
    }
    for (int w = 1; w < ob::kWeapons; ++w) {
        bytes[ob::kWeaponName.At(w)] = 'W';
        bytes[ob::kWeaponClass.At(w)] = static_cast<char>(w % 25);
        bytes[ob::kWeaponKill.At(w)] = 5;
        bytes[ob::kWeaponRange.At(w)] = static_cast<char>(w);
    }
    files.push_back(std::move(bytes));
    return files;
}

fs::path BatchFolder()
{
    const fs::path dir = fs::temp_directory_path() / ("costcalc_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<std::vector<char>> sources = StarterObFiles();
    const std::vector<int>& numbers = costcalc::BatchObNumbers(false);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::vector<char>& bytes = sources[i % sources.size()];
        std::ofstream(dir / costcalc::BatchFileName(false, numbers[i]), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return dir;
}

// One iteration is one whole batch run over the set; the goal is under a second.
void BM_CostCalcBatchRun(benchmark::State& state)
{
    const fs::path dir = BatchFolder();
    costcalc::Calculator calc;
    calc.ObFileFolder = dir.string() + "/";
    std::int64_t priced = 0;
    for (auto _ : state) {
        int done = 0;
        for (int n : costcalc::BatchObNumbers(false)) {
            if (costcalc::BatchCalcOne(calc, n) != costcalc::BatchOutcome::Done) break;
            ++done;
        }
        if (done != static_cast<int>(costcalc::BatchObNumbers(false).size()))
            state.SkipWithError("the batch stopped before the end of the set");
        priced += done;
        benchmark::DoNotOptimize(done);
    }
    state.counters["files_priced"] = benchmark::Counter(static_cast<double>(priced), benchmark::Counter::kAvgIterations);
    fs::remove_all(dir);
}
BENCHMARK(BM_CostCalcBatchRun)->Unit(benchmark::kMillisecond);

} // namespace
