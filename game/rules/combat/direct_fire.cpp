/*
 * Resolves a direct shot by one unit at another, from the choice of ammunition to the damage in
 * the struck hex. FireAtUnit fills a Volley and passes it through aiming, rolling, landing, impact
 * and damage, and each stage reads what the earlier ones left there. Targets in flight are handed
 * to the missile rules instead. AmmoCountedFlag and ShotFiredFlag live outside the Volley and keep
 * the round and the first-shot bookkeeping from being counted again while they are set.
 */
#include "game/rules/combat/direct_fire.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/sounds.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/hit_chance.h"
#include "game/rules/combat/missiles.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/rules/units/combat_effects.h"
#include "game/rules/units/unit_status.h"

namespace {

constexpr ClassGroup kRocketSalvoClasses{137, 151, 236, 44, 223};
constexpr ClassGroup kGroundRocketClasses{137, 151, 236};
constexpr ClassGroup kExposedFootClasses{0, 3, 49, 109, 150, 182, 187, 188};
// These firers escape the cut to six tenths that RangeBonuses makes against dug-in targets of kind
// 4 or 5.
constexpr ClassGroup kCoverIgnoringFirers{4, 45, 143, 144, 147, 149, 164, 176, 177, 193, 194, 235, 242, 249, 254};

// The volley being fired: who, with what, from where to where.
struct Volley {
    // FireAtUnit fills the fields by position, from f to h, so their order here must not change.
    std::int16_t f, k, t, w, kind;
    // h starts as the warhead and may be raised at close range, d is the distance in hexes, G the
    // kill value and W the hit chance in percent.
    int h, d = 0, G = 0, W = 0, volleys = 1;
    std::int16_t fromX = 0, fromY = 0, impactX = 0, impactY = 0;
    bool firstShot = false, panicked = false, scattered = false;
};

void BadTarget()
{
    CurrentMessages().ClearMessageBar();
    CurrentMessages().SetInk(kMessageInk);
    CurrentMessages().Print(16, 16, "BAD TARGET");
    CurrentMessages().Refresh();
}

// Step 3: the ammunition kind, or 9 when this weapon does nothing to the target.
std::int16_t UsableKind(std::int16_t f, std::int16_t k, std::int16_t t, const WeaponRecord& w)
{
    const std::int16_t kind = WeaponVersusTargetClass(f, k, t);
    if (kind == AmmoHE || kind == AmmoHEAT) return kind;
    // The value 9 stands for unusable and works because FireAtUnit rejects anything above
    // AmmoHEAT.
    if (kind > AmmoHEAT) return 9;
    const UnitRecord& T = gUnit[t];
    if (T.IsVehicle) return FixedWingClasses(T.UnitClass) ? std::int16_t{9} : kind;
    // Against a target that is not a vehicle, armour-piercing ammunition is accepted only with the
    // marker value 222, which KillValue tests as well, and only if the target can be engaged.
    if (kind == AmmoAP && w.Penetration[AmmoAP] == 222 && CanEngageTarget(f, t, k)) return kind;
    return 9;
}

int KillValue(const WeaponRecord& w, std::int16_t kind)
{
    // Two thirds of the high-explosive value, rounded down but at least 1: 10 gives 6, and 1 gives
    // 1 rather than 0.
    const int shaped = std::max(static_cast<int>(w.Kill[AmmoHE] * 0.666), 1);
    switch (kind) {
    case AmmoHE: return w.Kill[AmmoHE];
    case AmmoHEAT: return shaped;
    case AmmoAP: return w.Penetration[AmmoAP] == 222 ? shaped : 1;
    default: return 1;
    }
}

void OpeningEffects(Volley& v, const WeaponRecord& w)
{
    const UnitRecord& F = gUnit[v.f];
    const UnitRecord& T = gUnit[v.t];
    // The warhead is still the weapon's own here, since AimVolley raises it for close range only
    // after this step.
    if ((v.h > 3 && w.Range > 4 && F.MoveClass == 7) || IsMissileClass(w.WeaponClass)) {
        CurrentSounds().PlaySound(25);
        RecordEvent(13, 25);
        SuppressLiveUnit(v.t, 2);
    }
    if (kRocketSalvoClasses(F.UnitClass)) {
        ApplySuppression(v.t, static_cast<std::int16_t>(Random(2) + 5));
        if (!T.DugIn) {
            SuppressLiveUnit(v.t, 3);
            if (kGroundRocketClasses(F.UnitClass)) SuppressLiveUnit(v.t, static_cast<std::int16_t>(Random(2) + 5));
        }
    }
    // The kill value is multiplied by the rounds carried and then capped: 40 with 8 rounds would
    // be 320 and becomes 250. WeaponModifiers and RangeBonuses may still raise it afterwards.
    if (AttackAircraftClasses(F.UnitClass) && F.Ammo[v.k][AmmoAP] > 1) v.G *= F.Ammo[v.k][AmmoAP];
    v.G = std::min(v.G, 250);
}

void StatusLineWeapon(const WeaponRecord& w)
{
    CurrentMessages().FillStatusLine(14);
    CurrentMessages().SetInk(1);
    if (w.Range > 1) CurrentMessages().StatusText(8, 1, "firing %.15s :::::::::::::::::::::::::", w.Name);
    else CurrentMessages().StatusText(8, 1, "using %.15s ::::::::::::::::::::::::::", w.Name);
    CurrentMessages().Refresh();
    ShortCombatDelay();
}

void BombRun(Volley& v, const WeaponRecord& w)
{
    UnitRecord& F = gUnit[v.f];
    // ShotFiredFlag is still clear only for the first shot, so the aircraft moves forward one hex
    // once. This must therefore run before FirstShotOfOrder sets the flag.
    if (!BombCarryingAircraftClasses(F.UnitClass) || w.Range >= 2 || ShotFiredFlag) return;
    std::int16_t x = 0, y = 0;
    StepHex(gLoc[v.f].HullFacing, 1, gLoc[v.f].X, gLoc[v.f].Y, x, y);
    PlaceMapObject(v.f, x, y);
    CurrentMessages().SetInk(kMessageInk);
    CurrentMessages().Print(2, 2, "BOMBING %.15s", gUnit[v.t].Name);
    CurrentMessages().RefreshPane(3);
    CurrentMapEffects().FollowHex(x, y);
    // The target becomes area fire, so Animate no longer sees the unit as the firer's target and
    // aims at the impact hex.
    F.Target = kTargetAreaFire;
    // The shot now starts from the target's own hex, so NoteRange finds distance 0 and the
    // close-range rules apply to the bombing.
    v.fromX = gLoc[v.t].X;
    v.fromY = gLoc[v.t].Y;
}

void FirstShotOfOrder(Volley& v)
{
    if (ShotFiredFlag) return;
    UnitRecord& F = gUnit[v.f];
    F.ShotsAtTarget = static_cast<std::uint8_t>(F.ShotsAtTarget + 1);
    AddShotsFired(v.f, -1, 1, true);
    ShotFiredFlag = 1;
    gCombatMarks.UnitsMoved = 1;
    // Lets Animate show this shot even when the animation preference is 0.
    v.firstShot = true;
}

void NoteRange(Volley& v)
{
    UnitRecord& T = gUnit[v.t];
    v.d = HexDistanceInt(v.fromX, v.fromY, gLoc[v.t].X, gLoc[v.t].Y);
    // The fire-range limit is a byte: a shot from beyond 254 hexes raises it to 255, not round to 0.
    if (v.d >= T.OpFireRange) T.OpFireRange = static_cast<std::uint8_t>(std::min(v.d + 1, 255));
    // When the target filters its opportunity fire, the filter is widened with this firer,
    // distance and weapon.
    if (gExtraBlock.OpFireFilter[v.t].FilterFlag)
        WidenOpFireFilter(v.t, v.f, static_cast<std::int16_t>(v.d), v.w);
}

void WeaponModifiers(Volley& v, const WeaponRecord& w)
{
    const UnitRecord& F = gUnit[v.f];
    const UnitRecord& T = gUnit[v.t];
    const int c = w.WeaponClass;
    if (c == 16) {
        // A target level of 5 against a firer level of 3 gives 50 - 15 + 6 = 41 points.
        v.W += 50 - 3 * T.EwLevel + 2 * F.EwLevel;
        if (F.UnitClass == 214) v.W += F.Experience / 8;
    } else if (c == 13 || c == 17 || c == 20 || c == 21) {
        v.W += 30;
        // The year bonuses add up, so class 17 gets 30 points up to year 79, 50 from year 80 and
        // 60 from year 100.
        if (c == 17 && ScenarioState.Year > 79) v.W += 20;
        if (c == 17 && ScenarioState.Year > 99) v.W += 10;
        if (T.IsVehicle && v.d > 2 * w.SabotRange) v.W += 25;
    }
    if (c == 18) {
        // The gains in chance and kill value need a distance below 2 or indirect fire, but the
        // suppression after them comes at any range.
        if (v.d < 2 || IndirectFireActive) {
            v.W = std::min(v.W + 50, 90);
            v.G = static_cast<int>(v.G * 1.5);
        }
        ApplySuppression(v.t, static_cast<std::int16_t>(Random(10) + 15));
    } else if (c == 8 || c == 9 || ClusterRoundFlag) {
        if (v.d < 2 || ClusterRoundFlag) {
            v.G = static_cast<int>(v.G * 1.3);
            v.W += 30;
        }
        ApplySuppression(v.t, static_cast<std::int16_t>(Random(12) + 8));
    }
    // This comes on top of the class bonuses above. Digging in halves the gain in kill value from
    // 2.5 to 1.25 times and cuts the added chance from 20 to 5.
    if (kGroundRocketClasses(F.UnitClass)) {
        if (!T.DugIn) {
            v.G = static_cast<int>(v.G * 2.5);
            v.W += 20;
            ApplySuppression(v.t, static_cast<std::int16_t>(Random(6) + v.h / 2 + 8));
        } else {
            v.W += 5;
            ApplySuppression(v.t, static_cast<std::int16_t>(Random(4) + v.h / 4 + 4));
            v.G = static_cast<int>(v.G * 1.25);
        }
    }
    if (c == 3 && (v.h == 2 || v.h == 3) && w.Range > 20 && w.Accuracy > 10 && w.Kill[AmmoHE] > 9 &&
        v.kind == AmmoHE) {
        SuppressLiveUnit(v.t, 5);
        v.W += 5;
    }
    // The cap of 90 holds only up to this point; RangeBonuses can still move the chance as far as
    // 99.
    v.W = std::min(v.W, 90);
}

void PointBlankPanic(Volley& v)
{
    if (v.d >= 2) return;
    const UnitRecord& F = gUnit[v.f];
    // Morale 70 and experience 60 give 130, or 97 when the firer is not ready. Stopping at 195
    // leaves even the best firer some risk of panic.
    int p = F.Morale + F.Experience;
    if (F.Status != StatusReady) p = static_cast<int>(p * 0.75);
    p = std::min(p, 195);
    // Panic needs a target that is ready and is not a fortification. The result is read by
    // RangeBonuses, so this step has to come first.
    if (Random(201) > p && gUnit[v.t].Status == StatusReady && gUnit[v.t].UnitClass != kFortificationClass) {
        v.panicked = true;
        ApplySuppression(v.f, static_cast<std::int16_t>(Random(2) + 1));
        AddShotsFired(v.f, -1, 1, false);
        if (RandomRange1(4) == 1) PushBackFlag = 1;
    }
}

void RangeBonuses(Volley& v, const WeaponRecord& w)
{
    const UnitRecord& F = gUnit[v.f];
    const UnitRecord& T = gUnit[v.t];
    const bool ready = F.Status == StatusReady;
    const bool moved = F.MoveCount > 0;
    const auto h = static_cast<std::int16_t>(v.h);
    if (v.d < 2) {
        if (Random(100) < F.Experience && !v.panicked)
            v.W += ready ? Random(5) + Random(h) + 15 : Random(3) + 5;
        if (v.d < 1) v.W += 10;
        // Having moved costs 10 points here, whether or not the experience roll above succeeded.
        if (moved) v.W -= 10;
    } else if (v.d < 4 && Random(100) < F.Experience && !v.panicked) {
        v.W += Random(2) + 1;
        if (w.WeaponClass == 1 && w.Range > 1) {
            v.W += 2;
            if (v.d < 3 && w.Range < 5 && w.Kill[v.kind] > 2) v.W += 2;
        }
    }
    const int tKind = UnitClassKind[T.UnitClass];
    if ((tKind == 4 || tKind == 5) && T.MoveCount > 0) v.W += T.MoveCount + (v.d < 8 ? 1 : 0);
    if ((T.IsVehicle || kExposedFootClasses(T.UnitClass)) && v.d <= 6 && ready) v.W += T.Size + 1;
    const bool hidden = gLoc[v.f].Hidden != 0;
    if (!moved && ready && v.d < 10 && !v.panicked) {
        v.W += 1;
        if (hidden) v.W += RandomRange1(3) + 2;
    }
    // The ambush bonus goes to a hidden firer that has not moved, has not panicked and is within 3
    // hexes. It adds to the smaller bonus for a hidden, stationary firer above.
    if (v.d <= 3 && !moved && hidden && !v.panicked) {
        v.W += Random(6) + 25;
        v.G += RandomRange1(3) + Random(h);
    }
    // With h at 6 and 2 moves made, the distance must be below 20. Two more rolls must then
    // succeed, and the second cannot if the firer has not moved.
    if (2 * v.h + 10 - F.MoveCount > v.d && v.h > 3 && !T.IsAircraft && !v.panicked && Random(10) < v.h &&
        Random(10) < F.MoveCount) {
        v.G += RandomRange1(3) * v.h;
        ApplySuppression(v.t, static_cast<std::int16_t>(Random(6) + v.h + 4));
    }
    // Halving comes after the bonuses, so it cuts them as well: 30 becomes 15, and small values
    // stop at 5.
    if (v.panicked && v.d < 2) v.W = std::max(v.W / 2, 5);
    if ((F.DugIn || T.UnitClass == kFortificationClass) && !v.panicked && ready && !T.IsAircraft)
        v.W += RandomRange1(4) + Random(2);
    // The two cuts multiply: 50 falls to 30 for cover and to 24 if the firer is also not ready.
    // The clamp comes last, so some chance of a hit and of a miss always remains.
    if (v.d > 3 && T.DugIn && (tKind == 4 || tKind == 5) && !kCoverIgnoringFirers(F.UnitClass))
        v.W = static_cast<int>(v.W * 0.6);
    if (!ready) v.W = static_cast<int>(v.W * 0.8);
    v.W = std::clamp(v.W, 1, 99);
    // Everything that alters the volley stands above this return; what follows is display only.
    if (!ShownToViewer(v.f)) return;
    if (v.panicked) CurrentMessages().StatusText(320, 1, "Hit Chance %d%% * - Firer Panicked ", v.W);
    else CurrentMessages().StatusText(320, 1, "Hit Chance %d%%   ", v.W);
    CurrentMessages().Refresh();
}

// An anti-radiation missile: the radar may shut down, or be knocked out,
// which ends the fire; true when the fire goes on to the volleys.
bool RadarDefences(Volley& v)
{
    UnitRecord& F = gUnit[v.f];
    UnitRecord& T = gUnit[v.t];
    // Shutting down does not end the fire. It drops the chance to 1, and the knock-out roll below
    // then uses that lowered value.
    if (Random(120) < T.Experience && Random(F.EwLevel) < T.EwLevel) {
        v.W = 1;
        T.ShotsFired = 9;
        CurrentMessages().ClearMessageBar();
        CurrentMessages().SetInk(kMessageInk);
        CurrentMessages().Print(16, 16, "%.15s RADAR shuts down", T.Name);
        CurrentMessages().Refresh();
        WaitMs(1000);
    }
    // A knock-out returns false whether or not the target is hidden, and by then the round and the
    // shot have already been counted. Clearing FireControl keeps the same radar from being knocked
    // out again.
    if (Random(100) < v.W && T.FireControl > 99) {
        T.FireControl = 0;
        if (!gLoc[v.t].Hidden) {
            CurrentMessages().StatusText(12, 14, "Radar Knocked Out");
            CurrentMessages().Refresh();
            WaitMs(250);
            RecordEvent(13, 22);
            WaitMs(1000);
            CurrentMessages().SetInk(kPlainInk);
        }
        return false;
    }
    return true;
}

int AnimationPicture(const WeaponRecord& w, int h)
{
    if (w.WeaponClass == kNapalmWeaponClass) return 6400;
    if (w.WeaponClass == kInfantryFlameWeaponClass || w.WeaponClass == kBlastWeaponClass) return 1539;
    if (h < 2) return 1561;
    if (h < 5) return 1513;
    if (h < 8) return 1548;
    return 1526;
}

void Animate(Volley& v, const WeaponRecord& w, int hits)
{
    if (ClusterRoundFlag || !(v.firstShot || gPref[PREF_ANIM_LEVEL] > 0)) return;
    // Copies are used because an off-map start is replaced by an entry hex for the drawing only,
    // while the volley keeps its real origin.
    std::int16_t sx = v.fromX, sy = v.fromY;
    if (IsOffMap(sx, sy)) OffMapEntryHex(v.f, sx, sy);
    const bool atUnit = !v.scattered && gUnit[v.f].Target == v.t;
    const std::int16_t tx = atUnit ? gLoc[v.t].X : v.impactX;
    const std::int16_t ty = atUnit ? gLoc[v.t].Y : v.impactY;
    CurrentMapEffects().AnimateShot(sx, sy, tx, ty, static_cast<std::uint8_t>(hits > 0), static_cast<std::int16_t>(AnimationPicture(w, v.h)),
                    v.w);
}

void SuppressSoftTarget(const Volley& v, int points)
{
    const bool hidden = gLoc[v.f].Hidden != 0;
    if (IsSoftTarget(v.t) && points > 0) {
        ApplySuppression(v.t, 1);
        SuppressLiveUnit(v.t, static_cast<std::int16_t>(Random(2) + points));
        if (hidden) SuppressLiveUnit(v.t, static_cast<std::int16_t>(Random(2) + 1));
    }
    // A hidden firer unsettles the target even when every roll missed or the target is armoured,
    // and once more within 2 hexes.
    if (hidden) {
        SuppressLiveUnit(v.t, static_cast<std::int16_t>(Random(2) + 1));
        if (v.d < 3) SuppressLiveUnit(v.t, static_cast<std::int16_t>(Random(2) + 1));
    }
}

} // namespace

std::int16_t VolleyCount(std::int16_t f, std::int16_t k, std::int16_t t, std::int16_t d)
{
    if (f < 0 || f >= kMaxUnits || t < 0 || t >= kMaxUnits || k < 0 || k > 3) return 0;
    const UnitRecord& F = gUnit[f];
    const std::int16_t w = F.WeaponSlot[k];
    if (w < 0 || w >= kWeaponSlots) return 0;
    int volleys = 1;
    if (AttackAircraftClasses(F.UnitClass) && F.Ammo[k][AmmoAP] > 1) volleys = F.Ammo[k][AmmoAP];
    // For this weapon class in the first slot, the count comes from the firer's men and replaces
    // the aircraft count. Strength 10 gives 6, less 4 at distance 4, so 2; at distance 7 it would
    // fall below zero and becomes 1. Experience may then add one, so two calls with the same
    // arguments can differ.
    if (WeaponCache[w].WeaponClass == 1 && k == 0 && !gUnit[t].IsAircraft) {
        int n = static_cast<int>(F.Strength * 0.6);
        if (d > 2) n -= d;
        if (d > 6) n -= 1;
        volleys = std::max(n, 1);
        if (Random(100) < F.Experience) ++volleys;
    }
    return static_cast<std::int16_t>(volleys);
}

namespace {

// Strike aircraft report their shots at range 99.
constexpr std::int16_t kStrikeRange = 99;
// A roll this far above the chance still counts as a near miss.
constexpr int kNearMiss = 20, kCloseMiss = 5;
constexpr int kMissScatterRoll = 250, kMissScatterRange = 4;
// Weapon classes that fire bursts: machine guns, and small arms of warhead 1.
constexpr int kMachineGunWeaponClass = 4;

struct VolleyHits {
    int hits = 0;
    int points = 0;  // suppression points of hits and near misses
};

// The shots of the order and their effect on the firer, before the rolls.
// False when a radar-homing weapon finds nothing to home on.
bool AimVolley(Volley& v, const WeaponRecord& weapon)
{
    const std::int16_t f = v.f, k = v.k, t = v.t;
    if (!AmmoCountedFlag) {
        UseFireRound(f, k, v.kind);
        AmmoCountedFlag = 1;
    }
    AddShotsFired(f, k, 1, true);
    if (gUnit[t].Suppression == 0) ApplySuppression(t, 1);
    AddKillExperience(f);
    v.G = KillValue(weapon, v.kind);
    // The origin is set before BombRun, which may replace it, and NoteRange must follow both to
    // measure the right distance.
    v.fromX = gLoc[f].X;
    v.fromY = gLoc[f].Y;
    OpeningEffects(v, weapon);
    if (ShownToViewer(f)) StatusLineWeapon(weapon);
    BombRun(v, weapon);
    FirstShotOfOrder(v);
    NoteRange(v);
    // Integer arithmetic turns a warhead of 7 into 10 when the distance is below 4. The raised
    // value is what the later steps use for bonuses, smoke and damage.
    if (v.d < 4 && v.h > 5) v.h = v.h * 3 / 2;
    // This assigns the chance rather than adding to it, so the modifiers have to come after it.
    v.W = HitChance(f, v.w, t, static_cast<std::int16_t>(v.d), k);
    WeaponModifiers(v, weapon);
    PointBlankPanic(v);
    RangeBonuses(v, weapon);
    return weapon.WeaponClass != kAntiRadiationWeaponClass || RadarDefences(v);
}

// One roll a volley: a hit, or a near miss that still suppresses.
VolleyHits RollVolleys(const Volley& v, const WeaponRecord& weapon)
{
    VolleyHits r;
    const bool automatic = weapon.WeaponClass == kMachineGunWeaponClass ||
                           ((weapon.WeaponClass == 2 || weapon.WeaponClass == 3 || weapon.WeaponClass == 5) &&
                            weapon.Warhead == 1);
    for (int i = 0; i < v.volleys; ++i) {
        const int roll = Random(100);
        // With a chance of 40, rolls up to 40 hit for 2 points, 41 to 45 give 2 points, and 46 to
        // 60 give 1. Automatic weapons get one more point for each near miss.
        if (roll <= v.W) {
            ++r.hits;
            r.points += 2;
        } else if (roll <= v.W + kNearMiss) {
            ++r.points;
            if (roll <= v.W + kCloseMiss) ++r.points;
            if (automatic) ++r.points;
        }
    }
    return r;
}

// Where the volley lands: on the target, or scattered when all missed at range.
void LandVolley(Volley& v, int hits)
{
    v.impactX = gLoc[v.t].X;
    v.impactY = gLoc[v.t].Y;
    if (hits != 0) return;
    const std::int32_t a = std::max<std::int32_t>(RangeAccuracy(v.w, static_cast<std::int16_t>(v.d)), 0);
    // The roll is drawn even at short range, where the distance test then rules out scatter. A
    // miss that does not scatter still lands in the target's hex.
    if (Random(kMissScatterRoll) > a && v.d > kMissScatterRange) {
        ScatterShot(1, v.impactX, v.impactY, v.impactX, v.impactY);
        v.scattered = true;
    }
}

// The shot shown, its smoke and blast, and the suppression it spreads.
void ImpactOfVolley(Volley& v, const WeaponRecord& weapon, const VolleyHits& r, bool strike)
{
    Animate(v, weapon, r.hits);
    if (v.h > 3) AddSmokeToHex(v.impactX, v.impactY, static_cast<std::int16_t>(v.h));
    else if (Random(3) == 1) AddSmokeToHex(v.impactX, v.impactY, static_cast<std::int16_t>(v.h));
    // The firer's target number also carries the kind of order, and bombardment and cluster orders
    // are reported to ExplosionAtHex.
    const std::int16_t order = gUnit[v.f].Target;
    if (v.kind == AmmoHE)
        ExplosionAtHex(v.impactX, v.impactY, v.w, order == kTargetBombardHex || order == kTargetClusterHex);
    SuppressSoftTarget(v, r.points);
    LastShotRange = static_cast<std::int16_t>(v.d);
    // Strike aircraft overwrite the range set just above, so this has to stay after it.
    if (strike) {
        SuppressLiveUnit(v.t, static_cast<std::int16_t>(RandomRange1(6) + 2));
        LastShotRange = kStrikeRange;
    }
}

// The hits' damage to the target, the firer's relief and the hex struck.
void DamageOfVolley(const Volley& v, int hits)
{
    const std::int16_t f = v.f, t = v.t;
    if (hits > 0) {
        ApplySuppression(t, static_cast<std::int16_t>(hits + 2));
        // The intensity grows by 100 for each hit, so 3 hits pass 300 to the casualty roll.
        InfantryDamage(t, static_cast<std::int16_t>(v.G), static_cast<std::int16_t>(v.h),
                       static_cast<std::int16_t>(hits * 100), f);
        AddUnitExperience(f);
    }
    // This is tested after the damage, so a target wiped out by this very volley already eases the
    // firer's suppression by 1, as long as it stood above 1.
    if (gUnit[t].Strength == 0 && gUnit[f].Suppression > 1) ApplySuppression(f, -1);
    // A volley without hits is passed on as area fire, so the hex effect still runs but names no
    // unit as struck.
    const std::int16_t struck = v.scattered || hits == 0 ? std::int16_t{kTargetAreaFire} : t;
    HitEffectAtHex(v.impactX, v.impactY, struck, f, v.w, v.kind);
}

}  // namespace

void FireAtUnit(std::int16_t f, std::int16_t k, std::int16_t t)
{
    const bool numbersBad = f < 0 || f >= kMaxUnits || t < 0 || t >= kMaxUnits || k < 0 || k > 3;
    // The weapon slot is read only once the numbers are known to be in range, because they index
    // the arrays directly.
    const std::int16_t w = numbersBad ? std::int16_t{-1} : gUnit[f].WeaponSlot[k];
    if (numbersBad || w < 0 || w >= kWeaponSlots || gUnit[t].ReinforcementTurn != 0) return BadTarget();
    const UnitRecord& T = gUnit[t];
    if (T.IsAircraft && T.Landing == 0) return FireMissile(f, k, t);
    const WeaponRecord& weapon = WeaponCache[w];
    Volley v{f, k, t, w, UsableKind(f, k, t, weapon), weapon.Warhead};
    // Unusable ammunition ends the order silently, before any round is spent.
    if (v.kind > AmmoHEAT) return;
    if (!AimVolley(v, weapon)) return;
    const bool strike = AttackAircraftClasses(gUnit[f].UnitClass);
    LastShotRange = static_cast<std::int16_t>(strike ? kStrikeRange : v.d);
    // The count has to wait for AimVolley, which sets the distance it depends on.
    v.volleys = VolleyCount(f, k, t, static_cast<std::int16_t>(v.d));
    const VolleyHits r = RollVolleys(v, weapon);
    LandVolley(v, r.hits);
    ImpactOfVolley(v, weapon, r, strike);
    // One-use weapons stop here: the shot, its smoke and its suppression stand, but DamageOfVolley
    // does not run.
    if (weapon.WeaponClass == kOneUseWeaponClass) return;
    DamageOfVolley(v, r.hits);
}
