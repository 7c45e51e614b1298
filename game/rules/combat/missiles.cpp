// Guided missiles, rockets and bombs, and every shot at a flying target: the
// round, the hit chance with the missile modifiers, the target's defences
// (VIRSS, close-in weapons, ECM, evasion), the hit and the blast.
#include "game/rules/combat/missiles.h"

#include <algorithm>
#include <cstdio>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/state_resets.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/sounds.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/waits.h"
#include "game/data/units/unit_flight_height.h"
#include "game/data/units/unit_moves.h"

#include "game/rules/combat/air_attack.h"
#include "game/rules/combat/air_services.h"
#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/direct_fire.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/hit_chance.h"
#include "game/rules/combat/move_one_hex.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/rules/combat/transport.h"
#include "game/rules/map/move_cost.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/combat_effects.h"
#include "game/rules/units/unit_status.h"

namespace {

using namespace Terrain;

constexpr ClassGroup kRocketArtillery{137, 151, 236, 245};

// Truncates towards zero. Percentages are cut after every step, so 85 * 0.75 becomes 63, and
// reordering the factors can change a result.
int T(double v)
{
    return static_cast<int>(v);
}

// An event that the viewer is not shown costs neither text nor waiting time.
void Say(std::int16_t about, int x, int y, const char* text, std::uint32_t waitMs)
{
    if (!ShownToViewer(about)) return;
    CurrentMessages().Message(x, y, text);
    WaitMs(waitMs);
}

// The sound is recorded only when it is played, so a replay holds nothing the viewer did not hear.
void Sound(std::int16_t about, int n)
{
    if (!ShownToViewer(about)) return;
    CurrentSounds().PlaySound(n);
    RecordEvent(13, n);
}

// Hexes off the map read as having no terrain at all, which keeps the index inside gBlock.
std::uint32_t FlagsAt(int x, int y)
{
    if (x < 0 || y < 0 || x >= kMapColumns || y >= kMapRows) return 0;
    return static_cast<std::uint32_t>(gBlock[HexIndex(S16(x), S16(y))].TerrainFlags);
}

// Wider than IsAircraft, since move type 7 counts as well. Evasion tests IsAircraft alone and may
// therefore treat such a unit as a ground target.
bool Flying(const UnitRecord& u)
{
    return u.IsAircraft || UnitClassMoveType[u.UnitClass] == 7;
}

// Turns the defender towards the firer: its map facing and turret bearing.
void TurnTowards(std::int16_t d, std::int16_t f)
{
    MapObjectRecord& o = gLoc[d];
    const MapObjectRecord& fo = gLoc[f];
    o.HullFacing = HexDirections(nullptr, o.X, o.Y, fo.X, fo.Y);
    gUnit[d].TurretFacing = S16(BearingBetweenHexes(o.X, o.Y, fo.X, fo.Y) + 17);
    if (ShownToViewer(d)) CurrentMapEffects().ScrollViewToCursor();
}

// Working state of one shot, handed from step to step. H is the hit chance in percent that the
// steps adjust, r the range in hexes, k the ammunition kind, kv the kill value and m the extra AP
// rounds of an attack aircraft. The shot starts at fx, fy, which a bombing run changes, and ends
// at ix, iy.
struct Shot {
    std::int16_t f = 0, slot = 0, t = 0, w = 0;
    int k = 0, wc = 0, warhead = 0, kv = 0, r = 0, H = 0, m = 0;
    bool bombing = false;
    bool firstShot = false;  // the first shot of the order, before the launch marks it fired
    std::int16_t fx = 0, fy = 0, ix = 0, iy = 0;
};

// False means that no shot is made: either the chosen kind has no round in this slot, or the
// aircraft aimed at is already damaged to its limit.
bool ChooseKind(Shot& s)
{
    UnitRecord& F = gUnit[s.f];
    UnitRecord& Tg = gUnit[s.t];
    s.k = SelectedAmmoKind;
    // The kind is worked out afresh, and stored for later shots, only against the firer's own
    // target. Against any other unit the last selected kind stands.
    if (F.Target == s.t) {
        s.k = WeaponVersusTargetClass(s.f, s.slot, s.t);
        SelectedAmmoKind = S16(s.k);
    }
    if (Flying(Tg)) {
        if (AtgmWeaponClasses(s.wc)) {
            s.k = F.Ammo[0][AmmoHEAT] > 0 ? AmmoHEAT : F.Ammo[s.slot][AmmoAP] > 0 ? AmmoAP : AmmoHE;
        } else if (!(HelicopterClasses(Tg.UnitClass) && s.k >= 0 && s.k <= 3 && F.Ammo[s.slot][s.k] > 0)) {
            // The selected kind is kept only against a helicopter and with rounds left in the
            // slot; in other cases the shot falls back on HE.
            s.k = AmmoHE;
        }
        if (FixedWingClasses(Tg.UnitClass) && Tg.Damage >= Tg.Armour[FacingHullFront][AmmoHE]) {
            MoveInterruptedFlag = 1;
            return false;
        }
    }
    // The range test has to come first, because k indexes the ammunition array.
    return s.k >= 0 && s.k <= 3 && F.Ammo[s.slot][s.k] > 0;
}

// Must run before BaseChance, as a bombing run changes the hex the range is measured from. It also
// sets ShotFiredFlag, which is why FireMissile notes firstShot beforehand.
void Launch(Shot& s)
{
    UnitRecord& F = gUnit[s.f];
    UnitRecord& Tg = gUnit[s.t];
    const WeaponRecord& r = WeaponCache[s.w];
    if ((s.warhead >= 4 && r.Range >= 5 && F.IsAircraft) || MissileWeaponClasses(s.wc)) {
        Sound(s.f, 25);
        if (Tg.Status == StatusReady) SuppressLiveUnit(s.t, S16(Random(2) + 5));
    }
    if ((kRocketArtillery(F.UnitClass) || F.UnitClass == kFighterBomberClass || F.UnitClass == 223) && Tg.Status == StatusReady) {
        ApplySuppression(s.t, S16(Random(2) + 2));
        if (!Tg.DugIn) {
            SuppressLiveUnit(s.t, 2);
            if (kRocketArtillery(F.UnitClass)) SuppressLiveUnit(s.t, S16(Random(2) + 2));
        }
        AddKillExperience(s.f);
    }
    // Only the first shot of an order makes the run. The aircraft flies to the hex beyond the
    // target, yet the shot is counted from the target's own hex, so the range becomes 0 and
    // BaseChance adds its bombing bonus.
    if (BombCarryingAircraftClasses(F.UnitClass) && r.Range < 2 && !ShotFiredFlag) {
        char line[40];
        std::snprintf(line, sizeof line, "BOMBING %.15s", Tg.Name);
        Say(s.f, 18, 4, line, 0);
        std::int16_t nx = gLoc[s.t].X, ny = gLoc[s.t].Y;
        StepHex(gLoc[s.f].HullFacing, 1, gLoc[s.t].X, gLoc[s.t].Y, nx, ny);
        // The run is shown at the pace of a unit's move; a map that shows no step places the aircraft plainly.
        if (!CurrentMapEffects().ShowStep(s.f, nx, ny)) PlaceMapObject(s.f, nx, ny);
        CurrentMapEffects().SetCursorHex(nx, ny);
        CurrentMapEffects().ScrollViewToCursor();
        s.bombing = true;
        s.fx = gLoc[s.t].X;
        s.fy = gLoc[s.t].Y;
    }
    AddShotsFired(s.f, s.slot, 1, true);
    // ShotsAtTarget goes up once for each order, however many rounds follow while the flag stays
    // set.
    if (!ShotFiredFlag) {
        F.ShotsAtTarget = static_cast<std::uint8_t>(F.ShotsAtTarget + 1);
        ShotFiredFlag = 1;
    }
}

void BaseChance(Shot& s)
{
    UnitRecord& F = gUnit[s.f];
    UnitRecord& Tg = gUnit[s.t];
    if (Tg.IsAircraft) gLoc[s.t].Hidden = 0;
    s.r = HexDistanceInt(s.fx, s.fy, gLoc[s.t].X, gLoc[s.t].Y);
    s.H = HitChance(s.f, s.w, s.t, S16(s.r), s.slot);
    // Being shot at from afar makes the target willing to answer at that distance: a shot from 12
    // hexes lifts a limit of 10 to 13. The field is a byte, hence the 255.
    if (s.r >= Tg.OpFireRange) Tg.OpFireRange = static_cast<std::uint8_t>(std::min(s.r + 1, 255));
    WidenOpFireFilter(s.t, s.f, S16(s.r), s.w);
    if (s.wc == 18 && (s.r == 0 || IndirectFireActive)) {
        // The gain is capped at 90, so 30 becomes 80 and 60 becomes 90.
        s.H = std::min(s.H + 50, 90);
        ApplySuppression(s.t, S16(Random(8) + 8));
    } else if (s.wc == 8 || s.wc == 9 || ClusterRoundFlag) {
        if (s.r < 3 || ClusterRoundFlag) s.H = std::min(T(s.H * 1.2), 90);
        ApplySuppression(s.t, S16(Random(4) + 4));
    }
    // A close-range bonus for experienced firers. It is larger when the firer is ready, 10 more in
    // the same hex and 10 less after moving.
    if (s.r < 2 && Random(100) < F.Experience) {
        s.H += F.Status != StatusReady ? Random(15) + 10 : Random(20) + 30;
        if (s.r == 0) s.H += 10;
        if (F.MoveCount > 0) s.H -= 10;
    }
    if (s.bombing) s.H += 20;
    s.H = std::min(s.H, 99);
    // An experienced target may switch its radar off in time, but only if a draw on the firer's
    // EwLevel falls below its own. A chance of 72 then drops to 7.
    if (s.wc == 16 && Random(120) < Tg.Experience && Random(S16(F.EwLevel)) < Tg.EwLevel) {
        s.H /= 10;
        Tg.ShotsFired = 9;
        char line[40];
        std::snprintf(line, sizeof line, "%.15s RADAR shuts down", Tg.Name);
        Say(s.t, 16, 16, line, 1000);
    }
    // HitFlying and HelicopterEvades read this range later. The 99 set for the two classes below
    // counts as a distant shot, so closeness alone will not make the target evade.
    LastShotRange = S16(s.r);
    if (F.UnitClass == kFighterBomberClass || F.UnitClass == 223) {
        LastShotRange = 99;
        if (Tg.Status == StatusReady) SuppressLiveUnit(s.t, S16(Random(6) + 1));
    }
    // With 4 AP rounds left, m is 4: the kill value rises by 4, the final chance by 12, and
    // HitGround may resolve up to 3 further hits.
    if (AttackAircraftClasses(F.UnitClass) && F.Ammo[s.slot][AmmoAP] > 1) {
        s.m = F.Ammo[s.slot][AmmoAP];
        s.kv += s.m;
    }
    if (ShownToViewer(s.f)) {
        CurrentMessages().FillStatusLine(14);
        const WeaponRecord& r = WeaponCache[s.w];
        if (r.DisplayKind >= 2) CurrentMessages().StatusText(8, 1, "firing %.15s :::::::::::::::::::::::::", r.Name);
        else CurrentMessages().StatusText(8, 1, "using %.15s ::::::::::::::::::::::::::", r.Name);
    }
}

// Ground targets only, against four missile classes. Levels 1 and 2 of EwLevel stand for the
// close-in weapon and 3 and 4 for VIRSS, so the one field holds both the kind of system and its
// remaining uses.
void ActiveDefence(Shot& s)
{
    UnitRecord& Tg = gUnit[s.t];
    const int ew = Tg.EwLevel;
    if (Flying(Tg) || !(s.wc == 13 || s.wc == 17 || s.wc == 20 || s.wc == 21) || ew < 1 || ew > 4) return;
    const bool firerSeen = !gLoc[s.f].Hidden;
    if (!(Random(100) < (firerSeen ? 90 : 70) && !AirDefenceClasses(Tg.UnitClass))) return;
    const bool virss = ew >= 3;
    // Stopping the missile succeeds at 80 if the firer is in view, or if VIRSS faces a firer with
    // Vision below 40; otherwise at 60.
    const int c2 = (firerSeen || (virss && gUnit[s.f].Vision < 40)) ? 80 : 60;
    const bool defeated = Random(100) < c2;
    // Not quite final, since FireMissile raises the chance to at least 1 again.
    if (defeated) s.H = 0;
    if (virss) {
        Say(s.t, 16, 16, defeated ? "VIRSS defeats Missile" : "VIRSS fails to defeat Missile", 0);
        FireVirss(s.t, s.f);
    } else {
        FireCloseInWeapon(s.t, s.f);
        Say(s.t, 16, 16, defeated ? "Close In Weapon System defeats Missile" : "Close In Weapon System fails to defeat Missile",
            0);
    }
    if (ShownToViewer(s.t)) WaitMs(500);
    // The system is spent: a VIRSS of 3 charges is gone after one use (3, 2, then none).
    int left = ew - 1;
    // Without this, a VIRSS at level 3 would fall to 2 and turn into a close-in weapon. So 4 goes
    // to 3 and 3 to 0, while the close-in levels count down 2, 1, 0.
    if (virss && left <= 2) left = 0;
    Tg.EwLevel = static_cast<std::uint8_t>(left);
}

void SamAndEcm(Shot& s)
{
    UnitRecord& Tg = gUnit[s.t];
    UnitRecord& F = gUnit[s.f];
    if (s.wc != 12) return;
    if (Tg.Altitude < 2) s.H = T(s.H * 0.75);
    // The limits follow the cut for low altitude: 60 against a target below altitude 2 becomes 45,
    // while 4 is lifted to 5.
    s.H = std::clamp(s.H, 5, 80);
    if ((StandOffAttackFlag && (Random(100) < 85 || Tg.UnitClass == 214)) || (Tg.UnitClass == 214 && Random(100) < 75) ||
        Random(20) < Tg.EwLevel)
        gLoc[s.f].Hidden = 0;
    if (Flying(Tg) && Tg.EwLevel > 0 && Random(100) <= 85) {
        // Both sides count their level plus a draw. Target level 6 drawing 4 against firer level 2
        // drawing 1 gives 10 - 3 = 7; a chance of 60 then loses 21, and the 39 left is cut to 25.
        const int p = Random(S16(Tg.EwLevel + 1)) + Tg.EwLevel - Random(S16(F.EwLevel + 1)) - F.EwLevel;
        if (p > 0 && s.H > 5) {
            s.H -= 3 * p;
            if (p > 8) s.H /= 2;
            else if (p > 5) s.H = T(s.H * 0.666);
            s.H = std::max(s.H, 5);
            char line[64];
            std::snprintf(line, sizeof line, "Targets defensive ECM lowers accuracy to %d%%", s.H);
            Say(s.t, 16, 16, line, 1000);
        }
    }
}

// Builds e, a chance out of 300 that the target dodges, and then lowers H if it does. Only weapon
// class 12 and ATGMs can be dodged, and only by an airborne target or one able to move and not dug
// in, pinned at worst.
void Evasion(Shot& s)
{
    UnitRecord& Tg = gUnit[s.t];
    const bool airborne = Tg.IsAircraft != 0;
    if (!(s.wc == 12 || AtgmWeaponClasses(s.wc))) return;
    if (!(((Tg.Speed > 0 || Tg.SwimSpeed > 0) && !Tg.DugIn) || airborne) || Tg.Status > StatusPinned) return;
    const int exp = Tg.Experience;
    // Experience and a long flight help. Experience 60 at 40 hexes starts from 70 plus a draw on
    // 30.
    double e = RandomRange1(S16(exp / 2)) + s.r + exp / 2;
    if (!gLoc[s.f].Hidden) e = T(e * 1.5);
    if (s.wc == 12) e += 25;
    if (Tg.Status != StatusReady) e = T(e * 0.4);
    else if (Tg.Suppression > 9) e = T(e * 0.8);
    // Damage counts twice, first by factor and then by points: at 3 damage, 100 goes to 75, to 56
    // and then to 41, unless the experience draw cuts it further.
    if (Tg.Damage > 1) {
        e = T(e * 0.75);
        if (Tg.Damage > 2) e = T(e * 0.75);
        if (Random(99) < exp) e = T(e * 0.25);
        e -= 5 * Tg.Damage;
    }
    // A ground target keeps its full figure only if the firer is among trees, clear of rough
    // ground, buildings and hedgerows, and not below the target.
    if (!airborne) {
        const std::uint32_t ff = FlagsAt(gLoc[s.f].X, gLoc[s.f].Y);
        if (!(ff & Trees) || (ff & (Rough | StoneBuilding | WoodBuilding | Hedgerow)) ||
            UnitElevation(s.f) < UnitElevation(s.t))
            e = T(e * 0.75);
        // A firer on water or a bridge brings the figure to 0, but the floors further down lift it
        // again.
        if (ff & (Water | StoneBridge | WoodBridge)) e = 0;
    } else if (FlagsAt(gLoc[s.f].X, gLoc[s.f].Y) & (Water | StoneBridge)) {
        e = 0;
    }
    if (s.r <= 20) e = T(e * 0.666);
    if (s.r > 60 && s.wc != 12) e += 10;
    if (s.r > 99) e += 5;
    e = std::min(e, 250.0);
    if (airborne) {
        e = std::max(e, 15.0);
        if (s.wc == 12 && s.r > 30) e += RandomRange1(3) * Tg.EwLevel;
        if (s.wc == 12 && s.r <= 20) e = T(e * 0.6666);
    }
    // The floor is 3, or 15 from the step above for an airborne target. It has to come before the
    // -1 for fortifications and immobile ground units, which would otherwise be lifted to 3.
    e = std::max(e, 3.0);
    if (airborne && s.wc == 12 && StandOffAttackFlag && e < 50 && Random(99) > 75 && !gLoc[s.f].Hidden) e = 50;
    if (Tg.UnitClass >= 60 && Tg.UnitClass <= 62) e = T(e * 0.666);
    if (Tg.UnitClass == kFortificationClass || (Tg.Speed == 0 && !airborne)) e = -1;
    // These additions come after the cap of 250, which is why a second limit of 280 follows.
    if (Tg.UnitClass == 214 && s.wc == 12) {
        e += RandomRange1(2) * Tg.EwLevel + 25;
        if (Random(99) < exp) e += 50;
        if (StandOffAttackFlag) e += 15;
    }
    e = std::clamp(e, 0.0, 280.0);
    // Runs after every limit, so even a target whose figure was cut to 0 can occasionally get 5 in
    // 300.
    if (RandomRange1(50) == 23) e = 5;
    if (!(Random(300) < e)) return;
    char line[64];
    std::snprintf(line, sizeof line, "%.15s evading missile", Tg.Name);
    Say(s.t, 16, 16, line, 1000);
    // A chance of 60 falls to 45, and a second draw on experience can halve that to 22.
    s.H = T(s.H * 0.75);
    if (Random(150) < exp) s.H /= 2;
    s.H = std::max(s.H, 1);
    std::snprintf(line, sizeof line, "Defensive manoeuvre lowers missile accuracy to %d%%", s.H);
    Say(s.t, 16, 16, line, 1000);
}

int ShotPicture(const Shot& s)
{
    if (s.wc == 18) return 6400;
    if (s.wc == 8 || s.wc == 9) return 1539;
    return s.warhead <= 1 ? 1561 : s.warhead <= 4 ? 1513 : s.warhead <= 7 ? 1548 : 1526;
}

// Does nothing while another evasion is under way: the evasive move may itself draw fire, and
// without that test one evasion could start the next.
void HelicopterEvades(const Shot& s)
{
    const UnitRecord& Tg = gUnit[s.t];
    if (!Tg.IsAircraft || gCombatMarks.Evasion) return;
    // The target reacts to a close shot, earlier damage or weapon class 12, or when its risk of
    // being hit beats both draws.
    if (!(LastShotRange < Random(6) + 3 || Tg.Damage > 0 || s.wc == 12 || (Random(50) < s.H && Random(5) + 6 < s.H)))
        return;
    bool evade = false;
    // Two draws are made and either is enough, so this class evades more often than the ordinary
    // helicopters below. Fixed-wing classes outside these cases stay on course.
    if (Tg.UnitClass == 53) evade = Random(99) > 65 || Random(99) > 49;
    else if (Tg.UnitClass == 205) evade = Random(99) > 79 || Random(99) > 49;
    else if (HelicopterClasses(Tg.UnitClass)) evade = Random(99) > 49;
    if (evade) TakesEvasiveAction(s.t);
}

// True when the call ends (a flying target).
bool HitFlying(Shot& s)
{
    UnitRecord& Tg = gUnit[s.t];
    gLoc[s.t].Hidden = 0;
    DamageFlyingUnit(s.t, s.w, s.f, s.slot != 0, S16(s.k));
    AddUnitExperience(s.f);
    // For a flying unit the front armour against HE serves as the amount of damage it can bear.
    const int limit = Tg.Armour[FacingHullFront][AmmoHE];
    if (Tg.Damage < limit) {
        // A distant hit that did no damage goes unnoticed, unless the weapon is class 12.
        if ((LastShotRange >= Random(15) + 5 && Tg.Damage == 0 && s.wc != 12) || gCombatMarks.Evasion) return true;
        HelicopterEvades(s);
        return true;
    }
    // Only helicopters are taken off the map and destroyed here; for other flying targets this
    // branch just awards the experience.
    if (HelicopterClasses(Tg.UnitClass)) {
        ShotSound = 0;
        const std::int16_t x = gLoc[s.t].X, y = gLoc[s.t].Y;
        CurrentMapEffects().AnimateShot(x, y, x, y, 1, 1526, -1);
        ExplosionAtHex(x, y, kAmmoExplosion, true);
        if (ShownToViewer(s.t)) {
            CurrentMapEffects().SetCursorHex(x, y);
            CurrentMapEffects().ScrollViewToCursor();
        }
        Sound(s.t, 4);
        RemoveMapObject(s.t);
        DestroyUnit(s.t, true, s.f);
        Tg.TargetX = Tg.TargetY = 0;
        Tg.Target = -1;
    } else {
        AwardCombatExperience(s.f, s.t);
    }
    return true;
}

void HitGround(Shot& s, int h)
{
    UnitRecord& Tg = gUnit[s.t];
    // Exposed passengers are thrown off before the hit is resolved, while their carrier is still
    // whole. Over water they stay aboard.
    if (Tg.Passenger != -1 && Tg.Enclosed == 0 && !(FlagsAt(gLoc[s.t].X, gLoc[s.t].Y) & Water))
        LoadUnloadUnit(s.t, false, S16(s.kv), S16(2 * s.warhead), s.f);
    ResolveHit(s.t, s.w, S16(s.r), S16(s.k), s.f, S16(h));
    // Starts at 1 because the first hit has just been resolved. The status is tested again every
    // time, so a target knocked out by one round takes no more.
    for (int i = 1; i < s.m; ++i)
        if (Random(100) > 40 && Tg.Status < StatusAbandoned) ResolveHit(s.t, s.w, S16(s.r), S16(s.k), s.f, S16(h));
    AddUnitExperience(s.f);
}

// Says whether the target reacts to the shot. The firer must have a unit as its target, so fire
// aimed at a hex goes unanswered. A warhead of 5, for example, is answered from up to 49 hexes.
bool Answers(const Shot& s)
{
    const UnitRecord& F = gUnit[s.f];
    if (!(F.Target >= 0 && F.Target < kMaxUnits)) return false;
    return (s.warhead == 3 && s.r <= 19) || (s.warhead >= 4 && s.r < 10 * s.warhead) || s.k == AmmoSabot ||
           s.k == AmmoHEAT || s.wc == 12 || s.wc == 13 || s.wc == 17 || s.wc == 20 || s.wc == 21 ||
           (gUnit[s.t].Ammo[0][AmmoAP] <= 4 && s.r <= 39 && s.warhead >= 2);
}

} // namespace

// Carries one shot from the choice of ammunition to the blast. The order matters: Launch fixes the
// starting hex, BaseChance measures from it, and the defences then change a finished hit chance.
void FireMissile(std::int16_t firer, std::int16_t slot, std::int16_t target)
{
    if (!IsUnitSlot(firer) || !IsUnitSlot(target) || slot < 0 || slot > 3 || gUnit[target].NotYetArrived) return;
    Shot s;
    s.f = firer;
    s.slot = slot;
    s.t = target;
    s.w = gUnit[firer].WeaponSlot[slot];
    if (s.w < 0 || s.w >= kWeaponSlots) return;
    const WeaponRecord& rec = WeaponCache[s.w];
    s.wc = rec.WeaponClass;
    if (!ChooseKind(s)) return;
    // The flag keeps a single shot from being charged twice when the caller has already counted
    // the round.
    if (!AmmoCountedFlag) {
        UseFireRound(firer, slot, S16(s.k));
        AmmoCountedFlag = 1;
    }
    s.warhead = rec.Warhead;
    s.kv = s.k == AmmoHE ? rec.Kill[AmmoHE] : s.k == AmmoHEAT ? rec.Warhead : rec.Kill[AmmoAP];
    s.fx = gLoc[firer].X;
    s.fy = gLoc[firer].Y;
    s.firstShot = !ShotFiredFlag;
    Launch(s);
    BaseChance(s);
    ActiveDefence(s);
    SamAndEcm(s);
    Evasion(s);
    // The bonus for extra AP rounds is added after the defences, so they cannot reduce it.
    s.H = std::max(s.H + 3 * s.m, 1);
    if (ShownToViewer(firer)) {
        CurrentMessages().StatusText(320, 1, "Hit Chance %d%%   ", s.H);
        WaitMs(250);
    }
    int h = Random(100);
    bool hit = h <= s.H;
    // About half the hits at a chance of 10 or less are thrown out, which makes such long shots
    // rarer than the displayed figure suggests.
    if (hit && s.H <= 10 && Random(100) > 50) hit = false;
    s.ix = gLoc[target].X;
    s.iy = gLoc[target].Y;
    if (!hit && ((s.H < Random(5) && s.r > 4) || (s.r > 4 && gUnit[target].IsAircraft)))
        ScatterShot(1, s.ix, s.iy, s.ix, s.iy);
    if (ShownToViewer(target)) CurrentMapEffects().CentreMapOnHex(s.ix, s.iy, 1, CurrentSide);
    // At animation level 0 only the first shot of an order is drawn; cluster rounds are not drawn
    // at any level.
    if (!ClusterRoundFlag && (s.firstShot || gPref[PREF_ANIM_LEVEL] >= 1))
        CurrentMapEffects().AnimateShot(s.fx, s.fy, s.ix, s.iy, hit ? 1 : 0, ShotPicture(s), s.w);
    if (gUnit[target].Suppression == 0) ApplySuppression(target, 1);
    if (hit) {
        // A flying target ends the call here, so none of the ground effects below are applied to
        // it.
        if (Flying(gUnit[target])) {
            HitFlying(s);
            return;
        }
        HitGround(s, h);
    }
    HelicopterEvades(s);
    if (Answers(s)) AnswerIncomingShot(target, firer);
    // A missile that misses an aircraft in the air causes no blast on the hex below.
    if (gUnit[target].IsAircraft && gUnit[target].Altitude > 0) return;
    if (s.k == AmmoHE) {
        const std::int16_t ft = gUnit[firer].Target;
        ExplosionAtHex(s.ix, s.iy, s.w, ft == kTargetClusterHex || ft == kTargetBombardHex);
    }
    HitEffectAtHex(s.ix, s.iy, target, firer, s.w, S16(s.k));
}

// Lays smoke on the three hexes in front and uses one discharger for all of them. The unit number
// comes back even when none was left; -1 means an invalid unit.
std::int16_t FireSmokeDischargers(std::int16_t unit)
{
    if (unit < 0 || unit >= UnitCount || unit >= kMaxUnits) return -1;
    UnitRecord& u = gUnit[unit];
    if (u.SmokeDischargers == 0) return unit;
    const MapObjectRecord& o = gLoc[unit];
    // The smoke follows the turret, or the hull for a unit without a turret picture.
    const std::int16_t facing = o.TurretPicture == -1 ? +o.HullFacing : +o.TurretFacing;
    for (int delta = -1; delta <= 1; ++delta) {
        std::int16_t x = o.X, y = o.Y;
        // The facing is wrapped because one step to either side can leave the range of directions.
        StepHex(WrapDirection(S16(facing + delta)), 1, o.X, o.Y, x, y);
        CurrentMapEffects().AnimateShot(o.X, o.Y, x, y, 21, 1500, -1);
        AddSmokeToHex(x, y, 75);
        if (ShownToViewer(unit)) CurrentMapEffects().ScrollViewToCursor();
    }
    u.SmokeDischargers = static_cast<std::uint8_t>(u.SmokeDischargers - 1);
    return unit;
}

// Costs no smoke dischargers. One is lent if the unit has none, since FireSmokeDischargers would
// otherwise stop early, and the old count is put back afterwards.
std::int16_t FireVirss(std::int16_t defender, std::int16_t firer)
{
    if (!IsUnitSlot(defender) || !IsUnitSlot(firer)) return defender;
    TurnTowards(defender, firer);
    UnitRecord& d = gUnit[defender];
    const std::uint8_t kept = d.SmokeDischargers;
    if (kept == 0) d.SmokeDischargers = 1;  // lent for this discharge only
    FireSmokeDischargers(defender);
    d.SmokeDischargers = kept;
    return defender;
}

// Only turns the defender and shows the burst; ActiveDefence has already decided whether the
// missile is stopped.
void FireCloseInWeapon(std::int16_t defender, std::int16_t firer)
{
    if (!IsUnitSlot(defender) || !IsUnitSlot(firer)) return;
    TurnTowards(defender, firer);
    const MapObjectRecord& o = gLoc[defender];
    std::int16_t x = o.X, y = o.Y;
    StepHex(o.HullFacing, 1, o.X, o.Y, x, y);
    CurrentMapEffects().AnimateShot(o.X, o.Y, x, y, 23, 6415, -1);
}

// Flies the aircraft a few hexes towards its home edge. Moves and the animation preference are
// borrowed for the flight and restored afterwards, so nothing between may return early, or the
// Evasion mark would stay set and block later evasions.
void TakesEvasiveAction(std::int16_t unit)
{
    if (!IsUnitSlot(unit) || FixedWingClasses(gUnit[unit].UnitClass) || gCombatMarks.Evasion) return;
    UnitRecord& u = gUnit[unit];
    const std::uint8_t savedMoves = u.MovesUsed;
    u.MovesUsed = 0;
    char line[48];
    std::snprintf(line, sizeof line, "%.15s TAKES EVASIVE ACTION !!!", u.Name);
    Say(unit, 16, 16, line, 0);
    const std::int16_t savedAnimation = gPref[PREF_ANIMATION];
    gPref[PREF_ANIMATION] = 1;
    gCombatMarks.Evasion = 1;
    const int edge = ScenarioState.HomeEdge[u.Side ? 1 : 0];
    // The goal lies five columns in from the home edge, in a random row away from the top and
    // bottom.
    const auto dx = S16(edge == 0 ? 5 : MapWidth - 5);
    const auto dy = S16(2 + Random(S16(MapHeight - 4)));
    u.Altitude = 1;
    UnitFlightHeight(unit, false);
    // The aircraft covers at least four hexes, unless a step is refused or it is knocked out on
    // the way.
    const int limit = Random(6) + 4;
    for (int steps = 0; steps < limit && u.Status < StatusAbandoned; ++steps) {
        if (MoveUnitOneHex(dx, dy, unit, 1, 0, 1, 0) == 0) break;
        if (ShownToViewer(unit)) CurrentMapEffects().ScrollViewToCursor();
    }
    // A survivor comes out ready, its old suppression replaced by a single point.
    if (u.InUse && u.Status < StatusAbandoned) {
        u.Status = StatusReady;
        u.Suppression = 0;
        ApplySuppression(unit, 1);
    }
    // The moves used on the way are forgotten, and a flat charge of 3 is added to the earlier
    // count.
    u.MovesUsed = savedMoves;
    SpendMoves(u, 3);
    gPref[PREF_ANIMATION] = savedAnimation;
    gCombatMarks.Evasion = 0;
}

// Acts only on an x at or beyond the right edge; other positions are left alone. The entry lies in
// the middle row, at the last column for home edge 1 and at column 1 otherwise.
void OffMapEntryHex(std::int16_t unit, std::int16_t& x, std::int16_t& y)
{
    if (unit < 0 || unit >= UnitCount || unit >= kMaxUnits || x < MapWidth) return;
    y = S16(MapHeight / 2);
    x = S16(ScenarioState.HomeEdge[gUnit[unit].Side ? 1 : 0] == 1 ? MapWidth - 1 : 1);
}

void AnswerIncomingShot(std::int16_t target, std::int16_t firer)
{
    if (!IsUnitSlot(target) || !IsUnitSlot(firer)) return;
    UnitRecord& t = gUnit[target];
    const UnitRecord& f = gUnit[firer];
    if (t.Status > StatusRetreating || NonSeadStrikeAircraftClasses(f.UnitClass)) return;
    // Without dischargers the only possible answer is to turn, and that is tried only on a draw of
    // 90 or more.
    if (t.SmokeDischargers == 0 && !(Random(99) >= 90)) return;
    const int kind = UnitClassKind[t.UnitClass];
    if (!(kind == 1 || kind == 2) || t.UnitClass == kFortificationClass || t.IsAircraft || t.Landing == kLandingSwimming ||
        t.Landing == kLandingSnorkelling)
        return;
    if (t.Status > StatusPinned && !(Random(99) <= 60)) return;
    const MapObjectRecord& to = gLoc[target];
    const MapObjectRecord& fo = gLoc[firer];
    // Damage makes the firer count as nearer, down to 0, and a hidden firer's distance is
    // sometimes halved.
    int d = std::max(HexDistanceInt(to.X, to.Y, fo.X, fo.Y) - t.Damage, 0);
    if (fo.Hidden && d > 1 && RandomRange1(8) == 1) d /= 2;
    // At distance 40 the draw runs on 140 and must fall below half the experience, capped at 60:
    // an experience of 80 needs less than 40.
    if (!(RandomRange1(S16(d / 2 + 120)) < std::min(t.Experience / 2, 60))) return;
    if (t.Status >= StatusRetreating || d == 0) return;
    const std::int16_t dir = HexDirections(nullptr, to.X, to.Y, fo.X, fo.Y);
    const auto bearing = S16(BearingBetweenHexes(to.X, to.Y, fo.X, fo.Y) + 17);
    // An immobile unit cannot swing its hull, so only the turret turns.
    if (t.Speed > 0) {
        gLoc[target].HullFacing = dir;
        t.HullFacing = bearing;
    }
    gLoc[target].TurretFacing = dir;
    t.TurretFacing = bearing;
    if (t.SmokeDischargers == 0 || d <= 1 || t.SmokeDischargersOff) return;
    // A steady crew holds its place without smoke. All the draws must succeed, and they stop at
    // the first failure, so the count of random numbers used varies.
    const bool steady = RandomRange1(10) <= 7 && RandomRange1(3) >= t.Damage &&
                        RandomRange1(5) <= t.Armour[FacingHullFront][AmmoAP] &&
                        (t.Status != StatusPinned || RandomRange1(10) <= 4);
    // Even a steady crew may use smoke when the firer is hidden.
    if (steady && !(fo.Hidden && RandomRange1(3) > 1)) return;
    if (d <= 40 + Random(15) && f.Vision < 40) {
        // Besides laying smoke, this interrupts the move in progress and marks the unit as having
        // acted.
        FireSmokeDischargers(target);
        t.AiMoved = 1;
        MoveInterruptedFlag = 1;
        PushBackFlag = 1;
    }
}

// ---- the aircraft's stand-off launches ----------------------------------

namespace {

constexpr ClassGroup kPgmFavourites{0, 8, 16, 22, 29, 30, 56, 57, 128, 181, 204};
// Marks a target as ruled out. Real scores are distances of at most 15, so they stay far below it.
constexpr int kNoLockScore = 1250;

// A unit a stand-off missile may be aimed at: in play, on the ground, on its own.
bool LaunchCandidate(std::int16_t i, int worstStatus)
{
    const UnitRecord& u = gUnit[i];
    return u.InUse && !u.NotYetArrived && u.ReinforcementTurn == 0 && u.Status <= worstStatus && gLoc[i].X >= 0 &&
           gLoc[i].Y >= 0 && u.Carrier < 0 && u.UnitClass != kCrewClass && !Flying(u);
}

// Picks at random among enemy units with FireControl above 99: each draws a number and the highest
// wins, the earlier unit on a tie. Returns -1 if there is none.
std::int16_t PickRadar(std::int16_t a)
{
    std::int16_t best = -1;
    int top = -1;
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        if (!LaunchCandidate(i, StatusPinned) || gLoc[i].Side == gLoc[a].Side || gUnit[i].FireControl <= 99) continue;
        const int draw = Random(999);
        if (draw > top) {
            top = draw;
            best = i;
        }
    }
    return best;
}

// Lower is better. The score starts as the distance, a failed draw replaces it with kNoLockScore,
// and 0 puts a unit ahead of any at a distance.
int PgmScore(std::int16_t a, std::int16_t i, int distance)
{
    const UnitRecord& A = gUnit[a];
    const UnitRecord& u = gUnit[i];
    const bool infantry = UnitClassKind[u.UnitClass] == 4;
    int m = distance;
    // The more experienced the aircraft, the wider the draw and the less often a unit of its own
    // side stays eligible.
    if (gLoc[i].Side == gLoc[a].Side && Random(S16(A.Experience + 99)) > 20) m = kNoLockScore;
    if (!u.IsVehicle) {
        if (A.UnitClass == 223 && infantry) {
            if (Random(99) > 33) m = kNoLockScore;
        } else if (u.UnitClass != kFortificationClass && Random(99) > (infantry ? 10 : 25)) {
            m = kNoLockScore;
        }
    }
    if (gLoc[i].Hidden) {
        // A hidden unit stays eligible only on a draw below 11, and one that is not a vehicle
        // needs a second lucky draw.
        const bool keep = Random(99) < 11 && (u.IsVehicle || Random(99) < 34);
        if (!keep) m = kNoLockScore;
    } else if (kPgmFavourites(u.UnitClass)) {
        if (Random(99) > 50) m = 0;
    } else if (u.UnitClass == kHqClass) {
        if (Random(99) > 5) m = 0;
    }
    return m;
}

std::int16_t PickGuidedTarget(std::int16_t a)
{
    const UnitRecord& A = gUnit[a];
    std::int16_t best = -1;
    int low = kNoLockScore;
    for (std::int16_t i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        if (!LaunchCandidate(i, StatusPinned)) continue;
        // Measured from the hex the aircraft aims at, not from the aircraft, so only units within
        // 15 hexes of that point are considered.
        const int d = HexDistance(A.TargetX, A.TargetY, gLoc[i].X, gLoc[i].Y);
        if (d > 15) continue;
        const int m = PgmScore(a, i, d);
        if (m < kNoLockScore && m <= low) {  // later units win ties
            low = m;
            best = i;
        }
    }
    return best;
}

} // namespace

bool FireAircraftMissile(std::int16_t aircraft, bool antiRadiation)
{
    if (!IsUnitSlot(aircraft) || aircraft >= UnitCount) return false;
    UnitRecord& A = gUnit[aircraft];
    if (A.Status >= StatusDestroyed) return false;
    std::int16_t t = -1;
    if (antiRadiation) {
        if (HasLoadedClass16Weapon(aircraft)) t = PickRadar(aircraft);
    } else if (HasLoadedGuidedMunition(aircraft)) {
        t = PickGuidedTarget(aircraft);
    }
    if (t < 0) return false;
    // The target is uncovered before the launch and stays so even if no missile leaves.
    gLoc[t].Hidden = 0;
    char line[80];
    std::snprintf(line, sizeof line, "%.15s firing %s at %.15s", A.Name, antiRadiation ? "ARM" : "PGM", gUnit[t].Name);
    CurrentMessages().Print(16, 16, "%s", line);
    CurrentMessages().Refresh();
    WaitMs(500);
    // The flag is cleared so that it can be read back as the result: Launch sets it once a missile
    // is fired. The aircraft keeps this unit as its target afterwards.
    A.Target = t;
    A.ShotsAtTarget = 0;
    ShotFiredFlag = 0;
    FireAtTarget(aircraft, -1);
    if (!ShotFiredFlag) {
        std::snprintf(line, sizeof line, "%.15s could not obtain missile lock-on to target %.15s! ", A.Name, gUnit[t].Name);
        CurrentMessages().Message(16, 16, line);
    }
    return ShotFiredFlag != 0;
}

// Tries both kinds, the anti-radiation missile first, whether or not that one was fired. Both
// outputs are zeroed before any test, so they are valid even when the call is refused.
bool FireGuidedMissiles(std::int16_t aircraft, std::uint8_t& armFired, std::uint8_t& pgmFired)
{
    armFired = pgmFired = 0;
    if (!IsUnitSlot(aircraft) || gUnit[aircraft].Status > StatusAbandoned) return false;
    if (FireAircraftMissile(aircraft, true)) armFired = 1;
    if (FireAircraftMissile(aircraft, false)) pgmFired = 1;
    return armFired || pgmFired;
}
