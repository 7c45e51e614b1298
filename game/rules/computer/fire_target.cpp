/*
 * Rates enemy units as targets for one shooter and stores the best in the shooter's Target. A pair
 * must first pass the sight and status test and then the filters of the current pass; after that
 * the target's kind picks the scoring rule. Most scores start from a hit chance and add bonuses
 * for dangerous or valuable targets, so they are rankings rather than percentages. A score of -1
 * or less is never chosen. Some rules draw random numbers, so repeated calls can differ.
 */
#include "game/rules/computer/fire_target.h"

#include <algorithm>

#include "game/core/numbers/random.h"

#include "game/data/map/map_bounds.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/class_sets.h"

#include "game/rules/combat/direct_fire.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/hit_chance.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/units/unit_status.h"
#include "game/rules/units/weapon_fire.h"

namespace {

constexpr ClassGroup kMachineGunClasses{4, 144, 149, 176, 177, 193, 194, 254};
constexpr ClassGroup kAntiTankInfantry{2, 3, 29, 142, 146, 165, 206, 207, 208, 209, 212, 213};

// Null for an empty or out-of-range slot; callers must test it, or call Usable first, before
// reading the weapon.
const WeaponRecord* Weapon(const UnitRecord& u, int k)
{
    const std::int16_t w = u.WeaponSlot[k];
    return w >= 0 && w < kWeaponSlots ? &WeaponCache[w] : nullptr;
}

bool Usable(const UnitRecord& u, int k)
{
    return Weapon(u, k) != nullptr && u.WeaponActive[k] != 0 && u.WeaponKnockedOut[k] == 0;
}

bool Weaponless(const UnitRecord& u)
{
    return u.WeaponSlot[0] < 0 && u.WeaponSlot[1] < 0 && u.WeaponSlot[2] < 0 && u.WeaponSlot[3] < 0;
}

struct Pair {
    std::int16_t u, t, d, pass;
    int gu, gt;
    // Set from the target, not the shooter: a missile carrier escapes some filters and earns
    // bonuses because it is a threat.
    bool guided;
};

bool Candidate(std::int16_t u, std::int16_t t)
{
    const UnitRecord& U = gUnit[u];
    const UnitRecord& T = gUnit[t];
    return gLosList[u][t] == 1 && T.InUse && T.Side != U.Side && T.Status < StatusAbandoned && !T.OffMap &&
           !U.OffMap && T.ReinforcementTurn == 0 && U.ReinforcementTurn == 0 && !IsOffMap(gLoc[t].X, gLoc[t].Y) &&
           !IsOffMap(gLoc[u].X, gLoc[u].Y);
}

// The filters loosen as pass rises: the group rules end at pass 3, the ammunition carrier rule at
// 6 and the soft transport rule at 8. The crew rule holds in every pass. Targets within 2 hexes
// are not filtered out at all.
bool Ignored(const Pair& p)
{
    const UnitRecord& T = gUnit[p.t];
    const bool empty = T.Passenger == -1 && Weaponless(T);
    if (p.pass < 8 && p.gt == KindSoftTransport && empty && p.d > 2) return true;
    if (p.pass < 6 && T.UnitClass == kAmmoCarrierClass && !T.IsAircraft && empty && p.d > 2) return true;
    if (p.pass < 3 && p.gu == KindArmoured && !p.guided && p.gt != 1 && p.gt != 2 && p.gt != 3 && p.d > 5) return true;
    if (p.pass < 3 && p.gu == KindCarrier && !p.guided && p.gt != 2 && p.gt != 3 && p.gt != 5 && p.d > 5) return true;
    return T.UnitClass == kCrewClass && p.d > 2;
}

// An aircraft scores the best hit chance of the slots that may engage it; -1 with none.
std::int16_t AirScore(const Pair& p)
{
    const UnitRecord& U = gUnit[p.u];
    int best = -1;
    for (int k = 0; k < 4; ++k) {
        const auto slot = static_cast<std::int16_t>(k);
        if (!Usable(U, k) || !WeaponMayEngage(p.u, p.t, slot)) continue;
        best = std::max<int>(best, HitChance(p.u, U.WeaponSlot[k], p.t, p.d, slot));
    }
    return static_cast<std::int16_t>(std::max(best, -1));
}

// The order of the steps matters, since later ones test the value left by earlier ones. For a
// group 1 shooter outside the special classes, a hit chance of 45 on a group 1 missile carrier 10
// away, with no passenger and an effective weapon, becomes 95 and then 195.
int VehicleSlotScore(const Pair& p, int k)
{
    const UnitRecord& U = gUnit[p.u];
    const UnitRecord& T = gUnit[p.t];
    if (!Usable(U, k)) return 0;
    const auto slot = static_cast<std::int16_t>(k);
    const int h = HitChance(p.u, U.WeaponSlot[k], p.t, p.d, slot);
    int w = 0;
    bool v = false;
    // A hit chance under 10 leaves v false, which shuts off nearly all the bonuses below.
    if (h < 10) {
        w = 1;
    } else if (IsSoftTarget(p.t)) {
        w = h;
        v = true;
        if (kMachineGunClasses(U.UnitClass) && h > 15) w = 30;
    } else {
        v = WeaponVersusTargetClass(p.u, slot, p.t) < 4;
        // The -1 for an ineffective weapon also keeps the passenger bonus away, as that needs a
        // positive value.
        w = v ? h : -1;
    }
    if (T.Passenger != -1 && w > 0 && (v || T.Enclosed == 0)) w += 15;
    // An empty, unarmed target at a distance is pulled down from its hit chance to a middling
    // score in the early passes, so that armed ones tend to come first.
    if (w > 30 && T.Passenger == -1 && Weaponless(T) && v && p.d > 4 && p.pass < 4)
        w = (p.gu == KindArmoured ? 24 : 28) + Random(9);
    if ((p.gu == 1 || p.gu == 3) && v && w > 5) {
        if (p.gt == 1 && p.d < 30) w += 50;
        else if (T.UnitClass == kFortificationClass) {
        } else if (p.gt == 2 && p.d < 20) w += 20;
        else if (p.gt == 6) w = std::min(w - 5, 35);
    }
    if (p.gu == 2 && v && w > 5) {
        if (p.gt == 2 && p.d < 20) w += 30;
        else if (p.gt == 6) w = std::min(w - 5, 35);
    }
    if (kAntiTankInfantry(U.UnitClass) && w > 5 && v) {
        if (p.gt == 1 || T.UnitClass == kFortificationClass) w += 50;
        else if (p.gt == 2) w += 30;
        else if (p.gt == 6) w -= 5;
    }
    if (p.guided && v) w += 100;
    if (T.UnitClass == kAmmoCarrierClass && v) w += 50;
    // Must stay after the bonuses, because it caps their sum: a retreating missile carrier outside
    // group 1 drops to 40 before pass 3.
    if (T.Status >= StatusRetreating && p.gt != 1 && w > 40 && p.pass < 3) w = 40;
    return w;
}

int CrewedScore(const Pair& p)
{
    const UnitRecord& U = gUnit[p.u];
    const UnitRecord& T = gUnit[p.t];
    // A shooter that is not equipment goes by distance alone: 66 at 4 hexes, 0 at 10, negative
    // beyond.
    if (!U.Equipment) return 11 * (10 - p.d);
    if (T.Status >= StatusRouted) return -1;
    int score = -1;
    for (int k = 0; k < 4; ++k) {
        if (!Usable(U, k) || U.Ammo[k][AmmoHE] == 0) continue;
        const int h = HitChance(p.u, U.WeaponSlot[k], p.t, p.d, static_cast<std::int16_t>(k)) / 2;
        // The score to beat includes earlier bonuses. A halved chance of 20 against a missile
        // carrier is stored as 45, so a later slot needs at least 46.
        if (h <= score) continue;
        score = h;
        if (p.guided && h > 5) score += 25;
        if (kMachineGunClasses(U.UnitClass) && h > 15) score += 15;
    }
    return score;
}

int OtherScore(const Pair& p)
{
    const UnitRecord& U = gUnit[p.u];
    const UnitRecord& T = gUnit[p.t];
    // An equipment shooter also goes by distance: 5 at 3 hexes, or 30 if the target carries a
    // guided missile.
    if (U.Equipment) return T.Status < StatusRouted ? 8 - p.d + (p.guided ? 25 : 0) : -1;
    int score = -1;
    for (int k = 0; k < 4; ++k) {
        if (!Usable(U, k) || U.Ammo[k][AmmoHE] == 0) continue;
        const int h = HitChance(p.u, U.WeaponSlot[k], p.t, p.d, static_cast<std::int16_t>(k));
        const int range = Weapon(U, k)->Range;
        if (h <= score) continue;
        score = h;
        // The random draw comes after the cheaper tests, so it is made only for close fights;
        // moving it would change the sequence of random numbers.
        if (p.gu == 4 && (p.gt == 4 || p.gt == 5) && p.d < 6 && p.d < range && h >= 10 && Random(99) > 60 &&
            T.Status < StatusRetreating)
            score += 25;
        if (p.guided && h > 5 && p.d < range && p.d < 30) score += 25;
        if (kMachineGunClasses(U.UnitClass) && h >= 10 && p.d < range && p.d < 30) score += 25;
    }
    return score;
}

} // namespace

bool HasGuidedMissile(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return false;
    // Looks only at what is mounted: a knocked-out or empty launcher still counts.
    for (int k = 0; k < 4; ++k) {
        const WeaponRecord* w = Weapon(gUnit[unit], k);
        if (w && IsAtgmClass(w->WeaponClass)) return true;
    }
    return false;
}

std::int16_t FireTargetScore(std::int16_t u, std::int16_t t, std::int16_t pass)
{
    if (!IsUnitSlot(u) || !IsUnitSlot(t) || !Candidate(u, t)) return -1;
    Pair p{u, t, static_cast<std::int16_t>(UnitDistance(u, t)), pass, GroupOf(u), GroupOf(t), HasGuidedMissile(t)};
    if (Ignored(p)) return -1;
    const UnitRecord& T = gUnit[t];
    if (T.IsAircraft) return AirScore(p);
    if (T.IsVehicle) {
        // Starting from 0 means a vehicle that passed the filters never scores below 0, and so
        // still ranks above no target.
        int best = 0;
        for (int k = 0; k < 4; ++k) best = std::max(best, VehicleSlotScore(p, k));
        return static_cast<std::int16_t>(best);
    }
    if (T.Equipment) return static_cast<std::int16_t>(CrewedScore(p));
    return static_cast<std::int16_t>(OtherScore(p));
}

std::int16_t ChooseFireTarget(std::int16_t unit, std::int16_t pass)
{
    if (!IsUnitSlot(unit)) return -1;
    std::int16_t best = -1, chosen = -1;
    const std::uint8_t* seen = gLosList[unit];
    const int count = std::min<int>(UnitCount, kMaxUnits);
    for (int t = 0; t < count; ++t) {
        // Only a unit it sees can score: the others are passed over unread.
        if (seen[t] != 1) continue;
        const std::int16_t s = FireTargetScore(unit, static_cast<std::int16_t>(t), pass);
        // On equal scores the lower unit number stays chosen.
        if (s > best) {
            best = s;
            chosen = static_cast<std::int16_t>(t);
        }
    }
    // Written even when nothing scored, so an old target is replaced by -1.
    gUnit[unit].Target = chosen;
    return best;
}
