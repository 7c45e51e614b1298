// The computer's half-turn on the largest battlefield: 500 computer units
// against 500 on a 160 x 200 map, waits off. Beside it the costly searches
// against their plain forms, with equal answers and draws.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/display/display_roles.h"
#include "game/data/display/frames.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"

#include "game/rules/combat/air_services.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/visible_enemies.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/computer/enemy_searches.h"
#include "game/rules/computer/fire_target.h"
#include "game/rules/computer/transport_orders.h"
#include "game/rules/map/terrain_flags.h"

namespace {

// No screen to update: the waits return at once.
struct NoUpdatesFrames : Frames {
    bool ScreenUpdatesOn() override { return false; }
};

// Units 0 to 499 are side 0 and units 500 to 999 side 1, the side that is timed below. Twice this
// number has to equal kMaxUnits, and kFormationSize has to divide it, or one formation would hold
// units of both sides.
constexpr int kPerSide = 500;
constexpr int kFormationSize = 10;

// The classes of a platoon: tanks, carriers with their infantry, teams.
constexpr std::uint8_t kPlatoon[kFormationSize] = {55, 13, 13, 25, 25, 1, 1, 4, 5, 27};

// Slots 2 and 3 start as copies of the rifle in slot 1, so the rifle has to be complete before it
// is copied. The mortar keeps the rifle's kill and accuracy and differs in class and range. Arm
// and BuildBattle refer to these slot numbers directly.
void Weapons()
{
    WeaponCache[1] = WeaponRecord{};
    WeaponCache[1].WeaponClass = 1;  // a rifle
    WeaponCache[1].Warhead = 2;
    WeaponCache[1].Kill[AmmoHE] = 6;
    WeaponCache[1].Accuracy = 40;
    WeaponCache[1].Range = 8;
    WeaponCache[1].InUse = 1;
    WeaponCache[2] = WeaponCache[1];
    WeaponCache[2].WeaponClass = 4;  // a tank gun
    WeaponCache[2].Penetration[AmmoAP] = 40;
    WeaponCache[2].Kill[AmmoAP] = 30;
    WeaponCache[2].Range = 25;
    WeaponCache[3] = WeaponCache[1];
    WeaponCache[3].WeaponClass = 7;  // a mortar
    WeaponCache[3].Range = 120;
}

// Fills the first weapon slot only; the caller has already set all four slots to -1.
// Armour-piercing rounds go to weapon 2 alone.
void Arm(UnitRecord& u, int weapon)
{
    u.WeaponSlot[0] = static_cast<std::int16_t>(weapon);
    u.WeaponActive[0] = 1;
    u.WeaponShots[0] = 3;
    u.RateOfFire = 3;
    u.Ammo[0][AmmoHE] = 20;
    u.Ammo[0][AmmoAP] = weapon == 2 ? 20 : 0;
}

// Builds the whole battle from nothing for the given turn. The sight matrix comes after the units
// because it is worked out from their sides and positions. Ground and unit rows are drawn from a
// local generator with a fixed seed, so each call gives the same battle whatever the game's own
// random state, which the callers seed themselves.
void BuildBattle(int turn)
{
    ResetAllStartUpState();
    InstallComputerHooks();  // as start-up installs them
    Weapons();
    std::fill(std::begin(gTerrain), std::end(gTerrain), std::int16_t{1});
    MapWidth = kMapColumns;
    MapHeight = kMapRows;
    ScenarioState.Season = 1;
    ScenarioState.Visibility = 20;
    ScenarioState.Turn = static_cast<std::uint8_t>(turn);
    ScenarioState.GameLength = 30;
    ScenarioState.Mission[0] = 3;
    ScenarioState.Mission[1] = 0;
    ScenarioState.HomeEdge[0] = 0;
    ScenarioState.HomeEdge[1] = 1;
    ControlMode = 1;
    std::mt19937 rng(1985);
    // Field is listed twice, so about two hexes in five get it; 0 is a hex with no terrain flag.
    const std::uint32_t ground[] = {Terrain::Field, Terrain::Field, 0, Terrain::Trees, Terrain::Rough};
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y)
            gBlock[HexIndex(x, y)].TerrainFlags = static_cast<std::int32_t>(ground[rng() % std::size(ground)]);
    // Column and row 222 lie off the map and owner 2 is neither side, so entries not overwritten
    // by the next loop stay out of play.
    for (int v = 0; v < kVictoryHexes; ++v) {
        ScenarioState.VictoryHexTable.X[v] = ScenarioState.VictoryHexTable.Y[v] = 222;
        ScenarioState.VictoryHexTable.Owner[v] = 2;
    }
    for (int v = 0; v < 5; ++v) {
        ScenarioState.VictoryHexTable.X[v] = static_cast<std::uint8_t>(60 + 8 * v);
        // The rows are 30, 65, 100, 135 and 170. BM_PathSearches turns a unit's row back into one
        // of these five with the same 30 and 35, so the two have to change together.
        ScenarioState.VictoryHexTable.Y[v] = static_cast<std::uint8_t>(30 + 35 * v);
        ScenarioState.VictoryHexTable.Value[v] = 30;
        ScenarioState.VictoryHexTable.Owner[v] = 0;
    }
    for (int n = 0; n < kMaxUnits; ++n) {
        const int side = n < kPerSide ? 0 : 1;
        const int i = n % kPerSide;
        const int f = n / kFormationSize;
        UnitRecord& u = gUnit[n];
        std::memset(&u, 0, sizeof u);
        u.InUse = 1;
        u.Side = static_cast<std::uint8_t>(side);
        u.UnitClass = kPlatoon[i % kFormationSize];
        // Move type 8 is stored as 0, so these classes also count as no vehicle in the next line.
        u.MoveClass = UnitClassMoveType[u.UnitClass] == 8 ? 0 : UnitClassMoveType[u.UnitClass];
        u.IsVehicle = u.MoveClass != 0;
        u.Equipment = u.IsVehicle;
        u.Strength = 8;
        u.Speed = u.IsVehicle ? 12 : 6;
        u.Morale = 70;
        u.Experience = 60;
        u.Vision = 20;
        u.FireControl = 2;
        u.Radio = 1;
        u.ChqLink = 2;
        // After the memset these links would all read 0, which is a valid unit number, so each has
        // to be set to -1.
        u.LeaderLink = u.CrewLink = u.Carrier = u.Passenger = u.Target = u.TypeSlot = u.AiTarget = -1;
        for (int k = 0; k < 4; ++k) u.WeaponSlot[k] = -1;
        if (u.UnitClass == 13) {
            Arm(u, 2);
            for (auto& facing : u.Armour) facing[AmmoAP] = 20;
        } else if (u.UnitClass == 5) {
            Arm(u, 3);
        } else if (u.UnitClass != 27) {
            Arm(u, 1);
        }
        u.Formation = static_cast<std::int16_t>(f);
        FormationRecord& form = gForm[f];
        // The first unit of each ten opens the formation and is its HQ: unit 500 heads formation
        // 50.
        if (i % kFormationSize == 0) {
            form.InUse = 1;
            form.Side = static_cast<std::int16_t>(side);
            form.HqUnit = static_cast<std::int16_t>(n);
            form.HigherHqUnit = -1;
        }
        MapObjectRecord& o = gLoc[n];
        const int column = i / 25, row = i % 25;
        // Each side stands in 20 columns of 25 units, side 0 in columns 40 to 59 and side 1 in 118
        // down to 99, so the fronts start 40 columns apart. Unit 30 has column 1 and row 5, which
        // puts it at 41 and somewhere in rows 42 to 46.
        o.X = static_cast<std::int16_t>(side == 0 ? 40 + column : 118 - column);
        o.Y = static_cast<std::int16_t>(2 + row * 8 + (rng() % 5));
        o.Side = static_cast<std::int16_t>(side);
        o.TurretPicture = -1;
        o.Hidden = 0;
        o.Height = 0;
        o.HullFacing = static_cast<std::int16_t>(side == 0 ? 0 : 3);
    }
    UnitCount = kMaxUnits;
    // Who sees whom: the enemies within 20 hexes, both ways.
    for (int a = 0; a < kMaxUnits; ++a)
        for (int b = 0; b < kMaxUnits; ++b)
            gLosList[a][b] = gUnit[a].Side != gUnit[b].Side &&
                             HexDistance(gLoc[a].X, gLoc[a].Y, gLoc[b].X, gLoc[b].Y) <= 20;
    gPref[PREF_ANIMATION] = 0;
    gPref[PREF_MOVE_RADIUS] = 1;
    // Handed over by address, so it is static to outlive this call.
    static NoUpdatesFrames noUpdates;
    InstallDisplayRoles({.frames = &noUpdates});
}

// The state a half-turn changes, kept to start each run afresh.
struct Snapshot {
    // The copies are taken as the object is constructed, so a Snapshot has to be made after
    // BuildBattle.
    std::vector<UnitRecord> units{gUnit, gUnit + kMaxUnits};
    std::vector<MapObjectRecord> objects{gLoc, gLoc + kMapObjects};
    std::vector<FormationRecord> forms{gForm, gForm + kMaxFormations};
    std::unique_ptr<LosMatrix> los{reinterpret_cast<LosMatrix*>(new std::uint8_t[sizeof(LosMatrix)])};
    Snapshot() { std::memcpy(*los, gLosList, sizeof gLosList); }
    // Puts the four saved tables back, sets every entry of gWay to -1 and zeroes gFormCon. Those
    // last two are cleared, not saved, so a caller that needs gFormCon filled has to fill it again
    // afterwards. Terrain, weapons and scenario state are not touched.
    void Restore() const
    {
        std::copy(units.begin(), units.end(), gUnit);
        std::copy(objects.begin(), objects.end(), gLoc);
        std::copy(forms.begin(), forms.end(), gForm);
        std::memcpy(gLosList, *los, sizeof gLosList);
        for (auto& row : gWay)
            for (auto& p : row) p[0] = p[1] = -1;
        std::memset(gFormCon, 0, sizeof gFormCon);
    }
};

// The argument is the turn number, out of a game length of 30. Each run starts from the same
// restored tables and the same seed, with the restore and the tally off the clock.
void BM_RunComputerTurn(benchmark::State& state)
{
    BuildBattle(static_cast<int>(state.range(0)));
    const Snapshot start;
    double passes = 0, hexes = 0, paths = 0, shots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        start.Restore();
        SeedRandom(7);
        state.ResumeTiming();
        RunComputerTurn(1);
        state.PauseTiming();
        passes += gComputerTurnWork.passes;
        paths += gComputerTurnWork.pathSearches;
        for (int n = kPerSide; n < kMaxUnits; ++n) {
            // The restored units start with both counts at 0, so what they hold now is the work of
            // this run. Only side 1 is added up; shots fired by side 0 are left out.
            hexes += gUnit[n].MoveCount;
            shots += gUnit[n].ShotsFired;
        }
        state.ResumeTiming();
    }
    state.counters["passes"] = benchmark::Counter(passes, benchmark::Counter::kAvgIterations);
    state.counters["hexes"] = benchmark::Counter(hexes, benchmark::Counter::kAvgIterations);
    state.counters["path_searches"] = benchmark::Counter(paths, benchmark::Counter::kAvgIterations);
    state.counters["shots"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RunComputerTurn)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

namespace {

// The plain forms: every slot scored, every distance through UnitDistance.
std::int16_t PlainChooseFireTarget(std::int16_t unit, std::int16_t pass)
{
    // Starting at -1 lets a score of 0 still win, and the strict comparison keeps the lowest index
    // on a tie: scores 5, 9, 9 choose the second unit. The fast form has to break ties the same
    // way, because the target is compared as well as the score.
    std::int16_t best = -1, chosen = -1;
    for (int t = 0; t < UnitCount; ++t) {
        const std::int16_t s = FireTargetScore(unit, static_cast<std::int16_t>(t), pass);
        if (s > best) {
            best = s;
            chosen = static_cast<std::int16_t>(t);
        }
    }
    gUnit[unit].Target = chosen;
    return best;
}

// Returns 999 when no enemy passes the filter. A column below 0 rules out only a unit that is not
// carried; a passenger with such a column still has its distance asked.
std::int16_t PlainNearestEnemyDistance(std::int16_t unit)
{
    std::int16_t best = 999;
    for (int e = 0; e < UnitCount; ++e) {
        const UnitRecord& r = gUnit[e];
        if (!r.InUse || gLoc[e].Side == gLoc[unit].Side || r.OffMap || r.UnitClass == 134 || r.Status >= 2 ||
            r.NotYetArrived || (r.Carrier == -1 && gLoc[e].X < 0))
            continue;
        best = std::min<std::int16_t>(best, static_cast<std::int16_t>(UnitDistance(unit, static_cast<std::int16_t>(e))));
    }
    return best;
}

// Leaves nearest as it was when no enemy is counted, so the caller has to set it first. Of several
// enemies at the same distance, the one with the lowest index is kept.
std::int16_t PlainCountVisibleEnemies(std::int16_t unit, std::int16_t& nearest)
{
    std::int16_t count = 0;
    int best = 1 << 20;
    for (int e = 0; e < UnitCount; ++e) {
        const UnitRecord& r = gUnit[e];
        // This filter differs from the one in PlainNearestEnemyDistance: units with status 2 or 3
        // still count here, and OffMap is not tested.
        if (gLosList[unit][e] != 1 || !r.InUse || r.NotYetArrived || r.Status > 3 || gLoc[e].Side == gLoc[unit].Side)
            continue;
        ++count;
        const int d = UnitDistance(unit, static_cast<std::int16_t>(e));
        if (d < best) {
            best = d;
            nearest = static_cast<std::int16_t>(e);
        }
    }
    return count;
}

// Runs both forms over every unit of side 1 and checks the answers and the
// draws agree; the ratio of their times is reported.
template <class Fast, class Plain>
void Compare(benchmark::State& state, Fast fast, Plain plain)
{
    // Built once, outside the timed loop. The time the library reports for an iteration covers
    // both forms together; the separate times come from the clock readings below.
    BuildBattle(5);
    double fastTime = 0, plainTime = 0;
    for (auto _ : state) {
        std::vector<std::int32_t> a, b;
        SeedRandom(11);
        auto t0 = std::chrono::steady_clock::now();
        for (int n = kPerSide; n < kMaxUnits; ++n) a.push_back(fast(static_cast<std::int16_t>(n)));
        // One more draw after the last unit shows whether both forms used up the same number of
        // random draws. From the same seed, an extra or missing draw in either form would shift
        // this value.
        a.push_back(static_cast<std::int32_t>(DrawRandom()));
        auto t1 = std::chrono::steady_clock::now();
        // Seeded again so that the plain form starts from the same point in the sequence as the
        // fast one.
        SeedRandom(11);
        for (int n = kPerSide; n < kMaxUnits; ++n) b.push_back(plain(static_cast<std::int16_t>(n)));
        b.push_back(static_cast<std::int32_t>(DrawRandom()));
        auto t2 = std::chrono::steady_clock::now();
        if (a != b) {
            state.SkipWithError("the two forms disagree");
            return;
        }
        fastTime += std::chrono::duration<double>(t1 - t0).count();
        plainTime += std::chrono::duration<double>(t2 - t1).count();
    }
    // A value of 4 means the plain form took four times as long. The lower bound keeps the
    // division from failing when the fast time is zero.
    state.counters["plain_over_fast"] = plainTime / std::max(fastTime, 1e-9);
    state.counters["units"] = kPerSide;
}

// Score and target are packed into one number so that Compare checks both: score 12 with target
// 345 gives 12345.
void BM_ChooseFireTarget(benchmark::State& state)
{
    Compare(
        state,
        [](std::int16_t n) { return ChooseFireTarget(n, 0) * 1000 + gUnit[n].Target; },
        [](std::int16_t n) { return PlainChooseFireTarget(n, 0) * 1000 + gUnit[n].Target; });
}
BENCHMARK(BM_ChooseFireTarget)->Unit(benchmark::kMillisecond);

// Packs three answers into one number: distance 12, 3 visible enemies and nearest unit 45 give
// 12,003,045. Even the distance 999 for no enemy stays within 32 bits. The plain form starts
// nearest at -1 because its count may leave it unset.
void BM_NearestAndVisibleEnemies(benchmark::State& state)
{
    Compare(
        state,
        [](std::int16_t n) {
            const int d = NearestEnemyDistance(n);
            const int c = CountVisibleEnemies(n);
            return (d * 1000 + c) * 1000 + gCombatMarks.NearestVisibleEnemy;
        },
        [](std::int16_t n) {
            std::int16_t nearest = -1;
            const int d = PlainNearestEnemyDistance(n);
            const int c = PlainCountVisibleEnemies(n, nearest);
            return (d * 1000 + c) * 1000 + nearest;
        });
}
BENCHMARK(BM_NearestAndVisibleEnemies)->Unit(benchmark::kMillisecond);

} // namespace

#include "game/rules/computer/support_planning.h"

namespace {

// Support fire called by every HQ of the computer's side, then the review of
// the missions, on the largest battlefield.
void BM_SupportFireAndReview(benchmark::State& state)
{
    BuildBattle(5);
    // Marks each formation in use on side 1. The snapshot below does not keep these marks.
    for (int f = 0; f < kMaxFormations; ++f) gFormCon[f] = gForm[f].InUse && gForm[f].Side == 1 ? 1 : 0;
    const Snapshot start;
    double missions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        start.Restore();
        // Restore has just zeroed gFormCon, so the marks have to be set again before the calls for
        // support.
        for (int f = 0; f < kMaxFormations; ++f) gFormCon[f] = gForm[f].InUse && gForm[f].Side == 1 ? 1 : 0;
        SeedRandom(3);
        state.ResumeTiming();
        // Every HQ of side 1 makes its call before ShiftBombardTargets runs, so the review covers
        // the missions of the whole side.
        for (int f = 0; f < kMaxFormations; ++f)
            if (gForm[f].InUse && gForm[f].Side == 1) CallSupportFire(gForm[f].HqUnit);
        ShiftBombardTargets(1);
        state.PauseTiming();
        // Unit numbers end at 999, so a target above 1000 cannot be a unit and is counted as a
        // mission.
        for (int n = kPerSide; n < kMaxUnits; ++n) missions += gUnit[n].Target > 1000 ? 1 : 0;
        state.ResumeTiming();
    }
    state.counters["missions"] = benchmark::Counter(missions, benchmark::Counter::kAvgIterations);
    state.counters["spotters"] = kPerSide / kFormationSize;
}
BENCHMARK(BM_SupportFireAndReview)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

namespace {

// The nearby-unit counts of support fire for every spotter (each HQ of side 1)
// and enemy, filed by blocks of hexes against the plain scans of CountNearbyUnits.
NearbyUnitIndex gIndex;

// Returns 0 at once for a unit that does not head its ten, so 50 of the 500 units do the work. The
// others ask two counts for each unit of side 0 and fold them into one number; the factors 31 and
// 7 make the order of the counts matter, so that swapped answers show up too.
template <class CountFn>
std::int32_t SpotterCounts(std::int16_t n, CountFn count)
{
    if (n % kFormationSize != 0) return 0;
    std::int32_t h = 0;
    for (std::int16_t s = 0; s < kPerSide; ++s) h = h * 31 + count(n, s, 1) * 7 + count(n, s, 0);
    return h;
}

void BM_NearbyUnitCounts(benchmark::State& state)
{
    BuildBattle(5);
    // Built before Compare and so outside its timing. Compare builds the battle again, but the
    // fixed seed puts each unit back on the same hex, so the index still matches the tables.
    gIndex.Build();
    Compare(
        state,
        [](std::int16_t n) {
            return SpotterCounts(n, [](std::int16_t a, std::int16_t s, std::int16_t own) { return gIndex.Count(a, s, own); });
        },
        [](std::int16_t n) { return SpotterCounts(n, CountNearbyUnits); });
}
BENCHMARK(BM_NearbyUnitCounts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

#include "game/data/flow/turn_state.h"

#include "game/rules/map/path_search.h"

namespace {

// A search for every unit of the computer's side, half-way towards the
// victory hex in its rows, as a half-turn's first pass asks them; each run
// shifts the goals a row, so that no search is one its unit asked last.
void BM_PathSearches(benchmark::State& state)
{
    BuildBattle(5);
    CurrentSide = 1;
    double searches = 0, steps = 0;
    int shift = 0;
    for (auto _ : state) {
        for (int n = kPerSide; n < kMaxUnits; ++n) {
            const Hex from{gLoc[n].X, gLoc[n].Y};
            // Picks the nearest victory row; adding 17 rounds to the closer one. Row 82 gives 69 /
            // 35 = 1, the hex in row 65, and row 83 gives 70 / 35 = 2, the hex in row 100. The
            // clamp catches rows near the bottom edge, where 198 would give 5.
            const int v = std::clamp((from.y - 30 + 17) / 35, 0, 4);
            // The goal lies halfway in columns, and its row moves by -2 to 2 as shift goes up,
            // kept at least one row off the map's edges. With shift 0, a unit at 110, 42 heads for
            // 85, 40.
            const Hex to{(from.x + ScenarioState.VictoryHexTable.X[v]) / 2, std::clamp(from.y + shift % 5 - 2, 1, kMapRows - 2)};
            const std::int16_t found = FindHexPath(static_cast<std::int16_t>(n), 32000, from, to);
            ++searches;
            // A negative result adds no steps, though the search itself is still counted.
            steps += std::max<int>(found, 0);
        }
        ++shift;
    }
    state.counters["searches"] = benchmark::Counter(searches, benchmark::Counter::kAvgIterations);
    state.counters["path_hexes"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PathSearches)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
