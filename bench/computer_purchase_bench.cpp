// The computer's purchase of a large force from the starter folder's pick
// lists: one SelectComputerForce call for 65,000 points (goal: under 50 ms).
#include <filesystem>
#include <set>

#include <benchmark/benchmark.h>

#include "formats/game_path.h"

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/ob/ob_image.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"

#include "game/rules/computer/computer_turn.h"
#include "game/rules/setup/computer_purchase.h"

namespace {

// Times SelectComputerForce spending 65,000 points for side 0. SetUpBattle resets the state and
// writes the nations, missions, date, map size and budget again before each run, and the seed
// rises by one each time, so the averages cover different draws. Setting up and tallying are off
// the clock; the tally reads what was bought from the unit table.
void SetUpBattle(std::uint32_t seed)
{
    ResetAllStartUpState();
    InstallComputerHooks();  // as start-up installs them
    ScenarioState.Nation[0] = 12;
    ScenarioState.Nation[1] = 11;
    ScenarioState.Mission[0] = 0;
    ScenarioState.Mission[1] = 3;
    ScenarioState.Year = 85;
    ScenarioState.Month = 6;
    ScenarioState.Visibility = 40;
    MapWidth = MapHeight = 120;
    gAirControl[0] = 3;
    gPref[PREF_COUNTRY_EXP] = 1;
    gAllowed = 65000;
    gMineBuy = 0;
    SeedRandom(seed);
}

void BM_ComputerPurchase65000(benchmark::State& state)
{
    fmt::SetGameBaseFolder(KRV_GAMEFOLDER);
    ForgetObImage();
    std::uint32_t seed = 1;
    double passes = 0, formations = 0, units = 0, runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetUpBattle(seed++);
        state.ResumeTiming();
        SelectComputerForce(0, 12);
        state.PauseTiming();
        std::uint32_t cost = 0;
        std::set<int> forms;
        int hqFormation = -1;
        for (const UnitRecord& u : gUnit) {
            if (!u.InUse || u.Side != 0) continue;
            // The first unit of side 0 in the table decides which formation is the HQ's, and the
            // cost of that formation is left out of the sum.
            if (hqFormation < 0) hqFormation = u.Formation;
            if (u.Formation != hqFormation) cost += u.Cost;
            forms.insert(u.Formation);
            ++units;
        }
        // Points spent beyond the summed unit costs count as passes: 65,000 spent on units costing
        // 64,990 adds 10. Subtracting as double keeps a cost above gSpent from wrapping round.
        passes += gSpent - static_cast<double>(cost);
        formations += static_cast<double>(forms.size());
        ++runs;
        state.ResumeTiming();
    }
    state.counters["passes"] = benchmark::Counter(passes / runs);
    state.counters["formations"] = benchmark::Counter(formations / runs);
    state.counters["units"] = benchmark::Counter(units / runs);
    fmt::SetGameBaseFolder("");
}
BENCHMARK(BM_ComputerPurchase65000)->Unit(benchmark::kMillisecond);

} // namespace
