// The cost calculator's batch run: load, price and save every OB file of a set.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "formats/ob_layout.h"
#include "tools/costcalc/model/batch.h"

namespace {

namespace fs = std::filesystem;

// A private copy of the starter OB files, named as the batch names them;
// a built-in set of busy files when the starter folder has none.
fs::path BatchFolder(int& files)
{
    const fs::path dir = fs::temp_directory_path() / "costcalc_bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    files = 0;
    std::error_code ec;
    const std::regex name("obat([0-9]{3})\\.obf");
    for (const auto& entry : fs::directory_iterator(fs::path(KRV_GAMEFOLDER) / "game data" / "OObs", ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (!std::regex_match(file, m, name)) continue;
        fs::copy_file(entry.path(), dir / ("Obat" + m[1].str() + ".obf"));
        ++files;
    }
    if (files > 0) return dir;
    for (int n = 1; n <= 10; ++n, ++files) {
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
        char file[32];
        std::snprintf(file, sizeof file, "Obat%03d.obf", n);
        std::ofstream(dir / file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return dir;
}

void BM_CostCalcBatchRun(benchmark::State& state)
{
    int files = 0;
    const fs::path dir = BatchFolder(files);
    costcalc::Calculator calc;
    calc.ObFileFolder = dir.string() + "/";
    for (auto _ : state) {
        int done = 0;
        for (int n : costcalc::BatchObNumbers(false)) {
            if (costcalc::BatchCalcOne(calc, n) != costcalc::BatchOutcome::Done) break;
            ++done;
        }
        benchmark::DoNotOptimize(done);
    }
    state.counters["files"] = files;
    fs::remove_all(dir);
}
BENCHMARK(BM_CostCalcBatchRun)->Unit(benchmark::kMillisecond);

} // namespace
