// The blast of one shell among 1000 units in play, as it follows every shot.
#include <cstdint>
#include <cstring>

#include <benchmark/benchmark.h>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"

#include "game/rules/combat/damage.h"
#include "game/rules/computer/computer_turn.h"

namespace {

// Times HitEffectAtHex on one hex with every unit slot filled. The setup writes the weapon and
// unit tables directly, and each iteration makes one call and then puts strength, suppression,
// status and losses back for the units from 1 up. That repair loop runs on the clock, so its cost
// is part of the reported time. The random draws are seeded once and run on from one iteration to
// the next.
void BM_HitEffectAtHex1000Units(benchmark::State& state)
{
    ResetAllStartUpState();
    InstallComputerHooks();  // as start-up installs them
    MapWidth = kMapColumns;
    MapHeight = kMapRows;
    gPref[PREF_INF_TOUGH0] = gPref[PREF_INF_TOUGH1] = 100;
    WeaponRecord& w = WeaponCache[1];
    std::memset(&w, 0, sizeof w);
    w.WeaponClass = 6;
    w.Warhead = 12;
    w.Kill[0] = 14;
    w.Penetration[0] = 8;
    w.Range = 40;
    w.InUse = 1;
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        std::memset(&u, 0, sizeof u);
        u.InUse = 1;
        u.UnitClass = 1;
        u.Side = static_cast<std::uint8_t>(i % 2);
        u.Strength = 250;  // never wiped out however long the run
        u.Morale = 255;
        u.Carrier = -1;
        u.Passenger = -1;
        u.Target = -1;
        u.TypeSlot = -1;
        for (int k = 0; k < 4; ++k) u.WeaponSlot[k] = -1;
        // One unit to a hex over columns 10 to 49 and rows 10 to 34. Unit 420 stands at 30, 20,
        // the hex passed to HitEffectAtHex.
        gLoc[i].X = static_cast<std::int16_t>(10 + i % 40);
        gLoc[i].Y = static_cast<std::int16_t>(10 + i / 40);
        gLoc[i].TurretPicture = -1;
    }
    UnitCount = kMaxUnits;
    SeedRandom(7);
    std::int64_t units = 0;
    for (auto _ : state) {
        HitEffectAtHex(30, 20, 1001, 0, 1, 0);
        // The rate counts the unit slots in play at each call, not the units hit.
        units += kMaxUnits;
        for (int i = 1; i < kMaxUnits; ++i) {
            gUnit[i].Strength = 250;
            gUnit[i].Suppression = 0;
            gUnit[i].Status = 0;
            gUnit[i].MenLost = 0;
            gUnit[i].Damage = 0;
        }
    }
    state.counters["units_considered"] = benchmark::Counter(static_cast<double>(units), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HitEffectAtHex1000Units);

} // namespace
