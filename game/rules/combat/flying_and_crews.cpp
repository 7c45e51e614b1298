// Hits on flying units and the escape of a knocked-out vehicle's crew.
#include <algorithm>
#include <cstdio>

#include "game/rules/combat/combat_display.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/hit_resolution.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/records.h"
#include "game/data/records/records_tables.h"
#include "game/rules/combat/crews.h"
#include "game/rules/combat/transport.h"
#include "game/rules/units/unit_status.h"
#include "game/core/numbers/random.h"
#include "game/data/shell/waits.h"
#include "game/core/numbers/narrowing.h"

namespace {

bool IsAirDefenceClass(int c)
{
    return c == 22 || c == 29 || c == 128 || c == 181;
}

void SayFlying(std::int16_t target, const char* text, std::uint32_t waitMs)
{
    // An unseen target skips the wait as well as the text, so hidden hits cost no time.
    if (!ShownToViewer(target)) return;
    CombatMessage(12, 4, text);
    WaitMs(waitMs);
}

} // namespace

// Rolls raw damage from warhead and ammunition, applies suppression, takes off armour and adds the
// rest to the unit's damage. It does not change the status, so the loss of the unit is not decided
// here.
void DamageFlyingUnit(std::int16_t target, std::int16_t weapon, std::int16_t firer, bool smallArms, std::int16_t kind)
{
    if (weapon < 0 || weapon >= kWeaponSlots || target < 0 || target >= kMaxUnits || kind < 0 || kind > 3) return;
    const WeaponRecord& r = WeaponCache[weapon];
    UnitRecord& T = gUnit[target];
    // A negative firer is no firer: no name, no air-defence bonus, no rifle rule.
    const UnitRecord* F = (firer >= 0 && firer < kMaxUnits) ? &gUnit[firer] : nullptr;
    char line[48];
    std::snprintf(line, sizeof line, "%.15s hit by %.15s", T.Name, F ? F->Name : r.Name);
    SayFlying(target, line, 500);
    const int w = r.Warhead;
    int d = kind == AmmoHE ? static_cast<int>(RandomBelow(w)) + Random(S16(r.Kill[AmmoHE])) + 1 : Random(S16(6 * w)) + 4;
    if (F && IsAirDefenceClass(F->UnitClass) && r.WeaponClass == 12 && kind == AmmoHE && !StandOffAttackFlag) d += 2;
    if (Random(45) <= w) d *= Random(3) + 2;
    if (RandomRange1(5) == w) d += 1;
    if (kind == AmmoHEAT) d += 3;
    // For such a foot firer the roll so far, with its bonuses, is replaced by one based on the men
    // left.
    if (F && F->Equipment == 0 && !smallArms && w == 1 && r.WeaponClass != 12 && F->IsVehicle == 0)
        d = RandomRange1(S16(F->Strength));
    if (d < 1) return;
    // Comes before the armour, so a hit that the armour stops still suppresses.
    ApplySuppression(target, RandomRange1(S16(d)));
    const int a = T.Armour[FacingHullSide1][AmmoHE];
    d -= Random(S16(a)) + 1;
    // Against HE the armour can count a second time in full, and a heavier warhead makes that less
    // likely.
    if (kind == AmmoHE && Random(S16(w + 1)) < a) d -= a;
    // About a quarter of the stopped hits still do 1 point, and about a quarter of the larger ones
    // are cut down.
    if (d <= 0 && Random(100) < 25) d = 1;
    else if (d > 2 && Random(100) < 25) d = Random(3) + 1;
    if (d < 1) return;
    T.Damage = static_cast<std::uint16_t>(T.Damage + d);
    std::snprintf(line, sizeof line, "%.15s damaged (%d)", T.Name, T.Damage);
    SayFlying(target, line, 1000);
}

void BailOutSurvivors(std::int16_t unit, std::int16_t severity)
{
    if (unit < 0 || unit >= UnitCount || unit >= kMaxUnits) return;
    UnitRecord& u = gUnit[unit];
    const MapObjectRecord& o = gLoc[unit];
    if (u.Equipment == 0 || o.X < 0 || o.Y < 0 || HexIsWater(o.X, o.Y) || u.Strength == 0) return;
    const int r = Random(20);
    int s = std::max<int>(u.Strength, 1);
    int pace = 20;
    // Severity counts in whole tens: 25 takes 4 off Survivability. If the draw does not exceed the
    // result, everyone gets out.
    if (u.Survivability - 2 * (severity / 10) < r) {
        if ((u.Survivability > 3 || Random(150) < u.Experience) && Random(10) < u.Survivability + 2) {
            s = Random(S16(s + 1));
            pace = 40;
        } else {
            s = 0;
            pace = 60;
        }
    }
    // Only experience above 50 can save a last man: 70 gives about 20 chances in 100.
    if (s == 0 && Random(100) < u.Experience - 50) s = 1;
    // With no survivors the record stays untouched, losses included.
    if (s == 0) return;
    // Uses the old Strength, so it has to come before the next line.
    u.MenLost = static_cast<std::uint8_t>(u.MenLost + std::max(0, u.Strength - s));
    u.Strength = static_cast<std::uint8_t>(s);
    LoadUnloadUnit(unit, false, S16(pace), 20, -1);
    BailOutCrew(unit, true, 99);
}
