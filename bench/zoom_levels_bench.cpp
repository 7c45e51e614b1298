// Building a zoom level's terrain pictures from the starter folder's
// full-size banks, the pauses of the game's on-demand build left out: every
// bank scaled to the level and encoded as its file.
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "formats/file_io.h"
#include "formats/shp.h"

#include "game/view/map/zoom_level_banks.h"

namespace {

namespace fs = std::filesystem;

// The banks are read and decoded once, on the first call, and shared by all levels.
const std::vector<fmt::ShapeSheet>& FullSizeBanks()
{
    static const std::vector<fmt::ShapeSheet> banks = [] {
        std::vector<fmt::ShapeSheet> out;
        for (const auto& e : fs::directory_iterator(fs::path(KRV_GAMEFOLDER) / "game data" / "graphics")) {
            const std::string n = e.path().filename().string();
            // Accepts names of the shape "ter", two characters, "z4", then four more, matched in
            // lower case only. The length test comes first, so substr cannot start past the end of
            // a short name.
            if (n.size() != 11 || n.rfind("ter", 0) != 0 || n.substr(5, 2) != "z4") continue;
            std::vector<std::uint8_t> bytes;
            std::string error;
            fmt::ShapeSheet sheet;
            // A file that cannot be read or decoded is left out without a message; the "banks"
            // counter shows how many were kept.
            if (fmt::ReadWholeFile(e.path().string(), bytes, &error) && fmt::DecodeShpSheet(bytes, sheet, error))
                out.push_back(std::move(sheet));
        }
        return out;
    }();
    return banks;
}

void BM_BuildZoomLevel(benchmark::State& state)
{
    const auto& banks = FullSizeBanks();
    // Must return before the loop, since a skipped benchmark may not go on to iterate.
    if (banks.empty()) return state.SkipWithError("the starter folder has no full-size terrain banks");
    const int level = static_cast<int>(state.range(0));
    std::size_t shapes = 0, bytes = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counters describe one build of the level and not the sum over
        // all iterations.
        shapes = bytes = 0;
        for (const fmt::ShapeSheet& full : banks) {
            const std::vector<std::uint8_t> file = BuildZoomLevelFile(full, level);
            benchmark::DoNotOptimize(file.data());
            shapes += full.size();
            bytes += file.size();
        }
    }
    state.counters["banks"] = static_cast<double>(banks.size());
    state.counters["shapes"] = static_cast<double>(shapes);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
// Level 4 is absent from the list: it is the number the full-size source banks carry in their
// names.
BENCHMARK(BM_BuildZoomLevel)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace
