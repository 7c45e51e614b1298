// The scenario utility's two heavy passes: the check of all 1000 slots and
// the problem scan with the grid fill over a full unit table.
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "formats/game_path.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/records_tables.h"

#include "tools/scenutil/model/session.h"
#include "tools/scenutil/model/slot_files.h"

namespace fs = std::filesystem;

namespace {

// A copy of the starter folder whose 1000 scenario slots all hold the
// problem-case scenario (hard links, so the copy costs no disk).
class ThousandSlots {
public:
    ThousandSlots()
    {
        previous_ = fs::current_path();
        folder_ = fs::temp_directory_path() / ("krv_bench_scenutil_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        // A real copy is needed, because the loop below deletes and replaces slot files, which
        // must not happen in the starter folder itself.
        fs::copy(KRV_GAMEFOLDER, folder_, fs::copy_options::recursive);
        // The switch comes before SlotFiles is asked for paths, since files are deleted and
        // created at those paths and this must take place in the copy.
        fs::current_path(folder_);
        fmt::SetGameBaseFolder(folder_.string());
        const scenutil::SlotFileSet source = scenutil::SlotFiles(1);
        for (int n = 0; n < scenutil::kScenarioSlots; ++n) {
            // Slot 1 is the source of all the links; removing its files would make the next
            // create_hard_link throw.
            if (n == 1) continue;
            const scenutil::SlotFileSet target = scenutil::SlotFiles(n);
            std::error_code ec;
            // create_hard_link fails if its target exists, so the old files go first. The error
            // code form is used because a slot may well be empty, while a failed link still
            // throws.
            fs::remove(target.scenario, ec);
            fs::remove(target.title, ec);
            fs::create_hard_link(source.scenario, target.scenario);
            fs::create_hard_link(source.title, target.title);
        }
    }
    ~ThousandSlots()
    {
        // Leaves the folder before deleting it; the error code keeps a failed removal from
        // throwing out of the destructor.
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

private:
    fs::path folder_;
    fs::path previous_;
};

void BM_CheckAllScenarios(benchmark::State& state)
{
    ThousandSlots slots;
    std::size_t listed = 0;
    long long obFiles = 0;
    int loaded = 0;
    for (auto _ : state) {
        // A new session for each pass, so that nothing an earlier pass has read is carried over.
        scenutil::Session session;
        // Both tallies restart with the pass, so the counters describe the last pass and not a
        // sum.
        obFiles = 0;
        loaded = 0;
        const auto lines = scenutil::CheckAllScenarios(session, [&](int) {
            // Adds the count of files read at each callback; divided by the number of callbacks
            // below, it gives the average for one scan.
            obFiles += session.Grid().ObEntries().FilesRead();
            ++loaded;
        });
        listed = lines.size() - 6;
    }
    state.counters["slots_checked"] = static_cast<double>(loaded);
    state.counters["problem_slots"] = static_cast<double>(listed);
    state.counters["ob_files_per_scan"] = static_cast<double>(obFiles) / static_cast<double>(loaded);
}
// Fixed at one iteration, since a single pass already covers the 1000 slots.
BENCHMARK(BM_CheckAllScenarios)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ScanAndFillThousandUnits(benchmark::State& state)
{
    ThousandSlots slots;
    scenutil::Session session;
    if (!session.LoadAndFill(1)) {
        state.SkipWithError("the problem-case scenario does not load");
        return;
    }
    // Every slot in use, copies of the loaded units of both nations.
    const int used = UnitCount;
    // Repeats the loaded units in order: with 40 loaded, slot 95 becomes a copy of unit 95 % 40 =
    // 15. At least one unit must be loaded, or the remainder would divide by zero.
    for (int u = used; u < kMaxUnits; ++u) gUnit[u] = gUnit[u % used];
    int problems = 0;
    for (auto _ : state) {
        session.Grid().ResetReportGrid();
        session.Grid().FillReportGrid();
        // Reads the last unit's row, so that the fill counts as used.
        benchmark::DoNotOptimize(session.Grid().Cells().At(1000, scenutil::ColProblem).data());
    }
    for (int u = 0; u < kMaxUnits; ++u)
        if (session.Grid().Cells().At(u + 1, scenutil::ColProblem) != "No") ++problems;
    state.counters["units"] = kMaxUnits;
    state.counters["problem_units"] = problems;
    state.counters["ob_files_read"] = session.Grid().ObEntries().FilesRead();
}
BENCHMARK(BM_ScanAndFillThousandUnits)->Unit(benchmark::kMillisecond);

} // namespace
