/*
 * Works out what a shell that has landed does to the units in one hex. IndirectHitUnitsAtHex packs
 * the shell's data into a Shot and sends each live unit there down one of two paths. Soft ground
 * targets are pinned and then take a damage chance through InfantryDamage; the rest, aircraft
 * included, must pass several rolls in HardTarget before ResolveHit is reached. Both paths scale
 * their chances by the artillery preference. The firer's Target and ClusterRoundFlag are read
 * during the call, so they must still describe this shell.
 */
#include "game/rules/combat/indirect_hits.h"

#include <algorithm>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/missiles.h"
#include "game/rules/combat/transport.h"
#include "game/rules/units/combat_effects.h"
#include "game/rules/units/unit_status.h"

namespace {

constexpr ClassGroup kHeavyBombardment{62, 253, 151, 236, 137, 245};
constexpr ClassGroup kRocketFirers{151, 236, 137, 245, 43};
constexpr std::int32_t kAnyCover = 8192 | 4 | 1 | 16 | 4096 | 1073741824 | 1048576 | 131072 | 32;
constexpr std::int32_t kHardCover = 4 | 16 | 1048576 | 1073741824 | 4096;
constexpr std::int32_t kWater = 2048;

bool FlameOrNapalm(int c) { return c == 18 || c == 9 || c == 8; }

struct Shot {
    std::int16_t u, slot, x, y, k, w, wh, wclass, noLine, firerClass, kind;
    bool cluster() const { return ClusterRoundFlag != 0; }
    bool area() const { return u >= 0 && u < kMaxUnits && gUnit[u].Target == kTargetAreaFire; }
    // Class 43 counts as heavy only with a kill value above 10, unless the weapon is a flame type.
    bool heavy() const { return kHeavyBombardment(firerClass) || (firerClass == 43 && k > 10) || FlameOrNapalm(wclass); }
};

void PinSoft(std::int16_t i, const Shot& s)
{
    UnitRecord& T = gUnit[i];
    // Area fire without a line of sight pins such a unit only one time in three; other fire does
    // so each time.
    if (gLoc[i].Hidden || (T.OffMap && T.Status == StatusReady))
        if (!(s.area() && s.noLine) || RandomRange1(3) == 1) SuppressLiveUnit(i, 1);
    if (T.Status == StatusRetreating && Random(99) > 66) ApplySuppression(i, static_cast<std::int16_t>(Random(2) + 1));
    // Status is read afresh, so this applies only to a unit still Ready after the steps above.
    // Digging in holds it to 1, while a unit in the open takes at least 2, and more if it has
    // moved.
    if (T.Status == StatusReady) {
        if (T.DugIn) SuppressLiveUnit(i, 1);
        else SuppressLiveUnit(i, static_cast<std::int16_t>(Random(3) + Random(T.MoveCount) + 2));
    }
    if (Random(99) > T.Morale) ApplySuppression(i, 1);
    LastShotRange = 99;
}

void SoftVehicle(std::int16_t i, const Shot& s)
{
    const UnitRecord& T = gUnit[i];
    // Size 3, kill 10 and warhead 6 give 9 + 10 + 15 + 3 = 37 at a preference of 100; dug in, that
    // falls to 25. The bonus of 15 below is added after scaling, so the preference does not affect
    // it.
    auto c = ScaleByArtilleryEffect(static_cast<std::int32_t>(3 * T.Size + 10 + 1.5 * s.k + s.wh / 2));
    if (T.UnitClass == kAmmoCarrierClass || s.heavy()) c += 15;
    if (T.DugIn) c = static_cast<std::int32_t>(c * 0.7);
    if (s.area()) {
        c = static_cast<std::int32_t>(c * 0.8);
        if (s.noLine) c = static_cast<std::int32_t>(c * 0.5);
    }
    const auto chance = static_cast<std::int16_t>(std::clamp<std::int32_t>(c, 0, 32767));
    // The chance is also rolled here: 37 passes about 15 times in 100, and the damage call then
    // gets 200 in its place.
    if (Random(250) < chance) InfantryDamage(i, s.k, s.wh, 200, s.u);
    else InfantryDamage(i, s.k, s.wh, chance, s.u);
}

// Builds two values side by side: k, the kill value, and c, the chance. Size 2, kill 8 and warhead
// 6 on a stationary unit in the open give 4 + 8 + 3 + 20 + 5 = 40; soft cover brings that to 24
// and hard cover to 21.
void OnFoot(std::int16_t i, const Shot& s)
{
    const UnitRecord& T = gUnit[i];
    const bool moved = T.MoveCount > 0;
    int k = s.k;
    if (s.cluster() || s.heavy()) k += 10;
    if (kRocketFirers(s.firerClass)) {
        k += s.wh;
        if (moved) k += 15;
    }
    if (FlameOrNapalm(s.wclass)) k += 15;
    std::int32_t c = 2 * T.Size + k + 20 * T.MoveCount + s.wh / 2 + 20;
    if (!T.DugIn) c += 5;
    if (T.Status == StatusRetreating) c += T.DugIn ? 3 : 6;
    if (T.Status == StatusRouted) c += T.DugIn ? 5 : 15;
    // The warhead size is used as a percentage for a near hit, which triples the chance before
    // digging in and cover reduce it.
    if (Random(100) < s.wh) {
        c *= 3;
        k = static_cast<int>(k * 1.5);
    }
    if (T.DugIn) c /= 2;
    k += 2 * T.MoveCount;
    const std::int32_t flags = gBlock[HexIndex(s.x, s.y)].TerrainFlags;
    if (flags & kAnyCover) c = static_cast<std::int32_t>(c * (moved ? 0.9 : 0.6));
    if (flags & kHardCover) c = static_cast<std::int32_t>(c * 0.9);
    if (s.area()) {
        c = static_cast<std::int32_t>(c * 0.8);
        if (s.noLine) {
            c = static_cast<std::int32_t>(c * 0.5);
            k = static_cast<int>(k * 0.5);
        }
    }
    // The percentage is taken whole, after the other factors, so 10..99 % still hurts.
    c = std::max<std::int32_t>(1, ScaleByArtilleryEffect(c));
    InfantryDamage(i, static_cast<std::int16_t>(std::min(k, 32767)), s.wh,
                   static_cast<std::int16_t>(std::min<std::int32_t>(c, 32767)), s.u);
}

void ThrowOutPassengers(std::int16_t i, const Shot& s, int kd)
{
    LoadUnloadUnit(i, false, static_cast<std::int16_t>(kd * 5), static_cast<std::int16_t>(s.wh * 5), s.u);
}

bool MayLosePassengers(std::int16_t i, const Shot& s)
{
    const UnitRecord& T = gUnit[i];
    // An armoured carrier keeps its passengers inside, as on every other throw-out path.
    return T.Passenger >= 0 && T.Enclosed == 0 && (gBlock[HexIndex(s.x, s.y)].TerrainFlags & kWater) == 0 &&
           !T.IsAircraft;
}

// A chain of gates, each of which can end the hit: the scaled chance, the size and warhead roll,
// then the dug-in roll. Suppression is applied along the way, so a unit that escapes damage may
// still be shaken.
void HardTarget(std::int16_t i, const Shot& s)
{
    UnitRecord& T = gUnit[i];
    const WeaponRecord& W = WeaponCache[s.w];
    const bool targetCluster = s.u >= 0 && s.u < kMaxUnits && gUnit[s.u].Target == kTargetClusterHex;
    if (T.Status == StatusReady) SuppressLiveUnit(i, RandomRange1(3));
    double c = s.wh >= 4 ? 100 : 75;
    if (s.cluster() || FlameOrNapalm(s.wclass) || s.wclass == 14 || targetCluster) c = 100;
    if (s.area()) {
        c = static_cast<int>(c * 0.8);
        if (s.noLine) c = static_cast<int>(c * 0.5);
    }
    // Each factor is cut to a whole number in turn. A warhead of 5 against a dug-in unit with
    // MoveCount 6 gives 100, then 66, then 39, which hits on rolls 1 to 38.
    if (T.DugIn) c = static_cast<int>(c * ((s.cluster() || s.wclass == 18) ? 0.75 : 0.666));
    if (T.IsAircraft && gLoc[i].Height > 0) c = static_cast<int>(c * 0.25);
    if (T.MoveCount > 10) c = static_cast<int>(c * 0.4);
    else if (T.MoveCount > 5) c = static_cast<int>(c * 0.6);
    else if (T.MoveCount >= 1) c = static_cast<int>(c * 0.8);
    const std::int32_t chance = std::max<std::int32_t>(1, ScaleByArtilleryEffect(static_cast<std::int32_t>(c)));
    if (RandomRange1(100) >= chance) {
        // A missed aircraft that is already suppressed to 10 or more evades on 2 rolls in 25.
        if (T.IsAircraft && T.Suppression >= 10 && Random(25) > 22) {
            ApplySuppression(i, Random(3));
            TakesEvasiveAction(i);
        }
        return;
    }
    const int pen = s.kind >= 0 && s.kind < 4 ? W.Penetration[s.kind] : 0;
    if (T.Status == StatusReady) {
        SuppressLiveUnit(i, static_cast<std::int16_t>(RandomRange1(3) + 3));
        if (s.wh > 4 && T.Status == StatusReady) SuppressLiveUnit(i, static_cast<std::int16_t>(RandomRange1(3) + 3));
        if (pen > 1 && T.Status == StatusReady) SuppressLiveUnit(i, RandomRange1(3));
    }
    // Size 4 and warhead 6 give 24, or 33 for a cluster round on a ground vehicle. The cap of 60
    // means at least 40 hits in 100 end here with suppression only.
    int d = 2 * T.Size + s.wh + 10;
    if ((s.cluster() || s.wclass == 18) && T.IsVehicle && !T.IsAircraft) d += T.Size + 5;
    d = std::min(d, 60);
    const int kd = s.kind == 0 ? W.Kill[AmmoHE] : s.wh;
    if (Random(100) >= d) return;
    if (MayLosePassengers(i, s) && Random(100) < s.wh / 2 + 25) ThrowOutPassengers(i, s, kd);
    // Digging in stops 39 of 100 remaining hits, but passengers may already have been thrown out
    // above.
    if (T.DugIn && Random(100) > 60) {
        if (T.Status == StatusReady) SuppressLiveUnit(i, static_cast<std::int16_t>(Random(3) + 1));
        return;
    }
    LastShotRange = 99;
    if (pen > 0 || T.Status == StatusReady) ApplySuppression(i, RandomRange1(static_cast<std::int16_t>(pen + 1)));
    // Morale is held to 90 so that the steadiest unit can still break. Penetration 10 and warhead
    // 6 roll over 126 values, of which 35 exceed 90.
    const int m = std::min<int>(T.Morale, 90);
    if (Random(static_cast<std::int16_t>(2 * pen + s.wh + 100)) > m && T.Status == StatusReady) SuppressLiveUnit(i, 6);
    // Asked again because the first throw-out hung on a roll, and the passenger may have changed
    // since then.
    if (MayLosePassengers(i, s)) ThrowOutPassengers(i, s, kd);
    const bool strong = s.cluster() || FlameOrNapalm(s.wclass) || s.wclass == 14 || targetCluster;
    // Range 99 marks the hit as indirect, and the hit chance handed over is 50 for cluster, flame
    // and class 14 fire, otherwise 33.
    ResolveHit(i, s.w, 99, s.kind, s.u, static_cast<std::int16_t>(strong ? 50 : 33));
}

} // namespace

// The preference is a percentage (10..1000): a whole factor of percent / 100 would make 10..99 % all
// but harmless and 150 % the same as 100 %.
std::int32_t ScaleByArtilleryEffect(std::int32_t chance) { return chance * gPref[PREF_ARTY_EFFECT] / 100; }

void IndirectHitUnitsAtHex(std::int16_t u, std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t k,
                           std::int16_t w, std::int16_t wh, std::int16_t weaponClass, std::int16_t noLine,
                           std::int16_t firerClass, std::int16_t kind)
{
    // Bad indexes are refused here, so the helpers can use the weapon and firer without checking
    // again.
    if (u < 0 || u >= kMaxUnits || w < 0 || w >= kWeaponSlots || kind < 0 || kind > 3) return;
    const Shot s{u, slot, x, y, std::max<std::int16_t>(k, 1), w, wh, weaponClass, noLine, firerClass, kind};
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        const UnitRecord& T = gUnit[i];
        if (!T.InUse || T.Status >= StatusAbandoned || gLoc[i].X != x || gLoc[i].Y != y) continue;
        if (IsSoftTarget(i) && !T.IsAircraft) {
            PinSoft(i, s);
            if (T.IsVehicle) SoftVehicle(i, s);
            else OnFoot(i, s);
            // The firer gains experience for each soft unit in the hex, whether or not it was
            // hurt.
            AddUnitExperience(u);
        } else {
            HardTarget(i, s);
        }
    }
}
