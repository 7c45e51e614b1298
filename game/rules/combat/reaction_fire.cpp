/*
 * Decides whether one unit answers an enemy with fire or a close assault, and carries the answer
 * out. ReactionFireAt fills a single Decision and passes it through a chain of tests, each of
 * which can end the matter with 0. The order counts: the weapon, the urgency and the best hit
 * chance are filled in on the way and read by later tests, and many tests draw random numbers. A
 * decision that passes them all becomes the unit's Target and goes to FireAtTarget, with the
 * ammunition kind left in the global SelectedAmmoKind.
 */
#include "game/rules/combat/reaction_fire.h"

#include "game/core/hex/hexgeom.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/numbers/random.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/close_assault.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/direct_fire.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/hit_chance.h"
#include "game/rules/units/unit_status.h"
#include "game/rules/units/weapon_fire.h"

namespace {

constexpr ClassGroup kNeverReactingAircraft{44, 223, 253, 62, 215, 214, 50, 61};
constexpr ClassGroup kThreatWeaponClasses{13, 20, 21, 12, 8, 9};
constexpr ClassGroup kCloseSupportClasses{15, 18, 39, 104, 106, 17};
constexpr ClassGroup kMachineGunsButTeamClasses{4, 176, 177, 193, 194, 149, 144};
constexpr ClassGroup kCarrierOrSupportVehicleClasses{15,  23,  24,  25,  26,  27,  28,  33,  34,  39,  52,  56,
                                       104, 105, 106, 108, 120, 121, 122, 123, 124, 125, 126, 127,
                                       130, 136, 138, 167, 217, 219, 220, 237, 238, 239, 245, 251};
constexpr ClassGroup kTeamClasses{2, 29, 142, 146, 165, 206, 207, 208, 209, 212, 213};
constexpr ClassGroup kFlakClasses{8, 22, 181, 128};
constexpr ClassGroup kMissileBatteryClasses{16, 30, 29};
constexpr ClassGroup kNeverReactingMortars{5, 38, 133, 137, 151, 152, 153, 200, 201, 202, 236, 255};
constexpr std::uint8_t kSuppressionAircraftClass = 214;
constexpr std::uint8_t kAreaSamClass = 16;
constexpr std::int16_t kNoKind = 9;

enum WeaponClassCode : std::uint8_t {
    kRifles = 1,
    kFlakGun = 4,
    kSam = 12,
    kAutocannon = 19,
};

// Gives -1 for an empty slot and for a number outside the cache alike, so a result of 0 or more
// can index WeaponCache directly.
std::int16_t SlotWeapon(std::int16_t unit, int slot)
{
    const std::int16_t w = gUnit[unit].WeaponSlot[slot];
    return w >= 0 && w < kWeaponSlots ? w : -1;
}

// A range above 199 hexes stands for 1000 (off-map weapons).
int WeaponRange(const WeaponRecord& w) { return w.Range > 199 ? 1000 : w.Range; }

std::uint8_t KindOf(const UnitRecord& u) { return UnitClassKind[u.UnitClass]; }
std::uint8_t MoveTypeOf(const UnitRecord& u) { return UnitClassMoveType[u.UnitClass]; }
bool Infantry(std::uint8_t kind) { return kind == KindInfantry || kind == KindInfantryWeapon; }

// The working values of one decision: the pair, its range, the chosen slot
// and the best hit chance.
struct Decision {
    // d is the true distance, while R is what most tests read: it equals d except under
    // StandOffAttackFlag, when it is 50. hidden speaks of r, the reacting unit, not of the target.
    // slot and weapon start as a pair, but later steps may replace weapon alone, so slot need not
    // hold it any more.
    std::int16_t r;
    std::int16_t t;
    int d;
    int R;
    bool hidden;
    bool aircraft;  // t's class flies
    bool flying;    // t is in the air
    bool heli;
    bool urgent = false;
    std::int16_t slot = -1;
    std::int16_t weapon = -1;
    std::int16_t shots = 0;
    int best = 0;

    // Stays 0 until ReactionFireAt asks BestHitChanceAgainst; a test that reads it must run after
    // that.
    int Best() const { return best; }
    // Indexes the cache unchecked, so it may be used only once ChooseWeapon has succeeded, and
    // after weapon is replaced only when the new number has been checked.
    const WeaponRecord& W() const { return WeaponCache[weapon]; }
};

// The slot numbers are checked before either record is read. The state tests concern r alone: t
// need only be in use and on the other side.
bool Refused(std::int16_t r, std::int16_t t)
{
    if (r < 0 || t < 0 || r >= UnitCount || t >= UnitCount || r >= kMaxUnits || t >= kMaxUnits)
        return true;
    const UnitRecord& ru = gUnit[r];
    const UnitRecord& tu = gUnit[t];
    if (!ru.InUse || !tu.InUse)
        return true;
    return ru.ReinforcementTurn != 0 || ru.Carrier >= 0 || ru.Side == tu.Side || ru.Landing == 1 ||
           ru.NotYetArrived != 0 || kNeverReactingAircraft(ru.UnitClass);
}

// OpFireRange is a hard limit. Within it, anything up to Visibility passes, and beyond that Vision
// decides: with limits of 30, 10 and 20 a target at 15 passes and one at 25 does not, unless it is
// of an aircraft class and r has FireControl of 100 or more.
bool OutOfRange(const Decision& x)
{
    const UnitRecord& ru = gUnit[x.r];
    if (x.R > ru.OpFireRange)
        return true;
    if (x.R <= ScenarioState.Visibility)
        return false;
    if (x.aircraft)
        return ru.FireControl < 100 && x.R > ru.Vision;
    return x.R > ru.Vision;
}

bool ChooseWeapon(Decision& x)
{
    x.slot = x.aircraft ? ChooseAntiAircraftSlot(x.r, x.t) : ChooseReactionWeaponSlot(x.r, x.t);
    if (x.slot < 0 || x.slot > 3)
        return false;
    x.weapon = SlotWeapon(x.r, x.slot);
    if (x.weapon < 0)
        return false;
    x.shots = WeaponShotsPerTurn(x.r, x.slot, false);
    // A unit without shots left goes on at 1 hex or less, where ClosesIn may still turn the
    // reaction into an assault, and against aircraft, where EngagesAircraft weighs the shots
    // itself.
    return !(x.shots < 1 && x.R > 1 && !x.aircraft);
}

// The first rule holds at every range and in every phase. The second lets a retreating target be
// fired on up to 4 hexes away, and at 5 or more only while RetreatPhaseActive is set.
bool BrokenTargetRefused(const Decision& x)
{
    const UnitRecord& tu = gUnit[x.t];
    if (KindOf(tu) > 2 && KindOf(gUnit[x.r]) < 2 && tu.Status >= StatusRetreating)
        return true;
    return !RetreatPhaseActive && x.R > 4 && tu.Status >= StatusRetreating;
}

// One of t's weapons could hurt the reacting armour.
bool ArmedAgainst(const Decision& x)
{
    const UnitRecord& ru = gUnit[x.r];
    for (int s = 0; s < 4; ++s) {
        const std::int16_t w = SlotWeapon(x.t, s);
        if (w < 0)
            continue;
        const std::uint8_t cls = WeaponCache[w].WeaponClass;
        if (kThreatWeaponClasses(cls))
            return true;
        if (cls == kRifles)
            continue;
        // The roles are swapped here: t is the firer and r the target.
        const std::int16_t k = WeaponVersusTargetClass(x.t, static_cast<std::int16_t>(s), x.r, nullptr);
        if (k < AmmoHE || k > AmmoHEAT)
            continue;  // no kind of round that could reach the armour
        // Only HEAT is measured against the HEAT column; the other kinds meet the AP column.
        // Getting through either side is enough: an estimate of 5 against a hull side of 6 and a
        // turret side of 4 counts as a threat.
        const int column = k == AmmoHEAT ? AmmoHEAT : AmmoAP;
        const int kill = EstimatePenetration(w, static_cast<std::int16_t>(x.R), k);
        if (kill >= ru.Armour[FacingHullSide1][column] || kill >= ru.Armour[FacingTurretSide1][column])
            return true;
    }
    return false;
}

// Within 4 hexes counts, whichever side holds the victory hex.
bool NearVictoryHex(std::int16_t t)
{
    const MapObjectRecord& o = gLoc[t];
    const VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    for (int i = 0; i < kVictoryHexes; ++i)
        if (HexDistance(o.X, o.Y, v.X[i], v.Y[i]) < 5)
            return true;
    return false;
}

// Armour holds its fire at what cannot hurt it unless there is cause.
bool ThreatensArmour(const Decision& x)
{
    const UnitRecord& ru = gUnit[x.r];
    const UnitRecord& tu = gUnit[x.t];
    bool threat;
    // The first branch that fits decides, so a laden target that cannot hurt r is judged by range
    // even beside a victory hex. A hidden r lets such targets come closer before it gives itself
    // away: under 7 hexes instead of at least 10.
    if (ArmedAgainst(x)) {
        threat = true;
    } else if (tu.Passenger >= 0) {
        threat = x.hidden ? x.R < 7 : x.R < Random(5) + 10;
    } else if (NearVictoryHex(x.t)) {
        threat = true;
    } else if (IsSoftTarget(x.t) || KindOf(tu) == KindCarrier || KindOf(tu) == KindSoftTransport ||
               tu.Armour[FacingHullFront][AmmoAP] < 6) {
        if (x.hidden)
            threat = x.R < 6;
        else if (kCloseSupportClasses(ru.UnitClass))
            threat = x.R < Random(10) + 20;
        else
            threat = x.R < Random(10) + 10;
    } else {
        threat = false;
    }
    // These targets count as a threat whatever the branches above found.
    return threat || KindOf(tu) == KindArmoured || tu.UnitClass == kLandingBargeClass || tu.UnitClass == kBargeCarrierClass;
}

// Uses the true distance d, not R. The roll against Suppression comes after the fixed conditions,
// so it is drawn only for a ready unit within 1 hex of a target on the ground. Targets with no
// frontal hull armour, or with move type 0, are left to ordinary fire.
bool ClosesIn(const Decision& x)
{
    const UnitRecord& ru = gUnit[x.r];
    const UnitRecord& tu = gUnit[x.t];
    if (!(KindOf(ru) == KindInfantry || CloseAssaultTeamClasses(ru.UnitClass)))
        return false;
    if (x.d >= 2 || ru.Status != StatusReady || x.flying)
        return false;
    if (!(Random(6) > ru.Suppression))
        return false;
    return MoveTypeOf(tu) > 0 && tu.Armour[FacingHullFront][AmmoAP] > 0;
}

// It is r that is hidden: from 2 hexes on it stays quiet unless its shot is good enough to be
// worth showing itself. A hit chance of 39 always holds and one of 48 never does. An urgent unit
// skips the odds, but still holds when no slot gives a usable weapon.
bool HoldsAgainstHiddenArmour(Decision& x, bool armouredTarget)
{
    if (!armouredTarget || !x.hidden || x.R < 2)
        return false;
    const std::int16_t s2 = BestWeaponSlotAgainst(x.r, static_cast<std::int16_t>(x.R), x.t);
    const std::int16_t w2 = s2 >= 0 && s2 < 4 ? SlotWeapon(x.r, s2) : -1;
    if (w2 < 0)
        return true;
    const std::int16_t hc = HitChance(x.r, w2, x.t, static_cast<std::int16_t>(x.R), s2);
    return !x.urgent && Random(8) + 40 > hc;
}

bool Unarmed(std::int16_t unit)
{
    for (int s = 0; s < 4; ++s)
        if (SlotWeapon(unit, s) >= 0)
            return false;
    return true;
}

// Unladen soft vehicles draw fire only at short range or good odds.
bool HoldsAgainstSoftVehicle(Decision& x)
{
    const UnitRecord& tu = gUnit[x.t];
    if (!tu.IsVehicle || x.flying || !IsSoftTarget(x.t) || tu.Passenger >= 0)
        return false;
    // The machine-gun classes need either the odds or the range; other hidden units need both. For
    // them a best chance of 60 passes at 3 hexes, but at 8 hexes they hold.
    if (x.hidden) {
        if ((x.heli && x.R < 2) || x.urgent)
            return false;
        if (kMachineGunsButTeamClasses(gUnit[x.r].UnitClass))
            return !(x.Best() >= 20 || x.R <= Random(3) + 7);
        if (Random(10) + 50 > x.Best())
            return true;
        return !(x.R <= Random(3) + 3);
    }
    // A unit in the open applies this rule only to vehicles with no weapon in any slot. From 2
    // hexes on, it then needs both a best chance of 20 and a very short range.
    if (!Unarmed(x.t))
        return false;
    if ((x.heli && x.R < 2) || x.urgent || x.R < 2)
        return false;
    if (x.Best() < 20)
        return true;
    return !(x.R <= Random(2) + 1);
}

// A far target may be let pass by chance, more often by a hidden unit.
bool HoldsByChance(Decision& x)
{
    if ((x.flying || x.aircraft) && x.Best() > 9)
        return false;
    // The roll starts at 6, so a unit in the open never holds here at 5 hexes or less; a hidden
    // one is sure to pass only up to 3.
    if (x.R < RandomBelow(5) + 6 && !x.hidden)
        return false;
    if (x.R <= 3)
        return false;
    if (x.Best() <= 0)
        return true;
    x.shots = WeaponShotsPerTurn(x.r, x.slot, false);
    const UnitRecord& ru = gUnit[x.r];
    const UnitRecord& tu = gUnit[x.t];
    if (((!x.hidden && x.R < 9) || (x.hidden && x.R < 4)) && !tu.IsVehicle && !ru.Equipment)
        return false;
    // Gives 8 to 12 hexes, beyond which a vehicle may spare infantry. Carriers and support
    // vehicles hold only when the odds are poor and the range exceeds 15 or more; other vehicles
    // can hold from 11.
    const int spread = RandomRange1(3) + RandomRange1(3) + 6;
    if (spread < x.R && ru.IsVehicle && Infantry(KindOf(tu))) {
        if (kCarrierOrSupportVehicleClasses(ru.UnitClass)) {
            if (Random(8) + 8 > x.Best() && Random(5) + 15 < x.R)
                return true;
        } else if ((kTeamClasses(tu.UnitClass) && x.Best() < 10 && x.R > 20) ||
                   (Random(10) + 15 > x.Best() && Random(3) + 10 < x.R)) {
            return true;
        }
    }
    // Aircraft with a best chance above 9 have already passed at the top, so this deals with the
    // poor shots: those from 6 up still go on, and the rest may be dropped by a roll.
    if (tu.IsAircraft) {
        if ((x.heli && x.R < 11) || x.Best() >= 6 || x.R < Random(11) + 11)
            return false;
        return Random(99) > 50;
    }
    if (tu.IsVehicle && x.R > 5) {
        if (x.Best() >= 6)
            return false;
        return Random(99) > 33;
    }
    if (x.R > 15 && x.Best() < 6)
        return Random(99) > 50;
    return false;
}

// The score is set against Random(90) in EngagesAircraft, so 90 or more always engages. Experience
// 60 with a best chance of 45 makes 90; under StandOffAttackFlag an autocannon's score is then
// halved to 45.
int Willingness(Decision& x, bool flak)
{
    const UnitRecord& ru = gUnit[x.r];
    const WeaponRecord& w = x.W();
    int p = ru.Experience;
    if (flak || kMissileBatteryClasses(ru.UnitClass))
        p += Random(5) + 5;
    if (x.Best() > 39)
        p += 30;
    if (x.Best() < 10)
        p -= Random(5) + 5;
    if (x.heli && x.R < Random(5) + 11 && x.Best() >= 6 &&
        (w.WeaponClass == kFlakGun || w.WeaponClass == kAutocannon)) {
        if (!x.hidden)
            p += 100;
        else
            p += 10 + (x.R < 4 ? 50 : 0);
    }
    if (StandOffAttackFlag) {
        if (ru.UnitClass == kAreaSamClass && x.Best() > 19)
            p += 5;
        else if (w.WeaponClass == kSam && x.Best() > 19 && WeaponRange(w) >= 100)
            p += 2;
        else
            p /= 2;
        if (gUnit[x.t].UnitClass == kSuppressionAircraftClass && Random(99) > 80)
            p /= 2;
    }
    return p;
}

bool AntiAircraftWeapon(std::uint8_t cls) { return cls == kFlakGun || cls == kSam || cls == kAutocannon; }

// The rules of fire at aircraft; false when r holds fire.
bool EngagesAircraft(Decision& x)
{
    const UnitRecord& ru = gUnit[x.r];
    const UnitRecord& tu = gUnit[x.t];
    const bool flak = kFlakClasses(ru.UnitClass);
    const std::uint8_t cls = x.W().WeaponClass;
    if (!flak && cls != kSam && x.shots < 2) {
        if (!((x.heli && x.R < 3 && cls == kRifles) || (x.heli && x.R < Random(3) + 6) || x.Best() >= 10))
            return false;
    }
    // Only flak classes or a kSam weapon go on against these targets. A warhead below 2 must also
    // have a range of at least 30 and the target within half of it: a range of 40 reaches to 20
    // hexes.
    if (IsLevelBomberClass(tu.UnitClass) || (tu.UnitClass == kLightAircraftClass && ScenarioState.Year > 70)) {
        if (!flak && cls != kSam)
            return false;
        if (x.W().Warhead < 2 && (x.R > WeaponRange(x.W()) / 2 || WeaponRange(x.W()) < 30))
            return false;
    }
    // The warhead sets a minimum range for weapons other than kSam: with warhead 4, a target
    // nearer than 6 hexes is refused. Rifles and autocannon are exempt against helicopters.
    if (x.R < x.W().Warhead + 2 && cls != kSam && !(x.heli && (cls == kRifles || cls == kAutocannon)))
        return false;
    // For a kSam weapon SabotRange serves as the minimum range. It is not applied in a stand-off
    // attack, where R is a fixed 50 and not the distance.
    if (x.R < x.W().SabotRange && !StandOffAttackFlag && cls == kSam)
        return false;
    const int willing = Willingness(x, flak);
    if (Random(90) > willing)
        return false;
    if (StandOffFixedWingClasses(tu.UnitClass) && cls == kAutocannon)
        return false;
    if (x.W().Warhead < 2 && x.R > 3 && !flak && cls != kSam && ru.ShotsFired > 3 &&
        Random(1000) > ru.Experience && !(x.heli && x.R < 10))
        return false;
    // Takes the first anti-aircraft weapon in slots 1 to 3 in place of the chosen one. This steers
    // the tests that follow, among them the range check in ReactionFireAt; slot keeps its old
    // value.
    if (!AntiAircraftWeapon(cls) && !flak) {
        for (int s = 1; s < 4; ++s) {
            const std::int16_t w = SlotWeapon(x.r, s);
            if (w >= 0 && AntiAircraftWeapon(WeaponCache[w].WeaponClass)) {
                x.weapon = w;
                break;
            }
        }
    }
    // Read again because the loop above may have changed the weapon; cls still describes the
    // earlier one.
    const std::uint8_t now = x.W().WeaponClass;
    if (!flak && !kMissileBatteryClasses(ru.UnitClass) && KindOf(ru) != KindInfantry && !AntiAircraftWeapon(now))
        return x.heli && x.R < 3 && now == kRifles;
    return true;
}

// The ammunition kind the hit-chance estimate assumes.
std::int16_t ReactionAmmoKind(const Decision& x)
{
    // Move types 0, 1 and 7 get HE. For the others the weapon of slot 0 is matched to the target,
    // and any other weapon uses AP if it has AP penetration. An answer of kNoKind falls back to
    // HE, so the estimate that follows gets a kind it accepts.
    const std::uint8_t move = MoveTypeOf(gUnit[x.t]);
    std::int16_t k = AmmoHE;
    if (move > 1 && move != 7) {
        if (x.weapon == SlotWeapon(x.r, 0))
            k = WeaponVersusTargetClass(x.r, 0, x.t, nullptr);
        else if (x.W().Penetration[AmmoAP] > 0)
            k = AmmoAP;
    }
    return k == kNoKind ? std::int16_t{AmmoHE} : k;
}

// Against a vehicle: too poor a chance, or a shot that cannot get through at long range.
bool HoldsAgainstVehicle(const Decision& x, std::int16_t k)
{
    const std::uint8_t move = MoveTypeOf(gUnit[x.t]);
    const std::int16_t hc = HitChance(x.r, x.weapon, x.t, static_cast<std::int16_t>(x.R), x.slot);
    if (move <= 1 || move == 7)
        return false;
    if (Random(4) + 4 > hc && x.R > 3)
        return true;
    const int kill = EstimatePenetration(x.weapon, static_cast<std::int16_t>(x.R), k);
    const MapObjectRecord& to = gLoc[x.t];
    const MapObjectRecord& ro = gLoc[x.r];
    // The direction from the target to the firer picks the armour row. With the hull facing 5, a
    // firer in direction 5 meets the front, one in direction 2 the rear, since 5 - 3 = 2, and one
    // in any other direction the side.
    const std::int16_t toward = HexDirections(nullptr, to.X, to.Y, ro.X, ro.Y);
    const int hull = to.HullFacing;
    int row = FacingHullSide1;
    if (toward == hull)
        row = FacingHullFront;
    else if (toward == hull + 3 || toward == hull - 3)
        row = FacingHullRear;
    // Weak penetration holds fire only beyond 20 hexes; nearer, the shot is allowed even if it is
    // unlikely to get through.
    return kill + Random(6) < gUnit[x.t].Armour[row][AmmoAP] && x.R > 20;
}

std::int16_t GiveFireOrder(const Decision& x)
{
    UnitRecord& ru = gUnit[x.r];
    // Compared before Target is overwritten, so the count of shots at a target starts afresh only
    // when the target changes.
    if (ru.Target != x.t)
        ru.ShotsAtTarget = 0;
    ru.Target = x.t;
    // A reaction never sets off a carried explosives load: it goes off at the firer's own hex, so
    // answering an enemy destroyed the firer and its neighbours and mostly left the enemy untouched.
    const std::uint8_t outer = AiFireFlag;
    AiFireFlag = 1;
    FireAtTarget(x.r, -1);
    // Puts back the earlier value rather than 0, so a caller that had the flag set finds it
    // unchanged.
    AiFireFlag = outer;
    // Only real fire counts: the follow-up and the smoke screen answer shots.
    return ShotFiredFlag ? 1 : 0;
}

} // namespace

std::int16_t ReactionFireAt(std::int16_t r, std::int16_t t)
{
    CheckPool();
    if (Refused(r, t))
        return 0;
    const UnitRecord& tu = gUnit[t];
    Decision x{};
    x.r = r;
    x.t = t;
    x.d = UnitDistance(r, t);
    x.R = StandOffAttackFlag ? 50 : x.d;
    x.hidden = gLoc[r].Hidden != 0;
    x.aircraft = MoveTypeOf(tu) == 7;
    x.flying = tu.IsAircraft != 0;
    x.heli = HelicopterClasses(tu.UnitClass);

    // Any filter setting sends ground targets to FilteredReactionFire, past all the tests below.
    // Aircraft stay on this path, where AAAHold is obeyed further down if the setting is 1.
    const OpFireFilterRecord& filter = gExtraBlock.OpFireFilter[r];
    if (filter.FilterFlag != 0 && !x.aircraft)
        return FilteredReactionFire(r, t);
    if (OutOfRange(x) || !ChooseWeapon(x) || BrokenTargetRefused(x))
        return 0;
    // An armoured unit either stops here or goes on as urgent, which relaxes the hidden-unit and
    // soft-vehicle tests below.
    if (KindOf(gUnit[r]) == KindArmoured && !x.aircraft) {
        if (!ThreatensArmour(x))
            return 0;
        x.urgent = true;
    }
    // Stands before the hit-chance tests, so an assault does not depend on the odds of a shot. It
    // counts as a reaction without looking at ShotFiredFlag.
    if (ClosesIn(x)) {
        InfantryAssault(r, t, 0);
        return 1;
    }
    const bool armouredTarget = !IsSoftTarget(t);
    if (HoldsAgainstHiddenArmour(x, armouredTarget))
        return 0;
    // The estimate may draw: it is made once, where its first reader starts.
    x.best = BestHitChanceAgainst(r, t);
    if (HoldsAgainstSoftVehicle(x) || HoldsByChance(x))
        return 0;
    if (x.R > 1 && Infantry(KindOf(gUnit[r])) && x.hidden && x.W().WeaponClass == kRifles && tu.IsVehicle)
        return 0;
    if (filter.FilterFlag == 1 && x.aircraft && filter.AAAHold)
        return 0;
    if (x.aircraft && !EngagesAircraft(x))
        return 0;
    if (armouredTarget && !x.aircraft)
        x.weapon = BestWeaponAgainst(r, static_cast<std::int16_t>(x.d), t);
    // BestWeaponAgainst may have replaced the weapon, so its number is checked again before W()
    // reads the cache.
    if (x.weapon < 0 || x.weapon >= kWeaponSlots || WeaponRange(x.W()) < x.R)
        return 0;
    // GiveFireOrder overwrites Target, so a unit under a bombardment or smoke order is left out
    // here and keeps that order.
    if (kNeverReactingMortars(gUnit[r].UnitClass) || gUnit[r].Target == kTargetBombardHex ||
        gUnit[r].Target == kTargetFireSmoke)
        return 0;
    const std::int16_t k = ReactionAmmoKind(x);
    SelectedAmmoKind = k;
    if (HoldsAgainstVehicle(x, k))
        return 0;
    // A unit that has fired much is less ready to turn to a new target: with no shots fired it
    // never holds here, with 16 it always does. Its present target is exempt.
    if (t != gUnit[r].Target && Random(15) < gUnit[r].ShotsFired)
        return 0;
    return GiveFireOrder(x);
}
