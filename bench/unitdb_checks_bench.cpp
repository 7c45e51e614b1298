// The unit database editor's checks over the largest starter OB file and a
// worst case: 999 formations of 10 units, 999 units, all serving from 1949 to
// 2020, so the date check scans every month of every formation.
#include <algorithm>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "tools/unitdb/model/db_checks.h"

namespace {

using namespace unitdb;

// The record sits on the heap, so moving a Fixture out of the lambdas that build it leaves the
// record at the same address. The name tables stay default-constructed in both fixtures.
struct Fixture {
    std::unique_ptr<OBRecord> record = std::make_unique<OBRecord>();
    ObNameTables names;
    int nation = 0;
    CheckContext Context() const { return {*record, nation, names}; }
};

// An entry counts when its name is not empty, which is how a used slot is told from a free one
// here; each comparison adds 0 or 1.
int NamedEntries(const OBRecord& r)
{
    int n = 0;
    for (const auto& u : r.units) n += !u.name.empty();
    for (const auto& f : r.formations) n += !f.name.empty();
    return n;
}

// The starter file with the most named units and formations.
const Fixture& LargestStarter()
{
    // Built by the first call only. Benchmarks pick their fixture before their timing loop starts,
    // so loading the files is not part of any measured time.
    static Fixture best = [] {
        Fixture f;
        auto doc = std::make_unique<ObDocument>();
        doc->obFolder = (std::filesystem::path(KRV_GAMEFOLDER) / "game data" / "OObs").string();
        for (int n = 0; n <= 99; ++n) {
            doc->currentNation = static_cast<std::uint16_t>(n);
            // The load must come first in this test, as the count reads the record it fills. A
            // later nation replaces the kept one only with strictly more named entries, so a tie
            // stays with the lower number. If no load returns 0, the fixture keeps its default
            // record and nation 0.
            if (LoadOBRecord(*doc, n) != 0 || NamedEntries(doc->record) <= NamedEntries(*f.record)) continue;
            *f.record = doc->record;
            f.nation = n;
        }
        return f;
    }();
    return best;
}

const Fixture& WorstCase()
{
    static Fixture worst = [] {
        Fixture f;
        f.nation = 12;
        // Numbering starts at 1 in all three loops, so entry 0 of each table keeps its default
        // value.
        for (int u = 1; u <= kLastUnit; ++u) {
            OBUnit& unit = f.record->units[static_cast<std::size_t>(u)];
            unit.name = "Unit " + std::to_string(u);
            unit.nation = 12;
            // Classes repeat every 200 units: units 1, 201, 401, 601 and 801 all get class 1.
            // Units 1 to 200 cover each class once, so the radio value below gives each class
            // exactly one 13, ahead of its 50s.
            unit.unitClass = static_cast<std::uint8_t>(u % 200);
            unit.radio = static_cast<std::uint8_t>(u <= 200 ? 13 : 50);   // X3 units in front of plain ones of each class
            // Years are stored as offsets from 1900, so 49 is 1949 and 120 is 2020.
            unit.firstYear = 49;
            unit.firstMonth = 1;
            unit.lastYear = 120;
            unit.lastMonth = 12;
            // Gives weapon numbers 1 to 249 and never 0: unit 248 gets 249 and unit 249 wraps
            // round to 1. The other three weapon slots stay 0.
            unit.weapons = {static_cast<std::uint8_t>(1 + u % 249), 0, 0, 0};
            unit.rounds = {10, 10, 0, 0, 0, 0, 0, 0};
        }
        for (int w = 1; w <= kLastWeapon; ++w) {
            f.record->weapons[static_cast<std::size_t>(w)].name = "Weapon " + std::to_string(w);
            f.record->weapons[static_cast<std::size_t>(w)].weaponClass = static_cast<std::uint8_t>(1 + w % 24);
        }
        for (int n = 1; n <= kLastFormation; ++n) {
            OBFormation& form = f.record->formations[static_cast<std::size_t>(n)];
            form.name = "Formation " + std::to_string(n);
            form.nation = 12;
            form.formationType = static_cast<std::uint8_t>(n % 4);
            form.fromYear = 49;
            form.fromMonth = 1;
            form.toYear = 120;
            form.toMonth = 12;
            // Consecutive formations take consecutive runs of ten units. Formation 1 gets units 11
            // to 20; formation 99 gets 991 to 999 and then wraps to 1. The 1 added after the
            // remainder keeps 0 out of the member slots.
            for (std::size_t k = 0; k < form.members.size(); ++k)
                form.members[k] = static_cast<std::uint16_t>(1 + (n * 10 + static_cast<int>(k)) % kLastUnit);
        }
        return f;
    }();
    return worst;
}

// Slot tests the gap scan makes when no formation has a gap.
double SlotMonths(const OBRecord& r)
{
    double tests = 0;
    for (int n = 1; n <= kLastFormation; ++n) {
        const OBFormation& f = r.formations[static_cast<std::size_t>(n)];
        if (f.name.empty()) continue;
        // Years are clamped to 49..120 before the months are counted.
        const int first = std::max<int>(f.fromYear, 49), last = std::min<int>(f.toYear, 120);
        // Whole years, less the months before the start and after the end. For the worst case this
        // is 72 * 12 = 864 months; with ten members in each of 999 formations the total comes to
        // 8,631,360 tests.
        const int months = last < first ? 0 : (last - first + 1) * 12 - (f.fromMonth - 1) - (12 - f.toMonth);
        const auto slots = std::count_if(f.members.begin(), f.members.end(), [](int v) { return v >= 1 && v <= 999; });
        // A range that ends before it starts within one year gives a negative count, for example
        // June to March: 12 - 5 - 9 = -2. It must count as zero, not reduce the total.
        tests += std::max(months, 0) * static_cast<double>(slots);
    }
    return tests;
}

// Each pass makes a new context over the same const fixture, so a check used here must leave the
// record as it found it. The line count is kept outside the loop so that the last pass can be
// reported.
template <class Check>
void Run(benchmark::State& state, const Fixture& f, Check check)
{
    std::size_t lines = 0;
    for (auto _ : state) {
        ReportLines out = check(f.Context());
        lines = out.size();
        // Keeps the compiler from dropping the report as an unused result.
        benchmark::DoNotOptimize(out);
    }
    state.counters["report_lines"] = static_cast<double>(lines);
    state.counters["named_entries"] = NamedEntries(*f.record);
}

void BM_FormationDateCheck(benchmark::State& state, const Fixture& f)
{
    Run(state, f, [](const CheckContext& c) { return FormationDateCheck(c); });
    state.counters["slot_months_at_most"] = SlotMonths(*f.record);
}

const Fixture& Pick(int which) { return which == 0 ? LargestStarter() : WorstCase(); }

// The call argument is pasted into the lambda, so it must name the context c. Argument 0 runs the
// starter file and 1 the worst case. The macro ends without a semicolon, which each use supplies.
#define KRV_CHECK_BENCH(name, call)                                                        \
    void BM_##name(benchmark::State& state)                                                \
    {                                                                                      \
        Run(state, Pick(static_cast<int>(state.range(0))), [](const CheckContext& c) { return call; }); \
    }                                                                                      \
    BENCHMARK(BM_##name)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)

void BM_DateCheck(benchmark::State& state) { BM_FormationDateCheck(state, Pick(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_DateCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

KRV_CHECK_BENCH(BrokenLinks, CheckAllFormationLinks(c, "now"));
KRV_CHECK_BENCH(X3Dates, CheckX3Dates(c));
KRV_CHECK_BENCH(PlatoonInPlatoon, PlatoonInPlatoonCheck(c));
KRV_CHECK_BENCH(FormationsUsingClass, FindFormationsUsingClass(c, 1));
KRV_CHECK_BENCH(TemplateUnits, ListTemplateUnits(c));
// In the worst case unit 5 is a member of ten formations: 100, 200, 300, 400, 499, 599, 699, 799,
// 899 and 999.
KRV_CHECK_BENCH(FormationsUsingUnit, ListFormationsUsingUnit(c, 5));
KRV_CHECK_BENCH(Platoons, ListPlatoons(c));
KRV_CHECK_BENCH(PlatoonUsers, ListPlatoonUsers(c, 5));
KRV_CHECK_BENCH(Companies, ListCompanies(c));
KRV_CHECK_BENCH(CompanyMembers, ListCompanyMembers(c, 6));
KRV_CHECK_BENCH(UnitsOfClass, FindUnitsOfClass(c, 1));
KRV_CHECK_BENCH(ForeignUnits, FindForeignUnits(c));
KRV_CHECK_BENCH(OrphanClasses, FindOrphanClasses(c));
KRV_CHECK_BENCH(BadAmmo, FindBadAmmo(c));
KRV_CHECK_BENCH(AllWeapons, ListAllWeapons(c));
// In the worst case weapon 5 is carried by units 4, 253, 502 and 751.
KRV_CHECK_BENCH(WeaponUsers, FindWeaponUsers(c, 5));
KRV_CHECK_BENCH(WeaponsOfClass, ListWeaponsOfClass(c, 6));
KRV_CHECK_BENCH(UnusedWeapons, FindUnusedWeapons(c));

void BM_ClearUnusedWeapons(benchmark::State& state)
{
    const Fixture& f = Pick(static_cast<int>(state.range(0)));
    auto copy = std::make_unique<OBRecord>();
    std::size_t changed = 0;
    for (auto _ : state) {
        // ClearUnusedWeapons changes the record it is given, so every pass needs a fresh copy;
        // otherwise later passes would work on a record already cleared. The pause keeps the
        // copying out of the measured time.
        state.PauseTiming();
        *copy = *f.record;
        state.ResumeTiming();
        changed = ClearUnusedWeapons(*copy).changed.size();
    }
    state.counters["weapons_changed"] = static_cast<double>(changed);
}
BENCHMARK(BM_ClearUnusedWeapons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
