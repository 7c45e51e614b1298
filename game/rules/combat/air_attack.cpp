// The dive attack of fighter-bombers, SEAD aircraft and COIN fighters, the
// gunship's orbit, and the choice of what an attacking aircraft strikes.
#include "game/rules/combat/air_attack.h"

#include <algorithm>

#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/sounds.h"
#include "game/data/map/map_bounds.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/air_services.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/flight_common.h"
#include "game/rules/combat/missiles.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/line_trace.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_status.h"

// Eight air zones fold onto six hex directions, so 4 serves both index 0 and index 7, and 1 serves
// both 3 and 4; the other directions appear once each.
const std::uint8_t AircraftEntryDirections[8] = {4, 5, 0, 1, 1, 2, 3, 4};

namespace {

constexpr int kBridgeFlags = Terrain::WoodBridge | Terrain::StoneBridge;
constexpr int kCoinFighter = 223;
constexpr int kGunship = 215;
constexpr int kSead = 214;

int Rnd(int n) { return Random(S16(n)); }
int Rnd1(int n) { return RandomRange1(S16(n)); }

// The bounds test comes first because callers pass aim hexes that may lie outside the map, and the
// coordinates index gBlock directly.
bool IsBridge(int x, int y)
{
    if (x < 0 || y < 0 || x >= kMapColumns || y >= kMapRows) return false;
    return (gBlock[HexIndex(x, y)].TerrainFlags & kBridgeFlags) != 0;
}

// A column outside the current map marks an aim that is no real hex. DiveLoop then sets the
// distance to 99, which keeps the attack steps from running, and ChangeAltitude climbs.
bool OffMapX(int tx) { return tx < 0 || tx >= MapWidth; }

bool SameSide(int a, int b) { return gLoc[a].Side == gLoc[b].Side; }

// ---- target choice ------------------------------------------------------

struct Choice {
    std::int16_t a = 0;
    bool arm = false, pgm = false;
    // Search radius in hexes around the ordered hex. It becomes 50 with a class 16 weapon loaded,
    // may grow by 5 plus a draw, and may then be doubled: 15 with a draw of 4 gives 24, doubled
    // 48.
    int R = 15;
    std::int16_t o = -1;          // the observer, -1 none
    int tx = 0, ty = 0;
    // The value 99 matches no kind tested later. Both fields keep the values of the unit found
    // even after u is set back to -1, and Score still reads g to decide which cut applies.
    int g = 99, m = 99;           // kind and move type of the unit on the ordered hex
    std::int16_t u = -1;
};

// An observer is a unit in play; anything else (the records' -1, a stray number) is none.
std::int16_t ObserverOf(const UnitRecord& a)
{
    return IsBattleUnit(a.Spotter) ? a.Spotter : std::int16_t{-1};
}

// Fills u, g and m from the first unit on the ordered hex, then takes u back when that unit is no
// fit target: FireControl below 100 while a class 16 weapon is loaded, a status worse than pinned,
// or kind 4 or 5.
void UnitOnOrderedHex(Choice& c)
{
    c.u = FirstUnitAtHex(S16(c.tx), S16(c.ty));
    if (c.u < 0) return;
    const UnitRecord& U = gUnit[c.u];
    c.g = UnitClassKind[U.UnitClass];
    c.m = UnitClassMoveType[U.UnitClass];
    // An own unit of these move types gets 99, which fails the c.m <= 98 test in
    // KeepOrDropOrderedUnit whenever that test is reached.
    if (SameSide(c.u, c.a) && (c.m == 4 || c.m == 5 || c.m == 6)) c.m = 99;
    if (c.arm && U.FireControl < 100)
        c.u = -1;
    else if (U.Status > StatusPinned)
        c.u = -1;
    else if (c.g == 4 || c.g == 5)
        c.u = -1;
}

// Decides whether the aircraft really finds the unit on the ordered hex. With Experience 30, a
// draw below 80 keeps it outright, and so does a stand-off attack. Otherwise an observer that is
// at worst pinned must have it in reach and pass its own experience draw, and the target must be
// unhidden and still fit.
void KeepOrDropOrderedUnit(Choice& c, int seen)
{
    if (c.u < 0) return;
    const UnitRecord& A = gUnit[c.a];
    if (Rnd(100) < A.Experience + 50 || StandOffAttackFlag == 1) return;
    const UnitRecord& U = gUnit[c.u];
    const bool keep = c.o >= 0 && gUnit[c.o].Status <= StatusPinned && seen < 999 &&
                      Rnd(100) <= gUnit[c.o].Experience && gLoc[c.u].Hidden == 0 && c.m <= 98 &&
                      U.Status <= StatusPinned;
    if (!keep) c.u = -1;
}

// Keeps the ordered hex as the aim and sets just the target: the unit on the bridge, which is
// revealed and entered as seen by the aircraft, or area fire when there is none.
void StrikeBridge(Choice& c)
{
    UnitRecord& A = gUnit[c.a];
    if (c.u >= 0) {
        A.Target = c.u;
        gLoc[c.u].Hidden = 0;
        gLosList[c.a][c.u] = 1;
    } else {
        A.Target = kTargetAreaFire;
    }
    // In the stand-off phase the shot goes off at once; in a dive the shooting is left to
    // DiveLoop.
    if (StandOffAttackFlag == 1) FireAtTarget(c.a, -1);
}

// Move type of candidate i as the aircraft weighs it; 99 = not a candidate.
int CandidateMoveType(const Choice& c, std::int16_t i)
{
    const UnitRecord& A = gUnit[c.a];
    const UnitRecord& I = gUnit[i];
    const bool own = SameSide(i, c.a);
    int f = I.UnitClass == kCrewClass ? 99 : UnitClassMoveType[I.UnitClass];
    // Own units of move types 4 to 6 must pass this draw and then the one two lines below, so they
    // rarely remain candidates.
    if (own && (f == 4 || f == 5 || f == 6) && Rnd(100) > 15) f = 99;
    if (StandOffAttackFlag && f == 5) f = 99;
    // The range of the draw grows with experience: at Experience 80 it is 120 instead of 100, so a
    // seasoned aircraft spares its own side more often.
    if (own && f < 99 && Rnd(A.Experience / 4 + 100) > 15) f = 99;
    if (c.arm && (I.FireControl < 100 || own)) f = 99;
    // A hidden unit of move type 0 remains a candidate by luck alone, and not at all if it is on
    // the aircraft's side. COIN fighters and gunships have better odds, above all against one
    // whose MoveCount exceeds 2.
    if (f == 0 && gLoc[i].Hidden == 1) {
        bool stays;
        if (A.UnitClass == kCoinFighter || A.UnitClass == kGunship)
            stays = !own && ((I.MoveCount > 2 && Rnd(99) > 30) || Rnd(99) > 60);
        else
            stays = Rnd(99) > 97 && !own;
        if (!stays) f = 99;
    }
    return f;
}

constexpr ClassGroup kCoinPreferred{16, 29, 56, 8};
constexpr ClassGroup kPgmPreferred{16, 30, 22, 37, 8, 36, 48, 128, 181, 56};

// Scales a score and drops the fraction: 72 times 0.666 becomes 47.
std::uint16_t Cut(std::uint16_t s, double by) { return static_cast<std::uint16_t>(s * by); }

// The candidate's score, lower is better; false for a unit beyond the search radius.
bool Score(const Choice& c, std::int16_t i, std::uint16_t& s)
{
    const UnitRecord& A = gUnit[c.a];
    const UnitRecord& I = gUnit[i];
    const int L = CountNearbyUnits(c.a, i, 1);
    const int M = CountNearbyUnits(c.a, i, 0);
    const int D = HexDistance(S16(c.tx), S16(c.ty), gLoc[i].X, gLoc[i].Y);
    const bool coin = A.UnitClass == kCoinFighter || A.UnitClass == kGunship;
    const int q = (I.Size > 1 || coin) ? 3 : 15;
    int w = std::max(q + L - M, 1);
    if (I.UnitClass == kFortificationClass && c.pgm) w = 1;
    // Beyond the radius the score was a large number times the weight, which
    // wraps in 16 bits and could win; such a unit is simply not a candidate.
    if (D > c.R) return false;
    s = static_cast<std::uint16_t>(D * w);
    const bool near = D <= c.R + 5;
    // At most one of these three cuts applies, picked by aircraft and weapon; the cut for units
    // that moved comes on top of it. A score of 72 falls to 47, then to 31 for MoveCount 6 and to
    // 20 for MoveCount 10.
    if (coin) {
        if ((c.g == 3 || c.g == 5 || kCoinPreferred(I.UnitClass)) && Rnd(99) > 60 && near) s = Cut(s, 0.666);
    } else if (c.pgm && kPgmPreferred(I.UnitClass) && Rnd(99) > 70 && near) {
        s = Cut(s, 0.666);
    } else if (c.g == 6 && Rnd(99) > 90 && near) {
        s = Cut(s, 0.666);
    }
    if (I.MoveCount >= 6 && Rnd(99) > 50 && near) {
        s = Cut(s, 0.66);
        if (I.MoveCount >= 10) s = Cut(s, 0.66);
    }
    return true;
}

// Scans the units in play and moves the aircraft's target hex to the lowest score. It writes the
// hex but not A.Target, so whatever target was set before stays in the record.
void ChooseBestHex(Choice& c)
{
    UnitRecord& A = gUnit[c.a];
    unsigned best = 9999;
    int bx = 0, by = 0;
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        const UnitRecord& I = gUnit[i];
        if (!I.InUse || I.OffMap || gLoc[i].X < 0 || gLoc[i].Y < 0) continue;
        // This call draws random numbers, so moving it behind the tests on the next line would
        // change the sequence of draws for all later candidates.
        const int f = CandidateMoveType(c, i);
        if (gLoc[i].X >= MapWidth || gLoc[i].Y >= MapHeight || I.Status >= StatusAbandoned || f == 99) continue;
        std::uint16_t s = 0;
        if (!Score(c, i, s)) continue;
        // The strict comparison lets the lower slot win a tie.
        if (s < best) {
            best = s;
            bx = gLoc[i].X;
            by = gLoc[i].Y;
        }
    }
    // Without a candidate best is still 9999 and the ordered hex stands. A score of 999 or more
    // has the same effect: distance 50 at weight 20 gives 1000 and changes nothing.
    if (best <= 998) {
        A.TargetX = static_cast<std::uint8_t>(bx);
        A.TargetY = static_cast<std::uint8_t>(by);
    }
}

} // namespace

// Looks through the four weapon slots and counts HE ammunition alone. The slot value is checked
// against the cache size first because it indexes WeaponCache.
bool HasLoadedGuidedMunition(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return false;
    const UnitRecord& u = gUnit[unit];
    for (int s = 0; s < 4; ++s) {
        const std::int16_t w = u.WeaponSlot[s];
        if (w >= 0 && w < kWeaponSlots && WeaponCache[w].WeaponClass == kGuidedMunitionWeaponClass && u.Ammo[s][AmmoHE] > 0) return true;
    }
    return false;
}

// Clears the aircraft's whole row and builds it anew from its present hex and facing, so it must
// run again after the aircraft has moved. A unit enters the row if it is unhidden, at most 14
// hexes away, in line of sight and no more than 10 off the facing. Own units are entered too;
// SearchTargets sorts them out.
void RefreshAircraftSightings(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    std::uint8_t* row = gLosList[unit];
    std::fill(row, row + kMaxUnits, std::uint8_t{0});
    const MapObjectRecord& a = gLoc[unit];
    const std::int16_t ha = UnitElevation(unit);
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        if (i == unit || !gUnit[i].InUse || gLoc[i].Hidden) continue;
        const MapObjectRecord& o = gLoc[i];
        if (HexDistance(a.X, a.Y, o.X, o.Y) >= 15) continue;
        const std::uint8_t special = UnitSpecialVision(unit, i) ? 1 : 0;
        if (LineOfSightBothWays(a.X, a.Y, o.X, o.Y, UnitElevation(i), ha, 30, special) < 0) continue;
        if (AngleDifference(gUnit[unit].HullFacing, BearingBetweenHexes(a.X, a.Y, o.X, o.Y)) > 10) continue;
        row[i] = 1;
    }
}

// Reads the ordered hex from the record, tests the unit on it, and either settles on a bridge
// there or searches for the best hex around it. The steps depend on each other: the observer's
// range must be known before the ordered unit is tested, and the radius must be final before the
// search.
void ChooseAircraftTarget(std::int16_t unit)
{
    if (!IsBattleUnit(unit)) return;
    Choice c;
    c.a = unit;
    UnitRecord& A = gUnit[unit];
    c.arm = HasLoadedClass16Weapon(unit);
    c.pgm = HasLoadedGuidedMunition(unit);
    c.R = c.arm ? 50 : 15;
    if (Rnd(150) > A.Experience) c.R += Rnd(10) + 5;
    c.o = ObserverOf(A);
    c.tx = A.TargetX;
    c.ty = A.TargetY;
    // The value 999 stands for no observer and fails the seen < 999 test.
    const int seen = c.o >= 0 ? RangeToTarget(c.o, unit, UnitSightRange(c.o)) : 999;
    UnitOnOrderedHex(c);
    KeepOrDropOrderedUnit(c, seen);
    // A bridge on the ordered hex ends the choice, so no better scoring unit can draw the strike
    // away from it, except when a class 16 weapon is loaded.
    if (IsBridge(c.tx, c.ty) && !c.arm) {
        StrikeBridge(c);
        return;
    }
    // Without an observer its experience test cannot fail (its draw is still made).
    const bool observerFails = Rnd(100) > (c.o >= 0 ? gUnit[c.o].Experience : 100);
    if (observerFails || (c.o < 0 && Rnd(100) > 50)) c.R *= 2;
    ChooseBestHex(c);
}

// ---- the dive attack ----------------------------------------------------

namespace {

// State of one dive. tx and ty are the aim, t the target unit or -1, h the height, and k the
// bursts fired so far. r is the distance under which the break-off draws are made: 6 at first, 3
// once a target is found, then 2 or 4 after firing.
struct Dive {
    Flight f;
    int h = 0, tx = 0, ty = 0, t = -1, r = 6, k = 0, dist = 99;
    bool attacked = false, downed = false, diveSound = true;
};

bool Alive(const UnitRecord& a) { return a.Status < StatusDestroyed && !AtDamageCapacity(a) && a.Strength > 0; }

void SetAimHex(UnitRecord& a, int tx, int ty)
{
    a.TargetX = static_cast<std::uint8_t>(tx);
    a.TargetY = static_cast<std::uint8_t>(ty);
}

// Moves the aim one hex and writes it to both places: DiveLoop measures the distance to the copy
// in Dive, while the unit record carries the aim for the firing code.
void ShiftAim(Dive& v, std::int16_t direction)
{
    std::int16_t nx = 0, ny = 0;
    StepHex(direction, 1, S16(v.tx), S16(v.ty), nx, ny);
    v.tx = nx;
    v.ty = ny;
    SetAimHex(v.f.A(), v.tx, v.ty);
}

// True when the stand-off launch ended the mission.
bool StandOffPhase(Dive& v)
{
    UnitRecord& A = v.f.A();
    UpdateSpottingAndReactionFire(v.f.u, kSpotAfterMove, 0);
    if (!Alive(A)) return false;
    std::uint8_t arm = 0, pgm = 0;
    if (!FireGuidedMissiles(v.f.u, arm, pgm)) return false;
    // The mission goes on to the dive if the aircraft is not of the SEAD class and the launch set
    // arm but not pgm.
    if (!(A.UnitClass == kSead || !arm || pgm)) return false;
    FlightMessage(16, 16, "%.15s Completes Stand-Off Attack", A.Name);
    CurrentMessages().Refresh();
    CombatMessageDelay();
    WaitMs(1000);
    // AirAttack clears this flag on the dive path alone, so it has to be cleared here when the
    // mission ends.
    StandOffAttackFlag = 0;
    return true;
}

// Looks for a unit to attack while the aim is 4 to 15 hexes off and nothing has been targeted or
// attacked. The scan does not stop at the first hit, so the last slot accepted becomes the target.
void SearchTargets(Dive& v)
{
    if (!(v.dist > 3 && v.dist < 16) || v.t >= 0 || v.attacked || v.downed) return;
    const std::int16_t u = v.f.u;
    UnitRecord& A = v.f.A();
    RefreshAircraftSightings(u);
    v.f.L().Hidden = 0;
    for (std::int16_t s = 0; s < UnitCount && s < kMaxUnits; ++s) {
        const UnitRecord& S = gUnit[s];
        if (!S.InUse || !gLosList[u][s] || S.Status >= StatusAbandoned) continue;
        v.dist = UnitDistance(u, s);
        const bool own = SameSide(s, u);
        const bool foot = UnitClassMoveType[S.UnitClass] == 0;
        // A distance of 99 serves as the rejection mark. COIN fighters tend to pass over units
        // that are not on foot, the other aircraft over those that are, and both mostly spare
        // their own side.
        if (A.UnitClass == kCoinFighter) {
            if (!foot && Rnd1(4) > 2) v.dist = 99;
            if (own && Rnd1(100) > 30) v.dist = 99;
        } else {
            if (foot && Rnd1(4) > 1) v.dist = 99;
            if (own && Rnd1(100) > 50) v.dist = 99;
        }
        if (v.dist > 3 && v.dist < 16) {
            v.t = s;
            v.r = 3;
            gLoc[s].Hidden = 0;
            A.Target = s;
            v.tx = gLoc[s].X;
            v.ty = gLoc[s].Y;
            FlightMessage(16, 16, "targeting %.15s", S.Name);
        }
    }
}

// Close to the aim, a shaken or inexperienced aircraft may give up. With Experience 50 at distance
// 4 the limit is 50 + 32 = 82, so a higher draw breaks off; this applies without a target, while
// suppression counts with or without one.
void BreakOffTests(Dive& v)
{
    if (v.attacked) return;
    const UnitRecord& A = v.f.A();
    const bool close = v.dist < v.r;
    const bool off = (close && v.t < 0 && Rnd(100) > A.Experience + 8 * v.dist) ||
                     (close && Rnd(250) < A.Suppression) ||
                     (close && v.t < 0 && Rnd(100) > A.Experience + 8 * v.dist);
    if (!off) return;
    // The aim becomes the hex below the aircraft, so DiveLoop calls OverTarget in this same step:
    // the load falls here and the aircraft turns for the exit.
    v.tx = v.f.x;
    v.ty = v.f.y;
    v.dist = 0;
    v.t = -1;
    v.attacked = true;
}

// One firing step against a unit, entered at distance 4 or 5. It announces the attack if the sound
// flag is down, fires, and then decides whether the aircraft presses on, recognises its own side
// or veers off.
void AttackUnit(Dive& v)
{
    const std::int16_t u = v.f.u;
    UnitRecord& A = v.f.A();
    if (!v.diveSound) {
        CurrentSounds().PlaySound(EngineSoundOf(A, 5));
        v.diveSound = true;
        CurrentMessages().FillMessageBar(14);
        FlightMessage(2, 2, "%.15s attacking %.15s", A.Name, gUnit[v.t].Name);
    }
    A.Target = S16(v.t);
    v.f.L().Hidden = 0;
    v.dist = UnitDistance(u, S16(v.t));
    if (v.dist > 1 && v.dist < 6) {
        FireAtTarget(u, -1);
        ++v.k;
        v.r = 2;
    }
    // The target is read back from the record because firing may have changed it.
    v.t = A.Target;
    // The aircraft may notice that it is firing on its own side: with Experience 90 a draw below
    // 30 is enough. It then drops the target and the aim.
    if (IsUnitSlot(v.t) && SameSide(v.t, u) && Rnd(100) < A.Experience / 3) {
        v.tx = kNoAimHex;
        v.t = -1;
        return;
    }
    const bool three = !v.attacked && v.dist == 3;
    const bool away = (three && Rnd(110) > A.Experience) || (three && Rnd(15) > A.FireControl + 5) ||
                      (three && Rnd(100) < A.Suppression) ||
                      (IsUnitSlot(v.t) && gUnit[v.t].Status == StatusDestroyed);
    if (!away) return;
    // Veering off moves the aim one hex, along the course or in the direction back, and turns the
    // attack into area fire. Setting attacked keeps it from looking for another target.
    ShiftAim(v, Rnd(99) < 33 ? v.f.d : v.f.back);
    v.t = A.Target = kTargetAreaFire;
    v.attacked = true;
}

// One firing step against a hex, entered at distance 4 or 5 when no unit is targeted. Each burst
// raises k, which governs how long the strafe goes on.
void AttackHex(Dive& v)
{
    const std::int16_t u = v.f.u;
    UnitRecord& A = v.f.A();
    if (!v.diveSound) {
        PlayEngineSound(v.f);
        v.diveSound = true;
    }
    if (v.dist > 1 && v.dist < 6) {
        A.Target = kTargetAreaFire;
        FireAtTarget(u, -1);
        ++v.k;
        v.r = 4;
    }
    // At distance 4, lacking experience or fire control, or too much suppression, throws the aim
    // one hex off and ends the strafing.
    if (!v.attacked && v.dist == 4 &&
        (Rnd(100) > A.Experience || Rnd(15) > A.FireControl + 1 || Rnd(200) < A.Suppression)) {
        ShiftAim(v, Rnd(99) < 50 ? v.f.d : v.f.back);
        A.Target = kTargetAreaFire;
        v.t = -1;
        v.attacked = true;
    } else if (IsBridge(v.tx, v.ty)) {
        // Putting k beyond 4 keeps the aim on the bridge, where the strafing branch below would
        // otherwise move it along.
        v.k = 9;
    } else if (v.k > 0 && v.k < 5 && !v.attacked && FirstUnitAtHex(S16(v.tx), S16(v.ty)) < 0) {
        ShiftAim(v, v.f.d);  // the strafe walks along the course
    }
}

// The release over the aim hex. An enemy right below becomes the target if there was none, one
// attack is made on the target or the area, and seven area attacks on the aircraft's own hex
// follow.
void OverTarget(Dive& v)
{
    const std::int16_t u = v.f.u;
    UnitRecord& A = v.f.A();
    CurrentMessages().ClearMessageBar();
    CurrentMessages().Refresh();
    A.ShotsFired = 0;
    const std::int16_t on = FirstUnitAtHex(v.f.x, v.f.y);
    if (v.t < 0 && on >= 0 && !v.attacked && gUnit[on].Status <= StatusRouted && !SameSide(on, u)) {
        v.t = on;
        A.Target = on;
    } else if (v.attacked || A.Target < 0 || v.t < 0) {
        A.Target = kTargetAreaFire;
    }
    FireAtTarget(u, -1);
    v.attacked = true;
    A.Target = kTargetAreaFire;
    for (int n = 0; n < 7; ++n) {
        // Aim and target are written again for each round, so that all seven fall on this hex
        // whatever the firing code leaves in the record.
        SetAimHex(A, v.f.x, v.f.y);
        A.Target = kTargetAreaFire;
        FireAtTarget(u, -1);
    }
    // With the aim and the target gone, later steps neither attack nor release again and the
    // aircraft flies out.
    v.tx = kNoAimHex;
    v.dist = 99;
    v.t = -1;
    A.Target = -1;
    A.Suppression = static_cast<std::uint8_t>(A.Suppression / 2);
    CurrentMessages().SetInk(14);
    FlightMessage(18, 4, "%.15s climbing away", A.Name);
    CurrentMessages().Refresh();
    WaitMs(500);
    v.diveSound = false;
    TurnToExit(v.f);
}

// Height changes by one rule per step: climb 4 when the aim is off the map, sink 6 with a target
// while above 60 (62 becomes 56 and stays there), or fall 4 when damage is at capacity. A fall
// from 150 takes 38 steps.
void ChangeAltitude(Dive& v)
{
    const bool spent = AtDamageCapacity(v.f.A());
    if (OffMapX(v.tx) && !spent)
        v.h += 4;
    else if (v.t >= 0 && v.h > 60 && !spent)
        v.h -= 6;
    else if (spent)
        v.h -= 4;
}

// Each step moves the aircraft, lets it be shot at, measures the distance anew, and then searches,
// tests for breaking off, attacks and releases. That order matters: the later calls rely on the
// distance and aim set by the earlier ones. The loop ends in a crash or beyond the map border.
void DiveLoop(Dive& v)
{
    UnitRecord& A = v.f.A();
    do {
        if ((v.f.steps + 1) % 8 == 0 && v.diveSound) {
            PlayEngineSound(v.f);
            v.diveSound = false;
        }
        StepFlight(v.f, S16(v.h));
        CheckReactionFire(v.f, A.Speed, false);
        // The downed flag makes GoDown run once, although the damage stays at capacity in the
        // steps that follow.
        if (AtDamageCapacity(A) && !v.downed) {
            GoDown(v.f, 0, false);
            v.tx = kNoAimHex;
            v.downed = true;
        }
        v.dist = OffMapX(v.tx) ? 99 : HexDistance(v.f.x, v.f.y, S16(v.tx), S16(v.ty));
        SearchTargets(v);
        BreakOffTests(v);
        if (v.t >= 0 && v.t < 1000 && v.dist > 3 && v.dist < 6) AttackUnit(v);
        if ((v.t < 0 || v.t > 1000) && v.dist > 3 && v.dist < 6) AttackHex(v);
        if (v.f.x == v.tx && v.f.y == v.ty) OverTarget(v);
        ChangeAltitude(v);
        if (v.h < 1 && AtDamageCapacity(A)) {
            CrashFlight(v.f, 0, 0);
            return;
        }
    } while (IsInsideMapBorder(v.f.x, v.f.y));
}

// A sortie spends the aircraft: rounds left use up one of its granted sorties,
// an empty unhurt aircraft is marked as flown.
void SortieBookkeeping(UnitRecord& A)
{
    // The sorties left are kept in this armour cell of the aircraft's record; the reference makes
    // the decrement below change the record itself.
    std::uint8_t& sorties = A.Armour[8][AmmoHEAT];
    int rounds = 0;
    for (int s = 0; s < 4; ++s) {
        const std::int16_t w = A.WeaponSlot[s];
        if (w < 0 || w >= kWeaponSlots) continue;
        const int warhead = WeaponCache[w].Warhead;
        if (warhead > 1) rounds += A.Ammo[s][AmmoHE];
        // Rounds with warhead 1 count while sorties remain. With 2 sorties and 4 such rounds one
        // sortie is used up; with 0 sorties the same rounds count as none, and an unhurt aircraft
        // gets Damage 1.
        if (sorties > 0 && warhead == 1) rounds += A.Ammo[s][AmmoHE];
    }
    if (rounds > 0 && sorties > 0) --sorties;
    if (rounds == 0 && A.Damage == 0) A.Damage = 1;
}

} // namespace

// Flies the mission in two parts: a stand-off launch from high up, then, unless that ended the
// mission, the dive. The target is chosen before each part because spotting and fire in the first
// may have changed the picture.
void AirAttack(std::int16_t unit)
{
    if (!IsBattleUnit(unit)) return;
    Dive v;
    v.f.u = unit;
    UnitRecord& A = v.f.A();
    StartFlight(v.f, 1, FlightView::Enemy);
    if (A.Stabiliser < 10) A.Stabiliser = 10;
    ChooseAircraftTarget(unit);
    v.tx = A.TargetX;
    v.ty = A.TargetY;
    v.h = 100 + Rnd(100);
    A.MovesUsed = 40;
    A.MoveCount = 40;
    // The stand-off part is flown at five times the dive height, so h 150 gives 750; the dive
    // branch below divides it back to 150.
    A.Altitude = v.f.L().Height = S16(5 * v.h);
    FindEntryHex(v.f, S16(v.tx), S16(v.ty), 0);
    PlaceOnCourse(v.f, S16(v.tx), S16(v.ty), false);
    FlightMessage(18, 4, "%.15s diving in to attack", A.Name);
    CurrentMessages().RefreshPane(5);
    StandOffAttackFlag = 1;
    // An aircraft no longer alive takes the dive branch too, since the fall and the crash are
    // handled in DiveLoop.
    if (!(Alive(A) && StandOffPhase(v))) {
        // The choice reads StandOffAttackFlag, so clearing the flag before this call would change
        // which units are considered.
        ChooseAircraftTarget(unit);
        StandOffAttackFlag = 0;
        A.Altitude = S16(A.Altitude / 5);
        v.f.L().Height = S16(v.f.L().Height / 5);
        DiveLoop(v);
    }
    // A crashed aircraft skips both the normal end of the flight and the sortie count.
    if (v.f.crashed) return;
    EndFlight(v.f, false);
    SortieBookkeeping(A);
}

// ---- the gunship --------------------------------------------------------

namespace {

// State of one gunship run: cx and cy are the centre of the ring, wx and wy the next corner, legs
// the corners fired from. damaged also stands for being out of ammunition, as both send the
// aircraft home.
struct Orbit {
    Flight f;
    int h = 120, cx = 0, cy = 0, wx = 0, wy = 0, legs = 0, eighths = 0;
    bool damaged = false, returning = false, turned = false;
    std::int16_t taken = -1;
};

// Picks a unit near the ordered hex and centres the ring on it. The reach is drawn anew for each
// unit, and the last one to pass all draws is taken, not the nearest. If none passes, the ring
// stays around the ordered hex.
void TakeOrbitTarget(Orbit& o)
{
    const std::int16_t u = o.f.u;
    for (std::int16_t s = 0; s < UnitCount && s < kMaxUnits; ++s) {
        const UnitRecord& S = gUnit[s];
        if (!S.InUse || S.OffMap || S.Status >= StatusAbandoned) continue;
        if (!(HexDistance(gLoc[s].X, gLoc[s].Y, S16(o.cx), S16(o.cy)) < Rnd(4) + 6)) continue;
        bool skip = SameSide(s, u) && Rnd1(100) > 30;
        if (!skip && gLoc[s].Hidden && Rnd(99) > 25) skip = true;
        if (!skip && Rnd(10) > 3) o.taken = s;
    }
    if (o.taken < 0) return;
    gLoc[o.taken].Hidden = 0;
    o.f.A().Target = o.taken;
    o.cx = gLoc[o.taken].X;
    o.cy = gLoc[o.taken].Y;
}

// Sets the course to the next corner, then fires at the centre. The ring is entered at the corner
// in direction 2, so the first leg runs in direction 4; each later leg turns one direction further
// and is five hexes long, which closes a hexagon of radius five.
void FireFromCorner(Orbit& o)
{
    Flight& f = o.f;
    UnitRecord& A = f.A();
    f.d = o.turned ? WrapDirection(S16(f.d + 1)) : std::int16_t{4};
    o.turned = true;
    std::int16_t nx = 0, ny = 0;
    StepHex(f.d, 5, f.x, f.y, nx, ny);
    o.wx = nx;
    o.wy = ny;
    FaceAlongCourse(f);
    A.Target = kTargetAreaFire;
    std::int16_t ax = S16(o.cx), ay = S16(o.cy);
    // On a high draw the aim lands on a neighbouring hex instead of the centre.
    if (Rnd(99) > 80) StepHex(S16(Rnd(6)), 1, S16(o.cx), S16(o.cy), ax, ay);
    SetAimHex(A, ax, ay);
    if (A.Ammo[0][AmmoHE] > 0)
        FireAtTarget(f.u, -1);
    else
        o.damaged = true;  // nothing left to fire: home at the next step
    UpdateSpottingAndReactionFire(f.u, kSpotAfterMove, 0);
    ++o.legs;
}

// One step of the run: move, take reaction fire, refresh the sightings, then go home, fire from a
// corner or end the run. The corner is compared after the fire, so an aircraft hit on its way in
// does not shoot.
void OrbitStep(Orbit& o, std::uint32_t stepDelay)
{
    Flight& f = o.f;
    UnitRecord& A = f.A();
    const bool eighth = StepFlight(f, S16(o.h));
    if (A.Damage > 0) o.damaged = true;
    // Noted before the reaction fire, so GoDown is called when damage reaches capacity in a step
    // that began with this flag unset.
    const bool damagedAtStep = o.damaged;
    if (eighth && ++o.eighths >= 4) {
        if (!o.damaged) CurrentSounds().PlaySound(202);
        o.eighths = 0;
    }
    WaitMs(stepDelay);
    CheckReactionFire(f, A.Speed, false);
    if (AtDamageCapacity(A) && !damagedAtStep) {
        GoDown(f, 0, true);
        o.wx = kNoAimHex;
        o.damaged = true;
    }
    RefreshAircraftSightings(f.u);
    f.L().Hidden = 0;
    // The returning flag keeps the message and the turn to the exit from repeating on every later
    // step.
    if (o.damaged && !o.returning) {
        o.returning = true;
        FlightMessage(18, 4, "%.15s returns to base!", A.Name);
        WaitMs(1000);
        TurnToExit(f);
        o.wx = kNoAimHex;
    }
    if (f.x == o.wx && f.y == o.wy && !o.damaged) {
        // Corners are fired from while legs is 0 to 6, seven in all, so the first corner of the
        // ring is used twice. The next arrival ends the run.
        if (o.legs < 7) {
            FireFromCorner(o);
        } else {
            FlightMessage(18, 4, "%.15s completes run", A.Name);
            TurnToExit(f);
            o.wx = kNoAimHex;
        }
    }
    // From height 120 a stricken gunship reaches 0 after twelve steps, and AirStrikeRun then
    // crashes it.
    if (AtDamageCapacity(A)) o.h -= 10;
}

} // namespace

// Chooses the target first, because that may move the centre from which the entry corner is
// computed. It then steps the orbit until the aircraft leaves the map or falls to the ground.
void AirStrikeRun(std::int16_t unit)
{
    if (!IsBattleUnit(unit)) return;
    Orbit o;
    o.f.u = unit;
    Flight& f = o.f;
    UnitRecord& A = f.A();
    StartFlight(f, 3, FlightView::Own);
    A.Stabiliser = 10;
    // Faster aircraft wait less between steps: Speed 30 gives 30 ms, and from Speed 45 on the wait
    // is 15 ms.
    const auto stepDelay = static_cast<std::uint32_t>(std::max(60 - A.Speed, 15));
    o.cx = A.TargetX;
    o.cy = A.TargetY;
    TakeOrbitTarget(o);
    std::int16_t wx = 0, wy = 0;
    StepHex(2, 5, S16(o.cx), S16(o.cy), wx, wy);
    o.wx = wx;
    o.wy = wy;
    EnterTowards(f, wx, wy, 120, false);
    FlightMessage(18, 4, "%.15s performing run", A.Name);
    if (o.taken >= 0) {
        WaitMs(1000);
        FlightMessage(16, 16, "targeting %.15s", gUnit[o.taken].Name);
    }
    CurrentSounds().PlaySound(202);
    do {
        OrbitStep(o, stepDelay);
        if (o.h < 1) {
            CrashFlight(f, 0, 1000);
            CurrentMapEffects().SetMapCursorHidden(false);  // a crash must not leave the map cursor hidden
            return;
        }
    } while (IsInsideMapBorder(f.x, f.y));
    EndFlight(f, true);
}
