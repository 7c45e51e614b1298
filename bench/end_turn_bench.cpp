// The end of a half-turn over a full battlefield of 1000 units.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>

#include "game/rules/combat/distances.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/turn/end_of_turn.h"
#include "game/rules/turn/suppression_recovery.h"
#include "game/core/shell/preference_index.h"
#include "game/data/shell/display.h"
#include "game/rules/computer/computer_turn.h"

namespace {

// No screen to update: the waits return at once.
struct NoUpdatesDisplay : Display {
    bool ScreenUpdatesOn() override { return false; }
};

// 500 units a side spread over a 160 x 200 map of mixed ground, shaken to
// varying degrees, none with a leader, crew, formation or carrier.
void BuildArmies()
{
    // The reset comes first because it would undo the settings below. It also matters for gLoc:
    // only some fields of each map object are written here, while each unit record is zeroed
    // whole.
    ResetAllStartUpState();
    InstallComputerHooks();  // as start-up installs them
    std::fill(std::begin(gTerrain), std::end(gTerrain), std::int16_t{1});
    ScenarioState.Season = 1;
    ScenarioState.Visibility = 30;
    ScenarioState.Turn = 5;
    MapWidth = kMapColumns;
    MapHeight = kMapRows;
    ControlMode = 2;
    gPref[PREF_COMMAND] = 1;
    // The fixed seed gives the same battlefield on every call. Ground and units share this one
    // sequence, so an extra draw anywhere changes everything drawn after it.
    std::mt19937 rng(77);
    // Zero stands twice among the five entries, so about two hexes in five carry no terrain flag.
    const std::uint32_t ground[] = {0, 0, Terrain::Trees, Terrain::Rough, Terrain::StoneBuilding};
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y)
            gBlock[HexIndex(x, y)].TerrainFlags = static_cast<std::int32_t>(ground[rng() % std::size(ground)]);
    for (int n = 0; n < kMaxUnits; ++n) {
        UnitRecord& u = gUnit[n];
        std::memset(&u, 0, sizeof u);
        u.InUse = 1;
        // Even slots are side 0 and odd slots side 1; the distance benchmark relies on this when
        // it steps through the units by two.
        u.Side = static_cast<std::uint8_t>(n % 2);
        u.UnitClass = n % 3 == 0 ? 13 : 1;
        u.Strength = 8;
        u.Speed = 6;
        u.Morale = 70;
        u.Experience = 60;
        u.Suppression = static_cast<std::uint8_t>(rng() % 40);
        // The memset left these links at 0, which is a valid slot number, so they need an explicit
        // -1.
        u.LeaderLink = u.CrewLink = u.Formation = u.Carrier = u.Passenger = u.Target = u.TypeSlot = -1;
        for (int k = 0; k < 4; ++k)
            u.WeaponSlot[k] = -1;
        u.ChqLink = 2;
        MapObjectRecord& o = gLoc[n];
        o.X = static_cast<std::int16_t>(1 + rng() % (kMapColumns - 2));
        o.Y = static_cast<std::int16_t>(1 + rng() % (kMapRows - 2));
        o.Side = u.Side;
        o.TurretPicture = -1;
    }
    UnitCount = kMaxUnits;
}

void KeepSuppression(std::uint8_t (&saved)[kMaxUnits])
{
    for (int n = 0; n < kMaxUnits; ++n)
        saved[n] = gUnit[n].Suppression;
}

// Status goes back to 0, the value BuildArmies gave it, so together with the saved suppression
// each pass starts from the same values in both fields.
void RestoreSuppression(const std::uint8_t (&saved)[kMaxUnits])
{
    for (int n = 0; n < kMaxUnits; ++n) {
        gUnit[n].Suppression = saved[n];
        gUnit[n].Status = 0;
    }
}

void BM_RecoverSuppression(benchmark::State& state)
{
    BuildArmies();
    std::uint8_t saved[kMaxUnits];
    KeepSuppression(saved);
    std::int64_t units = 0;
    for (auto _ : state) {
        RecoverSuppression(0);
        // Only side 0 is recovered, so half the table, 500 of 1000 units, is counted per pass.
        units += kMaxUnits / 2;
        // Without the restore, later passes would work on units that had already recovered. The
        // pause keeps its cost out of the result.
        state.PauseTiming();
        RestoreSuppression(saved);
        state.ResumeTiming();
    }
    state.counters["units"] = benchmark::Counter(static_cast<double>(units), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecoverSuppression)->Unit(benchmark::kMicrosecond);

// The yardstick: every unit of one side against every unit, by UnitDistance alone.
void BM_UnitDistanceSideAgainstAll(benchmark::State& state)
{
    BuildArmies();
    std::int64_t pairs = 0;
    for (auto _ : state) {
        std::uint32_t sum = 0;
        // Stepping by two picks the even slots, which are side 0. That makes 500 x 1000 = 500,000
        // pairs a pass, each unit's distance to itself included.
        for (std::int16_t i = 0; i < kMaxUnits; i += 2)
            for (std::int16_t j = 0; j < kMaxUnits; ++j)
                sum += UnitDistance(i, j);
        benchmark::DoNotOptimize(sum);
        pairs += kMaxUnits / 2 * kMaxUnits;
    }
    state.counters["pairs"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UnitDistanceSideAgainstAll)->Unit(benchmark::kMicrosecond);

void BM_EndOfTurnPhase(benchmark::State& state)
{
    NoUpdatesDisplay noUpdates;
    InstallDisplay(&noUpdates);
    std::int64_t phases = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The phase changes the battle it runs on, so each pass gets newly built armies, outside
        // the timed part.
        BuildArmies();
        state.ResumeTiming();
        EndOfTurnPhase(0);
        ++phases;
    }
    // The installed display is a local object, so it must be taken out before the function returns
    // and leaves the pointer dangling.
    InstallDisplay(nullptr);
    state.counters["phases"] = benchmark::Counter(static_cast<double>(phases), benchmark::Counter::kIsRate);
    state.counters["units"] = kMaxUnits;
}
BENCHMARK(BM_EndOfTurnPhase)->Unit(benchmark::kMillisecond);

}  // namespace
