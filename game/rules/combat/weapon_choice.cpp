// The weapon choices of direct fire: ammunition kind, best weapon and slot,
// reaction and anti-aircraft slots, the best hit chance, and the op-fire filter.
#include <algorithm>

#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/combat/close_assault.h"
#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/direct_fire.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/hit_chance.h"
#include "game/rules/combat/hit_facing.h"
#include "game/rules/units/unit_status.h"
#include "game/rules/units/weapon_fire.h"

namespace {

// Lies outside the ammunition kinds 0 to 3, so a test for kind >= 4 catches it. It has to be
// caught before the kind is used as an index into a four-entry table.
constexpr std::int16_t kNoKind = 9;

// The cache index of the slot's weapon; -1 for an empty slot or a bad number.
std::int16_t SlotWeapon(std::int16_t u, std::int16_t k)
{
    if (u < 0 || u >= kMaxUnits || k < 0 || k > 3) return -1;
    const std::int16_t w = gUnit[u].WeaponSlot[k];
    return w >= 0 && w < kWeaponSlots ? w : -1;
}

// The unit number must already be in range, since the record is bound before SlotWeapon checks it.
// The slot number may be bad: SlotWeapon is asked first and stops the flag reads behind it.
bool SlotUsable(std::int16_t u, std::int16_t k)
{
    const UnitRecord& unit = gUnit[u];
    return SlotWeapon(u, k) >= 0 && unit.WeaponActive[k] && !unit.WeaponKnockedOut[k];
}

// Slope byte i (hull front, hull side, hull rear, turret front, turret side,
// turret rear, top): the top slope is the byte after the six named ones.
int SlopeByte(const UnitRecord& u, int i)
{
    return i < 6 ? u.ArmourSlope[i] : static_cast<std::int8_t>(u.Reserved113[0]);
}

// What RateKinds finds out about one slot. A best kind with a bestValue of 0 is possible: it means
// there is ammunition but nothing that rated against the target.
struct Rating {
    int value[4] = {0, 0, 0, 0};
    std::int16_t best = kNoKind;
    int bestValue = 0;
};

// Rates each kind the slot has rounds for at the real distance between the units. Against armour
// the value is penetration as a percentage of the armour met; against other targets HE counts 200,
// HEAT 100 and the remaining kinds 0. A kind without penetration at this distance keeps the value
// 0.
Rating RateKinds(std::int16_t f, std::int16_t k, std::int16_t t, std::int16_t w, int slope, int facing)
{
    Rating r;
    const UnitRecord& T = gUnit[t];
    const WeaponRecord& W = WeaponCache[w];
    const auto d = static_cast<std::int16_t>(UnitDistance(f, t));
    const bool armoured = T.Armour[FacingHullFront][AmmoHE] > 0 && T.Equipment && !T.IsAircraft;
    std::int16_t provisional = kNoKind;
    for (std::int16_t kind = 0; kind < 4; ++kind) {
        if (SumAmmo(f, k, kind) <= 0) continue;
        if (provisional == kNoKind) provisional = kind;
        const std::int16_t kill = EstimatePenetration(w, d, kind);
        if (kill <= 0) continue;
        int value = 0;
        if (armoured) {
            // A kind whose penetration entry is 222 is measured against the HEAT column of the
            // armour instead of its own.
            const int column = W.Penetration[kind] == 222 ? static_cast<int>(AmmoHEAT) : static_cast<int>(kind);
            const int armour = EffectiveArmour(T.Armour[facing][column], static_cast<std::int16_t>(slope));
            // The + 1 keeps armour of 0 from dividing by zero. A penetration of 120 against
            // effective armour of 79 gives 12000 / 80 = 150.
            value = kill * 100 / (armour + 1);
        } else if (kind == AmmoHE) {
            value = 200;
        } else if (kind == AmmoHEAT) {
            value = 100;
        }
        r.value[kind] = value;
        // The strict comparison leaves a tie with the lower kind number, and a kind that rates 0
        // is not chosen here.
        if (value > r.bestValue) {
            r.bestValue = value;
            r.best = kind;
        }
    }
    // When nothing rated above 0, the first kind with ammunition is handed back, so kNoKind from
    // here means that the slot is out of rounds.
    if (r.best == kNoKind) r.best = provisional;
    return r;
}

// Shifts the best-rated kind by rules with some chance in them. The order matters: Sabot that has
// become AP in the first rule skips the second, and a HEAT choice that AP or Sabot could replace
// returns from its own branch without reaching the thin-hull rule.
std::int16_t CorrectKind(const Rating& r, std::int16_t kind, int hullFront)
{
    const int m = Random(5) + 135;
    const int r1 = r.value[AmmoAP], r2 = r.value[AmmoSabot], r3 = r.value[AmmoHEAT];
    if (kind == AmmoSabot && r1 >= 200) kind = AmmoAP;
    if (kind == AmmoSabot && r3 >= 300) return AmmoHEAT;
    if (kind == AmmoHEAT && (r1 >= m || r2 >= m)) {
        // HEAT gives way to the better of AP and Sabot when the hull front is thick enough; on
        // equal values AP wins.
        if (Random(3) + 6 < hullFront) return r1 >= r2 ? AmmoAP : AmmoSabot;
        return kind;
    }
    if (hullFront > 0 && hullFront < Random(6) + 6 && Random(15) + 100 <= r3) {
        // AP survives the change to HEAT more readily the earlier the scenario year is and the
        // thicker the hull front.
        const bool keepAp = Random(3) + 73 - Random(3) > ScenarioState.Year && kind == AmmoAP &&
                            Random(3) + 5 > hullFront;
        if (!keepAp) kind = AmmoHEAT;
    }
    return kind;
}

} // namespace

// Picks the ammunition kind for slot k of f against t: 0 to 3, or kNoKind. The optional defeat
// flag is set from the ratings alone, so the early returns for soft targets leave it 0.
// PickHitFacing and CorrectKind bring chance into it, and two calls with the same arguments may
// differ.
std::int16_t WeaponVersusTargetClass(std::int16_t f, std::int16_t k, std::int16_t t, std::uint8_t* defeat)
{
    if (defeat) *defeat = 0;
    if (f < 0 || f >= kMaxUnits || k < 0 || k > 3) return kNoKind;
    if (t < 0 || t >= UnitCount || t >= kMaxUnits) return SumAmmo(f, k, AmmoHE) > 0 ? std::int16_t{AmmoHE} : kNoKind;
    // Both tables are read by hit part (hull, turret, top) and hit side. The two flanks share a
    // slope byte but have separate armour facings: part 1 with side 3 gives slope byte 4 and
    // facing 6. Row 2 and column 4 lead to the top.
    static constexpr int kSlope[3][5] = {{0, 1, 2, 1, 6}, {3, 4, 5, 4, 6}, {6, 6, 6, 6, 6}};
    static constexpr int kFacing[3][5] = {{0, 1, 3, 2, 8}, {4, 5, 7, 6, 8}, {8, 8, 8, 8, 8}};
    std::int16_t part = 0;
    // This call also fills in part, so it has to come before p is worked out. The clamps keep both
    // results inside the tables.
    const int side = std::clamp<int>(PickHitFacing(t, f, part, 0), 0, 4);
    const int p = std::clamp<int>(part, 0, 2);
    const std::int16_t w = SlotWeapon(f, k);
    if (w < 0) return kNoKind;
    const WeaponRecord& W = WeaponCache[w];
    const UnitRecord& T = gUnit[t];
    if (W.WeaponClass == 12 && W.Penetration[AmmoHEAT] == 0 && !T.IsAircraft) return kNoKind;
    // A soft target gets HE whenever there is some. Without it, unit kinds 3 to 5 may still draw
    // HEAT from slot 0 or AP whose penetration entry is 222; otherwise the general rating decides.
    if (IsSoftTarget(t)) {
        if (SumAmmo(f, k, AmmoHE) > 0) return AmmoHE;
        const int kind = UnitClassKind[T.UnitClass];
        if ((kind == 3 || kind == 4 || kind == 5) && CanEngageTarget(f, t, k)) {
            if (k == 0 && SumAmmo(f, k, AmmoHEAT) > 0) return AmmoHEAT;
            if (SumAmmo(f, k, AmmoAP) > 0 && W.Penetration[AmmoAP] == 222) return AmmoAP;
        }
    }
    const Rating r = RateKinds(f, k, t, w, SlopeByte(gUnit[t], kSlope[p][side]), kFacing[p][side]);
    if (r.best == kNoKind) return kNoKind;
    const std::int16_t kind = CorrectKind(r, r.best, T.Armour[FacingHullFront][AmmoAP]);
    // Against armour, 100 is reached exactly when penetration is at least the effective armour
    // plus 1: 80 against 79 counts, 79 against 79 gives 98 and does not. The flag follows the best
    // rating, even if CorrectKind then changed the kind.
    if (defeat) *defeat = r.bestValue >= 100 ? 1 : 0;
    return kind;
}

namespace {

// The slot with the strictly highest estimated kill value; -1 none.
std::int16_t BestSlot(std::int16_t u, std::int16_t range, std::int16_t t)
{
    if (!IsBattleUnit(u)) return -1;
    std::int16_t best = -1;
    int bestKill = 0;
    for (std::int16_t k = 0; k < 4; ++k) {
        if (!SlotUsable(u, k)) continue;
        const std::int16_t w = SlotWeapon(u, k);
        if (WeaponCache[w].Range < range) continue;
        // The kind is chosen at the real distance between the units, while the kill value below is
        // estimated at the range passed in. The two can differ when a caller asks about another
        // range.
        const std::int16_t kind = WeaponVersusTargetClass(u, k, t);
        if (kind >= 4) continue;
        const std::int16_t kill = EstimatePenetration(w, range, kind);
        if (kill > bestKill) {
            bestKill = kill;
            best = k;
        }
    }
    return best;
}

} // namespace

std::int16_t BestWeaponAgainst(std::int16_t u, std::int16_t range, std::int16_t t)
{
    // A bad unit number gives "none", not weapon-cache slot 0.
    const std::int16_t k = BestSlot(u, range, t);
    return k < 0 ? -1 : SlotWeapon(u, k);
}

std::int16_t BestWeaponSlotAgainst(std::int16_t u, std::int16_t range, std::int16_t t)
{
    return BestSlot(u, range, t);
}

// Takes the usable slot with the longest range that still has ammunition and shots; on equal
// ranges the lower slot stays. A hidden unit facing a target that is not soft is stricter, so that
// it does not give itself a slot with no fitting round.
std::int16_t ChooseReactionWeaponSlot(std::int16_t u, std::int16_t t)
{
    if (!IsBattleUnit(u) || t < 0 || t >= kMaxUnits) return -1;
    const bool careful = gLoc[u].Hidden && !IsSoftTarget(t);
    std::int16_t best = -1;
    int longest = -1;
    for (std::int16_t k = 0; k < 4; ++k) {
        if (!SlotUsable(u, k) || SumAmmo(u, k, -1) <= 0 || WeaponShotsPerTurn(u, k, true) <= 0) continue;
        const WeaponRecord& W = WeaponCache[SlotWeapon(u, k)];
        if (careful) {
            const std::int16_t kind = WeaponVersusTargetClass(u, k, t);
            if (kind >= 4 || SumAmmo(u, k, kind) <= 0) continue;
            // HE must at least equal the target's hull front armour: with armour of 30, a
            // penetration of 20 rules the slot out and 30 lets it through.
            if (kind == AmmoHE && (W.Penetration[AmmoHE] == 0 ||
                                   W.Penetration[AmmoHE] < gUnit[t].Armour[FacingHullFront][AmmoAP]))
                continue;
        }
        if (W.Range > longest) {
            longest = W.Range;
            best = k;
        }
    }
    return best;
}

// Finds the longest-ranged weapon of a suitable class. Ammunition and knocked-out slots are not
// looked at, nor is the distance for classes 4, 12 and 19, so the result names the fitting weapon
// and does not promise that it can fire. Class 1 counts just against helicopters within its range
// and closer than 11 hexes.
std::int16_t ChooseAntiAircraftSlot(std::int16_t u, std::int16_t t)
{
    if (!IsBattleUnit(u) || t < 0 || t >= kMaxUnits) return -1;
    const int d = HexDistance(gLoc[u].X, gLoc[u].Y, gLoc[t].X, gLoc[t].Y);
    std::int16_t best = -1;
    int longest = -1;
    for (std::int16_t k = 0; k < 4; ++k) {
        const std::int16_t w = SlotWeapon(u, k);
        if (w < 0) continue;
        const WeaponRecord& W = WeaponCache[w];
        const int c = W.WeaponClass;
        const bool counts = c == 4 || c == 12 || c == 19 ||
                            (c == 1 && W.Range > 2 && HelicopterClasses(gUnit[t].UnitClass) && d <= W.Range &&
                             d < 11);
        if (counts && W.Range > longest) {
            longest = W.Range;
            best = k;
        }
    }
    return best;
}

std::int16_t BestHitChanceAgainst(std::int16_t u, std::int16_t t)
{
    if (!IsBattleUnit(u) || t < 0 || t >= UnitCount || t >= kMaxUnits) return 0;
    const auto d = static_cast<std::int16_t>(UnitDistance(u, t));
    std::int16_t best = 0;
    for (std::int16_t k = 0; k < 4; ++k) {
        if (!SlotUsable(u, k) || !WeaponMayEngage(u, t, k) || !CanEngageTarget(u, t, k)) continue;
        best = std::max(best, HitChance(u, SlotWeapon(u, k), t, d, k));
    }
    return best;
}

namespace {

// A centre column or row below 1 means that no circle is set. The radius is inclusive.
bool InCircle(const OpFireFilterRecord& filter, std::int16_t t)
{
    if (filter.OverwatchX < 1 || filter.OverwatchY < 1) return false;
    const int o = HexDistance(filter.OverwatchX, filter.OverwatchY, gLoc[t].X, gLoc[t].Y);
    return o <= filter.OverwatchRadius;
}

// The unit's class is enough; failing that, an ATGM in one of its four slots makes it a team,
// whether or not that slot can still fire.
bool AntiTankTeam(std::int16_t t)
{
    static constexpr ClassGroup kTeams{2, 6, 8, 157, 206, 207, 208, 209, 212, 213};
    if (kTeams(gUnit[t].UnitClass)) return true;
    for (std::int16_t k = 0; k < 4; ++k) {
        const std::int16_t w = SlotWeapon(t, k);
        if (w < 0) continue;
        const int c = WeaponCache[w].WeaponClass;
        if (IsAtgmClass(c)) return true;
    }
    return false;
}

// Tells whether the filter lets u react to t. A category passes when the target is within its
// range, or inside the overwatch circle with the category's circle flag set. Armour must also lie
// within the filter's band and be beatable by some slot: a band of 3 to 10 shuts out a hull front
// of 12. What fits no category is engaged at distance 0 alone.
bool Engages(std::int16_t u, std::int16_t t, int d, const OpFireFilterRecord& f)
{
    const UnitRecord& T = gUnit[t];
    const bool soft = IsSoftTarget(t);
    const bool circle = InCircle(f, t);
    const int hullFront = T.Armour[FacingHullFront][AmmoAP];
    if (!soft && f.AFVArmourMin <= hullFront && hullFront <= f.AFVArmourMax &&
        (d <= f.AFVEngagementRange || (circle && f.CircleEngageAFV)) &&
        BestWeaponSlotAgainst(u, static_cast<std::int16_t>(d), t) >= 0)
        return true;
    if (soft && T.IsVehicle && (d <= f.SoftVehicleEngagementRange || (circle && f.CircleEngageSoftVehicles)))
        return true;
    const int kind = UnitClassKind[T.UnitClass];
    if ((kind == 4 || kind == 5) && (d <= f.InfEngagementRange || (circle && f.CircleEngageInfantry))) return true;
    if (soft && AntiTankTeam(t) && (d <= f.ATGEngagementRange || (circle && f.CircleEngageATG))) return true;
    return d == 0;
}

// True when fire should be held because the target is more than 20 hexes away and its armour on
// the side towards u beats the estimated penetration plus a random bonus. A difference of 3
// between bearing and hull facing is the rear; all differences but 0 and 3 count as a side.
bool HoldsAgainstArmour(std::int16_t u, std::int16_t t, int d, std::int16_t w, std::int16_t kind)
{
    const UnitRecord& T = gUnit[t];
    std::int16_t flags[6] = {};
    const std::int16_t dir = HexDirections(flags, gLoc[t].X, gLoc[t].Y, gLoc[u].X, gLoc[u].Y);
    const int body = gLoc[t].HullFacing;
    int facing = FacingHullSide1;
    if (dir == body) facing = FacingHullFront;
    else if (std::abs(dir - body) == 3) facing = FacingHullRear;
    const int k = std::clamp<int>(kind, 0, 3);
    return Random(6) + EstimatePenetration(w, static_cast<std::int16_t>(d), static_cast<std::int16_t>(k)) <
               T.Armour[facing][AmmoAP] &&
           d > 20;
}

} // namespace

// Lets u react to t and returns 1 when it assaulted or fired, otherwise 0. The cheap refusals come
// first, then the close assault, which does not ask Engages, then the filter and the checks on the
// shot itself.
std::int16_t FilteredReactionFire(std::int16_t u, std::int16_t t)
{
    if (!IsBattleUnit(u) || t < 0 || t >= UnitCount || t >= kMaxUnits) return 0;
    UnitRecord& U = gUnit[u];
    const UnitRecord& T = gUnit[t];
    const OpFireFilterRecord& filter = gExtraBlock.OpFireFilter[u];
    const int d = UnitDistance(u, t);
    const std::int16_t s = ChooseReactionWeaponSlot(u, t);
    if (s < 0) return 0;
    const std::int16_t w = SlotWeapon(u, s);
    const int tMove = T.MoveClass;
    // A slot with no shots left may still react to an adjacent target or to one of move class 7.
    if (WeaponShotsPerTurn(u, s, false) < 1 && d > 1 && tMove != 7) return 0;
    // A unit whose target is one of these hex missions is not drawn away from it.
    if (U.Target == kTargetBombardHex || U.Target == kTargetFireSmoke || U.Target == kTargetClusterHex) return 0;
    const int tKind = UnitClassKind[T.UnitClass];
    const int uKind = UnitClassKind[U.UnitClass];
    if (tKind > 2 && uKind < 2 && T.Status >= StatusRetreating) return 0;
    if (!RetreatPhaseActive && d > 4 && T.Status >= StatusRetreating) return 0;
    if (d > ScenarioState.Visibility) {
        const bool radarAtAir = tMove == 7 && U.FireControl >= 100;
        if (!radarAtAir && d > U.Vision) return 0;
    }
    const bool assaultClass = uKind == 4 || CloseAssaultTeamClasses(U.UnitClass);
    if (assaultClass && d < 2 && U.Status == StatusReady && !T.IsAircraft && U.Landing != 1 &&
        Random(6) > U.Suppression && d <= filter.AFVEngagementRange && tMove > 0 &&
        T.Armour[FacingHullFront][AmmoAP] > 0) {
        InfantryAssault(u, t, 0);
        return 1;
    }
    if (tMove == 7) return 0;
    if (!Engages(u, t, d, filter)) return 0;
    std::int16_t kind = AmmoHE;
    if (tMove > 1) {
        if (w == SlotWeapon(u, 0)) kind = WeaponVersusTargetClass(u, 0, t);
        else if (WeaponCache[w].Penetration[AmmoAP] > 0) kind = AmmoAP;
        if (kind == kNoKind) kind = AmmoHE;
    }
    // Stored in shared state, which WidenOpFireFilter reads as well, and left changed even if the
    // fire is then held below.
    SelectedAmmoKind = kind;
    if (tMove > 1 && d > 3 && HitChance(u, w, t, static_cast<std::int16_t>(d), s) < Random(4) + 4) return 0;
    if (tMove > 1 && HoldsAgainstArmour(u, t, d, w, kind)) return 0;
    // Turning to a new target gets less likely with each shot already fired. The count of shots at
    // the target starts again, as it belonged to the old one.
    if (U.Target != t) {
        if (Random(15) < U.ShotsFired) return 0;
        U.ShotsAtTarget = 0;
    }
    // FireAtTarget is not given t, so the target has to be in the record before the call.
    U.Target = t;
    FireAtTarget(u, -1);
    return 1;
}

namespace {

// A range byte raised to d + 1, held at 255 so that a long range cannot wrap to 0.
void RaiseRange(std::uint8_t& range, int d)
{
    // A range of 10 and a distance of 12 give 13; a distance of 300 gives 255.
    if (d >= range) range = static_cast<std::uint8_t>(std::min(d + 1, 255));
}

} // namespace

// Loosens the owner's filter so that it covers the firer, and does nothing when the filter is off.
// The firer's sort decides which limit moves: aircraft, armour, soft vehicle, infantry or unit
// kind 3. Ranges and the armour band grow here and are not narrowed.
void WidenOpFireFilter(std::int16_t owner, std::int16_t firer, std::int16_t d, std::int16_t w)
{
    if (owner < 0 || owner >= kMaxUnits || firer < 0 || firer >= kMaxUnits) return;
    OpFireFilterRecord& f = gExtraBlock.OpFireFilter[owner];
    if (!f.FilterFlag) return;
    const UnitRecord& F = gUnit[firer];
    if (F.IsAircraft) {
        f.AAAHold = 0;
        return;
    }
    if (F.IsVehicle) {
        if (!IsSoftTarget(firer)) {
            if (SelectedAmmoKind >= 1 && SelectedAmmoKind <= 3 &&
                WeaponThreatensArmour(w, d, SelectedAmmoKind, firer, owner)) {
                RaiseRange(f.AFVEngagementRange, d);
                const std::uint8_t armour = F.Armour[FacingHullFront][AmmoAP];
                // The band stretches just far enough to take in the firer: 5 to 10 becomes 5 to 14
                // for a hull front of 14.
                if (f.AFVArmourMax < armour) f.AFVArmourMax = armour;
                if (f.AFVArmourMin > armour) f.AFVArmourMin = armour;
            }
        } else {
            RaiseRange(f.SoftVehicleEngagementRange, d);
        }
        return;
    }
    const int kind = UnitClassKind[F.UnitClass];
    if (kind == 4 || kind == 5) RaiseRange(f.InfEngagementRange, d);
    else if (kind == 3) RaiseRange(f.ATGEngagementRange, d);
}

bool WeaponThreatensArmour(std::int16_t w, std::int16_t d, std::int16_t kind, std::int16_t firer, std::int16_t owner)
{
    if (w < 0 || w >= kWeaponSlots || kind < 0 || kind > 3 || owner < 0 || owner >= kMaxUnits || firer < 0 ||
        firer >= kMaxUnits)
        return false;
    // The 15 percent margin is cut to a whole number: a penetration of 50 counts as 57 and
    // threatens armour of 57, but not 58.
    const int p = static_cast<int>(WeaponPenetration(w, d, kind) * 1.15);
    const UnitRecord& O = gUnit[owner];
    int weakest = 255;
    for (int facing = 0; facing < 8; ++facing)
        weakest = std::min<int>(weakest, O.Armour[facing][kind]);
    const MapObjectRecord& fo = gLoc[firer];
    const MapObjectRecord& oo = gLoc[owner];
    // A carried unit stands off the map, so both positions are checked before they index the block
    // table.
    const bool onTable = fo.X >= 0 && fo.Y >= 0 && fo.X < kMapColumns && fo.Y < kMapRows && oo.X >= 0 &&
                         oo.Y >= 0 && oo.X < kMapColumns && oo.Y < kMapRows;
    // The top armour comes into play when the firer stands at least 10 levels higher than the
    // owner.
    if (onTable && gBlock[HexIndex(fo.X, fo.Y)].Level > gBlock[HexIndex(oo.X, oo.Y)].Level + 9)
        weakest = std::min<int>(weakest, O.Armour[FacingTop][kind]);
    return p >= weakest;
}
