// The computer's half-turn: holds released, the opening and closing fire
// passes, the transports, up to 50 movement passes, rallies and support.
#include "game/rules/computer/turn_driver.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/display/frames.h"
#include "game/data/display/map_effects.h"
#include "game/data/display/phase_screens.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"

#include "game/rules/combat/close_assault.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/direct_fire.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/hit_chance.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/combat/reinforcements.h"
#include "game/rules/combat/retreat.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/combat/spotting_runs.h"
#include "game/rules/combat/unit_moves.h"
#include "game/rules/combat/visible_enemies.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/computer/enemy_searches.h"
#include "game/rules/computer/side_objective.h"
#include "game/rules/computer/support_planning.h"
#include "game/rules/computer/transport_orders.h"
#include "game/rules/computer/unit_step.h"
#include "game/rules/units/unit_status.h"
#include "game/rules/units/weapon_fire.h"

namespace {

// Unit classes whose arrival on the map frees their whole formation from its hold when the side
// attacks; ReleaseHolds is the only user in this file.
constexpr ClassGroup kScoutingClasses{2,   11,  12,  29,  32,  45,  58,  63,  82,  88,  94,  101, 108,
                                      131, 132, 143, 147, 150, 164, 165, 168, 203, 204, 206, 207, 212,
                                      213, 221, 222, 228, 229, 234, 235, 241, 242, 248, 249};

void Banner(std::int16_t side, std::int16_t mission)
{
    CurrentPhaseScreens().ShowMissionBanner(side, mission);
}
void Pump()
{
    CurrentFrames().Pump();
}

// Caps the unit count at kMaxUnits, so the loops here stay within that limit even if UnitCount
// runs past it.
int Units() { return std::min<int>(UnitCount, kMaxUnits); }

// Points into the formation's record, not at a copy: writing 0 through it releases all units of
// that formation at once. Null for a unit without a valid formation, so callers test it before
// reading.
std::uint8_t* HoldOf(const UnitRecord& u)
{
    return IsFormationNumber(u.Formation) ? &gForm[u.Formation].HoldOrders : nullptr;
}

// The formation number is checked before it indexes gFormCon. RunComputerTurn sets these marks
// before the first fire pass; without them Eligible and CallsSupport would turn down the whole
// side.
bool Marked(const UnitRecord& u) { return IsFormationNumber(u.Formation) && gFormCon[u.Formation] != 0; }

void TurnOneHolds(std::int16_t side, int mission)
{
    // A loaded scenario played outside a campaign keeps the holds it came with.
    if (ScenarioState.ScenarioLoaded != 0 && gCampNum == 0) return;
    if (ScenarioState.Turn != 1) return;
    for (int f = 0; f < kMaxFormations; ++f) {
        FormationRecord& r = gForm[f];
        // A hold already set is left alone, and each remaining formation gets its own draw, so
        // formations of one side can start with different holds.
        if (!r.InUse || r.Side != side || r.HoldOrders != 0) continue;
        r.HoldOrders = TurnOneHoldByte(mission, ScenarioState.GameLength);
    }
}

// Walks units, but the hold belongs to the formation, so a formation gets one chance for each of
// its units and the first success frees them all. A hold of 98 is never lifted here. R is the
// side's general chance from ReleaseChance; even when it is 0, scouting classes and the armoured
// exceptions can still release an attacker.
void ReleaseHolds(std::int16_t side, int mission, int R)
{
    const int turn = ScenarioState.Turn;
    const int length = ScenarioState.GameLength;
    const bool attacker = mission < 2;
    const int count = Units();
    for (int n = 0; n < count; ++n) {
        const UnitRecord& u = gUnit[n];
        std::uint8_t* hold = HoldOf(u);
        if (!u.InUse || u.Side != side || hold == nullptr) continue;
        // Needs no draw: one scouting unit that is not a pending reinforcement is enough to free
        // the formation.
        if (attacker && kScoutingClasses(u.UnitClass) && u.ReinforcementTurn == 0 && *hold != 0 && *hold != 98)
            *hold = 0;
        int r = R;
        // Up to turn 12 about half the checks on attacking armour may replace R for this unit
        // alone. A hold of 99 before turn 4 gets 10 instead, which lowers the chance if R was
        // higher; classes 11 and 32 may get 80.
        if (attacker && GroupOf(n) == KindArmoured && turn <= 12 && *hold != 98 && Random(100) > 50) {
            if (*hold == 99 && turn < 4) r = 10;
            else if ((u.UnitClass == 11 || u.UnitClass == 32) && Random(99) > 60) r = 80;
        }
        if (*hold == 0 || *hold == 98 || !(Random(100) < r)) continue;
        // Once the draw against r succeeds, holds under 90 end at once, and so do higher ones
        // during the first three quarters of the game. Afterwards a second draw is needed. With
        // length 30 and hold 99, turn 22 releases directly (22 <= 22.5), while turn 23 needs a
        // draw below max(3, 110 - 99) = 11.
        if (*hold < 90 || static_cast<float>(turn) <= 0.75f * static_cast<float>(length)) *hold = 0;
        else if (Random(100) < std::max(3, 110 - *hold)) *hold = 0;
    }
}

// Units that take part in a pass of the side acting now.
bool Eligible(const UnitRecord& u)
{
    // Tests CurrentSide rather than a parameter, so that global must be set before any pass runs.
    // Units riding in a carrier are left out.
    return u.InUse && u.Side == CurrentSide && Marked(u) && u.ReinforcementTurn == 0 && u.NotYetArrived == 0 &&
           u.Carrier == -1;
}

// Step 6 of a fire pass: the first enemy in reach that it sees.
std::int16_t SearchTarget(std::int16_t unit, bool opening, std::int16_t& d)
{
    // Takes the lowest-numbered enemy that fits, not the nearest. The first pass accepts distances
    // 0 and 1; the second adds distance 2 and, in the opening passes, helicopters that one of the
    // four weapon slots may engage at any distance.
    const int side = gUnit[unit].Side;
    const std::int16_t ux = gLoc[unit].X, uy = gLoc[unit].Y;
    const std::int16_t sight = UnitSightRange(unit);
    const int count = Units();
    // The second pass can fit only a unit 2 hexes off or a helicopter; with
    // none of them the first pass made no sight test either, and the second
    // would find nothing.
    bool second = false;
    for (int pass = 0; pass < 2 && (pass == 0 || second); ++pass)
        for (int e = 0; e < count; ++e) {
            const UnitRecord& r = gUnit[e];
            if (!r.InUse || r.Side == side || r.Strength == 0 || gLoc[e].Hidden) continue;
            const std::int16_t hd = HexDistance(ux, uy, gLoc[e].X, gLoc[e].Y);
            second = second || hd <= 2 || (opening && HelicopterClasses(r.UnitClass));
            const auto enemy = static_cast<std::int16_t>(e);
            bool fits = pass == 0 ? hd < 2 : hd <= 2;
            if (!fits && pass == 1 && opening && HelicopterClasses(r.UnitClass))
                for (int k = 0; k < 4 && !fits; ++k) fits = WeaponMayEngage(unit, enemy, static_cast<std::int16_t>(k));
            // The sight test comes last: it traces a line, the others are plain reads.
            if (!fits || RangeToTarget(unit, enemy, sight) >= 98) continue;
            // Written only on success, so a failed search leaves the caller's distance as it was.
            d = hd;
            return enemy;
        }
    return -1;
}

// Expects u.Target to be a valid unit slot, since it indexes gUnit unchecked; FireUnit tests that
// first. The passed d feeds only the hit chance, while the assault and range rules use the
// distance measured here to the target itself.
void FireOrAssault(std::int16_t unit, bool opening, std::int16_t d)
{
    UnitRecord& u = gUnit[unit];
    const std::int16_t t = u.Target;
    const UnitRecord& T = gUnit[t];
    const std::int16_t hit = HitChance(unit, u.WeaponSlot[0], t, d, 0);
    const std::int16_t dist = static_cast<std::int16_t>(UnitDistance(unit, t));
    const bool heli = HelicopterClasses(T.UnitClass);
    const std::int16_t heliHit = heli && hit > 0 ? hit : 0;
    const int tg = GroupOf(t);
    // Ready infantry next to armour or a carrier assaults instead of shooting, and the return
    // keeps it from doing both. Suppression must be under 6, which is why the side is rallied down
    // to 5 before the closing passes.
    if (GroupOf(unit) == KindInfantry && dist < 2 && u.Status == StatusReady && u.Suppression < 6 &&
        (tg == KindArmoured || tg == KindCarrier)) {
        InfantryAssault(unit, t, 0);
        return;
    }
    // Opening fire also accepts a 40 chance at any distance and a 10 chance against helicopters;
    // closing fire instead accepts anything within 2. A chance of 45 at distance 25 therefore
    // fires in the opening passes only, and a chance of 5 at distance 2 against a tank in the
    // closing passes only.
    const bool fire = opening ? (hit >= 16 && dist <= 20) || hit >= 40 || (heli && (heliHit >= 10 || dist <= 2))
                              : (hit >= 16 && dist <= 20) || dist <= 2;
    if (!fire) return;
    bool shoot = IsSoftTarget(t) || dist <= 2;
    if (!shoot) {
        // A target that is not soft and is more than 2 away needs a weapon that reaches it. The
        // slot is range-checked before it indexes WeaponCache, as the choice may yield no usable
        // slot.
        const std::int16_t w = BestWeaponAgainst(unit, dist, t);
        shoot = w >= 0 && w < kWeaponSlots && WeaponCache[w].Range >= dist && T.Landing != 1;
    }
    if (!shoot) return;
    FireAtTarget(unit, -1);
    if (ShotFiredFlag == 1) UpdateSpottingAndReactionFire(unit, kSpotAfterFire, 0);
}

// The nearest enemy's distance, asked after the count of seen enemies: the
// count's mark of the nearest seen enemy stays as the count left it.
std::int16_t NearestEnemyDistanceAfterCount(std::int16_t unit)
{
    const std::int16_t mark = gCombatMarks.NearestVisibleEnemy;
    const std::int16_t d = NearestEnemyDistance(unit);
    gCombatMarks.NearestVisibleEnemy = mark;
    return d;
}

void FireUnit(std::int16_t unit, bool opening)
{
    UnitRecord& u = gUnit[unit];
    CurrentFrames().WatcherKeys();
    // The nearest enemy's distance is the fire distance only of a target the
    // unit keeps: the opening passes search every target, and a searched one
    // comes with its own distance. It is asked at once when a rally follows,
    // which may change units; else only where it is wanted, on the units as
    // they stood, as nothing between changes what it reads. Its clearing of
    // the nearest seen enemy's mark comes before the count all the same.
    const bool rallies = u.Suppression > 2;
    std::int16_t d = kNoEnemy;
    gCombatMarks.NearestVisibleEnemy = -1;
    if (!opening && rallies) d = NearestEnemyDistance(unit);
    CountVisibleEnemies(unit);
    if (rallies) {
        // At most two rally attempts per unit and pass, the second only if suppression is still
        // above 2.
        AttemptRally(unit, false);
        if (u.Suppression > 2) AttemptRally(unit, false);
    }
    // Drops a target that is destroyed or out of sight, so that a closing pass searches for a new
    // one below.
    if (IsUnitSlot(u.Target) &&
        (gUnit[u.Target].Strength == 0 || RangeToTarget(unit, u.Target, UnitSightRange(unit)) > 98))
        u.Target = -1;
    const int side = u.Side;
    // An enemy in the unit's own hex takes precedence over a kept target. This matters to the
    // closing passes only, because the opening ones clear the target again and search afresh.
    if (CountUnitsInHexNotOf(gLoc[unit].X, gLoc[unit].Y, static_cast<std::int16_t>(side)) > 0) {
        const int count = Units();
        for (int e = 0; e < count; ++e)
            if (gUnit[e].InUse && gUnit[e].Side != side && gUnit[e].Strength > 0 && gLoc[e].X == gLoc[unit].X &&
                gLoc[e].Y == gLoc[unit].Y && gUnit[e].Carrier == -1) {
                u.Target = static_cast<std::int16_t>(e);
                break;
            }
    }
    const std::int16_t shots = WeaponShotsPerTurn(unit, 0, false);
    if (opening || !IsUnitSlot(u.Target)) {
        if (opening) u.Target = -1;
        const std::int16_t found = SearchTarget(unit, opening, d);
        if (found >= 0) u.Target = found;
    } else if (!rallies && shots > 0) {
        // Kept target and no rally: the distance was not asked earlier, so it is fetched now, and
        // only if the unit has shots left to use it.
        d = NearestEnemyDistanceAfterCount(unit);
    }
    if (IsUnitSlot(u.Target) && shots > 0) FireOrAssault(unit, opening, d);
}

// The top of every unit of a pass: the screen every tenth unit, and the keys.
const UnitRecord& UnitTick(std::int16_t unit, std::int16_t side, std::int16_t mission)
{
    RefreshDuringComputerTurn(unit, side, mission);
    CurrentFrames().WatcherKeys();
    return gUnit[unit];
}

void FirePass(std::int16_t side, std::int16_t mission, bool opening)
{
    Banner(side, mission);
    const int count = Units();
    for (int n = 0; n < count; ++n) {
        const auto unit = static_cast<std::int16_t>(n);
        const UnitRecord& u = UnitTick(unit, side, mission);
        // Demolition units sit out the opening passes but may fire in the closing ones.
        if (!Eligible(u) || u.Target >= 1001 || FixedWingButBomberClasses(u.UnitClass) || (opening && u.UnitClass == kDemolitionClass)) continue;
        FireUnit(unit, opening);
    }
}

// Gives each eligible unit one ComputerUnitStep per pass, so the units advance by turns rather
// than one finishing before the next starts. At least six passes run even if nobody acts; after
// that the first idle pass ends the loop, and 50 is the ceiling.
void MovementPasses(std::int16_t side, std::int16_t mission, std::int16_t stepLimit)
{
    int m = 0;
    bool active = true;
    ForgetFireScores();
    gComputerTurnWork.passes = 0;
    while (active && m < 50) {
        Pump();
        bool acted = false, moved = false;
        std::int16_t last = -1;
        const int count = Units();
        for (int n = 0; n < count; ++n) {
            const auto unit = static_cast<std::int16_t>(n);
            const UnitRecord& u = UnitTick(unit, side, mission);
            if (!Eligible(u) || AttackAircraftClasses(u.UnitClass)) continue;
            const UnitStepResult r = ComputerUnitStep(unit, static_cast<std::int16_t>(m), stepLimit);
            if (r.acted) {
                acted = true;
                last = unit;
            }
            moved = moved || r.moved;
        }
        // The map is centred once per pass, on the last unit that acted, which need not be one
        // that moved.
        if (moved && ControlMode == 3 && gPref[PREF_ANIMATION] == 1 && last >= 0) {
            CurrentMapEffects().CentreMapOnHex(gLoc[last].X, gLoc[last].Y, 1, ViewingSide);
            CurrentMapEffects().DrawMinimap(2, 1);
        }
        ++m;
        gComputerTurnWork.passes = m;
        active = acted || m < 6;
        Banner(side, mission);
    }
}

void RallySide(std::int16_t side, int above)
{
    const int count = Units();
    for (int n = 0; n < count; ++n) {
        UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Side != side || u.Status >= StatusAbandoned) continue;
        // Rallies until suppression is down to the given level or an attempt fails. The guard of
        // 100 ends the loop even if attempts keep succeeding without lowering it.
        for (int guard = 0; guard < 100 && u.Suppression > above; ++guard)
            if (!AttemptRally(static_cast<std::int16_t>(n), false)) break;
    }
}

bool CallsSupport(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    if (!u.InUse || u.Strength == 0 || u.NotYetArrived || u.ReinforcementTurn != 0 || u.Carrier != -1 ||
        u.Side != CurrentSide || !Marked(u) || AttackAircraftClasses(u.UnitClass))
        return false;
    // Reached only after Marked has confirmed the formation number, so the index is valid.
    const FormationRecord& f = gForm[u.Formation];
    return f.HqUnit == unit || f.HigherHqUnit == unit || ObserverClasses(u.UnitClass) ||
           (u.UnitClass == kLandingBargeClass && gBeach == 1);
}

void Support(std::int16_t side, int mission)
{
    const int count = Units();
    for (int n = 0; n < count; ++n) {
        const auto unit = static_cast<std::int16_t>(n);
        CurrentFrames().WatcherKeys();
        if (!CallsSupport(unit)) continue;
        // Only an attacking side draws here. Target and smoke are chosen before CallSupportFire,
        // so the call comes after any new plan.
        if (mission < 2 && RandomRange1(4) == 1) {
            ChooseAiBombardTarget(unit);
            PlanSmokeScreen(unit);
        }
        CallSupportFire(unit);
    }
    (void)side;
}

} // namespace

// Attackers (missions 0 and 1) start without a hold. Mission 3 gets 99 without a draw; other
// missions get 99 unless the draw exceeds 70.
std::uint8_t TurnOneHoldByte(int mission, int length)
{
    if (mission < 2) return 0;
    if (mission == 3 || !(Random(99) > 70)) return 99;
    // The two draws in this order: Random(4) first.
    const int up = Random(4);
    const int down = Random(2);
    int v = static_cast<int>(up - down + 0.555 * length);
    if (v > 0.075 * length) v = static_cast<int>(0.75 * length);
    return static_cast<std::uint8_t>(std::max(v, 0));
}

// Percentage of the total victory value that the side does not own, counting hexes nobody owns as
// lacking. With values 50, 30 and 20 and only the 50 held, it gives 100 * 50 / 100 = 50. A table
// with no value gives 0, the divisor being raised to 1.
int LackingVictoryShare(std::int16_t side)
{
    const VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    int lacking = 0, all = 0;
    for (int i = 0; i < kVictoryHexes; ++i) {
        all += v.Value[i];
        if (v.Owner[i] != side) lacking += v.Value[i];
    }
    return 100 * lacking / std::max(all, 1);
}

// The first matching rule wins, so the order matters. For t = 10 and L = 30, lacking 40 usually
// gives 40, sometimes 15; lacking 60 gives 0 unless the 5 in 100 draw succeeds; lacking 100
// usually gives 50.
std::int16_t ReleaseChance(int lacking, int t, int L)
{
    if (lacking >= 33 && lacking <= 50 && t >= L / 3) return static_cast<std::int16_t>(Random(100) > 90 ? 15 : lacking);
    // The draw comes before the test of lacking, so it is spent even when lacking is 50 or less.
    // Swapping the two would shift the random sequence for everything after it.
    if (Random(100) < 5 && lacking > 50) return t > L / 2 && Random(100) <= 50 ? 100 : 33;
    if (lacking >= 75 && lacking <= 89 && Random(100) < 25) return t > L / 2 ? 100 : 50;
    if (lacking >= 90) return static_cast<std::int16_t>(lacking / 2);
    return 0;
}

// A marker of the turn's progress for debugging; does nothing. Declared here
// only: in a header it would hide the line trace's TracePoint record.
void TracePoint(std::int16_t);
void TracePoint(std::int16_t) {}

void RefreshDuringComputerTurn(std::int16_t unit, std::int16_t side, std::int16_t mission)
{
    if (unit % 10 != 0) return;
    Banner(side, mission);
    CurrentFrames().Present();
}

void RunComputerTurn(std::int16_t side)
{
    // Both side arrays below are indexed by this value, so anything but 0 or 1 must stop here.
    if (side < 0 || side > 1) return;
    if (SideObjective[side].X < 1 || SideObjective[side].Y < 1) ChooseSideObjective(side);
    CheckPool();
    StartRecording(side);  // the watching player sees the computer's turn from a full snapshot
    const auto mission = static_cast<std::int16_t>(ScenarioState.Mission[side]);
    if (ScenarioState.Turn > 98) return;
    gComputerTurnWork = ComputerTurnWork{};
    const int count = Units();
    for (int n = 0; n < count; ++n) {
        UnitRecord& u = gUnit[n];
        // Runs over both sides and before ArriveReinforcements, so that pending reinforcements are
        // flagged as absent when arrivals are worked out.
        if (u.InUse && u.Strength > 0 && u.NotYetArrived == 0 && u.Status <= StatusPinned && u.ReinforcementTurn > 0)
            u.NotYetArrived = 1;
    }
    CurrentPhaseScreens().PrepareTurnScreen();
    Banner(side, mission);
    if (ComputerPlaysSide(side)) {
        TurnOneHolds(side, mission);
        ArriveReinforcements(side);
        RunSpottingRuns(side);
    }
    SingleWeaponSlot = 0;
    LookAroundForEnemies(side);
    TriggerComputerDemolitions(side);
    // Taken once, after arrivals and spotting, and then used for every unit in ReleaseHolds.
    const int R = ReleaseChance(LackingVictoryShare(side), ScenarioState.Turn, GameLength30());
    PlanMortarSmoke(side);
    ReleaseHolds(side, mission, R);
    Pump();
    CurrentPhaseScreens().PanelsForTurn();
    const int turn = ScenarioState.Turn;
    const std::int16_t stepLimit = turn > 19 || gWideRiver == 1 || ScenarioState.Season > 1 ? 99 : 3;
    PairAttackTransports(side);
    PairAttackTransports(side);
    CurrentMapEffects().ClearHexShading();
    // Must precede the fire passes: Eligible and CallsSupport read CurrentSide, not the side
    // passed in.
    CurrentSide = side;
    // When the acting side equals ControlMode the view switches to the opponent; otherwise it
    // follows the acting side. For side 1, ControlMode 1 shows side 0, while 0 or 3 shows side 1.
    ViewingSide = static_cast<std::uint8_t>(side == ControlMode ? 1 - side : side);
    for (int f = 0; f < kMaxFormations; ++f)
        if (gForm[f].InUse && ComputerPlaysSide(gForm[f].Side & 1) && (gForm[f].Side == 0 || gForm[f].Side == 1))
            gFormCon[f] = 1;
    Banner(side, mission);
    TakeOverRequest = 0;
    MapCursorHidden = 1;
    CurrentMapEffects().SetMapCursorHidden(true);
    FirePass(side, mission, true);
    FirePass(side, mission, true);
    // Loading comes before the pull-back of carriers, so passengers are picked up first, and both
    // come before the movement passes.
    LoadComputerTransports(side, mission);
    for (int n = 0; n < Units(); ++n) {
        const auto unit = static_cast<std::int16_t>(n);
        RefreshDuringComputerTurn(unit, side, mission);
        const UnitRecord& u = gUnit[n];
        const int g = GroupOf(n);
        if (Eligible(u) && !AttackAircraftClasses(u.UnitClass) && (g == KindCarrier || g == KindSoftTransport))
            WithdrawEmptyCarrier(unit, 0);
    }
    MovementPasses(side, mission, stepLimit);
    if (ComputerPlaysSide(CurrentSide)) RallySide(side, 5);
    FirePass(side, mission, false);
    FirePass(side, mission, false);
    Support(side, mission);
    ShiftBombardTargets(side);
    Banner(side, mission);
    // Covers every formation slot, whichever side it belongs to.
    for (std::int16_t f = 0; f < kMaxFormations; ++f) AdvanceWayPoint(f);
    // With the preference on, a second rally aims lower, at suppression 1 instead of 5.
    if (gPref[PREF_AUTO_RALLY] != 0) RallySide(side, 1);
    Banner(side, mission);
    CurrentFrames().WatcherKeys();
    // Undoes the hiding done before the opening fire; no return lies between the two, so the
    // cursor comes back.
    MapCursorHidden = 0;
    CurrentMapEffects().SetMapCursorHidden(false);
    CurrentMapEffects().ArrowCursor();
    CheckPool();
}
