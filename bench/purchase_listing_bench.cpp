// The purchase screen's template list, made at every redraw from the 1000
// templates of the starter U.S. order of battle (goal: under 1 ms), against
// the plain walk of every class group, class and template (the same rows).
#include <benchmark/benchmark.h>

#include "formats/game_path.h"

#include "game/core/shell/preference_index.h"

#include "game/data/ob/ob_image.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"

#include "game/rules/computer/computer_turn.h"
#include "game/rules/setup/formation_buy.h"
#include "game/rules/setup/purchase_rules.h"

namespace {

TemplateAirTests gTests;

void SetUpPurchase()
{
    fmt::SetGameBaseFolder(KRV_GAMEFOLDER);
    ResetAllStartUpState();
    InstallComputerHooks();  // as start-up installs them
    ForgetObImage();
    ScenarioState.Nation[0] = 12;
    ScenarioState.Year = 85;
    ScenarioState.Month = 6;
    gAirControl[0] = 3;
    LoadObFile(12);
    BuildAvailableTypes(0);
    ComputeTemplateAirTests(gTests);
}

template <typename List>
void Listing(benchmark::State& state, List list)
{
    SetUpPurchase();
    double rows = 0;
    for (auto _ : state) {
        for (int category = 1; category <= kPurchaseCategories; ++category) {
            const auto r = list(0, category, gTests);
            rows += static_cast<double>(r.size());
            benchmark::DoNotOptimize(r.data());
        }
    }
    state.counters["rows"] = benchmark::Counter(rows / static_cast<double>(state.iterations()));
    fmt::SetGameBaseFolder("");
}

void BM_PurchaseListingAllCategories(benchmark::State& state)
{
    Listing(state, ListPurchaseTemplates);
}
BENCHMARK(BM_PurchaseListingAllCategories)->Unit(benchmark::kMicrosecond);

void BM_PurchaseListingPlainWalk(benchmark::State& state)
{
    Listing(state, ListPurchaseTemplatesByWalk);
}
BENCHMARK(BM_PurchaseListingPlainWalk)->Unit(benchmark::kMillisecond);

} // namespace
