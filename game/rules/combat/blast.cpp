// The blast around an impact hex: its radius, and for every unit near it
// whether it is struck, suppressed or spared. Struck soft units take infantry
// damage, struck armoured ones an armour hit.
#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"

#include "game/data/display/frames.h"
#include "game/data/display/map_effects.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/penetration_rules.h"
#include "game/rules/combat/transport.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_status.h"

namespace {

using namespace Terrain;

// Water is also in kSoftGround: an HE round landing there loses kill value, and a unit standing
// there gets the heavy cover rolls.
constexpr std::uint32_t kHeavyCover = Rough | StoneBuilding | Water | Impassable;
constexpr std::uint32_t kLightCover = Trees | WoodBuilding | Hole | Hedgerow;
constexpr std::uint32_t kSoftGround = Mud | Swamp | Water | Snowdrifts | Stream | SoftSand | VolcanicSand;
constexpr int kRifleWeaponClass = 1;  // rifles and sub-machine guns

// A hex off the map reads as 0, neither cover nor soft ground, so gBlock is not indexed outside
// its hexes.
std::uint32_t FlagsAt(int x, int y)
{
    if (x < 0 || y < 0 || x >= kMapColumns || y >= kMapRows) return 0;
    return static_cast<std::uint32_t>(gBlock[HexIndex(S16(x), S16(y))].TerrainFlags);
}

std::uint32_t UnitFlags(int u)
{
    return FlagsAt(gLoc[u].X, gLoc[u].Y);
}

// Carried units are passed over; riders of a carrier that is not Enclosed are reached from
// ArmouredBranch instead.
bool InPlay(int u)
{
    const UnitRecord& r = gUnit[u];
    return r.InUse && !r.NotYetArrived && r.Carrier == -1 && gLoc[u].X >= 0 && gLoc[u].Y >= 0;
}

// The higher the threshold, the rarer the success: Roll(80) passes less often than Roll(50).
bool Roll(int above)
{
    return Random(99) > above;
}

void Circle(int x, int y, int radius, int colour)
{
    if (!gSettings.ShowBlastCircles) return;
    CurrentMapEffects().DrawHexCircle(S16(x), S16(y), S16(radius), S16(colour));
    CurrentFrames().Present();
}

// HitEffectAtHex fills this once per impact and the unit loop only reads it. K is the adjusted
// kill value, w the warhead, wc the weapon class, s0 the suppression in the impact hex and R the
// radius in hexes.
struct Blast {
    int x = 0, y = 0, target = 1001, firer = -1, firerTarget = -1, weapon = 0, kind = 0;
    const WeaponRecord* rec = nullptr;
    bool area = false, special = false, cluster = false, firerAirborne = false;
    int K = 0, w = 0, wc = 0, s0 = 1, R = 0;
};

// HitEffectAtHex turns sabot away beforehand, and AP too unless the blast is special.
int KillValue(const WeaponRecord& r, int kind)
{
    if (kind == AmmoHE) return r.Kill[AmmoHE];
    if (kind == AmmoHEAT) return r.Warhead;
    return r.Kill[AmmoAP];
}

// Decides whether a light weapon still reaches the neighbouring hexes. It needs a firer more than
// one hex from the impact, so point-blank fire does not spread.
bool BeatenZone(const Blast& b)
{
    if (!(b.firer >= 0 && HexDistance(gLoc[b.firer].X, gLoc[b.firer].Y, S16(b.x), S16(b.y)) > 1)) return false;
    const WeaponRecord& r = *b.rec;
    const int fc = gUnit[b.firer].UnitClass;
    if (FortOrMachineGunClasses(fc) && b.wc == 3 && b.w == 1) return true;
    if (b.wc == 3 && (b.w == 2 || b.w == 3) &&
        ((r.Range > 20 && r.Accuracy > 10 && r.Kill[AmmoHE] > 9 && b.kind == AmmoHE) || fc == 7))
        return true;
    return b.K > 7 && (((b.wc == 4 || b.wc == 19) && b.w > 1) || b.wc == 11);
}

// The steps are ordered: floors first, then caps, then the beaten zone, then the firer's own
// safety. A warhead of 3 gives 0 without cluster, 5 gives 1, 30 gives 1 raised to 2, and 70 gives
// 2 or 3 depending on the draw.
int BlastRadius(const Blast& b)
{
    int R = std::max((Random(5) + b.w) / 24, 1);
    if (R < 2 && b.w >= 8) R = 2;
    if (b.w < 4 && !b.cluster) R = 0;
    if (b.cluster) {
        R = std::max(R, 1);
        if (b.firerAirborne) R = std::max(R, 2);
    }
    if (b.firerTarget == kTargetClusterHex) R = std::min(R, 2);
    // These classes and HEAT act on the impact hex alone; the beaten zone test comes after and can
    // still lift the radius to 1.
    if (b.wc == 12 || b.wc == 13 || b.wc == 20 || b.wc == 21 || b.kind == AmmoHEAT) R = 0;
    if (BeatenZone(b)) R = std::max(R, 1);
    // A ground firer bombarding a hex within its own blast radius has that radius cut by one,
    // once.
    if (b.target <= kTargetBombardHex && !b.cluster && b.firer >= 0 && !b.firerAirborne &&
        HexDistance(gLoc[b.firer].X, gLoc[b.firer].Y, S16(b.x), S16(b.y)) <= R)
        --R;
    return std::max(R, 0);
}

// A dug-in unit halves the suppression and may be spared.
bool DugInSpares(const Blast& b, int d, int& s1)
{
    // The halving reaches the caller even when the unit is spared, so its lesser suppression
    // shrinks too.
    s1 /= 2;
    return Roll(33) || (d > 1 && !b.cluster && Roll(33));
}

// The floors undo the truncation of the earlier cuts: a kill value worn down to 0 still counts as
// 1, and suppression is at least 4.
void StruckSoft(const Blast& b, int u, int d, int s1, int kv, int wv)
{
    s1 = std::max(s1, 4);
    kv = std::max(kv, 1);
    if (d > 2) wv = std::max(wv / 2, 1);
    SuppressLiveUnit(S16(u), S16(s1));
    if (Random(125) > gUnit[u].Morale) ApplySuppression(S16(u), 2);
    if (ShownToViewer(S16(u))) {
        Circle(gLoc[u].X, gLoc[u].Y, 0, 14);
        CombatMessageDelay();
    }
    InfantryDamage(S16(u), S16(kv), S16(wv), 0, S16(b.firer));
}

// First come the rolls that can strike the unit, then those that can only spare it or weaken the
// hit. For K 20 against stationary, dug-in infantry in light cover, kv goes 20, 13, 4, 3, provided
// every sparing roll fails.
void SoftBranch(const Blast& b, int u, int d)
{
    const UnitRecord& U = gUnit[u];
    SuppressLiveUnit(S16(u), S16(b.area ? 2 : 5));
    if (b.wc == kNapalmWeaponClass) SuppressLiveUnit(S16(u), 10);
    if (b.cluster) SuppressLiveUnit(S16(u), 25);
    bool struck = d == 0 ? Roll(50) : d == 1 ? Roll(66) : d == 2 ? Roll(75) : false;
    if (!struck) struck = Roll(80);  // every unit not yet struck, near or far, has this second chance
    const int kind = UnitClassKind[U.UnitClass];
    const bool infantry = kind == 4 || kind == 5;
    // "Rifles" are the weapon class of rifles and sub-machine guns (unit class 1 is plain
    // infantry): a weak rifle round spares the unit it struck most of the time.
    if (b.wc == kRifleWeaponClass && b.K < 4 && Roll(30)) struck = false;
    // Movement exposes infantry: a MoveCount of 10 lowers the threshold from 66 to 56.
    if (infantry && U.MoveCount > 2 && !struck) struck = Roll(66 - U.MoveCount);
    if (b.cluster && d == 1 && b.firerAirborne && !struck) struck = Roll(50) || Roll(80);
    if (U.IsVehicle && d < 2 && !U.DugIn && !struck) struck = Roll(70);
    if (b.area && struck && Roll(40)) struck = false;
    if (U.Landing) struck = false;
    int s1 = std::max(b.K / 4, 1), kv = b.K, wv = b.w;
    if (struck) {
        if (infantry && U.MoveCount == 0) {
            kv = static_cast<int>(kv * 0.66);
            if (Roll(50)) struck = false;
            else if (d > 1 && !b.cluster && Roll(33)) struck = false;
        }
    }
    if (struck && U.DugIn) {
        kv = static_cast<int>(kv * 0.33);
        struck = !DugInSpares(b, d, s1);
    }
    if (struck) {
        const std::uint32_t f = UnitFlags(u);
        if (f & kHeavyCover) {
            s1 = static_cast<int>(s1 * 0.75);
            kv = static_cast<int>(kv * 0.66);
            if (Roll(66)) struck = false;
        } else if (f & kLightCover) {
            s1 = static_cast<int>(s1 * 0.85);
            kv = static_cast<int>(kv * 0.85);
            if (Roll(75)) struck = false;
        }
    }
    // Distance only weakens the hit here and no longer spares the unit.
    if (struck && d > 1 && Roll(50)) {
        s1 = static_cast<int>(s1 * 0.33);
        kv = static_cast<int>(kv * 0.33);
    }
    if (b.kind == AmmoHEAT) struck = false;
    // A spared unit is still suppressed, by half of s1 but at least 1: K 20 gives s1 5, hence 2 if
    // nothing else cut it.
    if (struck) StruckSoft(b, u, d, s1, kv, wv);
    else SuppressLiveUnit(S16(u), S16(s1 <= 1 ? 1 : s1 / 2));
}

bool CarriesRiders(const UnitRecord& U)
{
    return U.Passenger != -1 && U.Enclosed == 0;
}

// Also takes aircraft of soft classes, which StrikeUnit sends here. Beyond two hexes only cluster
// and special blasts have any effect.
void ArmouredBranch(const Blast& b, int u, int d)
{
    const UnitRecord& U = gUnit[u];
    if (d > 2 && !b.cluster && !b.special) return;
    SuppressLiveUnit(S16(u), 2);
    if (b.wc == kNapalmWeaponClass) SuppressLiveUnit(S16(u), 25);
    if (b.cluster || b.special) SuppressLiveUnit(S16(u), 15);
    const int size = U.Size;
    // A larger unit is easier to strike: Size 5 at one hex turns Roll(50) into Roll(45).
    bool struck = Roll((d == 0 ? 30 : d == 1 ? 50 : d == 2 ? 66 : 75) - size);
    if (b.cluster && b.R == 1 && b.firerAirborne && !struck) struck = Roll(40) || Roll(70);
    if (b.area && struck && Roll(40)) struck = false;
    int s1 = std::max(b.K / 4, 1);
    if (struck && U.DugIn) struck = !DugInSpares(b, d, s1);
    if (struck) {
        const std::uint32_t f = UnitFlags(u);
        if (f & kHeavyCover) {
            s1 = static_cast<int>(s1 * 0.5);
            if (Roll(66)) struck = false;
        } else if (f & kLightCover) {
            s1 = static_cast<int>(s1 * 0.85);
            if (Roll(80)) struck = false;
        }
    }
    if (struck && b.kind == AmmoHE && !b.cluster) {
        if (d == 1 && Random(99) < 25) struck = false;
        else if (d > 1 && Random(99) < 50) struck = false;
    }
    if (struck && b.wc == kNapalmWeaponClass && d > 1 && Random(99) > b.w + size) struck = false;
    // An aircraft above altitude 1 is out of reach. At altitude 1, speed and side armour help it
    // escape: with MoveCount 4 and armour 0 it is spared when Random(50) exceeds 10.
    if (struck && U.IsAircraft && U.Altitude >= 1) {
        if (U.Altitude > 1) struck = false;
        else if (Random(S16(5 * U.MoveCount + 30)) + 5 * U.Armour[FacingHullSide1][AmmoHE] > 10) struck = false;
    }
    if (U.Landing) struck = false;
    if (struck) {
        s1 = std::max(s1, 2);
        // s1 counts only in the impact hex of a blast without cluster; elsewhere SplashHit is set
        // and the suppression is 1.
        SuppressLiveUnit(S16(u), S16(gCombatMarks.SplashHit ? 1 : s1));
        if (Random(100) > U.Morale) ApplySuppression(S16(u), 2);
        if (ShownToViewer(S16(u))) {
            Circle(gLoc[u].X, gLoc[u].Y, 0, 14);
            CombatMessageDelay();
        }
        if (b.kind != AmmoHEAT) ResolveHit(S16(u), S16(b.weapon), 99, S16(b.kind), S16(b.firer), -1);
        // Riders face the blast's own kill value and warhead, credited to the firer. The return
        // keeps them from the weaker rider roll below.
        if (CarriesRiders(gUnit[u])) LoadUnloadUnit(S16(u), false, S16(b.K), S16(b.w), S16(b.firer));
        return;
    }
    SuppressLiveUnit(S16(u), 1);
    // Riders can suffer although the carrier was missed, with fixed small values and no firer.
    if (CarriesRiders(U) && Roll(70)) LoadUnloadUnit(S16(u), false, 4, 2, -1);
}

// SplashHit must be set before either branch runs, since ArmouredBranch reads it: 0 for a direct
// effect in the impact hex, 1 for everything else. A cluster blast counts as splash even at
// distance 0.
void StrikeUnit(const Blast& b, int u)
{
    if (!InPlay(u)) return;
    const int d = HexDistance(gLoc[u].X, gLoc[u].Y, S16(b.x), S16(b.y));
    gCombatMarks.SplashHit = 1;
    if (d == 0 && !b.cluster) {
        SuppressLiveUnit(S16(u), S16(b.s0));
        gCombatMarks.SplashHit = 0;
        if (b.area && Roll(50)) {
            gCombatMarks.SplashHit = 1;
            return;
        }
    } else {
        if (d > b.R) return;
        if (b.area && Roll(50)) return;
    }
    // The impact hex suppression above has already been given by now; units abandoned or worse get
    // nothing more.
    if (gUnit[u].Status >= StatusAbandoned) return;
    if (IsSoftTarget(S16(u)) && !gUnit[u].IsAircraft) SoftBranch(b, u, d);
    else ArmouredBranch(b, u, d);
}

} // namespace

// Settles the weapon's values and radius, then tries every unit slot once. A missing weapon
// record, an invalid ammunition kind or a firer beyond the unit table ends the call with no
// effect.
void HitEffectAtHex(std::int16_t x, std::int16_t y, std::int16_t target, std::int16_t firer, std::int16_t weapon,
                    std::int16_t kind)
{
    Blast b;
    b.rec = HitWeaponRecord(weapon);
    if (!b.rec || kind < 0 || kind > 3 || firer >= kMaxUnits) return;
    b.x = x;
    b.y = y;
    b.target = target < 0 ? std::int16_t{kTargetBombardHex} : target;
    b.firer = firer < 0 ? -1 : firer;  // a negative firer is no firer
    b.weapon = weapon;
    b.kind = kind;
    b.wc = b.rec->WeaponClass;
    const int firerTarget = b.firer >= 0 ? gUnit[b.firer].Target : -1;
    b.firerTarget = firerTarget;
    b.area = AreaFireFlag || firerTarget == kTargetAreaFire;
    b.special = firerTarget == kTargetClusterHex || ClusterRoundFlag;
    b.cluster = ClusterRoundFlag != 0;
    b.firerAirborne = b.firer >= 0 && gUnit[b.firer].IsAircraft;
    // Solid shot makes no blast, save AP in a special one.
    if (kind == AmmoSabot || (kind == AmmoAP && !b.special) || b.wc == 15) return;
    b.K = KillValue(*b.rec, kind);
    b.w = b.rec->Warhead;
    // The cuts add up before the floor: K 3 by area fire into mud becomes 0 and is raised to 1. s0
    // and R follow because both depend on the final K.
    if (kind == AmmoHE && !b.cluster && (FlagsAt(x, y) & kSoftGround)) b.K -= 2;
    if (b.area) b.K -= 1;
    b.K = std::max(b.K, 1);
    b.s0 = b.area ? 1 : std::max(b.K / 2, 1);
    b.R = BlastRadius(b);
    if (b.R > 0) {
        Circle(x, y, b.R, 11);
        if (gSettings.ShowBlastCircles) WaitMs(1000);
    }
    const int count = std::min<int>(UnitCount, kMaxUnits);
    for (int u = 0; u < count; ++u) {
        // The firer, its current target and the target passed in are left out of the blast.
        if (u == b.firer || u == firerTarget || u == b.target) continue;
        StrikeUnit(b, u);
    }
    // Cleared so the last unit's splash mark does not carry over to later hits.
    gCombatMarks.SplashHit = 0;
}
