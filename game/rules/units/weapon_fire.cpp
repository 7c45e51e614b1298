/*
 * Decides whether a weapon slot may fire at a target and how many shots it still has.
 * WeaponMayEngage screens the shooter and target first and passes aircraft on to stricter tests,
 * with a separate list for helicopters. WeaponShotsPerTurn starts from a base rate, applies
 * bombardment, suppression, damage and movement in that order, and subtracts the shots already
 * fired. HalveShotsLeft uses that result to cap the shots stored in each slot, and then clears the
 * fired counters.
 */
#include "game/rules/units/weapon_fire.h"

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/preference_index.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"

namespace {

// After unloading, units of these classes may fire only weapons of class 1 while the
// move-and-shoot preference is on.
constexpr ClassGroup kTeamWeaponClasses{176, 177, 194, 254, 149, 4, 5, 6, 7, 8, 200, 201, 202, 255, 9,
                                        16, 29, 144, 193, 151, 236, 152, 153, 154, 252, 196, 157, 158, 184};
constexpr ClassGroup kLandRocketClasses{137, 245, 151, 236, 31};
constexpr ClassGroup kMortarsButHeavyClasses{5, 38, 200, 201, 202, 255, 133, 153};
constexpr ClassGroup kAirOrGliderClasses{44, 223, 253, 47, 60, 215, 62, 61, 214};
constexpr ClassGroup kMinelayingRocketClasses{31, 137, 245, 151, 236, 210};

// Null means a slot number outside 0 to 3 or a slot without a valid weapon. The callers read it
// differently: WeaponMayEngage answers true, WeaponShotsPerTurn answers 0.
const WeaponRecord* SlotWeapon(const UnitRecord& u, int slot)
{
    if (slot < 0 || slot > 3)
        return nullptr;
    int w = u.WeaponSlot[slot];
    return w >= 0 && w < kWeaponSlots ? &WeaponCache[w] : nullptr;
}

bool IsMissile(int weaponClass)
{
    return weaponClass == 12 || weaponClass == 13 || weaponClass == 20 || weaponClass == 21;
}

// Helicopters have their own list of what may reach them.
bool MayEngageHelicopter(const UnitRecord& shooter, const UnitRecord& target, const WeaponRecord& w, int d)
{
    const int wc = w.WeaponClass;
    // A helicopter at altitude 0 is open to any weapon, so this has to come before the refusals
    // below.
    if (target.Altitude == 0)
        return true;
    if (wc == 1 && d < 3 && w.Warhead < 2 && w.Range > 3)
        return true;
    if (HelicopterClasses(shooter.UnitClass) && d <= 10 &&
        (wc == 1 || wc == 2 || wc == 3 || wc == 19 || wc == 11))
        return true;
    // These weapon classes therefore reach a helicopter only at altitude 0. The refusal must
    // precede the hovering test, which would otherwise let them through.
    if (wc == 8 || wc == 9 || wc == 16 || wc == 17 || wc == 18)
        return false;
    if (target.MoveCount == 0 && target.Altitude > 0)
        return true;
    // A slow, low target can be hit by a stationary shooter with a good stabiliser: with
    // Stabiliser 10 a MoveCount of 4 passes (8 < 10) and 5 does not.
    if (2 * target.MoveCount < shooter.Stabiliser && shooter.MoveCount == 0 && w.Range > 10 &&
        target.Altitude < 2)
        return true;
    if (wc == 19)
        return true;
    return wc == 14 && target.Altitude < 2;
}

bool MayEngageAircraft(std::int16_t shooter, std::int16_t target, const WeaponRecord& w)
{
    const UnitRecord& s = gUnit[shooter];
    const UnitRecord& t = gUnit[target];
    const int d = HexDistance(gLoc[shooter].X, gLoc[shooter].Y, gLoc[target].X, gLoc[target].Y);
    const int wc = w.WeaponClass;
    bool ok;
    if (wc == 4 || wc == 12)
        ok = true;
    else if (wc == 1 && gLoc[target].Height < 2 && d < 11 && w.Warhead < 2 && w.Range > 3)
        ok = true;
    else if (HelicopterClasses(t.UnitClass))
        ok = MayEngageHelicopter(s, t, w, d);
    else
        ok = false;
    // For level bombers this overrides whatever was decided above. Year 60 itself still follows
    // the first rule; from 61 on only class 12 with a range of at least 200 qualifies.
    if (IsLevelBomberClass(t.UnitClass)) {
        ok = (wc == 12 || wc == 4) && w.Range >= 105;
        if (ScenarioState.Year > 60)
            ok = wc == 12 && w.Range >= 200;
    }
    return ok;
}

// Rationals with small denominators summed in double: a whole-number result
// can come out a hair below itself, which must not cost a shot.
std::int16_t Truncate(double r)
{
    return static_cast<std::int16_t>(r + 1e-9);
}

// The rate is divided by the warhead, counted as at least 2, and gains one for each full 25
// experience. It is then kept between 2 and 6, and experience bonuses come on top only when the
// cap was exceeded. RateOfFire 12, warhead 2 and experience 130 give 6 + 5 = 11, capped to 6, plus
// 2 for passing 100 and 125: 8.
double BaseRate(const UnitRecord& u, const WeaponRecord& w)
{
    double r = static_cast<double>(u.RateOfFire) / (w.Warhead > 2 ? w.Warhead : 2);
    if (r < 1)
        r = 1;
    r += u.Experience / 25;
    if (r < 2)
        r = 2;
    if (r > 6) {
        r = 6;
        r += (u.Experience >= 100) + (u.Experience >= 125) + (u.Experience >= 150);
    }
    return r;
}

int MissileShots(const UnitRecord& u, int n)
{
    if (n > 2)
        n = 2;
    const bool flyingHelicopter = HelicopterClasses(u.UnitClass) && u.Altitude > 0;
    if (flyingHelicopter) {
        if (u.MoveCount > 0) {
            // The helicopter loses one shot above its Stabiliser value and another above twice
            // that value.
            n -= (u.MoveCount > u.Stabiliser) + (u.MoveCount > 2 * u.Stabiliser);
            if (n < 0)
                n = 0;
        }
        return n;
    }
    if (u.MoveCount > 0) {
        if (u.Stabiliser > 0 && u.IsVehicle != 0) {
            // Moving costs a stabilised vehicle one shot at once, and one more for each limit
            // passed. With two shots and Stabiliser 5, a MoveCount of 2 leaves one shot; at 3,
            // twice the count exceeds 5 and none is left.
            n -= 1 + (2 * u.MoveCount > u.Stabiliser) + (u.MoveCount > 3);
            if (n < 0)
                n = 0;
        } else {
            n = 0;
        }
    }
    if (gPref[PREF_MOVE_SHOOT] != 0 && u.Unloaded != 0)
        n = 0;
    return n;
}

}  // namespace

bool WeaponMayEngage(std::int16_t shooter, std::int16_t target, std::int16_t slot)
{
    if (shooter < 0 || shooter >= kMaxUnits)
        return false;
    const UnitRecord& s = gUnit[shooter];
    if (s.Carrier >= 0)
        return false;
    const bool unitNumber = target >= 0 && target < kMaxUnits;
    if (unitNumber && gUnit[target].UnitClass == kDemolitionClass && !SniperClasses(s.UnitClass))
        return false;
    // Numbers from UnitCount up are hexes, to which the aircraft rules do not apply.
    if (!unitNumber || target >= UnitCount)
        return true;
    const WeaponRecord* w = SlotWeapon(s, slot);
    if (w == nullptr)
        return true;  // the caller's own checks stop an empty slot
    if (gUnit[target].IsAircraft == 0)
        return true;
    return MayEngageAircraft(shooter, target, *w);
}

std::int16_t WeaponShotsPerTurn(std::int16_t unit, std::int16_t slot, bool ignoreMovement)
{
    if (unit < 0 || unit >= kMaxUnits || slot < 0 || slot > 3)
        return 0;
    const UnitRecord& u = gUnit[unit];
    if (u.Landing == 1 || u.Landing == 2 || u.Landing == 4 || u.Landing == 5)
        return 0;
    const WeaponRecord* w = SlotWeapon(u, slot);
    if (w == nullptr || u.WeaponKnockedOut[slot] != 0 || u.Status >= StatusRetreating)
        return 0;
    const std::uint8_t* ammo = u.Ammo[slot];
    // Smoke rounds are counted for the unit, not the slot, so they keep a slot with no other
    // ammunition available.
    if (ammo[0] == 0 && ammo[1] == 0 && ammo[2] == 0 && ammo[3] == 0 && u.SmokeAmmo == 0)
        return 0;
    const int wc = w->WeaponClass;
    if (u.Status == StatusPinned && wc == 4 && w->Warhead < 2)
        return 0;
    const bool moveAndShoot = gPref[PREF_MOVE_SHOOT] != 0;
    if (moveAndShoot && u.Unloaded != 0) {
        if (kTeamWeaponClasses(u.UnitClass) && wc != 1)
            return 0;
        if (IsMissile(wc))
            return 0;
    }

    double r = BaseRate(u, *w);
    // The base is kept apart because the movement loss is a share of the rate before suppression
    // and damage. The bombardment bonus must therefore be applied to both numbers.
    double base = r;
    if (u.Target == kTargetBombardHex && u.FireMark == 0) {
        if (kLandRocketClasses(u.UnitClass)) {
            r *= 3;
            base *= 3;
        } else if (kMortarsButHeavyClasses(u.UnitClass)) {
            r *= 1.5;
            base *= 1.5;
        } else {
            r += 1;
            base += 1;
        }
    }
    // Whole-number division: suppression 14 costs 2 shots, and anything below 5 costs nothing.
    r -= u.Suppression / 5;
    if (u.Damage > 0 && wc != 1) {
        r -= u.Damage * 0.5;
        if (u.Damage >= u.Strength)
            r -= 2;
        // Damage alone cannot silence a weapon; the movement loss below still can.
        if (r < 1)
            r = 1;
    }
    const int moved = u.MovesUsed - u.FireMark;
    if (!ignoreMovement && u.Speed > 0 && !kAirOrGliderClasses(u.UnitClass) && moveAndShoot && moved > 0) {
        // base x (moved / Speed) x k, as one fraction so that it divides once
        const int kDenominator = u.Stabiliser > 0 ? 3 : 2;
        // With base 6, Speed 10 and 5 moves since the fire mark, a stabilised unit loses 30 / 30 =
        // 1 shot and an unstabilised one 30 / 20 = 1.5.
        r -= base * moved / (static_cast<double>(u.Speed) * kDenominator);
    }
    if (r < 0)
        r = 0;
    int n = Truncate(r);
    if (IsMissile(wc) && n > 0)
        n = MissileShots(u, n);
    // This replaces the computed rate, even a rate of 0, with a single shot per turn.
    if (wc == 15 && !kMinelayingRocketClasses(u.UnitClass))
        n = 1;
    n -= u.ShotsFired;
    return static_cast<std::int16_t>(n < 0 ? 0 : n);
}

void HalveShotsLeft(std::int16_t side)
{
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (u.InUse == 0 || u.Side != side || u.Target == kTargetBombardHex)
            continue;
        for (std::int16_t slot = 0; slot < 4; ++slot) {
            // The shots already fired are taken off before halving: a rate of 5 with one fired
            // leaves 4, so the slot keeps at most 2. Slots holding fewer are not topped up.
            int c = WeaponShotsPerTurn(i, slot, true) / 2;
            if (u.WeaponShots[slot] > c)
                u.WeaponShots[slot] = static_cast<std::uint8_t>(c);
        }
        // Cleared only after the slot loop, since WeaponShotsPerTurn subtracts ShotsFired for each
        // slot.
        u.ShotsFired = 0;
        u.ShotsFired2 = 0;
    }
}
