/*
 * Lets one side's idle off-map batteries answer enemy off-map batteries that have fired. For each
 * battery, CounterBatteryFire works out a skill, searches for a target, spends ammunition for a
 * volume of fire, and turns that volume into hits. The hits are reported, then the target is
 * suppressed, and HitOnce applies them one at a time until they run out or the battery is
 * destroyed. WeaponShots links the steps: it makes a battery easier to find, Volume raises it for
 * the firer, and Silence clears it for the target.
 */
#include "game/rules/combat/counter_battery.h"

#include <algorithm>
#include <array>

#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_display.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/units/player_control_rules.h"
#include "game/rules/units/unit_status.h"
#include "game/core/numbers/random.h"
#include "game/data/shell/waits.h"

namespace {

using Row = std::array<std::int16_t, kCounterBatteryEras>;

// Nations without a row of their own improve steadily with the eras.
constexpr Row kDefaultRow{1, 2, 2, 3, 3, 4, 4, 5};

constexpr std::array<Row, kCounterBatteryNations> BuildTable()
{
    std::array<Row, kCounterBatteryNations> t{};
    // Each nation gets the default row first, so the assignments below must come after this loop.
    for (Row& r : t) r = kDefaultRow;
    t[0] = Row{2, 3, 4, 4, 5, 5, 5, 5};
    t[1] = Row{1, 1, 1, 1, 2, 2, 3, 4};
    t[8] = Row{1, 1, 1, 1, 1, 1, 1, 1};
    return t;
}


bool HasWeapon(const UnitRecord& U) { return U.WeaponSlot[0] >= 0 && U.WeaponSlot[0] < kWeaponSlots; }

int Skill(std::int16_t b)
{
    const UnitRecord& B = gUnit[b];
    // Experience 100 with a table skill of 4 gives 160, which a turn before 15 halves to 80. Each
    // adjustment drops its fraction before the next one.
    double p = (B.Experience - 60) * CounterBatterySkill(B.Side);
    const int turn = ScenarioState.Turn;
    if (turn < 15) p = static_cast<int>(p * 0.5);
    if (turn > 30) p = static_cast<int>(p * 1.2);
    if (B.Experience < 70) p = static_cast<int>(p * 0.8);
    int s = static_cast<int>(p);
    if (B.Experience > 90) s += RandomRange1(6);
    if (B.Experience > 110) s += RandomRange1(8);
    return s;
}

std::int16_t LocateEnemyBattery(std::int16_t b, int p)
{
    const UnitRecord& B = gUnit[b];
    // WeaponSlot[0] indexes the cache unchecked, so the caller must have passed HasWeapon first.
    const int reach = WeaponCache[B.WeaponSlot[0]].Range;
    for (std::int16_t t = 0; t < UnitCount && t < kMaxUnits; ++t) {
        const UnitRecord& T = gUnit[t];
        if (!T.InUse || !T.OffMap || T.IsAircraft || T.Side == B.Side || T.WeaponShots[0] == 0 ||
            T.Status > StatusPinned || !HasWeapon(T))
            continue;
        // The chance grows with the shots fired: skill 80 against 5 shots needs a draw below 130.
        // The first battery that passes is taken, so lower unit numbers are favoured.
        if (Random(2000) >= p + 10 * T.WeaponShots[0]) continue;
        // Tested after the draw, so a battery that outranges this one uses up a random number and
        // the search goes on.
        if (WeaponCache[T.WeaponSlot[0]].Range <= reach) return t;
    }
    return -1;
}

int Volume(std::int16_t b)
{
    UnitRecord& B = gUnit[b];
    int total = 0;
    for (std::int16_t k = 0; k < 4; ++k) {
        const int w = B.WeaponSlot[k];
        if (w < 0 || w >= kWeaponSlots) continue;
        const int kill = WeaponCache[w].Kill[AmmoHE];
        // A slot fires only with at least four rounds of one kind, as many as the loop below
        // spends, and AP is taken before HE.
        const std::int16_t kind = B.Ammo[k][AmmoAP] > 3 ? AmmoAP : (B.Ammo[k][AmmoHE] > 3 ? AmmoHE : -1);
        if (kind < 0) continue;
        // Passing false raises only WeaponShots: the fired counters and the movement cost stay
        // untouched. The four rounds count as one shot.
        AddShotsFired(b, k, 1, false);
        for (int r = 0; r < 4; ++r) UseAmmo(b, k, kind);
        // Either kind uses the HE kill value. AP adds it in full, while HE must pass an experience
        // draw and then adds a random amount based on a third of it.
        if (kind == AmmoAP) total += kill;
        else if (Random(120) <= B.Experience) total += RandomRange1(static_cast<std::int16_t>(kill / 3));
    }
    return total;
}

void Say(const char* text, std::uint32_t ms)
{
    CombatPrintAt(4, 24, "%s", text);
    CombatRefresh();
    WaitMs(ms);
}

void Report(std::int16_t b, std::int16_t t, int hits)
{
    CombatClearMessageBar();
    CombatPrintAt(4, 4, "%s Counter Battery Fire", SideNationName(gUnit[b].Side));
    CombatPrintAt(4, 14, "%.15s firing ", gUnit[b].Name);
    CombatRefresh();
    CombatMessageDelay();
    WaitMs(1000);
    // With no hits neither line is printed, so a miss shows only the firing battery.
    if (hits > 1) CombatPrintAt(4, 24, "%.15s takes %u hits", gUnit[t].Name, static_cast<unsigned>(hits));
    else if (hits == 1) CombatPrintAt(4, 24, "%.15s takes 1 hit", gUnit[t].Name);
    CombatRefresh();
    WaitMs(2000);
    CombatMessageDelay();
}

void Silence(std::int16_t t, int hits)
{
    UnitRecord& T = gUnit[t];
    // Capped before the cast, because a larger product would not fit 16 bits. Ten hits give 30,
    // and the 8 below is added whatever the count.
    ApplySuppression(t, static_cast<std::int16_t>(std::min(3 * hits, 32767)));
    ApplySuppression(t, 8);
    T.Target = -1;
    T.ShotsFired = T.ShotsFired2 = 0;
    // With its shots cleared, the battery is passed over by LocateEnemyBattery until it fires
    // again.
    for (std::uint8_t& s : T.WeaponShots) s = 0;
    T.ShotsAtTarget = 0;
}

void LoseMen(UnitRecord& T, int n)
{
    // Limiting the loss to the men left keeps Strength from wrapping below 0 and MenLost from
    // counting men who were not there.
    n = std::min<int>(n, T.Strength);
    T.Strength = static_cast<std::uint8_t>(T.Strength - n);
    T.MenLost = static_cast<std::uint8_t>(std::min(255, T.MenLost + n));
}

void AddDamage(UnitRecord& T, int d) { T.Damage = static_cast<std::uint16_t>(std::min(65535, T.Damage + d)); }

void KnockOutGuns(std::int16_t t)
{
    UnitRecord& T = gUnit[t];
    const int n = Random(6) == 1 ? 2 : 1;
    int done = 0;
    // Slot 2 is tried before slot 0, and a slot without HE and AP is skipped without counting. If
    // only one slot has rounds, one knock-out is all that happens, even when n is 2.
    for (int k : {2, 0}) {
        if (done >= n) break;
        if (T.Ammo[k][AmmoHE] == 0 && T.Ammo[k][AmmoAP] == 0) continue;
        AddDamage(T, Random(12) + 30);
        T.Ammo[k][AmmoHE] = T.Ammo[k][AmmoAP] = 0;
        T.WeaponKnockedOut[0] = 1;
        LoseMen(T, Random(4) + 4);
        ++done;
    }
}

// One pass of the hit loop; false once the battery is destroyed.
bool HitOnce(std::int16_t b, std::int16_t t, int& hits)
{
    UnitRecord& T = gUnit[t];
    const UnitRecord& B = gUnit[b];
    bool heavy = false;
    if (Random(200) > 150) {
        // At strength 10 or more a man is lost for certain; a weaker battery loses one only on a
        // draw above 175.
        if (T.Strength >= 10 || Random(200) > 175) LoseMen(T, 1);
        AddDamage(T, Random(15) + 6);
        ApplySuppression(t, RandomRange1(8));
        // A heavy hit needs at least 50 accumulated damage, so earlier hits open the way for later
        // ones.
        if (Random(100) > 50 && Random(200) < B.Experience && T.Damage >= 50) {
            heavy = true;
            ApplySuppression(t, Random(6));
        }
    }
    ApplySuppression(t, Random(6));
    --hits;
    if (Random(6) == 4) {
        AddDamage(T, Random(15) + 5);
        ApplySuppression(t, Random(16));
    }
    if (heavy) {
        ApplySuppression(t, Random(16));
        if (Random(200) >= 100) {
            KnockOutGuns(t);
        } else {
            AddDamage(T, Random(15) + 2);
            ApplySuppression(t, Random(6));
        }
    }
    const int limit = T.TypeSlot >= 0 && T.TypeSlot < kUnitTypeSlots ? UnitTypeCache[T.TypeSlot].Cost : 0;
    // Damage that reaches the type's cost removes the remaining men, which triggers the
    // destruction below. At cost 120, damage 118 plus 7 is set back to 120 and Strength becomes 0.
    // Without a valid type or cost, only the loss of men can destroy the battery.
    if (limit > 0 && T.Damage >= limit) {
        T.Damage = static_cast<std::uint16_t>(limit);
        LoseMen(T, T.Strength);
    }
    if (T.InUse && T.Strength == 0) {
        hits = 0;
        DestroyUnit(t, true, b);
        CombatClearMessageBar();
        Say(">>>> BATTERY DESTROYED !!", 3000);
        CombatMessageDelay();
        return false;
    }
    return true;
}

} // namespace

const std::array<Row, kCounterBatteryNations> CounterBatteryTable = BuildTable();

int CounterBatteryEra(int year)
{
    // Years are compared as two digits, so 1943 is passed as 43 and falls in era 3.
    if (year < 39) return 0;
    if (year <= 40) return 1;
    if (year == 41) return 2;
    if (year <= 43) return 3;
    if (year <= 69) return 4;
    if (year <= 79) return 5;
    if (year <= 89) return 6;
    return 7;
}

int CounterBatterySkill(std::int16_t side)
{
    if (side != 0 && side != 1) return 0;
    const int nation = ScenarioState.Nation[side];
    // A loaded file may hold a nation byte past the table: such a nation has no skill.
    if (nation >= kCounterBatteryNations) return 0;
    return CounterBatteryTable[nation][CounterBatteryEra(ScenarioState.Year)];
}

void CounterBatteryFire(std::int16_t side)
{
    for (std::int16_t b = 0; b < UnitCount && b < kMaxUnits; ++b) {
        const UnitRecord& B = gUnit[b];
        // The battery must be ready, without a target of its own, above 64 experience, and hold at
        // least four HE rounds in its first slot.
        if (!B.OffMap || !B.InUse || B.Side != side || !OffMapBatteryClasses(B.UnitClass) || B.Ammo[0][AmmoHE] <= 3 ||
            B.Experience <= 64 || B.Target != -1 || B.Status != StatusReady)
            continue;
        // Skill may draw random numbers, so moving it below the weapon test would change the
        // sequence of later draws.
        const int p = Skill(b);
        if (!HasWeapon(B)) continue;
        const std::int16_t t = LocateEnemyBattery(b, p);
        if (t < 0) continue;
        const int total = Volume(b);
        // The rounds and shots counted in Volume stay spent even when this ends the attack.
        if (total == 0) continue;
        int hits = 0;
        // Each point of volume has two separate chances to hit, so a total of 20 gives at most 40
        // hits before the class bonus below.
        for (int n = 0; n < total; ++n) {
            if (Random(10) == 1) ++hits;
            if (Random(200) <= B.Experience) ++hits;
        }
        if (B.UnitClass == 31) hits += RandomRange1(20);
        Report(b, t, hits);
        if (hits <= 0) continue;
        Silence(t, hits);
        while (hits > 0 && HitOnce(b, t, hits)) {
        }
    }
}
