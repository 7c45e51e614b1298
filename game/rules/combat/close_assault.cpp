// Infantry going in against an armoured vehicle: the nerve to do it, the
// passengers who may beat it off, the weapon carried for it and the result.
#include "game/rules/combat/close_assault.h"

#include <algorithm>
#include <cstdio>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/sounds.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/units/unit_moves.h"

#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/computer_hooks.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/hit_resolution.h"
#include "game/rules/combat/retreat.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/rules/combat/transport.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_status.h"

namespace {

// Crews, HQs and observers: they go in only 5 times in 100.

int T(double v)
{
    // Cuts towards zero. The odds below are truncated factor by factor, so merging or reordering
    // factors changes results: 9 times 0.75 twice gives 6 and then 4, while a single cut at the
    // end would give 5.
    return static_cast<int>(v);
}

bool StandsOnMap(int u)
{
    return gLoc[u].X >= 1 && gLoc[u].Y >= 1;
}

// Can only uncover a unit, never hide it. A chance of 4 means about 4 times in 10.
void MaybeReveal(std::int16_t u, int chanceInTen)
{
    if (Random(10) < chanceInTen) gLoc[u].Hidden = 0;
}

// The first argument is the unit whose visibility decides whether the viewer may read the line, so
// pass the one the text gives away.
void Say(std::int16_t about, int x, int y, const char* text)
{
    if (!ShownToViewer(about)) return;
    CurrentMessages().Print(x, y, "%s", text);
    CurrentMessages().Refresh();
}

// Working state of one assault, filled in a fixed order: SizeUpDefender sets top, side and dist,
// WeighWeapons uses them for antiArmour, beats and flame, and Nerve turns all of it into o. A()
// and D() return the live global records, so even functions taking a const Assault change the
// units.
struct Assault {
    std::int16_t a = 0, d = 0;
    bool noFallback = false;
    int top = 0, side = 0, dist = 0, o = 0;
    bool antiArmour = false, beats = false, flame = false;
    UnitRecord& A() const { return gUnit[a]; }
    UnitRecord& D() const { return gUnit[d]; }
};

bool Allowed(const Assault& s)
{
    const UnitRecord& A = s.A();
    const UnitRecord& D = s.D();
    // Six or more shots already logged for the first weapon rule out an assault.
    if (D.Strength == 0 || A.WeaponShots[0] >= 6) return false;
    if (FixedWingClasses(D.UnitClass) || HelicopterClasses(D.UnitClass)) return false;
    if (!StandsOnMap(s.a) || !StandsOnMap(s.d)) return false;
    return UnitClassKind[A.UnitClass] == KindInfantry || AntiTankInfantryClasses(A.UnitClass);
}

// A usable charge replaces the whole assault: the unit is moved onto the defender's hex and its
// load set off, with no test of nerve. The first slot that is intact and still has HE rounds
// decides.
bool Explosives(const Assault& s)
{
    const UnitRecord& A = s.A();
    for (int k = 0; k < 4; ++k) {
        const std::int16_t w = A.WeaponSlot[k];
        if (w < 0 || w >= kWeaponSlots || WeaponCache[w].WeaponClass != 25) continue;
        if (A.WeaponKnockedOut[k] || A.Ammo[k][AmmoHE] == 0) continue;
        PlaceMapObject(s.a, gLoc[s.d].X, gLoc[s.d].Y);
        DetonateCarriedLoad(s.a);
        return true;
    }
    return false;
}

void SizeUpDefender(Assault& s)
{
    const UnitRecord& D = s.D();
    // A top of 0 stands for a weak spot throughout this code. It raises nerve, lets any valid
    // secondary weapon count as good enough, and multiplies the odds.
    s.top = D.Armour[FacingTop][AmmoAP];
    // A vehicle without armour at either rear facing gives the attacker a chance of 1 in 5 to find
    // the weak spot even under an armoured top.
    if ((D.Armour[FacingHullRear][AmmoAP] == 0 || D.Armour[FacingTurretRear][AmmoAP] == 0) && RandomRange1(5) == 1)
        s.top = 0;
    s.side = D.Armour[FacingHullSide1][AmmoHEAT];
    // Falls back to the AP value when no HEAT value is recorded, so 0 here means no side armour of
    // either kind.
    if (s.side == 0) s.side = D.Armour[FacingHullSide1][AmmoAP];
    if (s.top == 0) s.side = T(s.side * 0.8);
    s.dist = HexDistance(gLoc[s.a].X, gLoc[s.a].Y, gLoc[s.d].X, gLoc[s.d].Y);
}

// Looks at slots 1 to 3 only, and the first slot that fits a branch settles the matter. A better
// weapon in a later slot is not considered here, though ChooseWeapon compares them all.
void WeighWeapons(Assault& s)
{
    const UnitRecord& A = s.A();
    for (int k = 1; k < 4; ++k) {
        const std::int16_t w = A.WeaponSlot[k];
        if (w < 0 || w >= kWeaponSlots) continue;
        const WeaponRecord& r = WeaponCache[w];
        if (r.Penetration[AmmoAP] > 0 && A.Ammo[k][AmmoAP] > 0) {
            s.antiArmour = true;
            s.beats = r.Penetration[AmmoAP] > s.side || s.top == 0;
        } else if (r.Penetration[AmmoHEAT] > 0 && A.Ammo[k][AmmoHEAT] > 0) {
            s.antiArmour = true;
            s.beats = r.Penetration[AmmoHEAT] > s.side || s.top == 0;
        } else if (r.WeaponClass == kInfantryFlameWeaponClass) {
            s.antiArmour = s.beats = s.flame = true;
        } else if (r.WeaponClass == 2 && r.Range < 2 && r.Warhead > 2 && r.Penetration[AmmoHE] > 0 &&
                   A.Ammo[k][AmmoHE] > 0 && RandomRange1(S16(s.side + 1)) == 1) {
            s.antiArmour = true;
            s.beats = r.Penetration[AmmoHE] >= s.side;
        } else if (s.top == 0 || s.D().UnitClass == kFortificationClass) {
            s.antiArmour = s.beats = true;
        } else {
            continue;
        }
        return;
    }
}

// Example: morale 70, experience 60 and suppression 4 give 65 - 2 = 63, and the 1.2 factor makes
// it 75. Without any weapon against armour both cuts of 0.75 apply, giving 56 and then 42.
int Nerve(const Assault& s)
{
    const UnitRecord& A = s.A();
    const UnitRecord& D = s.D();
    double o = (A.Morale + A.Experience) / 2 - A.Suppression / 2;
    if (A.DugIn && s.dist > 0) o += 60;
    if (AntiTankInfantryClasses(A.UnitClass) || EngineerClasses(A.UnitClass) || s.top == 0 || s.flame) o += 10;
    if (gLoc[s.a].Hidden) o = T(o * 1.1);
    // A routed defender is worth 1.6 and a retreating one 1.4. Other states share 1.1, including a
    // ready defender with a weak spot or facing flame.
    if (s.top == 0 || D.Status != StatusReady || s.flame)
        o = T(o * (D.Status == StatusRetreating ? 1.4 : D.Status == StatusRouted ? 1.6 : 1.1));
    o = T(o * 1.2);
    if (!s.antiArmour) o = T(o * 0.75);
    if (!s.beats) o = T(o * 0.75);
    // Applied after the cuts, so this force keeps at least 95 however poorly armed or suppressed
    // it is.
    if (A.ObNumber == 5) o = std::max(o, 95.0);
    // Above any roll out of 100, so nerve never stops an attack on a fortification.
    if (D.UnitClass == kFortificationClass) o = 999;
    return std::max(static_cast<int>(o), 0);  // a nerve below 0 is none at all
}

void Panic(const Assault& s)
{
    // Nerve of 100 or more never breaks here.
    if (RandomRange1(100) > s.o) RetreatInPanic(s.a, s.d);
}

// True when the attacker will not go in.
bool Refused(const Assault& s)
{
    UnitRecord& A = s.A();
    // Anti-tank infantry skips these refusals but still faces the nerve test further down.
    if (!AntiTankInfantryClasses(A.UnitClass)) {
        const bool support = SupportClasses(A.UnitClass);
        bool refused = support && RandomRange1(100) > 5;
        if (!refused) refused = A.Damage > A.Strength && RandomRange1(16) > A.Strength;
        if (refused) {
            // Losses make the setback worse: Damage 3 adds 16 before the random part.
            ApplySuppression(s.a, S16(Random(10) + 2 * A.Damage + 10));
            MaybeReveal(s.a, 4);
            MoveInterruptedFlag = 1;
            Panic(s);
            return true;
        }
    }
    // A weapon that can beat the armour spares the unit this roll. Failing it means a certain
    // retreat, whereas the refusal above only risks one through Panic.
    if ((!s.antiArmour || !s.beats) && Random(100) > s.o) {
        MaybeReveal(s.a, 4);
        RetreatInPanic(s.a, s.d);
        return true;
    }
    return false;
}

void Fire(const Assault& s)
{
    // With noFallback set the caller wants an assault or nothing, so no ordinary shot replaces it.
    if (!s.noFallback) FireAtTarget(s.a, -1);
}

// True when the call ends before the assault goes in.
bool FallsBack(const Assault& s)
{
    UnitRecord& A = s.A();
    // Shaken units and crews shoot instead of closing in, and so does anyone facing a target whose
    // side has no AP armour.
    if (A.Suppression > 9 || A.Status != StatusReady || A.UnitClass == kCrewClass ||
        s.D().Armour[FacingHullSide1][AmmoAP] == 0) {
        Fire(s);
        return true;
    }
    // These teams never get as far as GoIn: they fire about half the time, may be shaken, and the
    // call ends either way.
    if (AntiTankInfantryClasses(A.UnitClass)) {
        if (Random(100) > 50) Fire(s);
        if (Random(S16(A.Morale)) < A.Suppression) {
            ApplySuppression(s.a, S16(Random(4) + 4));
            MaybeReveal(s.a, 4);
            MoveInterruptedFlag = 1;
        }
        return true;
    }
    // Observer teams end here too. Nerve is tested before the shot, so a unit that runs does not
    // fire.
    if (ForwardObserverTeamClasses(A.UnitClass)) {
        if (!s.noFallback) {
            if (RandomRange1(100) > s.o) {
                RetreatInPanic(s.a, s.d);
                return true;
            }
            FireAtTarget(s.a, -1);
        }
        if (Random(S16(A.Morale)) < 10 * A.Suppression) {
            ApplySuppression(s.a, S16(Random(10) + 10));
            MaybeReveal(s.a, 4);
            MoveInterruptedFlag = 1;
            Panic(s);
        }
        return true;
    }
    // Suppression weighs less against a shaken defender or from hiding. With morale 60 and
    // suppression 5 the unit balks about one time in three at 4, but about five in six at 10.
    const int m = (s.D().Status != StatusReady || gLoc[s.a].Hidden) ? 4 : 10;
    if (s.top > 0 && Random(S16(A.Morale)) < m * A.Suppression) {
        ApplySuppression(s.a, S16(Random(10) + 10));
        MaybeReveal(s.a, 4);
        Panic(s);
        MoveInterruptedFlag = 1;
        return true;
    }
    return false;
}

// True when the passengers beat the assault off.
bool PassengersDefend(const Assault& s)
{
    UnitRecord& A = s.A();
    UnitRecord& D = s.D();
    const MapObjectRecord& dl = gLoc[s.d];
    // The bounds are checked before gBlock is indexed. The flags must equal Water exactly, so a
    // water hex with any other flag still lets passengers get out and fight.
    const bool openWater = dl.X >= 0 && dl.X < kMapColumns && dl.Y >= 0 && dl.Y < kMapRows &&
                           static_cast<std::uint32_t>(gBlock[HexIndex(dl.X, dl.Y)].TerrainFlags) == Terrain::Water;
    if (D.Passenger == -1 || openWater) return false;
    double J = A.Strength;
    if (A.Strength > A.Damage) J = T(J * 0.75);
    const std::int16_t w0 = A.WeaponSlot[0];
    if (w0 >= 0 && w0 < kWeaponSlots) J *= WeaponCache[w0].Kill[AmmoHE];
    if (s.dist == 0 && gLoc[s.a].Hidden) J *= 3;
    const bool support = SupportClasses(A.UnitClass);
    // Example: strength 10, damage 2 and a Kill of 4 give 7 and then 28. Hidden in the same hex it
    // becomes 84, and L is 33. The call below then gets 33 + 50 + 5 = 88 and 10 + 35 = 45.
    const int L = (A.Strength > A.Damage || support) ? T(J * 0.4) : T(J);
    ShotSound = static_cast<std::uint8_t>(Random(99) < 33 ? 66 : 61 + Random(5));
    CurrentMapEffects().AnimateShot(gLoc[s.a].X, gLoc[s.a].Y, dl.X, dl.Y, 1, 1561, -1);
    const std::int16_t p = LoadUnloadUnit(s.d, false, S16(L + 5 * A.Strength + 5), S16(A.Strength + 35), s.a);
    // No valid unit came out, so nobody is there to resist and the assault goes on.
    if (p < 0 || p >= kMaxUnits) return false;
    UnitRecord& P = gUnit[p];
    if (P.Strength > 0 && P.Status == StatusReady) ApplySuppression(p, S16(Random(8) + 4));
    if (!(p > 0 && P.InUse && !P.Equipment)) return false;
    // Passengers hold by strength, or by luck once in 12. A full-strength group of 10 without
    // damage against 10 attackers wins the first draw about one time in four.
    if (!(Random(S16(A.Strength + P.Damage + 30)) < P.Strength || RandomRange1(12) == 5)) return false;
    if (ShownToViewer(s.a)) {
        CurrentMessages().ClearMessageBar();
        CurrentMessages().Print(16, 16, "INFANTRY ASSAULT ABORTED");
        CurrentMessages().Refresh();
    }
    ApplySuppression(s.a, S16(Random(10) + 10));
    if (P.Suppression >= 9) ApplySuppression(p, -2);
    MaybeReveal(s.a, 5);
    MoveInterruptedFlag = 1;
    CombatMessageDelay();
    return true;
}

// A slot of -1 means no suitable weapon was found. The defaults still matter then, because GoIn
// picks the explosion picture from warhead.
struct Choice {
    int slot = -1, kind = AmmoHE, warhead = 2;
};

// The kind a slot fires: AP when it has AP rounds to fire, HEAT for a HEAT
// weapon (asking for AP rounds of a HEAT-only slot would never use it), else HE.
int SlotKind(const UnitRecord& A, int k, const WeaponRecord& r)
{
    if (r.Penetration[AmmoAP] > 0 && A.Ammo[k][AmmoAP] > 0) return AmmoAP;
    if (r.Penetration[AmmoHEAT] > 0 && A.Ammo[k][AmmoHEAT] > 0) return AmmoHEAT;
    return AmmoHE;
}

// N is both the bar to beat and the result: it comes in as the attacker's adjusted strength and
// leaves as the best score. With strength 8, N at 6, side 5 and HEAT penetration 20 the score is
// 23, which replaces N. On a tie the later slot wins.
Choice ChooseWeapon(const Assault& s, double& N)
{
    const UnitRecord& A = s.A();
    Choice c;
    for (int k = 1; k < 4; ++k) {
        const std::int16_t w = A.WeaponSlot[k];
        if (w < 0 || w >= kWeaponSlots) continue;
        const WeaponRecord& r = WeaponCache[w];
        // The bonus cancels the side armour subtracted in the score, so flame is not weakened by
        // thick plate.
        const int bonus = r.WeaponClass == kInfantryFlameWeaponClass ? s.side : 0;
        const int v = SlotKind(A, k, r);
        if (SumAmmo(s.a, S16(k), S16(v)) <= 0) continue;
        const int score = r.Penetration[AmmoHEAT] + bonus - s.side + A.Strength;
        // HE counts only from a weapon with a range under 2, which keeps longer-ranged HE weapons
        // out of the assault.
        if (score >= N && (r.Range < 2 || v != AmmoHE)) {
            N = score;
            c.slot = k;
            c.kind = v;
            c.warhead = r.Warhead;
        }
    }
    return c;
}

void Result(const Assault& s, int V, int picture)
{
    UnitRecord& A = s.A();
    UnitRecord& D = s.D();
    const MapObjectRecord& al = gLoc[s.a];
    const MapObjectRecord& dl = gLoc[s.d];
    const int x = Random(100);
    char line[48];
    // One roll covers both bands. With V = 20, a roll under 20 destroys and 20 to 39 immobilises.
    // A vehicle whose Speed is already 0 is destroyed in the second band as well.
    if (x < V || (x < 2 * V && D.Speed == 0)) {
        CurrentMapEffects().AnimateShot(al.X, al.Y, dl.X, dl.Y, 1, picture, -1);
        PlaceWreckMarker(s.d, 1467, 3);
        std::snprintf(line, sizeof line, " %.15s DESTROYED *****\n", D.Name);
        Say(s.d, 280, 14, line);
        if (ShownToViewer(s.d)) {
            CurrentMapEffects().ScrollViewToCursor();
            CurrentSounds().PlaySound(4);
            RecordEvent(13, 4);
        }
        CombatMessageDelay();
        // Survivors have to get out while the vehicle still exists, so this comes before
        // DestroyUnit.
        BailOutSurvivors(s.d, 50);
        DestroyUnit(s.d, true, s.a);
        return;
    }
    if (x < 2 * V && D.Speed > 0 && !D.IsAircraft) {
        CurrentMapEffects().AnimateShot(al.X, al.Y, dl.X, dl.Y, 1, picture, -1);
        std::snprintf(line, sizeof line, "%.15s IMMOBILISED >>>>>\n", D.Name);
        Say(s.d, 280, 14, line);
        MaybeReveal(s.a, 3);
        MoveInterruptedFlag = 1;
        PlaceWreckMarker(s.d, 1483, 0);
        if (ShownToViewer(s.d)) CurrentMapEffects().ScrollViewToCursor();
        D.SwimSpeed = 0;
        // Besides halting the vehicle, this makes the second band of a later assault destroy it.
        D.Speed = 0;
        D.Damage = static_cast<std::uint16_t>(D.Damage + 1);
        D.Status = StatusPinned;
        ApplySuppression(s.d, S16(Random(10) + 5));
        CombatMessageDelay();
        return;
    }
    CurrentMapEffects().AnimateShot(al.X, al.Y, dl.X, dl.Y, 0, picture, -1);
    MaybeReveal(s.a, 4);
    // Green troops are more likely to be shaken by the failure.
    if (Random(100) > A.Experience) ApplySuppression(s.a, S16(Random(10) + 5));
    MoveInterruptedFlag = 1;
    Say(s.a, 280, 14, "Assault Fails\n");
    CombatMessageDelay();
    AddShotsFired(s.a, -1, 6, false);
}

void GoIn(Assault& s)
{
    UnitRecord& A = s.A();
    UnitRecord& D = s.D();
    A.DigInBlocked = 1;  // closing in is movement: spotting sees it and the assaulter cannot dig in
    MoveInterruptedFlag = 1;
    if (ShownToViewer(s.a)) CurrentMapEffects().CentreMapOnHex(gLoc[s.a].X, gLoc[s.a].Y, 1, CurrentSide);
    // Interrupted movement and the dig-in block have been set by now, so they stand even when the
    // passengers beat the attack off.
    if (PassengersDefend(s)) return;
    if (ShownToViewer(s.a)) {
        CurrentMessages().ClearMessageBar();
        char line[48];
        std::snprintf(line, sizeof line, "%.15s ASSAULTING\n", A.Name);
        CurrentMessages().Print(12, 4, "%s", line);
        std::snprintf(line, sizeof line, "%.15s ", D.Name);
        CurrentMessages().Print(12, 14, "%s", line);
        CurrentMessages().SetInk(10);
    }
    const int nation = ScenarioState.Nation[A.Side ? 1 : 0];
    double N = A.Strength;
    if (nation == 5) N = T(N * 1.1);
    if (A.Strength > A.Damage) N = T(N * 0.75);
    // Changes N as well as returning the choice, so the strength factors must come before it and
    // the experience factor after.
    const Choice c = ChooseWeapon(s, N);
    if (c.slot >= 0) {
        const WeaponRecord& r = WeaponCache[A.WeaponSlot[c.slot]];
        char line[32];
        std::snprintf(line, sizeof line, "with %.15s", r.Name);
        Say(s.a, 12, 24, line);
        CombatMessageDelay();
    } else {
        N = T(N * 0.66);
    }
    // From here on N is a strength times experience product, brought back to a percentage by the
    // division by 70 further down.
    N *= A.Experience;
    if (c.slot < 0 && nation != 5) N = T(N * 0.66);
    if (s.dist == 0 || A.MoveCount == 0) N = T(N * 1.5);
    if (gLoc[s.a].Hidden) N *= 2;
    if (A.Damage > A.Strength / 2 || (A.Strength < 3 && !CloseAssaultTeamClasses(A.UnitClass))) N = T(N * 0.75);
    if (D.Status != StatusReady || D.DugIn) N *= 2;
    // These doublings stack with the one above: a defender with a weak spot that is not ready
    // gives eight times the odds.
    if (s.top == 0) {
        N *= 2;
        if (D.Status != StatusReady) N *= 2;
    }
    if (Random(100) > A.Experience) N = T(N / 2);
    // A tired attacker loses odds, and the defender's own movement counts only when the attacker
    // has moved too.
    if (A.MovesUsed > 0 || A.MoveCount > 0) {
        if (A.MovesUsed == 1 || A.MoveCount == 1) N = T(N * 0.75);
        else if (A.MovesUsed == 2 || A.MoveCount == 2) N = T(N * 0.5);
        else N = T(N * 0.33);
        if (D.MovesUsed > 0 || D.MoveCount > 0) N = T(N * 0.75);
    }
    // Charged after the movement factors, so the assault is not penalised for its own move.
    SpendMoves(A, 1);
    // A moving target is harder to reach: a MoveCount of 5 leaves 20/25 of the odds.
    N = T(N * 20 / (D.MoveCount + 20));
    if (c.slot >= 0) {
        UseFireRound(s.a, S16(c.slot), S16(c.kind));
        ExplosionAtHex(gLoc[s.d].X, gLoc[s.d].Y, A.WeaponSlot[c.slot], true);
    }
    ApplySuppression(s.d, S16(Random(10) + 5));
    // Example: N = 23 with experience 70 is 1610, and 2415 for an attacker that has not moved.
    // That makes 34, under the cap of 90 - 15 = 75 for side 5. The floors come after the cap, so
    // even side 30 leaves 5.
    int V = std::min(T(N / 70), 90 - 3 * s.side);
    V = std::max(V, 5);
    if (s.top == 0) V = std::max(V, 20);
    if (gLoc[s.a].Hidden) V = std::max(V, 17);
    if (D.Status != StatusReady) V = std::max(V, 17);
    const int picture = c.warhead < 5 ? 1513 : c.warhead <= 7 ? 1548 : 1526;
    AddShotsFired(s.a, -1, 1, true);
    ApplySuppression(s.a, 10);
    Result(s, V, picture);
}

} // namespace

// Runs one assault from checks to result, and any stage may end it.
void InfantryAssault(std::int16_t attacker, std::int16_t defender, std::int16_t noFallback)
{
    if (attacker < 0 || attacker > 999 || defender < 0 || defender > 999) return;
    Assault s;
    s.a = attacker;
    s.d = defender;
    s.noFallback = noFallback != 0;
    if (!Allowed(s) || Explosives(s)) return;
    // Reaction comes before the sizing up, so suppression or losses it causes already count in
    // Nerve and the tests after it.
    ReactToActivityAtHex(gLoc[s.a].X, gLoc[s.a].Y, 33, s.A().Side);
    SizeUpDefender(s);
    WeighWeapons(s);
    s.o = Nerve(s);
    if (Refused(s) || FallsBack(s)) return;
    GoIn(s);
}
