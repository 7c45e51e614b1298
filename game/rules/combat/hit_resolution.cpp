// One hit on one unit, in the order the crew would feel it: suppression and
// shock, the struck face, reactive armour, penetration against armour, then
// the kill test and the damage where the shot went in.
#include "game/rules/combat/hit_resolution.h"

#include <algorithm>
#include <cstdio>

#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/state_resets.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/sounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/hit_facing.h"
#include "game/rules/combat/penetration_rules.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_creation.h"
#include "game/rules/units/unit_status.h"

namespace {

// Both tables are indexed by part * 5 + facing. A left turret hit is 1 * 5 + 3 = 8, which gives
// location 4 and armour face 6. Left and right share a location but keep their own armour, and
// face 4 of any part reads as the top.
constexpr int kLocation[15] = {0, 1, 2, 1, 6, 3, 4, 5, 4, 6, 6, 6, 6, 6, 6};
constexpr int kArmourFacing[15] = {0, 1, 3, 2, 8, 4, 5, 7, 6, 8, 8, 8, 8, 8, 8};
// Running gear has no entry in kLocation; PickLocation sets it afterwards. It shares index 7 with
// the last name in the two tables below.
constexpr int kRunningGear = 7;
constexpr int kTop = 6;
constexpr const char* kLongNames[8] = {"FRONT HULL", "SIDE HULL", "REAR HULL", "FRONT TURRET",
                                       "SIDE TURRET", "REAR TURRET", "TOP", "NON-PENETRATING"};
constexpr const char* kShortNames[8] = {"FRONT", "SIDE", "REAR", "FRONT", "SIDE", "REAR", "TOP", "NON-PENETRATING"};
constexpr std::int16_t kWreck = 1467;
constexpr std::int16_t kImmobilised = 1483;
constexpr std::int16_t kGutted = 1490;
constexpr int kExplodeSound = 4;
constexpr int kRadarSound = 22;
constexpr int kBounceSound = 81;
constexpr int kRicochetSound = 82;

// The working state of one hit, passed by reference through every step. ResolveHit fills the
// inputs, PassesHarmlessly sets the warhead w, and later steps fill in location, armour A,
// penetration P and crew kill chance K, so a step must not run before the one that sets what it
// reads.
struct Hit {
    std::int16_t t = 0, f = -1, weapon = 0, range = 0, kind = 0, attack = -1;
    const WeaponRecord* rec = nullptr;
    int w = 0, wc = 0;
    bool indirect = false, shown = false, flame = false, converted = false, sub = false, smallHe = false;
    int part = 0, facing = 0, angle = 0, loc = 0, af = 0, A = 0, P = 0, K = 0;
    UnitRecord& T() const { return gUnit[t]; }
    bool HasFirer() const { return f >= 0; }
    // Without a firer the experience is 0, which makes the experience rolls in Penetration and
    // WeakPoint fail.
    int FirerExperience() const { return HasFirer() ? gUnit[f].Experience : 0; }
    bool FirerAirborne() const { return HasFirer() && gUnit[f].IsAircraft != 0; }
};

void Say(const Hit& h, int x, int y, const char* text)
{
    if (!h.shown) return;
    CurrentMessages().Message(x, y, text);
    CombatMessageDelay();
}

void SayCursor(const Hit& h, const char* text)
{
    if (!h.shown) return;
    CurrentMessages().PrintCursor("%s", text);
}

// The sound is recorded as an event only when it is played, so a hit on a target that is not shown
// leaves no such event either.
void Sound(const Hit& h, int n)
{
    if (!h.shown) return;
    CurrentSounds().PlaySound(n);
    RecordEvent(13, n);
}

void Wait(const Hit& h, std::uint32_t ms)
{
    if (h.shown) WaitMs(ms);
}

// Null for a unit off the map, so callers must test the result before they read a cell.
const HexCell* CellOf(std::int16_t unit)
{
    const MapObjectRecord& o = gLoc[unit];
    if (o.X < 0 || o.Y < 0 || o.X >= kMapColumns || o.Y >= kMapRows) return nullptr;
    return &gBlock[HexIndex(o.X, o.Y)];
}

bool InOpenWater(std::int16_t unit)
{
    const HexCell* c = CellOf(unit);
    // An equality, not a bit test: a hex with water and any other flag does not count as open
    // water, and a unit lost there leaves a marker.
    return c && static_cast<std::uint32_t>(c->TerrainFlags) == Terrain::Water;
}

int MoveType(const UnitRecord& u)
{
    return UnitClassMoveType[u.UnitClass];
}

bool IsTurreted(const Hit& h)
{
    return UnitClassTurretTable[h.T().UnitClass] != 0 && gLoc[h.t].TurretPicture != -1;
}

// n must lie between 0 and Strength, since the byte would wrap below zero. The callers cap n or
// test Strength first.
void LoseMen(UnitRecord& u, int n)
{
    u.Strength = static_cast<std::uint8_t>(u.Strength - n);
    u.Damage = static_cast<std::uint16_t>(u.Damage + n);
    u.MenLost = static_cast<std::uint8_t>(u.MenLost + n);
}

// Call it after LoseMen: the figure in brackets is the target's Damage with these losses already
// added.
void CasualtyLine(const Hit& h, int n)
{
    char line[64];
    if (n > 1) std::snprintf(line, sizeof line, " %d men are CASUALTIES  (%d)   ", n, h.T().Damage);
    else std::snprintf(line, sizeof line, " %d CASUALTY  (%d)    ", n, h.T().Damage);
    Say(h, 300, 24, line);
}

void DestroyedLine(const Hit& h)
{
    char line[40];
    std::snprintf(line, sizeof line, "%.15s DESTROYED ", h.T().Name);
    Say(h, 18, 14, line);
}

// The view follows a destruction only where the firing side can see it: a
// scroll to a hidden unit would give its place away.
void ScrollIfShown(const Hit& h)
{
    if (h.shown) CurrentMapEffects().ScrollViewToCursor();
}

void WreckOrSink(const Hit& h, std::int16_t picture, std::int16_t spread)
{
    // A marker needs ground to lie on, so in open water the map object is removed instead.
    if (InOpenWater(h.t)) RemoveMapObject(h.t);
    else PlaceWreckMarker(h.t, picture, spread);
}

void NoEffect(Hit& h)
{
    Say(h, 12, 14, "No Effect");
    Wait(h, 500);
    UnitRecord& T = h.T();
    // A shot that does no harm still suppresses: a warhead of 2 or more in every case, a smaller
    // one only by direct fire on a ready target, which it may also pin.
    if (h.w >= 2) {
        Sound(h, kBounceSound);
        SuppressLiveUnit(h.t, S16(Random(5) + 1));
        return;
    }
    Sound(h, kRicochetSound);
    if (!h.indirect && T.Status == StatusReady) {
        SuppressLiveUnit(h.t, S16(Random(S16(h.w)) + 1));
        if (Random(10) < 3) T.Status = StatusPinned;
    }
}

bool HullDownHex(const Hit& h)
{
    const UnitRecord& T = h.T();
    // The order matters: digging in counts even for a unit that has moved, while cover and height
    // count only for one that has not.
    if (T.DugIn) return true;
    if (T.MoveCount != 0) return false;
    const HexCell* c = CellOf(h.t);
    const HexCell* fc = CellOf(h.f);
    if (!c) return false;
    const auto flags = static_cast<std::uint32_t>(c->TerrainFlags);
    const std::uint32_t cover = Terrain::Trees | Terrain::StoneBuilding | Terrain::WoodBuilding | Terrain::Stream |
                                Terrain::Rough;
    if (flags & cover) return true;
    // The target must stand at least two levels above the firer: level 12 against 10 counts, 11
    // against 10 does not. A firer off the map gives no height advantage.
    return fc && c->Level > fc->Level + 1;
}

void PickFacing(Hit& h)
{
    std::int16_t part = 0;
    // Without a firer this returns face 4 on the hull, which PickLocation reads as the top.
    h.facing = PickHitFacing(h.t, h.f, part, h.indirect ? 1 : 0);
    h.part = part;
    // A direct shot at a vehicle in a hull-down hex should not strike the hull, so the facing is
    // drawn again until another part comes up. With a weapon range of 40 this covers distances 2
    // to 19. HasFirer comes first because the firer's slot is read later in the same condition.
    const bool hullDownCase = h.HasFirer() && h.T().IsVehicle && h.T().UnitClass != kFortificationClass && !MortarClasses(gUnit[h.f].UnitClass) &&
                              h.range > 1 && h.range < h.rec->Range / 2 && h.part == 0 && HullDownHex(h);
    // Bounded: a target whose face never shows a turret would otherwise spin here for ever.
    for (int tries = 0; hullDownCase && h.part == 0 && tries < 50; ++tries) {
        h.facing = PickHitFacing(h.t, h.f, part, h.indirect ? 1 : 0);
        h.part = part;
    }
    // Taken after the last redraw, so the angle belongs to the face that is finally used.
    h.angle = FacingAngleToTarget(h.t, h.f, S16(h.facing), S16(h.part));
}

// Kind selects the column of the armour and penetration tables, so the change must come before any
// of them is read. An AP entry of exactly 222 is a marker that sends the shot to the HEAT column.
// Class 12 HE changes over only where HEAT penetrates at least as well.
void ConvertKind(Hit& h)
{
    const WeaponRecord& r = *h.rec;
    if (h.kind == AmmoAP && r.Penetration[AmmoAP] == 222) {
        h.kind = AmmoHEAT;
        h.converted = true;
    } else if (h.kind == AmmoHE && h.wc == 12 && !h.T().IsAircraft && r.Penetration[AmmoHEAT] != 0 &&
               r.Penetration[AmmoHEAT] >= r.Penetration[AmmoHE]) {
        h.kind = AmmoHEAT;
        h.converted = true;
    }
}

// True when the shell only splintered against the target.
bool OnlySplinters(Hit& h)
{
    if (!h.indirect || h.kind != AmmoHE || h.sub) return false;
    // c is the chance of a full hit, and a roll above it leaves only splinters. A warhead of 3
    // without splash has 80 - 10 = 70; against a dug-in vehicle that halves to 35, so a roll of 50
    // that was a full hit becomes splinters.
    int c = gCombatMarks.SplashHit ? 40 : 80;
    if (h.w <= 4) c -= 10;
    // A heavier warhead makes this reduction more likely: a splash from a big shell more often
    // ends as splinters.
    if (gCombatMarks.SplashHit && (Random(12) < h.w || Random(100) < 25)) c = 25;
    if (h.T().DugIn && h.T().IsVehicle) c /= 2;
    c = std::max(c, 10);
    if (!(Random(99) > c)) return false;
    SuppressLiveUnit(h.t, 2);
    if (Random(99) > 80) SuppressLiveUnit(h.t, 5);
    char line[48];
    std::snprintf(line, sizeof line, "%.15s hit by shell splinters", h.T().Name);
    Say(h, 12, 4, line);
    return true;
}

void PickLocation(Hit& h)
{
    const UnitRecord& T = h.T();
    // The clamps keep the index inside the 15 entries of both tables.
    const int i = std::clamp(h.part, 0, 2) * 5 + std::clamp(h.facing, 0, 4);
    h.loc = kLocation[i];
    h.af = kArmourFacing[i];
    // Hull hits on a vehicle that can still move may land on the running gear. Direct HE with a
    // warhead of 5 has m = 10, so 15 in 100 from the front or rear and 30 from the side. For
    // classes 20 and 23 the 15 taken off can bring the front chance below zero, which never
    // succeeds.
    if (h.part == 0 && T.Speed > 0) {
        int m = 0;
        if (h.kind == AmmoHE && h.w > 2) m = h.sub ? 1 : h.indirect ? 5 : 10;
        if (h.wc == 20 || h.wc == 23) m -= 15;
        if ((h.loc == 0 || h.loc == 2) && Random(100) < m + 5) h.loc = kRunningGear;
        else if (h.loc == 1 && Random(100) < m + 20) h.loc = kRunningGear;
    }
    // From here on only indirect HE that came down on the top is moved elsewhere.
    if (!(h.indirect && h.kind == AmmoHE && h.loc == kTop)) return;
    if (!gCombatMarks.SplashHit) {
        // A top with armour keeps the hit, as does any target of an airborne firer.
        if (h.FirerAirborne() || T.Armour[FacingTop][AmmoAP] != 0) return;
        if (!T.DugIn && Random(99) > 60) { h.loc = kRunningGear; h.af = 1; }
        else if (T.DugIn && Random(99) > 60) { h.loc = 3; h.af = 4; }
        return;
    }
    // A splash does not stay on the top. A dug-in target takes it on the turret front; for others
    // the two rolls below run in turn, and the later one, hull side, overrides running gear.
    h.loc = 3;
    h.af = 4;
    if (!T.DugIn && Random(99) > 50) { h.loc = kRunningGear; h.af = 1; }
    if (!T.DugIn && Random(99) > 50) { h.loc = 1; h.af = 1; }
}

void ArmourValue(Hit& h)
{
    const UnitRecord& T = h.T();
    // Running gear is measured against hull side armour whichever face was struck, and it leaves
    // before the top attack test so that the location stands.
    if (h.loc == kRunningGear) {
        h.A = T.Armour[FacingHullSide1][h.kind];
        return;
    }
    if (h.loc != kTop) {
        // Class 20 strikes the top every time, while classes 23, 24, 14 and 15 do so by chance.
        // Location and armour face change together, or the message and the armour would disagree.
        const bool top = h.wc == 20 || ((h.wc == 23 || h.wc == 24) && RandomRange1(3) > 1) ||
                         ((h.wc == 14 || h.wc == 15) && RandomRange1(99) >= 80);
        if (top) { h.loc = kTop; h.af = FacingTop; }
    }
    // For sub hits the armour is read from the HEAT column, whatever kind was fired.
    h.A = T.Armour[h.af][h.sub ? static_cast<int>(AmmoHEAT) : h.kind];
}

// Era holds two counts in one byte: up to 10 it is ordinary cells, above 10 it is advanced cells
// plus 10. So 13 means three advanced cells and falls to 12, while 11 falls to 10 and is cleared
// to 0.
void SpendCell(UnitRecord& T, int af, std::int16_t t, int suppression)
{
    std::uint8_t& e = T.Era[af];
    if (e == 0) return;
    e = static_cast<std::uint8_t>(e - 1);
    if (e == 10) e = 0;  // the last advanced cell is gone, not ten ordinary ones
    SuppressLiveUnit(t, S16(suppression));
}

// True when the cells stopped the shot.
bool ReactiveArmour(Hit& h)
{
    UnitRecord& T = h.T();
    if (h.loc == kRunningGear) return false;
    // Read before any cell is spent, so the cell that meets this shot counts towards its own
    // chance. A value of 13 gives c = 3 even though Era is 12 afterwards.
    const int era = T.Era[h.af];
    if (era == 0 || h.w <= 1) return false;
    const bool adv = era > 10;
    const int c = adv ? era - 10 : era;
    // The cell is used up whether or not it stops the shot. Warheads of 1 or less have already
    // returned and spend none.
    SpendCell(T, h.af, h.t, 10);
    if (h.kind == AmmoHEAT || h.sub) {
        // A strong warhead or a sub hit may burn a second cell; SpendCell does nothing if the
        // first was the last.
        if ((Random(99) > 80 && h.w > 3) || (h.sub && Random(30) > 15)) SpendCell(T, h.af, h.t, 14);
        const auto n = S16(adv ? 2 : 3);
        const bool tandem = h.wc == 20 || h.wc == 21 || h.wc == 23 || h.wc == 24;
        bool defeats = false;
        if (tandem) defeats = RandomRange1(n) == 2 || Random(S16(h.w + 99)) > 75;
        else if (h.wc == 22) defeats = RandomRange1(n) == 2 || Random(S16(h.w + 99)) > 75;
        if (defeats) {
            Say(h, 16, 16, adv ? "Advanced warhead DEFEATS Advanced ERA cell" : "Advanced warhead DEFEATS ERA cell");
            Wait(h, 1000);
            return false;
        }
        // Chance in 16 that the cells stop the warhead. Three advanced cells against class 12 with
        // a warhead of 5 give 3 + 1 + 1 = 5 in 16.
        int k = c;
        if (adv && !(h.wc >= 20 && h.wc <= 24)) ++k;
        if (h.w <= 5 && h.wc != 21 && h.wc != 22) ++k;
        if (Random(16) < k) {
            Say(h, 16, 16, adv ? "Advanced ERA CELL defeats HEAT warhead" : "REACTIVE CELL defeats HEAT warhead");
            Wait(h, 1000);
            return true;
        }
        return false;
    }
    // Against other kinds only advanced cells help, and less so as the warhead grows: three cells
    // against a warhead of 5 have 3 chances in 4 * 5 + 20 = 40.
    if (adv && Random(S16(4 * h.w + 20)) < c) {
        Say(h, 16, 16, "Advanced ERA CELL defeats penetrator");
        Wait(h, 1000);
        return true;
    }
    return false;
}

void AdjustArmour(Hit& h)
{
    const UnitRecord& T = h.T();
    // Fortifications may gain 15 armour. The second roll spans range + 2, so the bonus is likelier
    // at long range, and an attack of 70 or more rules it out.
    if (T.UnitClass == kFortificationClass && Random(10) < Random(S16(h.range + 2)) && h.attack < 70) h.A += 15;
    // The angle is worked out in tenths and rounded back: armour 12 goes in as 120, and a result
    // of 137 becomes 142 / 10 = 14. HE ignores the angle.
    if (h.kind != AmmoHE) h.A = (EffectiveArmour(S16(10 * h.A), S16(h.angle)) + 5) / 10;
    const int tough = gPref[T.Side ? PREF_TANK_TOUGH1 : PREF_TANK_TOUGH0];
    // The toughness preference of the target's side is a percentage, and the division drops the
    // fraction: 14 at 90 percent is 12.
    h.A = h.A * tough / 100;
}

void Penetration(Hit& h)
{
    // Fixed-wing aircraft within 5 hexes roll their penetration; other shots take the table value.
    const bool flyingClose = h.range <= 5 && h.FirerAirborne() && !IsHelicopterClass(gUnit[h.f].UnitClass);
    h.P = flyingClose ? RollPenetrationOf(*h.rec, h.range, h.kind) : PenetrationOf(*h.rec, h.range, h.kind);
    const WeaponRecord& r = *h.rec;
    // Light HE of a few weapon classes that would penetrate nothing still gets 1 at short range,
    // or 2 from an experienced firer. smallHe then keeps MarginalResult from cancelling it.
    if (!h.indirect && h.kind == AmmoHE && h.range < 15 && Random(15) > h.range && h.P == 0 &&
        (h.wc == 3 || h.wc == 4 || h.wc == 5 || h.wc == 19) && h.w < 3 && r.Penetration[AmmoHE] > 0 &&
        r.Kill[AmmoHE] > 9) {
        h.P = 1;
        h.smallHe = true;
        if (Random(11) > h.range && Random(99) < h.FirerExperience()) h.P = 2;
    }
}

void FlameEffect(Hit& h)
{
    // Added on top of the value Penetration set, so it must run after it. A warhead of 5 adds 120,
    // far more than ordinary armour needs.
    h.P += 4 * h.w + 100;
    if (Random(99) < 50) {
        const MapObjectRecord& o = gLoc[h.t];
        // An off-map target has no cell to set on fire, but it is still suppressed below.
        if (CellOf(h.t)) {
            gBlock[HexIndex(o.X, o.Y)].SmokeFire = 101;
            gSmoke[HexIndex(o.X, o.Y)] = S16(8000 + 20 + Random(10));
        }
    }
    ApplySuppression(h.t, 15);
}

// Decides hits that reach the armour with little to spare. HE with P 7 against A 3 has an excess
// of 4 and holds on about two rolls in three, else P falls to 0. A splash first takes 1 to 4 off
// the excess, more readily for smaller warheads.
void MarginalResult(Hit& h)
{
    if (h.kind == AmmoHE && h.P >= h.A && !h.smallHe) {
        int e = h.P - h.A;
        if (gCombatMarks.SplashHit && e > 0 && !h.sub && !ClusterRoundFlag) {
            --e;
            if (Random(99) > 25) --e;
            if (Random(99) > 66 && e > 0 && h.w < 6) --e;
            if (Random(99) > 66 && e > 0 && h.w < 4) --e;
        }
        const int k = e > 5 ? 90 : e == 5 ? 75 : e == 4 ? 66 : e == 3 ? 50 : e == 2 ? 45 : e == 1 ? 33 : e == 0 ? 25 : 0;
        if (Random(100) > k) h.P = 0;
    } else if (h.kind != AmmoHE && h.P >= h.A && h.P > 0 && h.range > 3) {
        const int e = h.P - h.A;
        if (e == 0 && Random(99) > 50) --h.P;
        else if (e == 1 && Random(99) > 25) --h.P;
        else if (e > 9 && Random(99) > 66) ++h.P;
    }
}

void WeakPoint(Hit& h)
{
    // The cap leaves even the best crew some chance to miss the weak point.
    const int x = std::min(h.FirerExperience(), 95);
    // HE, hidden targets and ranges beyond 10 are excluded, which also shuts out indirect fire
    // with its range of 99.
    if (!(h.attack >= 65 && h.range <= 10 && h.P > 0 && h.P < 999 && !gLoc[h.t].Hidden && h.kind != AmmoHE &&
          Random(100) < x))
        return;
    int b = 1;
    if (h.range < 6) {
        // Within 5 hexes the bonus grows with the shot: P 20 adds 1 to 10 to the basic 1. From 6
        // to 10 hexes a good roll adds a flat 2, for 3 in all.
        if (Random(120) < x) b += Random(S16(h.P / 2)) + 1;
    } else if (Random(120) < x) {
        b += 2;
    }
    if (h.range < 2 && Random(120) < x && h.P < h.A) ++b;
    char line[64];
    std::snprintf(line, sizeof line, "Shot hits target weak point for %d extra penetration", b);
    Say(h, 220, 24, line);
    Wait(h, 1500);
    // Comes after MarginalResult, so it can lift a shot that just lost a point back over the
    // armour.
    h.P += b;
}

// Must come before RadarHit, which may lower P, so that the figures shown are those of the shot
// itself. Fortifications and move types from 4 up get a line without location or figures, and a
// running gear hit gets no figures because its armour is not tested.
void HitMessage(Hit& h)
{
    if (!h.shown) return;
    CurrentMessages().BeginMessage();
    const UnitRecord& T = h.T();
    char line[80];
    if (T.UnitClass == kFortificationClass || MoveType(T) >= 4) {
        std::snprintf(line, sizeof line, "%.15s hit by %.15s", T.Name, h.rec->Name);
        CurrentMessages().Print(12, 4, "%s", line);
    } else {
        const bool turret = IsTurreted(h);
        if (h.loc != kRunningGear) {
            CurrentMessages().SetInk(11);
            if (h.kind == AmmoHE) std::snprintf(line, sizeof line, "Pen %d Arm %d", h.P, h.A);
            else std::snprintf(line, sizeof line, "Pen %d Arm %d @ %d degrees", h.P, h.A, h.angle);
            CurrentMessages().Print(turret ? 280 : 240, 14, "%s", line);
            CurrentMessages().SetInk(14);
        }
        std::snprintf(line, sizeof line, "%s hit by %.15s", (turret ? kLongNames : kShortNames)[h.loc], h.rec->Name);
        CurrentMessages().Print(12, 4, "%s", line);
    }
    if (h.converted) CurrentMessages().PrintCursor(" using HEAT ammo");
    else CurrentMessages().PrintCursor(" using %s ammo ", AmmoKindNames[h.kind]);
    CurrentMessages().Refresh();
    CombatMessageDelay();
}

// True when the radar hit ends the call.
bool RadarHit(Hit& h)
{
    UnitRecord& T = h.T();
    const bool arm = h.wc == 16;
    if (!(arm || (Random(10) < h.w && h.loc == kTop))) return false;
    // A FireControl above 99 is what counts as radar here. Setting it to 0 means a second hit
    // cannot knock it out again.
    if (T.FireControl <= 99) return false;
    T.FireControl = 0;
    T.Damage = static_cast<std::uint16_t>(T.Damage + 1);
    // Class 16 spends its force on the radar: P 30 is left with 14 at most. If that still reaches
    // the armour, the hit goes on as a normal penetration without the radar message.
    if (arm) h.P = Random(S16(h.P)) / 2;
    if (h.P >= h.A) return false;
    Say(h, 12, 14, "Radar Knocked Out");
    Sound(h, kRadarSound);
    return true;
}

void Destroy(Hit& h)
{
    DestroyUnit(h.t, true, h.f);
}

void FortificationHit(Hit& h)
{
    UnitRecord& T = h.T();
    // Thicker armour widens the span and so lowers each chance. With armour 10, warhead 5 and P 2,
    // the first man is lost on 10 + 12 = 22 in 90, and each further man, up to three, on 10 in 90.
    // A separate roll above 95 lets even a weak shell tell.
    const auto span = S16(4 * h.A + 50);
    if (!(Random(span) < 2 * h.w + 6 * h.P || Random(100) > 95)) return;
    int n = 1;
    if (Random(span) < 2 * h.w) {
        n = 2;
        if (Random(span) < 2 * h.w) n = 3;
    }
    // Keeps LoseMen from taking more men than are left.
    n = std::min<int>(n, T.Strength);
    LoseMen(T, n);
    if (!T.Landing) SetUnitSpriteByStrength(h.t);
    CasualtyLine(h, n);
    if (T.Strength == 0) {
        SpreadSuppression(h.t);
        DestroyedLine(h);
        Destroy(h);
    }
}

void SoftVehicleHit(Hit& h)
{
    UnitRecord& T = h.T();
    // With warhead 2 and no penetration the men are at risk on 12 + 26 = 38 in 50; from a warhead
    // of 4 it is certain.
    if (Random(50) < 6 * h.w + 6 * h.P + 26) {
        int n = 0;
        // A larger Size shrinks the span and makes the heavy result likelier: all men or all but
        // one. Running gear hits cost one man at most.
        if (Random(S16(50 - T.Size)) < std::max(6 * h.w, 33) && h.loc != kRunningGear) n = T.Strength - Random(2);
        else n = Random(99) < 3 * h.w + 60 ? 1 : 0;
        // An empty vehicle can reach -1 above, which must not go to LoseMen.
        n = std::clamp<int>(n, 0, T.Strength);
        ApplySuppression(h.t, S16(7 * n));
        ApplySuppression(h.t, 3);
        LoseMen(T, n);
        if (n > 0) CasualtyLine(h, n);
        if (T.Strength == 0) {
            SpreadSuppression(h.t);
            DestroyedLine(h);
            Destroy(h);
            PlaceWreckMarker(h.t, kWreck, 3);
            SuppressLiveUnit(h.t, S16(h.w + 3));
            return;
        }
    }
    if (h.loc == kRunningGear) {
        // A crew that is at worst pinned ends up pinned; one in a worse state may leave the
        // vehicle, and here a higher Morale makes that likelier.
        const auto pinOrBail = [&] {
            if (T.Status <= StatusPinned) T.Status = StatusPinned;
            else if (Random(130) < T.Morale) BailOutSurvivors(h.t, S16(h.w));
        };
        // A vehicle that cannot move has nothing more to lose in its running gear, so only the
        // crew is affected. One that can move is stopped in one case of three.
        if (T.Speed == 0 && T.SwimSpeed == 0) {
            ApplySuppression(h.t, 17);
            pinOrBail();
        } else if (RandomRange1(3) == 1) {
            T.Speed = 0;
            T.SwimSpeed = 0;
            ApplySuppression(h.t, 17);
            pinOrBail();
            PlaceWreckMarker(h.t, kImmobilised, 0);
            ScrollIfShown(h);
            char line[40];
            std::snprintf(line, sizeof line, "%.15s IMMOBILISED", T.Name);
            Say(h, 18, 14, line);
        }
    }
    SuppressLiveUnit(h.t, S16(h.w + 3));
}

// Sets the chance for each man that CrewLosses rolls against. A warhead of 5 gives 85; as indirect
// HE it is halved to 42, and a splash brings that to 27. The floor of 5 leaves every penetration
// some risk.
void CrewKillChance(Hit& h)
{
    double K = std::min(7 * h.w + 50, 90);
    if (h.kind == AmmoHE && h.indirect && !ClusterRoundFlag) K = static_cast<int>(K / 2);
    if (h.kind == AmmoHE && h.w < 4) K = static_cast<int>(K / 2);
    if (gCombatMarks.SplashHit) K = static_cast<int>(K * 0.66);
    h.K = std::max(static_cast<int>(K), 5);
}

// True when the target died.
bool KillTest(Hit& h)
{
    UnitRecord& T = h.T();
    if (T.Status == StatusReady || Random(99) > T.Morale) ApplySuppression(h.t, S16(Random(6) + h.w));
    // Overkill needs more than five times the armour and then two even rolls, one here and one
    // below.
    const bool overkill = h.P > 5 * h.A && Random(99) > 50;
    // Move type 4 wears down instead of dying on one roll. With Survivability 6 and Damage 3, a
    // roll of 2 leaves it alive at 5, and a later roll of 1 kills it.
    if (MoveType(T) == 4) {
        const int d = Random(S16(h.w));
        if (d + T.Damage < T.Survivability) {
            T.Damage = static_cast<std::uint16_t>(T.Damage + d);
            return false;
        }
        Sound(h, kExplodeSound);
        BailOutSurvivors(h.t, S16(h.w / 2));
    } else {
        // Any one test kills. Survivability 3 fails on 4, 5 or 6 of the first roll, while at 6
        // that roll cannot kill and only the warhead or overkill can.
        if (!(RandomRange1(6) >= T.Survivability + 1 || Random(15) < h.w || (overkill && RandomRange1(100) > 50)))
            return false;
        Sound(h, kExplodeSound);
        if (Random(99) > std::min(h.w + 80, 95)) BailOutSurvivors(h.t, S16(h.w / 2));
        else BailOutSurvivors(h.t, S16(h.w));
    }
    // The crew has had its chance to bail out by now, and the wreck, the spread of suppression and
    // the message all come before the unit is destroyed.
    WreckOrSink(h, kWreck, 3);
    SpreadSuppression(h.t);
    ScrollIfShown(h);
    DestroyedLine(h);
    Destroy(h);
    return true;
}

bool CanBeImmobilised(const Hit& h)
{
    const UnitRecord& T = h.T();
    return T.Speed > 0 && MoveType(T) != 4 && !InOpenWater(h.t) && !T.IsAircraft;
}

void Immobilise(Hit& h)
{
    UnitRecord& T = h.T();
    T.Speed = 0;
    T.SwimSpeed = 0;
    T.Damage = static_cast<std::uint16_t>(T.Damage + 1);
    if (T.Status <= StatusPinned) {
        // A very light hit on the running gear usually leaves the crew's status alone; other hits
        // pin it.
        if (h.loc != kRunningGear || h.w >= 2 || Random(10) < 3) T.Status = StatusPinned;
    } else if (h.loc == kRunningGear) {
        BailOutSurvivors(h.t, S16(h.w));
    } else {
        Sound(h, kExplodeSound);
    }
    PlaceWreckMarker(h.t, kImmobilised, 0);
    ScrollIfShown(h);
    char line[40];
    std::snprintf(line, sizeof line, "%.15s IMMOBILISED", T.Name);
    Say(h, 18, 14, line);
}

// Knocks out a weapon slot; a second knock-out of the main gun kills the crew.
void KnockOut(Hit& h, int slot, bool crewDiesOnRepeat)
{
    UnitRecord& T = h.T();
    // Only the calls for slot 0 pass crewDiesOnRepeat. Strength 0 makes the CrewLosses call that
    // follows do nothing and lets FinishIfCrewGone end the unit.
    if (T.WeaponKnockedOut[slot] && crewDiesOnRepeat) {
        Sound(h, kExplodeSound);
        // The men killed with the crew are lost men, as with every other loss.
        T.MenLost = static_cast<std::uint8_t>(T.MenLost + T.Strength);
        T.Strength = 0;
        return;
    }
    T.Ammo[slot][AmmoHE] = 0;
    T.Ammo[slot][AmmoAP] = 0;
    T.WeaponKnockedOut[slot] = 1;
}

void CrewLosses(Hit& h, bool heavy)
{
    UnitRecord& T = h.T();
    // Men fall one at a time until a roll fails or none are left. At K 85 a crew of four is wiped
    // out about half the time, 0.85 to the fourth power.
    while (T.Strength > 0 && Random(100) < h.K) {
        LoseMen(T, 1);
        ApplySuppression(h.t, heavy ? S16(6) : S16(Random(5) + 4));
        AddShotsFired(h.t, -1, 1, false);
        SayCursor(h, "*");
    }
}

void LocationEffects(Hit& h)
{
    UnitRecord& T = h.T();
    if (h.loc == kRunningGear) {
        // The first roll needs a warhead of at least 2 to exceed 1, so lighter hits have no effect
        // here. A dug-in vehicle keeps its running gear.
        if (Random(S16(h.w + 1)) > 1 && T.Speed > 0 && MoveType(T) != 4 && !InOpenWater(h.t) &&
            Random(100) >= 66 && !T.DugIn && !T.IsAircraft)
            Immobilise(h);
        else
            Say(h, 18, 14, "No Effect");
        Wait(h, 333);
        return;
    }
    const auto roll = [&](int chance) { return Random(100) < chance; };
    bool immobilised = false;
    if (h.loc == kTop) {
        // Immobilising takes the place of weapon and crew losses. A warhead of 5 on the top has 25
        // + 15 = 40 in 100.
        if (roll(5 * h.w + 15) && CanBeImmobilised(h)) {
            Immobilise(h);
            Wait(h, 333);
            immobilised = true;
        } else {
            // 60 is a floor, not a cap: a warhead of 5 gets 60 and one of 8 gets 80.
            if (roll(std::max(10 * h.w, 60))) KnockOut(h, 0, true);
            if (roll(std::max(10 * h.w, 60))) KnockOut(h, 1, false);
            CrewLosses(h, true);
        }
    } else if (h.loc >= 3 && h.loc <= 5) {
        // Turret and top hits threaten weapon slots 0 and 1, hull hits slots 2 and 3.
        if (roll(std::max(15 * h.w, 60))) KnockOut(h, 0, true);
        if (roll(std::max(15 * h.w, 60))) KnockOut(h, 1, false);
        CrewLosses(h, true);
    } else if (h.loc == 0) {
        if (roll(std::max(15 * h.w, 60))) KnockOut(h, 2, false);
        if (roll(std::max(15 * h.w, 60))) KnockOut(h, 3, false);
        CrewLosses(h, true);
    } else {
        // The rear is slightly more exposed than the side: a warhead of 4 gives 35 against 30.
        if (roll(5 * h.w + (h.loc == 1 ? 10 : 15)) && CanBeImmobilised(h)) {
            Immobilise(h);
            immobilised = true;
        } else {
            // No floor here, unlike the front and turret: a warhead of 2 has only 30 in 100.
            if (roll(15 * h.w)) KnockOut(h, 2, false);
            if (roll(15 * h.w)) KnockOut(h, 3, false);
            CrewLosses(h, false);
        }
    }
    (void)immobilised;
    SayCursor(h, "*");
    // Comes on top of the point Immobilise adds, so a hit that immobilises through the hull or top
    // costs two.
    T.Damage = static_cast<std::uint16_t>(T.Damage + 1);
}

void FinishIfCrewGone(Hit& h)
{
    // Strength may have reached 0 man by man in CrewLosses or at once in KnockOut; both end here.
    if (h.T().Strength != 0) return;
    Sound(h, kExplodeSound);
    WreckOrSink(h, kGutted, 0);
    ScrollIfShown(h);
    // Unlike the other combat messages, the end of a penetrating hit is told even for a hidden target.
    char line[40];
    std::snprintf(line, sizeof line, "%.15s DESTROYED ", h.T().Name);
    CurrentMessages().Message(18, 14, line);
    CombatMessageDelay();
    Destroy(h);
    SpreadSuppression(h.t);
}

bool ValidHit(std::int16_t target, std::int16_t weapon, std::int16_t firer)
{
    // Slots from 1000 up are refused on both sides, while a negative firer passes because it
    // stands for no firer.
    if (target < 0 || target >= kMaxUnits || target > 999 || firer > 999) return false;
    return HitWeaponRecord(weapon) != nullptr;
}

// A blast or a helicopter high enough escapes indirect fire; a destroyed target loses its last men.
bool PassesHarmlessly(Hit& h)
{
    UnitRecord& T = h.T();
    if (T.Status >= StatusDestroyed) {
        T.MenLost = static_cast<std::uint8_t>(T.MenLost + T.Strength);
        T.Strength = 0;
        return true;
    }
    // Sets the warhead that all later steps read, so this must be the first step of Resolve.
    // Cluster rounds count as 6 whatever the weapon's record says.
    h.w = ClusterRoundFlag ? 6 : h.rec->Warhead;
    if (h.wc == kOneUseWeaponClass) return true;
    if (h.indirect && FixedWingClasses(T.UnitClass)) return true;
    return h.indirect && HelicopterClasses(T.UnitClass) && !(RandomRange1(100) <= 33);
}

// The suppression of being fired at: more from a hidden firer.
void ShakeTarget(const Hit& h)
{
    const UnitRecord& T = gUnit[h.t];
    int s = 1;
    // A negative firer is no firer: nobody hidden fired it.
    if (h.HasFirer() && gLoc[h.f].Hidden && T.Status == StatusReady) {
        s = Random(3) + 1;
        if (h.w < 3 && h.range > 1) s = std::min(s, 2);
    }
    // Beyond one hex, a light warhead does not shake a target that is already pinned or worse.
    if (T.Status != StatusReady && h.range > 1 && h.w <= 3) s = 0;
    if (!h.indirect && s > 0) ApplySuppression(h.t, S16(s));
}

// The armour's answer: facing, location, armour and penetration. True when
// the hit ends there.
bool ArmourStopsHit(Hit& h, bool flameEffect)
{
    const UnitRecord& T = gUnit[h.t];
    PickFacing(h);
    ConvertKind(h);
    // Depends on the converted kind and is read by the steps that follow, so it belongs exactly
    // here.
    h.sub = h.indirect && (h.kind == AmmoAP || h.wc == 14 || ClusterRoundFlag);
    if (OnlySplinters(h)) {
        NoEffect(h);
        return true;
    }
    PickLocation(h);
    ArmourValue(h);
    if (ReactiveArmour(h)) return true;
    AdjustArmour(h);
    Penetration(h);
    if (flameEffect) FlameEffect(h);
    MarginalResult(h);
    WeakPoint(h);
    HitMessage(h);
    if (RadarHit(h)) return true;
    // Against a fortification, HE that does not beat the armour can still cost men, so it goes to
    // its own rules before the general armour test.
    if (T.UnitClass == kFortificationClass && h.kind == AmmoHE && h.P <= h.A) {
        FortificationHit(h);
        return true;
    }
    if (HelicopterClasses(T.UnitClass) && h.loc == kRunningGear) h.loc = 0;
    // Soft vehicles leave before the comparison of P and A, since their armour does not decide the
    // result.
    if (T.IsVehicle && IsSoftTarget(h.t) && !T.IsAircraft) {
        SoftVehicleHit(h);
        return true;
    }
    // Running gear hits go on even when P is below the armour.
    if (h.P < h.A && h.loc != kRunningGear) {
        NoEffect(h);
        return true;
    }
    return false;
}

// A penetrating hit: the crew, the kill test and what the location breaks.
void PenetratingHit(Hit& h)
{
    UnitRecord& T = h.T();
    Sound(h, kRadarSound);
    // An abandoned vehicle needs no rolls: any penetration finishes it, and it is revealed.
    if (T.Status == StatusAbandoned) {
        gLoc[h.t].Hidden = 0;
        T.MenLost = static_cast<std::uint8_t>(T.MenLost + T.Strength);
        T.Strength = 0;
        T.Status = StatusDestroyed;
        return;
    }
    // The cursor goes to the target only where the firing side can see it.
    if (h.shown) CurrentMapEffects().SetCursorHex(gLoc[h.t].X, gLoc[h.t].Y);
    CrewKillChance(h);
    // P must exceed the armour, not just equal it, for the kill test; an equal shot goes straight
    // to the location effects.
    if (h.loc < kRunningGear && h.P > h.A && KillTest(h)) return;
    LocationEffects(h);
    // A running-gear hit ends with its location effect: a crew that bailed out leaves an abandoned
    // vehicle, not a wreck.
    if (h.loc == kRunningGear) return;
    FinishIfCrewGone(h);
}

void Resolve(Hit& h)
{
    if (PassesHarmlessly(h)) return;
    ShakeTarget(h);
    UnitRecord& T = h.T();
    h.flame = false;
    bool flameEffect = false;
    if (h.wc == kInfantryFlameWeaponClass || h.wc == kBlastWeaponClass || h.wc == kNapalmWeaponClass) {
        flameEffect = Random(99) <= h.w + 25;
        // A moving target escapes flame more often, 33 in 100 against 25 at rest.
        const bool escapes = T.MoveCount > 0 ? Random(100) < 33 : Random(100) < 25;
        if (escapes) return NoEffect(h);
    }
    // Close fire can shake a ready unit before the armour is tested. At a LastShotRange of 3 or
    // more the first test cannot pass. With Suppression 6 and Morale 70 the last roll must exceed
    // 40.
    if (Random(3) + 1 > LastShotRange && T.Status == StatusReady && Random(125) + 5 * T.Suppression > T.Morale)
        SuppressLiveUnit(h.t, S16(Random(S16(h.w)) + 6));
    if (ArmourStopsHit(h, flameEffect)) return;
    PenetratingHit(h);
}

} // namespace

void ResolveHit(std::int16_t target, std::int16_t weapon, std::int16_t range, std::int16_t kind,
                std::int16_t firer, std::int16_t attack)
{
    // Kind indexes the four ammunition columns, so a value outside 0 to 3 is dropped before any
    // table is read.
    if (!ValidHit(target, weapon, firer) || kind < 0 || kind > 3) return;
    Hit h;
    h.t = target;
    h.f = firer < 0 ? S16(-1) : firer;
    h.weapon = weapon;
    h.range = range;
    h.kind = kind;
    h.attack = attack;
    h.rec = HitWeaponRecord(weapon);
    h.wc = h.rec->WeaponClass;
    // 99 is a code for indirect fire here, not a distance.
    h.indirect = range == 99;
    // Settled once, before anything changes, so messages and sounds stay consistent even if the
    // hit reveals or destroys the target.
    h.shown = ShownToViewer(target);
    CurrentMessages().SetInk(14);
    Resolve(h);
    // Resolve returns here from each of its early exits, so the ink is set back to 10 on all of
    // them.
    CurrentMessages().SetInk(10);
}
