// The hit chance and the best hit chance of a unit over 1000 firer-target
// pairs, as the target list and the computer ask for them, one pair at a time.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <benchmark/benchmark.h>

#include "game/core/shell/preference_index.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/direct_fire.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/hit_chance.h"
#include "game/rules/computer/computer_turn.h"

namespace {

// Measures how fast hit chances are worked out for 1000 firer and target pairs. Weapon fills cache
// slots 1 to 4, and BuildForces sets up two sides of 500 whose units pair off by index; each
// benchmark builds the battle once, ahead of its timed loop. One asks HitChance for the first
// weapon of each unit, with the preview flag off and then on, and the other asks
// BestHitChanceAgainst with the flag on. The flag is global, so both clear it when they finish.
void Weapon(int slot, int weaponClass, int warhead, int accuracy, int range, int he, int ap)
{
    WeaponRecord& w = WeaponCache[slot];
    std::memset(&w, 0, sizeof w);
    std::snprintf(w.Name, sizeof w.Name, "Weapon %d", slot);
    w.WeaponClass = static_cast<std::uint8_t>(weaponClass);
    w.Warhead = static_cast<std::uint8_t>(warhead);
    w.Accuracy = static_cast<std::uint8_t>(accuracy);
    w.Range = static_cast<std::uint8_t>(range);
    w.Kill[0] = static_cast<std::uint8_t>(he);
    // The he figure serves as both kill and penetration at index 0. Penetration at 2 and 3 stays 0
    // from the memset unless the caller sets it afterwards.
    w.Penetration[0] = static_cast<std::uint8_t>(he);
    w.Penetration[1] = static_cast<std::uint8_t>(ap);
    w.InUse = 1;
}

// 500 units a side facing each other across the map: tanks, squads and guns
// with a main weapon, a machine gun and, for some, a missile.
void BuildForces()
{
    ResetAllStartUpState();
    InstallComputerHooks();  // as start-up installs them
    MapWidth = kMapColumns;
    MapHeight = kMapRows;
    ScenarioState.Visibility = 30;
    gPref[PREF_HIT0] = gPref[PREF_HIT1] = 100;
    Weapon(1, 6, 4, 30, 40, 12, 60);
    Weapon(2, 5, 1, 20, 20, 3, 1);
    Weapon(3, 13, 3, 40, 40, 0, 0);
    // Set after the call to Weapon, whose memset would wipe these two fields.
    WeaponCache[3].Penetration[3] = 80;
    WeaponCache[3].SabotRange = 2;
    Weapon(4, 1, 1, 20, 8, 3, 0);
    static constexpr std::uint8_t kClasses[] = {13, 68, 9, 25};
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        std::memset(&u, 0, sizeof u);
        const int side = i < 500 ? 0 : 1;
        const int n = i % 500;
        u.InUse = 1;
        u.Side = static_cast<std::uint8_t>(side);
        u.UnitClass = kClasses[n % 4];
        u.IsVehicle = u.UnitClass == 13 || u.UnitClass == 25;
        u.MoveClass = u.IsVehicle ? 3 : 0;
        u.Equipment = u.IsVehicle;
        u.Size = u.IsVehicle ? 3 : 1;
        u.Experience = static_cast<std::uint8_t>(50 + n % 50);
        u.Morale = 70;
        u.Strength = 8;
        u.FireControl = static_cast<std::uint8_t>(n % 20);
        u.RangeFinder = static_cast<std::uint8_t>(n % 10);
        u.Stabiliser = static_cast<std::uint8_t>(n % 3);
        u.LeaderLink = static_cast<std::int16_t>(i);
        u.Carrier = -1;
        u.Passenger = -1;
        // Pairs the sides both ways: unit 3 targets 503, and 503 targets (503 + 500) % 1000 = 3.
        u.Target = static_cast<std::int16_t>((i + 500) % 1000);
        u.TypeSlot = -1;
        for (int k = 0; k < 4; ++k) u.WeaponSlot[k] = -1;
        const int main = u.UnitClass == 68 ? 4 : 1;
        u.WeaponSlot[0] = static_cast<std::int16_t>(main);
        u.WeaponSlot[1] = 2;
        // Other units keep -1 here, although the loop below marks the third slot active and
        // stocked for everyone. Only the slot number tells the two kinds apart.
        if (n % 3 == 0) u.WeaponSlot[2] = 3;
        for (int k = 0; k < 3; ++k) {
            u.WeaponActive[k] = 1;
            u.Ammo[k][0] = 20;
            u.Ammo[k][1] = 10;
            u.Ammo[k][3] = 5;
        }
        if (u.IsVehicle)
            for (int f = 0; f < 9; ++f) u.Armour[f][1] = static_cast<std::uint8_t>(20 + n % 40);
        MapObjectRecord& o = gLoc[i];
        // Partners share n, so they stand in the same row, 18 columns apart: unit 30 is at 25, 14
        // and unit 530 at 43, 14.
        o.X = static_cast<std::int16_t>(side == 0 ? 20 + n % 25 : 38 + n % 25);
        o.Y = static_cast<std::int16_t>(5 + n / 25 * 9);
        o.Side = static_cast<std::int16_t>(side);
        o.TurretPicture = -1;
        gLeader[i].Command[0] = gLeader[i].Command[1] = gLeader[i].Command[2] = static_cast<std::uint8_t>(40 + n % 40);
    }
    UnitCount = kMaxUnits;
}

void BM_HitChanceOverPairs(benchmark::State& state)
{
    BuildForces();
    HitChancePreviewFlag = static_cast<std::uint8_t>(state.range(0));
    std::int64_t pairs = 0, chances = 0;
    for (auto _ : state) {
        for (std::int16_t f = 0; f < kMaxUnits; ++f) {
            const std::int16_t t = gUnit[f].Target;
            // The distance is worked out inside the loop, so its cost is part of the time for each
            // pair.
            const auto d = static_cast<std::int16_t>(UnitDistance(f, t));
            const std::int16_t p = HitChance(f, gUnit[f].WeaponSlot[0], t, d, 0);
            benchmark::DoNotOptimize(p);
            chances += p > 0;
            ++pairs;
        }
    }
    HitChancePreviewFlag = 0;
    state.counters["pairs"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate);
    // Divided by the iterations, this is the number of pairs with a chance above zero in one pass,
    // at most 1000.
    state.counters["with_chance"] = static_cast<double>(chances) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitChanceOverPairs)->Arg(0)->Arg(1);

void BM_BestHitChanceAgainstOverPairs(benchmark::State& state)
{
    BuildForces();
    HitChancePreviewFlag = 1;
    std::int64_t pairs = 0, total = 0;
    for (auto _ : state) {
        for (std::int16_t f = 0; f < kMaxUnits; ++f) {
            const std::int16_t best = BestHitChanceAgainst(f, gUnit[f].Target);
            benchmark::DoNotOptimize(best);
            total += best;
            ++pairs;
        }
    }
    HitChancePreviewFlag = 0;
    state.counters["pairs"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kIsRate);
    // Divided by the pairs rather than the iterations, so this is the mean of the best chances
    // themselves.
    state.counters["mean_best"] = static_cast<double>(total) / static_cast<double>(pairs);
}
BENCHMARK(BM_BestHitChanceAgainstOverPairs);

} // namespace
