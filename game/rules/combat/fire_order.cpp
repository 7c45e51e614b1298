// FireAtTarget: one unit's fire order, from its checks to the dispatch of
// each weapon slot; and the two small orders made around it.
#include <algorithm>

#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/numbers/random.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"
#include "game/data/units/undo_move.h"

#include "game/rules/combat/close_assault.h"
#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/computer_hooks.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/direct_fire.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/indirect_fire.h"
#include "game/rules/combat/missiles.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/combat/shot_sound.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/units/unit_status.h"
#include "game/rules/units/weapon_fire.h"

namespace {

// Classes whose hull TurnTowardsTarget leaves where it is. A fortification with a turret picture
// firing at a hex is let past this list.
constexpr ClassGroup kNoHullTurn{0, 44, 62, 214, 215, 223, 253};
// Classes of kind 4 or 5 that SmokeGrenadeClass leaves out, so HexTargetSteps does not hold their
// smoke to one hex.
constexpr ClassGroup kSmokeGrenadeExceptions{7, 66, 148, 173, 208, 209};

// Infantry and teams throw smoke grenades (and a light aircraft drops smoke);
// their smoke reaches one hex only.
bool SmokeGrenadeClass(int unitClass)
{
    const int kind = UnitClassKind[unitClass];
    return unitClass == kLightAircraftClass || ((kind == 4 || kind == 5) && !kSmokeGrenadeExceptions(unitClass));
}

// Null for a slot number below 0 or past the weapon cache, so the result must be tested before it
// is read. The pointer leads into the shared WeaponCache and is not the caller's to free.
const WeaponRecord* SlotWeapon(const UnitRecord& u, int k)
{
    const std::int16_t w = u.WeaponSlot[k];
    return w >= 0 && w < kWeaponSlots ? &WeaponCache[w] : nullptr;
}

// A true answer also proves that SlotWeapon is not null, which lets callers read the weapon record
// without a second test.
bool SlotReady(const UnitRecord& u, int k)
{
    return SlotWeapon(u, k) && u.WeaponActive[k] && !u.WeaponKnockedOut[k];
}

bool HasPenetrators(const UnitRecord& u, int k)
{
    return u.Ammo[k][AmmoAP] > 0 || u.Ammo[k][AmmoSabot] > 0 || u.Ammo[k][AmmoHEAT] > 0;
}

// A recorded range of 200 or more counts as 1000, while 199 stays 199. No slot therefore reaches
// past 1000, the limit RangeGate also uses.
int SlotRange(const WeaponRecord& w)
{
    return w.Range > 199 ? 1000 : w.Range;
}

// The working state of one fire order, made in FireAtTarget and handed by reference through the
// steps. Earlier steps fill fields that later ones rely on, so a step cannot be moved without
// checking what it reads.
struct Order {
    // The target is a copy taken when the order starts. F->Target is the live value and can drop
    // to -1 while slots are firing, so SlotReach tests that one to notice an order that has ended.
    std::int16_t unit, target, shotsArg;
    UnitRecord* F = nullptr;
    // Distance in hexes. It is first measured in OpeningChecks, measured again for unit targets in
    // UnitTargetSteps, and may still be changed by HexTargetSteps and SlotReach.
    int d = 0;
    bool hexTarget = false, unitTarget = false;
    std::int16_t tx = 0, ty = 0;
    // maxRange is the longest range among the slots that SurveyWeapons found in reach, and stays 0
    // when there were none.
    int maxRange = 0, totalShots = 0;
    int slotShots[4] = {0, 0, 0, 0};
    // Slots in reach that hold HE and slots in reach that hold AP, sabot or HEAT. A slot with both
    // kinds counts in both.
    int heSlots = 0, penSlots = 0;
    // softByPen lets a soft vehicle be fired at without HE; engage records that some slot suits
    // the target. Both are set in AmmunitionGate, and UnitTargetSteps would refuse such orders
    // without them. fired becomes ShotFiredFlag at the end.
    bool softByPen = false, engage = false, fired = false, messagesShown = false;
    bool missilePath[4] = {false, false, false, false};
    bool recording = false;  // the replay's drawing hooks are on for this order
    std::int16_t bearing = 0, direction = 0;
    std::int16_t result = FireNoSlot;
};

void ClearTarget(Order& o)
{
    o.F->Target = -1;
}

// Unlike Refuse, this leaves FiringUnit as it stands and only takes the order off the unit.
std::int16_t ClearAndRefuse(Order& o, std::int16_t code)
{
    ClearTarget(o);
    return code;
}

std::int16_t Refuse(Order& o, std::int16_t code)
{
    ClearTarget(o);
    FiringUnit = -1;
    return code;
}

// unitTarget is tested first because a hex order keeps a code in target, which must not be used as
// a unit number.
bool TargetSoft(const Order& o)
{
    return o.unitTarget && IsSoftTarget(o.target);
}

bool TargetOnFoot(const Order& o)
{
    return o.unitTarget && !gUnit[o.target].IsVehicle;
}

// Works out the shots of each slot and counts those that can reach the target at the present
// distance. Only slots in reach add to heSlots, penSlots and maxRange, but totalShots takes in
// every working slot, which FirerChecks needs to tell a spent unit from one out of reach.
void SurveyWeapons(Order& o)
{
    const UnitRecord& F = *o.F;
    for (int k = 0; k < 4; ++k) {
        if (!SlotReady(F, k)) continue;
        const WeaponRecord& w = *SlotWeapon(F, k);
        const int range = SlotRange(w);
        // For missile classes the SabotRange field holds the minimum range. Anti-radiation
        // weapons, guided munitions and stand-off attacks have none.
        const int minRange = IsMissileClass(w.WeaponClass) && w.WeaponClass != kAntiRadiationWeaponClass && w.WeaponClass != kGuidedMunitionWeaponClass &&
                                     !StandOffAttackFlag
                                 ? w.SabotRange
                                 : 0;
        const int shots = o.shotsArg >= 0 ? o.shotsArg : WeaponShotsPerTurn(o.unit, static_cast<std::int16_t>(k), false);
        o.slotShots[k] = shots;
        o.totalShots += shots;
        // test only decides whether the slot counts as in reach. An off-map unit with 0 shots left
        // is tested with 9 and so adds to heSlots, yet its totalShots stays 0.
        int test = shots;
        if (F.OffMap || StrikeAircraftClasses(F.UnitClass)) test = 9;
        if (o.target == kTargetBombardHex || o.target == kTargetFireSmoke) test = 6;
        if (test > 0 && minRange <= o.d && o.d <= range) {
            if (F.Ammo[k][AmmoHE] > 0) ++o.heSlots;
            if (HasPenetrators(F, k)) ++o.penSlots;
            o.maxRange = std::max(o.maxRange, range);
        }
    }
}

// Sets engage at the first working slot that suits the target and never clears it. With
// withoutHeOnly a slot is tried only if it has no HE but does have AP or HEAT; sabot alone does
// not qualify.
void SearchEngagingSlot(Order& o, bool withoutHeOnly)
{
    const UnitRecord& F = *o.F;
    for (int k = 0; k < 4 && !o.engage; ++k) {
        if (!F.WeaponActive[k] || F.WeaponKnockedOut[k]) continue;
        if (withoutHeOnly && (F.Ammo[k][AmmoHE] > 0 || (F.Ammo[k][AmmoAP] == 0 && F.Ammo[k][AmmoHEAT] == 0)))
            continue;
        if (CanEngageTarget(o.unit, o.target, static_cast<std::int16_t>(k))) o.engage = true;
    }
}

// 0 to go on, else the refusal code.
std::int16_t AmmunitionGate(Order& o)
{
    const UnitRecord& F = *o.F;
    const bool he = o.heSlots > 0, pen = o.penSlots > 0;
    const bool soft = TargetSoft(o), foot = TargetOnFoot(o);
    // The ammunition needs a closer look when nothing is in reach, when smoke is ordered without
    // smoke rounds, when a cluster order has no penetrators, or when a soft target would be met
    // without HE. Other orders skip this block.
    const bool enter = (!he && !pen) || (o.target == kTargetFireSmoke && F.SmokeAmmo == 0) ||
                       (o.target == kTargetClusterHex && !pen) || (!he && soft && o.target < 1001);
    if (enter) {
        const bool smokeOrder =
            (o.target == kTargetLaySmoke || o.target == kTargetFireSmoke) && F.SmokeAmmo > 0;
        // Smoke is drawn from SmokeAmmo, so a smoke order goes on even when no slot in reach holds
        // HE or penetrators.
        if (smokeOrder || (o.target == kTargetBombardHex && he)) {
            // the order goes on
        } else if (soft && !he && o.unitTarget && !foot && pen) {
            // A soft vehicle may be fired at with penetrators alone, but not a fixed-wing
            // aircraft.
            if (FixedWingClasses(gUnit[o.target].UnitClass)) return Refuse(o, FireNoSuitableAmmo);
            o.softByPen = true;
        } else if ((o.unitTarget && !foot) || !pen) {
            return Refuse(o, FireNoSuitableAmmo);
        } else {
            // Reached with penetrators in reach and a target that is on foot or a hex. Nothing is
            // refused here; UnitTargetSteps decides later from engage.
            SearchEngagingSlot(o, false);
        }
    }
    // Matters when HE is in reach and the block above was skipped: a slot with only AP or HEAT can
    // still set engage, which keeps SlotReach from dropping it against men on foot.
    if (foot && pen && !o.engage && soft) SearchEngagingSlot(o, true);
    return 0;
}

// Can only switch the turn on, never off. SlotArcs holds the fourth slot to 45 degrees either side
// of the hull, so the hull must swing round to bring that weapon to bear.
void FourthSlotTurn(Order& o, bool& turn)
{
    const WeaponRecord* w = SlotWeapon(*o.F, 3);
    if (!w) return;
    if (w->WeaponClass > 5) turn = true;
    else if (o.d < 4 && TargetSoft(o) && RandomRange1(4) == 1) turn = true;
}

// Lays turret and hull on the target before the arc tests, which compare the bearing with the hull
// facing set here. Each facing is kept twice, as a hex direction in gLoc and as a bearing in
// gUnit, and the two must be written together.
void TurnTowardsTarget(Order& o)
{
    UnitRecord& F = *o.F;
    MapObjectRecord& m = gLoc[o.unit];
    o.direction = HexDirections(nullptr, m.X, m.Y, o.tx, o.ty);
    o.bearing = BearingBetweenHexes(m.X, m.Y, o.tx, o.ty);
    const int kind = UnitClassKind[F.UnitClass];
    // Against a hex the bomb-carrying aircraft keep their turret facing, against a unit the level
    // bombers do. Kind 4 keeps it in both cases.
    const bool keepsTurret = kind == 4 || (o.hexTarget ? BombCarryingAircraftClasses(F.UnitClass) : IsLevelBomberClass(F.UnitClass));
    if (!keepsTurret) {
        m.TurretFacing = o.direction;
        F.TurretFacing = o.bearing;
    }
    const bool fortWithTurret = F.UnitClass == kFortificationClass && m.TurretPicture != -1 && o.hexTarget;
    if (kNoHullTurn(F.UnitClass) && !fortWithTurret) return;
    bool turn = false;
    // From 2 hexes on, a turret can be laid without the hull, so the hull then follows only if the
    // fourth slot asks for it.
    const bool turretLaid = UnitClassTurretTable[F.UnitClass] && o.d >= 2 && m.TurretPicture != -1;
    if (turretLaid) {
        FourthSlotTurn(o, turn);
    } else if (o.hexTarget) {
        turn = true;
    } else {
        const WeaponRecord* first = SlotWeapon(F, 0);
        // Without a laid turret, a unit of the side whose turn it is turns its hull. One of the
        // other side turns if its first weapon is of class 4 or 19 or it has no shots counted at
        // this target yet; otherwise only the fourth slot can make it turn.
        turn = m.Side == CurrentSide || (first && (first->WeaponClass == 4 || first->WeaponClass == 19)) ||
               F.ShotsAtTarget == 0;
        if (!turn) FourthSlotTurn(o, turn);
    }
    // A unit with no speed, unless of kind 3, keeps its hull facing even when a turn is wanted,
    // and SlotArcs may then refuse its slots.
    if (turn && (kind == 3 || F.Speed > 0)) {
        m.HullFacing = o.direction;
        F.HullFacing = o.bearing;
    }
}

// Settles the soft-target question left open by AmmunitionGate, measures the range anew, tries a
// close assault, then turns the firer. Returns 0 when the slots may go on to fire.
std::int16_t UnitTargetSteps(Order& o)
{
    UnitRecord& F = *o.F;
    const UnitRecord& T = gUnit[o.target];
    // With no HE in reach, a target on foot needs a slot that engages it and must be of kind 3, 4
    // or 5, and a soft vehicle needs softByPen. Anything else is refused.
    if (TargetSoft(o) && o.heSlots == 0) {
        if (o.engage && TargetOnFoot(o) && o.penSlots > 0) {
            const int kind = UnitClassKind[T.UnitClass];
            if (kind != 3 && kind != 4 && kind != 5) return Refuse(o, FireNotArrived);
        } else if (!o.softByPen) {
            return Refuse(o, FireSoftWithoutHe);
        }
    }
    // From here on the range tests use this distance, not the one SurveyWeapons worked with, so a
    // slot counted as in reach there can still fail in RangeGate or SlotArcs.
    o.d = RangeToTarget(o.unit, o.target, UnitSightRange(o.unit));
    // A fortification is given move class 3 so that it passes the 1 to 3 test below and can be
    // assaulted.
    const int targetMove = T.UnitClass == kFortificationClass ? 3 : T.MoveClass;
    // Kind 4 within 1 hex storms an armoured target instead of firing. A morale of 70 gives 7, so
    // suppression and shots fired may add up to 6 at most. An order limited to a single slot never
    // becomes an assault.
    if (o.d < 2 && F.WeaponShots[0] < 6 && UnitClassKind[F.UnitClass] == 4 && T.Armour[FacingHullRear][AmmoAP] > 0 &&
        F.Morale / 10 > F.Suppression + F.ShotsFired && targetMove >= 1 && targetMove <= 3 && SingleWeaponSlot == 0) {
        InfantryAssault(o.unit, o.target, 1);
        return FireCloseAssault;
    }
    TurnTowardsTarget(o);
    const MapObjectRecord& m = gLoc[o.unit];
    const bool otherHex = m.X != o.tx || m.Y != o.ty;
    // A fortification without a turret picture covers 45 degrees either side of its facing; a
    // target in its own hex is exempt. The target stays set, as the refusal does not go through
    // Refuse.
    if (F.UnitClass == kFortificationClass && m.TurretPicture == -1 && otherHex && AngleDifference(o.bearing, F.HullFacing) > 45) {
        FiringUnit = -1;
        return FireFortArc;
    }
    return 0;
}

std::int16_t HexTargetSteps(Order& o)
{
    UnitRecord& F = *o.F;
    const std::int16_t t = o.target;
    if (t != kTargetBombardHex && t != kTargetFireSmoke && t != kTargetLaySmoke && t != kTargetAreaFire &&
        t != kTargetClusterHex)
        return FireHexOrderImpossible;
    // A hex order still waiting out its artillery delay cannot be fired. LaySmokeScreen sets the
    // delay to 0 for this reason.
    if (F.ArtilleryDelay != 0) return FireHexOrderImpossible;
    TurnTowardsTarget(o);
    // Lay-smoke and area-fire orders have the firer as their own spotter.
    if (t == kTargetLaySmoke || t == kTargetAreaFire) F.Spotter = o.unit;
    if (t == kTargetLaySmoke && SmokeGrenadeClass(F.UnitClass) && o.d > 1) return FireHexOrderImpossible;
    // An indirect order beyond the surveyed range is held to that range, so RangeGate does not
    // refuse it for distance.
    if ((t == kTargetBombardHex || t == kTargetFireSmoke) && o.d > o.maxRange) o.d = o.maxRange;
    return 0;
}

// The map shows a hex target whether or not it is in reach.
std::int16_t RangeGate(Order& o)
{
    std::int16_t code = 0;
    // Stand-off attacks skip the range test. Fast jets get one code of their own; other firers get
    // one code beyond 1000 hexes and another when the target is merely out of reach.
    if (!StandOffAttackFlag && (o.d > 1000 || o.d > o.maxRange)) {
        if (FastJetClasses(o.F->UnitClass)) {
            if (o.d > o.maxRange) code = FireStrikeBeyondReach;
        } else {
            code = o.d > 1000 ? FireNoRange : FireBeyondReach;
        }
    }
    if (code != 0) ClearTarget(o);
    if (o.hexTarget) CurrentMapEffects().FollowHex(o.tx, o.ty);
    return code;
}

void RangeLine(const Order& o)
{
    // Indirect orders show no figure, as HexTargetSteps may have changed their distance.
    if (o.F->Target == kTargetBombardHex || o.F->Target == kTargetFireSmoke) {
        CurrentMessages().Print(18, 14, "indirect fire\n\n");
        return;
    }
    // One hex counts as 50 of either unit, so 12 hexes are shown as 600 yards or 600 metres.
    const unsigned yards = static_cast<unsigned>(o.d * 50);
    switch (gSettings.QDXRangeCode) {
    case 0: CurrentMessages().Print(18, 14, "range %u yards\n\n", yards); break;
    case 1: CurrentMessages().Print(18, 14, "range %u metres\n\n", yards); break;
    default: CurrentMessages().Print(18, 14, "range %u hexes\n\n", static_cast<unsigned>(o.d)); break;
    }
}

// True when the firer and range lines were shown now.
bool FirstMessages(Order& o, const WeaponRecord& w, bool hexPath)
{
    // Later slots of the same order find messagesShown set and add no second heading. A firer the
    // viewer cannot see leaves it unset.
    if (o.messagesShown || !ShownToViewer(o.unit)) return false;
    o.messagesShown = true;
    if (!hexPath) {
        // An anti-tank missile shows the firer's hex first, because the launch is seen there;
        // LongFlight may move the map to the target afterwards.
        const bool atgm = IsAtgmClass(w.WeaponClass);
        CurrentMapEffects().FollowHex(atgm ? gLoc[o.unit].X : o.tx, atgm ? gLoc[o.unit].Y : o.ty);
    }
    CurrentMessages().ClearMessageBar();
    CurrentMessages().SetInk(kMessageInk);
    CurrentMessages().Print(18, 4, "%.15s firing", o.F->Name);
    if (o.unitTarget) CurrentMessages().PrintCursor(" at %.15s", gUnit[o.target].Name);
    // A stand-off attack names its weapon instead of a range, since SlotReach has put a fixed
    // distance in d.
    if (StandOffAttackFlag) {
        CurrentMessages().Print(18, 24, "STANDOFF ATTACK : %.15s", w.Name);
        CurrentMessages().Refresh();
        WaitMs(1000);
        return true;
    }
    RangeLine(o);
    CurrentMessages().Refresh();
    if (!hexPath) ShortCombatDelay();
    return true;
}

void LongFlight(Order& o, bool firstSlot)
{
    // The longer the range, the likelier it beats 10 plus a random draw, and the other side then
    // gets time to spot and react while the missile flies.
    if (Random(10) + 10 < o.d) {
        // The flag must be up only during this call. While it is set, SlotReach refuses anti-tank
        // missiles, so an order fired during the pass cannot answer one launch with another.
        LaunchRespottingPass = 1;
        UpdateSpottingAndReactionFire(o.unit, 2, 0);
        LaunchRespottingPass = 0;
        CurrentMessages().ClearMessageBar();
        WaitMs(500);
        CurrentMapEffects().CentreMapOnHex(o.tx, o.ty, 1, CurrentSide);
        if (firstSlot && !gLoc[o.unit].Hidden) ReactToActivityAtHex(gLoc[o.unit].X, gLoc[o.unit].Y, 50, o.F->Side);
    } else {
        WaitMs(firstSlot ? 500 : 1000);
    }
}

// Shows a missile launch and lays its smoke. Class 12 is finished here, anti-tank missiles go on
// to LongFlight, and other weapons show nothing. It must run before Dispatch sets fired, or no
// launch would count as the first.
void LaunchSignature(Order& o, const WeaponRecord& w)
{
    const std::int16_t fx = gLoc[o.unit].X, fy = gLoc[o.unit].Y;
    // The first launch of the order is the first slot that fires at all, not the first missile.
    const bool first = !o.fired;
    if (w.WeaponClass == 12) {
        CurrentMessages().Print(18, 24, "SAM LAUNCH : %.15s", w.Name);
        if (first) {
            AddSmokeToHex(fx, fy, 15);
            ReactToActivityAtHex(fx, fy, 20, o.F->Side);
            WaitMs(500);
            CurrentMessages().ClearMessageBar();
        } else {
            WaitMs(1000);
            CombatMessageDelay();
            AddSmokeToHex(fx, fy, 10);
            CurrentMessages().ClearMessageBar();
            AddSmokeToHex(fx, fy, 20);
            CurrentMapEffects().FollowHex(o.tx, o.ty);
        }
        return;
    }
    if (!IsAtgmClass(w.WeaponClass)) return;
    if (!first) CurrentMessages().ClearMessageBar();
    if (w.WeaponClass == 20) CurrentMessages().Print(18, 24, "TOP ATTACK ATGM LAUNCH : %.15s", w.Name);
    else CurrentMessages().Print(18, 24, "ATGM LAUNCH : %.15s", w.Name);
    WaitMs(1000);
    if (first) {
        // A first anti-tank launch goes unnoticed about half the time. Later launches in the same
        // order always leave smoke and draw a reaction.
        if (Random(99) >= 50) {
            AddSmokeToHex(fx, fy, 10);
            ReactToActivityAtHex(fx, fy, 20, o.F->Side);
        }
    } else {
        CombatMessageDelay();
        AddSmokeToHex(fx, fy, 10);
        ReactToActivityAtHex(fx, fy, 10, o.F->Side);
    }
    LongFlight(o, first);
}

// May reveal a hidden firer after its shot on the missile path. It only ever clears Hidden, so a
// failed draw leaves the unit as it was, and for missiles of class 12 and anti-tank missiles the
// chance is higher at short range.
void Unmask(Order& o, const WeaponRecord& w)
{
    MapObjectRecord& m = gLoc[o.unit];
    const int c = w.WeaponClass;
    bool reveal = false;
    if (c == 12) {
        reveal = o.d < 21 ? Random(99) > 75 : Random(99) > 90;
    } else if (IsAtgmClass(c)) {
        reveal = o.d < 10 ? Random(99) > 70 : Random(99) > 90;
        if (!reveal && ContainsNoCase(w.Name, "dragon")) reveal = Random(99) > 60;
    } else if (c == 8 || c == 9 || c == 18) {
        reveal = o.unitTarget && Random(99) > 10;
    } else if (o.unitTarget) {
        // A bigger warhead gives the firer away further off and more often. Warhead 5 can reveal
        // it below 41 hexes, when a draw from Random(30) is under 5; warhead 2 or less never does.
        reveal = o.d < w.Warhead * 4 + 21 && w.Warhead > 2 && Random(30) < w.Warhead;
    }
    if (reveal) m.Hidden = 0;
}

// Step 8 of a slot: its reach; false ends the slot with `code` (9 when none is given).
bool SlotReach(Order& o, int k, const WeaponRecord& w, int& range, int& minRange, std::int16_t& code, bool& stop)
{
    const UnitRecord& F = *o.F;
    const int c = w.WeaponClass;
    const int firerKind = UnitClassKind[F.UnitClass];
    const UnitRecord* T = o.unitTarget ? &gUnit[o.target] : nullptr;
    const bool airTarget = T && T->MoveClass == 7;
    // Plain false returns below leave this code. The ones that set stop end the whole order, not
    // just this slot.
    code = FireOutOfReach;
    if (airTarget && firerKind == 4) {
        if (c != 1 && c != 4 && c != 12 && c != 13 && c != 20 && c != 21) return false;
    } else if (airTarget && (c == 8 || c == 9)) {
        code = FireFlameAtAircraft;
        stop = true;
        return false;
    } else if (T && (T->UnitClass == kFighterBomberClass || T->UnitClass == 223) && firerKind != 4 && c != 4 && c != 12 && c != 19) {
        // In the firer's own hex d becomes 1, so SlotLoop skips the slot instead of falling back
        // to a range of 0. d belongs to the order, so the added hex also counts for the slots that
        // follow.
        o.d += 1;
        return false;
    } else if (StrikeAircraftClasses(F.UnitClass) && range < 2) {
        code = static_cast<std::int16_t>(FireUnusableByAircraft + k);
        return false;
    }
    if (o.target == kTargetLaySmoke && k > 0 && firerKind == 4) {
        code = FireSmokeFirstSlotOnly;
        stop = true;
        return false;
    }
    if (o.target > 1000 && k > 0 && w.Warhead == 0 && !F.IndirectFire) return false;
    // The live Target is below 0 when the order was taken off the unit during an earlier slot.
    if (F.Target < 0 || (o.unitTarget && o.slotShots[k] == 0)) {
        code = static_cast<std::int16_t>(o.slotShots[k] == 0 && o.unitTarget ? FireNoShotsInSlot + k : FireMissionEnded + k);
        return false;
    }
    const bool flyingTarget = T && (FixedWingClasses(T->UnitClass) || HelicopterClasses(T->UnitClass));
    // Class 12 weapons without HEAT penetration can only be used on aircraft and helicopters.
    if (!flyingTarget && c == 12 && w.Penetration[AmmoHEAT] == 0) return false;
    // SingleWeaponSlot counts from 1 while k counts from 0. A value outside 1 to 4 sets no limit.
    if (SingleWeaponSlot >= 1 && SingleWeaponSlot <= 4 && SingleWeaponSlot != k + 1) return false;
    if (c == 16 && (!T || T->FireControl < 100)) return false;
    if (LaunchRespottingPass && IsAtgmClass(c)) return false;
    if (T && T->MoveClass == 0 && SingleWeaponSlot == 0 && F.Ammo[k][AmmoHE] == 0 && !T->Equipment && !o.engage)
        return false;
    if (StandOffAttackFlag) {
        // Only these weapons may make a stand-off attack. The distance is fixed at 50 for the
        // order, so SlotArcs still refuses a weapon whose range is below 50.
        if (c == 17 || c == 16 || (c == 12 && w.Range > 99)) {
            minRange = 0;
            o.d = 50;
        } else {
            code = static_cast<std::int16_t>(FireNoStandOffWeapon + k);
            return false;
        }
    }
    (void)range;
    return true;
}

// Steps 9 to 13 of a slot: 0 when it may fire, else its code.
std::int16_t SlotArcs(Order& o, int k, const WeaponRecord& w, int range, int minRange)
{
    // The first test that fails gives the code. The arcs are measured from the hull facing, so
    // TurnTowardsTarget must have run before.
    const UnitRecord& F = *o.F;
    if (o.d > range) return FireOutOfReach;
    if (IsMissileClass(w.WeaponClass) && o.d < minRange && !StandOffAttackFlag) return FireInsideMinimumRange;
    const bool offArc = AngleDifference(o.bearing, F.HullFacing) > 45;
    if (k == 3 && !F.OffMap && !BombCarryingAircraftClasses(F.UnitClass) && offArc) return FireOutsideArc;
    // Bomb-carrying aircraft aim with the whole machine, so the arc binds all their slots, except
    // over their own hex or in a stand-off attack.
    if (BombCarryingAircraftClasses(F.UnitClass) && offArc && o.d > 0 && !StandOffAttackFlag) return FireOutsideArc;
    if (gLoc[o.unit].TurretPicture == -1 && !F.OffMap && !StrikeAircraftClasses(F.UnitClass) && offArc)
        return FireNoTurretArc;
    // Strike aircraft need at least 2 hexes for longer-ranged weapons. Those with a range of 1 are
    // exempt and can be used at once below.
    if (StrikeAircraftClasses(F.UnitClass) && w.Range > 1 && o.d < 2)
        return static_cast<std::int16_t>(FireAircraftTooClose + k);
    return 0;
}

// Step 14: returns false when no further slot may fire.
bool Dispatch(Order& o, int k, const WeaponRecord& w)
{
    // Sends one slot to the routine that fits its order, weapon and target, and leaves the outcome
    // in o.result. The special cases come first, so the missile and direct-fire branches see only
    // what those have let through.
    UnitRecord& F = *o.F;
    const auto slot = static_cast<std::int16_t>(k);
    const int c = w.WeaponClass;
    if (F.Target == kTargetFireSmoke || F.Target == kTargetLaySmoke) {
        FireSmoke(o.unit, slot, o.tx, o.ty);
        o.result = FireSmokeRounds;
        return true;
    }
    // Past 6 hexes a light follow-up weapon may be held back once another slot has fired. The bar
    // rises by 10 a hex, so it is 80 at 8 hexes, and an experienced crew is likelier to draw above
    // it and fire.
    if (k > 0 && o.fired && w.Warhead < 2 && w.Penetration[AmmoHE] + w.Penetration[AmmoAP] == 0 &&
        Random(F.Experience) < o.d * 10 && UnitClassKind[F.UnitClass] == 1 && F.UnitClass != kFortificationClass &&
        !StrikeAircraftClasses(F.UnitClass) && o.d > 6) {
        o.result = FireWithheldOrCluster;
        return true;
    }
    if (F.Status >= StatusPinned && o.unitTarget && c == 4 && w.Warhead < 2) {
        o.result = FirePinnedAaWithheld;
        if (!ShotFiredFlag) AddShotsFired(o.unit, slot, 8, false);
        return true;
    }
    if (c == 14 || c == 15 || F.Target == kTargetClusterHex) {
        ClusterFireAtHex(o.unit, slot, o.tx, o.ty);
        o.result = FireWithheldOrCluster;
        // A bomb-carrying aircraft at 1 hex or less has finished its order with this drop; other
        // firers go on to their next slot.
        return !(BombCarryingAircraftClasses(F.UnitClass) && o.d <= 1);
    }
    // An earlier slot may already have left the target without strength, so this is looked at
    // afresh for each slot.
    if (o.unitTarget && gUnit[o.target].Strength == 0) {
        o.result = static_cast<std::int16_t>(FireTargetWithoutStrength + k);
        return true;
    }
    const bool hexPath = !o.unitTarget;
    if (!hexPath) MoveInterruptedFlag = 1;
    // missilePath is set only for unit targets, and testing it first keeps a hex code from being
    // used as a unit number.
    if (o.missilePath[k] && gUnit[o.target].MoveClass != 5 && o.unitTarget && c != 18) {
        // The stand-off line gives way to the missile's own lines.
        if (FirstMessages(o, w, false) && StandOffAttackFlag) CurrentMessages().ClearMessageBar();
        LaunchSignature(o, w);
        if (!IsSoftTarget(o.target)) FireMissile(o.unit, slot, o.target);
        else FireAtUnit(o.unit, slot, o.target);
        // Set after LaunchSignature, which reads it to tell the first launch from later ones.
        o.fired = true;
        Unmask(o, w);
        o.result = FireMissilePath;
        return true;
    }
    FirstMessages(o, w, hexPath);
    if (o.unitTarget) {
        FireAtUnit(o.unit, slot, o.target);
        UnitReactionTest(o.target, o.unit);
        o.fired = true;
        o.result = FireDirect;
        return true;
    }
    IndirectFireAtHex(o.unit, slot, o.tx, o.ty);
    o.fired = true;
    o.result = FireIndirect;
    return true;
}

// Tries the four slots in turn. A slot that cannot fire normally just passes on to the next, and
// o.result keeps the code of the last one that set it, so a refusal code does not prove that no
// earlier slot fired.
void SlotLoop(Order& o)
{
    UnitRecord& F = *o.F;
    for (int k = 0; k < 4; ++k) {
        const WeaponRecord* w = SlotWeapon(F, k);
        const auto slot = static_cast<std::int16_t>(k);
        if (!w || !F.WeaponActive[k] || F.WeaponKnockedOut[k]) continue;
        // The computer's repeated fire never sets off explosive charges.
        if (AiFireFlag && w->WeaponClass == 25) continue;
        // Fire at a hex takes a warhead above 1, except for lay-smoke and area-fire orders.
        const bool allowed = o.unitTarget || w->Warhead > 1 || o.target == kTargetLaySmoke ||
                             o.target == kTargetAreaFire;
        if (!allowed || !WeaponMayEngage(o.unit, o.target, slot) || !CanEngageTarget(o.unit, o.target, slot)) continue;
        AmmoCountedFlag = 0;
        // The target was pushed back by an earlier slot of this order, so the remaining slots are
        // not fired. OpeningChecks clears the flag for each new order.
        if (PushBackFlag && o.unitTarget) {
            o.result = FirePushedBack;
            return;
        }
        if (StrikeAircraftClasses(F.UnitClass) && F.Ammo[k][AmmoHE] == 0) continue;
        if (o.unitTarget && gUnit[o.target].UnitClass == kAssaultBoatClass && IsAtgmClass(w->WeaponClass)) continue;
        // This count only decides whether the slot is skipped and is not passed on to the firing
        // routines. For smoke a rate of fire of 6 gives 4 and a rate of 3 gives 2, so a smoke slot
        // is never skipped here.
        int shots = o.slotShots[k];
        if (StrikeAircraftClasses(F.UnitClass)) shots = 9;
        if (o.target == kTargetFireSmoke || o.target == kTargetLaySmoke) shots = std::max(F.RateOfFire - 2, 2);
        if (shots == 0) continue;
        ShotSound = ChooseShotSound(o.unit, slot);
        int range = SlotRange(*w);
        int minRange = StandOffAttackFlag ? 1
                       : IsMissileClass(w->WeaponClass) && w->WeaponClass != kAntiRadiationWeaponClass && w->WeaponClass != kGuidedMunitionWeaponClass ? w->SabotRange
                                                                                                           : 0;
        if (o.unitTarget) {
            const UnitRecord& T = gUnit[o.target];
            const bool missileTarget = T.IsVehicle || T.UnitClass == kFortificationClass || T.UnitClass == 16 ||
                                       (w->WeaponClass == kAntiRadiationWeaponClass && T.FireControl >= 100);
            // Not for missiles alone: any weapon used on a vehicle or fortification that is not
            // soft takes this path too, as does fire at such a target when it is a helicopter.
            o.missilePath[k] = missileTarget && (IsMissileClass(w->WeaponClass) || HelicopterClasses(T.UnitClass) ||
                                                 !IsSoftTarget(o.target));
        }
        std::int16_t code = 0;
        bool stop = false;
        if (!SlotReach(o, k, *w, range, minRange, code, stop)) {
            o.result = code;
            if (stop) return;
            // No reach leaves the slot a range of 0: only a target in the firer's own hex
            // stays within it (a bomber drops its range-1 bombs on the hex below it).
            if (o.d > 0) continue;
            range = 0;
        }
        code = SlotArcs(o, k, *w, range, minRange);
        if (code != 0) {
            o.result = code;
            continue;
        }
        if (!Dispatch(o, k, *w)) return;
    }
}

// When a pinned firer of kind 1 or 2 has shot at a pinned target of kind 4, the order is dropped
// so that it does not carry on.
void EndOfLoop(Order& o)
{
    if (!o.unitTarget) return;
    const UnitRecord& T = gUnit[o.target];
    const int firerKind = UnitClassKind[o.F->UnitClass];
    if ((firerKind == 1 || firerKind == 2) && UnitClassKind[T.UnitClass] == 4 && o.F->Status == StatusPinned &&
        T.Status == StatusPinned) {
        o.F->Target = -1;
        o.F->ShotsAtTarget = 255;
    }
}

// Steps before the survey; 0 to go on.
std::int16_t OpeningChecks(Order& o)
{
    UnitRecord& F = *o.F;
    // A demolition unit needs both a radio and a link before its charge can be set off. These
    // refusals come before message recording starts, so they have nothing to switch off.
    if (F.UnitClass == kDemolitionClass) {
        if (!F.Radio) return FireDemolitionNoRadio;
        if (F.ChqLink == 0) return FireDemolitionNoContact;
    }
    for (int k = 0; k < 4; ++k) {
        const WeaponRecord* w = SlotWeapon(F, k);
        // SlotReady comes first in the test, since w may be null. The computer's repeated fire
        // skips the charges, as it does in SlotLoop.
        if (!SlotReady(F, k) || w->WeaponClass != 25 || AiFireFlag) continue;
        if (AreaFireFlag || o.target >= 1001) return FireExplosivesAtHex;
        if (DetonateCarriedLoad(o.unit)) return FireExplosivesDetonated;
    }
    CheckPool();
    ShotFiredFlag = 0;
    CurrentMessages().RecordMessages(true);
    // Remembers that recording was switched on, so that FireAtTarget switches it off again on
    // whichever path the order ends.
    o.recording = true;
    CurrentMessages().RestoreStatusLinePane();
    FiringUnit = o.unit;
    PushBackFlag = 0;
    if (F.Status >= StatusRetreating) return FireFirerBroken;
    if (F.ReinforcementTurn != 0) return FireNotArrived;
    // Only a unit slot in play is read as a unit target; a bad number from a
    // save is no target at all.
    if (o.target >= 0 && o.target < 1000 && o.target >= UnitCount) return ClearAndRefuse(o, FireNoTarget);
    if (o.target >= 0 && o.target < UnitCount) {
        const UnitRecord& T = gUnit[o.target];
        // A fixed-wing aircraft whose damage has reached its front HE armour value is no longer
        // fired at.
        if (FixedWingClasses(T.UnitClass) && T.Damage >= T.Armour[FacingHullFront][AmmoHE]) return FireBadFirer;
    }
    RecordEvent(4, o.unit);
    RecordEvent(3, o.unit);
    // A negative target is read as a hex order on the stored target hex until the firer
    // checks refuse it, so an order with nothing to fire reports that first.
    if (o.target >= 0 && o.target < 1000) {
        o.unitTarget = true;
        o.d = UnitDistance(o.unit, o.target);
        o.tx = gLoc[o.target].X;
        o.ty = gLoc[o.target].Y;
        RecordEvent(4, o.target);
        RecordEvent(3, o.target);
        return 0;
    }
    o.tx = F.TargetX;
    o.ty = F.TargetY;
    if (!IsInsideMapBorder(o.tx, o.ty)) return FireHexOffMap;
    o.hexTarget = true;
    o.d = HexDistance(gLoc[o.unit].X, gLoc[o.unit].Y, o.tx, o.ty);
    return 0;
}

std::int16_t FirerChecks(Order& o)
{
    const UnitRecord& F = *o.F;
    // Off-map units, fast jets and orders with a target code from 1001 up go on without shots
    // left.
    if (o.totalShots == 0 && !F.OffMap && o.target < 1001 && !FastJetClasses(F.UnitClass)) {
        ClearTarget(o);
        return FireNoShots;
    }
    if (o.target < 0) return ClearAndRefuse(o, FireNoTarget);
    if (!F.InUse) {
        ClearTarget(o);
        return FireFirerNotInUse;
    }
    UndoMove.Unit = -1;
    // Own units are fired at only by the air strikes that mistake them for the enemy.
    if (o.unitTarget && gUnit[o.target].Side == F.Side && !StrikeAircraftClasses(F.UnitClass))
        return FireOwnSide;
    return 0;
}

// Runs the steps in the order their data needs. OpeningChecks sets the target and distance, the
// survey counts slots at that distance, the gate judges those counts, and the target steps turn
// the firer before any arc is tested. A code other than 0 ends the order at once.
std::int16_t RunOrder(Order& o)
{
    if (std::int16_t code = OpeningChecks(o)) return code;
    SurveyWeapons(o);
    if (std::int16_t code = AmmunitionGate(o)) return code;
    if (std::int16_t code = FirerChecks(o)) return code;
    if (std::int16_t code = o.unitTarget ? UnitTargetSteps(o) : HexTargetSteps(o)) return code;
    if (std::int16_t code = RangeGate(o)) return code;
    SlotLoop(o);
    EndOfLoop(o);
    return o.result;
}

} // namespace

std::int16_t FireAtTarget(std::int16_t unit, std::int16_t shots)
{
    // A bad firer number reads nothing; an early refusal leaves no shot fired.
    ShotFiredFlag = 0;
    if (unit < 0 || unit >= UnitCount || unit >= kMaxUnits) return FireBadFirer;
    // The order is read from the unit record, so a caller must set Target, and TargetX and TargetY
    // for a hex, before calling.
    Order o{unit, gUnit[unit].Target, shots};
    o.F = &gUnit[unit];
    const std::int16_t result = RunOrder(o);
    if (o.recording) CurrentMessages().RecordMessages(false);
    CheckPool();
    // Written last from this order's own state, so whatever the called routines left in the flag
    // does not count.
    ShotFiredFlag = o.fired ? 1 : 0;
    return result;
}

void LaySmokeScreen(std::int16_t unit, std::int16_t enemy)
{
    if (unit < 0 || enemy < 0 || unit >= UnitCount || enemy >= UnitCount || unit >= kMaxUnits) return;
    UnitRecord& u = gUnit[unit];
    // Only kinds up to 2 with a first weapon of warhead 4 or more lay a screen.
    if (UnitClassKind[u.UnitClass] > 2) return;
    const WeaponRecord* first = SlotWeapon(u, 0);
    if (!first || first->Warhead < 4) return;
    const MapObjectRecord& a = gLoc[unit];
    const MapObjectRecord& b = gLoc[enemy];
    if (HexDistance(a.X, a.Y, b.X, b.Y) < 5) return;
    // Three quarters of the way: halfway between the enemy's hex and the
    // midpoint of both, so the screen stands in front of the enemy.
    const int midX = (a.X + b.X) / 2, midY = (a.Y + b.Y) / 2;
    // With the firer at column 10 and the enemy at 30, midX is 20 and the smoke goes to column 25.
    // Odd sums are rounded down.
    u.TargetX = static_cast<std::uint8_t>((b.X + midX) / 2);
    u.TargetY = static_cast<std::uint8_t>((b.Y + midY) / 2);
    u.ShotsAtTarget = 0;
    u.Spotter = unit;
    // This replaces any order the unit had. All these fields must be set before the call below,
    // which reads them back from the record.
    u.Target = kTargetLaySmoke;
    u.ArtilleryDelay = 0;
    FireAtTarget(unit, -1);
}

// Only a target on foot that is neither aircraft nor fortification can react, and only to a hidden
// firer more than 1 hex away. It must pass several draws in turn; failing one ends the test with
// its facing unchanged.
void UnitReactionTest(std::int16_t target, std::int16_t firer)
{
    if (target < 0 || firer < 0 || target >= kMaxUnits || firer >= kMaxUnits) return;
    UnitRecord& t = gUnit[target];
    const UnitRecord& f = gUnit[firer];
    if (t.Status > StatusRetreating || StrikeAircraftClasses(f.UnitClass) || t.UnitClass == kFortificationClass || t.IsVehicle ||
        t.IsAircraft || t.Landing == 1 || t.Landing == 4 || t.Landing == 5)
        return;
    if (t.Status == StatusRetreating && Random(99) > 10) return;
    if (Random(99) > 50) return;
    const MapObjectRecord& fo = gLoc[firer];
    MapObjectRecord& to = gLoc[target];
    const int d = std::max<int>(HexDistanceInt(to.X, to.Y, fo.X, fo.Y), 0);
    if (!fo.Hidden || d <= 1 || Random(99) <= 50) return;
    // Experience 80 gives a limit of 40, and at 10 hexes the draw is made with 125, so it must
    // come out below 40. The limit stops at 60 however experienced the unit is, and distance
    // lowers the chance.
    if (RandomRange1(static_cast<std::int16_t>(d / 2 + 120)) >= std::min(t.Experience / 2, 60)) return;
    if (t.Status > StatusPinned) return;
    const std::int16_t direction = HexDirections(nullptr, to.X, to.Y, fo.X, fo.Y);
    const auto bearing = static_cast<std::int16_t>(BearingBetweenHexes(to.X, to.Y, fo.X, fo.Y) + 17);
    to.TurretFacing = direction;
    t.TurretFacing = bearing;
    // The turret turns in any case, but a unit without speed keeps its hull facing.
    if (t.Speed > 0) {
        to.HullFacing = direction;
        t.HullFacing = bearing;
    }
}
