/*
 * Runs one pass of a computer unit: orders before fire, the fire loop, then movement, each stage
 * able to end the pass. ComputerUnitStep is the entry; it puts the first enemy searches into a
 * Step record that the stages share, and its result tells the caller whether the unit acted or
 * moved. Movement goes through PlanComputerUnitMove, called once for some units and repeatedly by
 * ActivateUnit for others. The fire scores outlive the pass in gLastScore, so ForgetFireScores has
 * to run between half-turns.
 */
#include "game/rules/computer/unit_step.h"

#include <algorithm>
#include <array>

#include "game/core/numbers/random.h"
#include "game/core/shell/state_resets.h"

#include "game/data/display/map_effects.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/units/unit_flight_height.h"

#include "game/rules/combat/close_assault.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/combat/retreat.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/combat/transport.h"
#include "game/rules/combat/visible_enemies.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/deployment_followup.h"
#include "game/rules/computer/enemy_searches.h"
#include "game/rules/computer/fire_target.h"
#include "game/rules/computer/transport_orders.h"
#include "game/rules/computer/unit_move.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_status.h"
#include "game/rules/units/weapon_fire.h"

namespace {

constexpr ClassGroup kIdleExempt{16, 19, 21, 22, 29, 30, 38, 128, 130, 137, 181, 245};
constexpr ClassGroup kWatchers{19, 52, 57, 63, 129, 204, 229, 243};
constexpr ClassGroup kEarlyScouts{11, 12, 32, 35, 108};
// The contact tables differ in how near an enemy must be for ContactRow: under 12 hexes here,
// under 24 for kContactLong, under 20 for kContactMid and any distance for kContactAny. All of
// them also need a target worth firing at.
constexpr ClassGroup kContactArmour{12,  13,  14,  15,  23,  24,  25,  32,  33,  34,  35,  36,  37,  59,  102, 103,
                                    104, 105, 106, 107, 108, 109, 120, 121, 122, 123, 124, 125, 126, 127, 159, 217,
                                    219, 220, 237, 238, 239, 245, 251};
constexpr ClassGroup kContactLong{17, 18, 19, 26, 27, 28};
constexpr ClassGroup kContactMid{22, 52, 128, 167, 181};
constexpr ClassGroup kContactAny{4, 29, 30, 57, 144, 149, 176, 177, 193, 194, 254};
// In contact these classes hold on a draw under 70, the others on one under 90.
constexpr ClassGroup kWaryClasses{13, 14, 17, 36, 37, 59, 102, 103, 105, 131, 132, 159};
constexpr ClassGroup kNoSingleStep{21, 30, 38, 130, 137, 245};
constexpr ClassGroup kSmallTeams{4, 29, 45, 143, 144, 147, 149, 164, 193, 194, 235, 242, 249, 254};
constexpr ClassGroup kHeavyMg{176, 177};
constexpr ClassGroup kAtgmVehicles{19, 52, 129};
constexpr ClassGroup kCloseInfantry{73, 77, 84, 95, 97, 113, 114, 116, 119, 192, 195, 227, 233};
constexpr ClassGroup kHiddenOnly{153, 200, 201, 202, 255};
// These move only on turns whose parity matches their unit number: unit 7 stays on turn 4 and may
// go on turn 5.
constexpr ClassGroup kAlternateDays{22, 29, 128, 181};

// The least fire score at which the fire loop's burst opens.
constexpr std::int16_t kBurstScore = 5;

// The fill is needed because a plain table would start at 0, which TargetBelowBurst reads as a
// real score too low to fire.
constexpr std::array<std::int16_t, kMaxUnits> NoScores()
{
    std::array<std::int16_t, kMaxUnits> scores{};
    for (auto& s : scores) s = -1;
    return scores;
}

// Each unit's fire score of its last pass, -1 before its first of the
// half-turn: the idle vehicles' fire is gated on it.
std::array<std::int16_t, kMaxUnits> gLastScore = NoScores();

// The unit's target is one its last pass scored too low to fire at.
bool TargetBelowBurst(std::int16_t unit)
{
    // A score of 3 makes this true; 5 does not, and neither does -1, since a unit not yet scored
    // is not judged.
    return IsUnitSlot(gUnit[unit].Target) && gLastScore[unit] >= 0 && gLastScore[unit] < kBurstScore;
}

// Target holds either a unit slot or one of these mission codes, so it needs an IsUnitSlot check
// before it is used as an index.
bool SupportMission(std::int16_t t) { return t == kTargetBombardHex || t == kTargetFireSmoke || t == kTargetClusterHex; }

bool DragonHex(std::int16_t unit)
{
    const std::int16_t x = gLoc[unit].X, y = gLoc[unit].Y;
    return x >= 0 && y >= 0 && x < kMapColumns && y < kMapRows && gDragon[HexIndex(x, y)] == 1;
}

void ShowMinimap()
{
    CurrentMapEffects().DrawMinimap(ViewingSide, 1);
}

// The state of one pass. Here m is the pass number, nearest is measured as the pass opens, and J
// is measured again in the fire loop, so the movement rules that follow read J.
struct Step {
    std::int16_t unit, m, stepLimit;
    std::int16_t nearest = kNoEnemy, visible = 0, J = kNoEnemy;
    UnitStepResult out;
};

// This performs the unloading as well as reporting it. In a chain of conditions it must come last,
// or passengers get out when another condition fails.
bool Unloaded(std::int16_t unit) { return LoadUnloadUnit(unit, true, 0, 0, 0) >= 0; }

bool ContactRow(const Step& s)
{
    const UnitRecord& u = gUnit[s.unit];
    const int c = u.UnitClass;
    // A target it would not fire at is no contact: a tank would otherwise hold
    // all battle before infantry it cannot hit.
    const bool target = IsUnitSlot(u.Target) && !TargetBelowBurst(s.unit);
    // Without a target 999 stands in for the distance, so the "under 15" test at the end fails.
    const int dT = target ? UnitDistance(s.unit, u.Target) : 999;
    if (c == 19 && target) return true;
    if (kContactArmour(c) && target && s.nearest < 12) return true;
    if (kContactLong(c) && target && s.nearest < 24) return true;
    if (kContactMid(c) && target && s.nearest < 20) return true;
    if (kContactAny(c) && target) return true;
    // Attack helicopters are the one case here that can be in contact without a target, with an
    // enemy within 2 hexes.
    if (AttackHelicopterClasses(c) && (target || s.nearest < 3)) return true;
    return MobilityOf(s.unit) == 7 && target && s.nearest > 5 && dT < 15 && s.visible > 0;
}

// Steps 2 to 16 before the fire loop; true when the step ends.
bool BeforeFire(Step& s)
{
    const std::int16_t unit = s.unit;
    UnitRecord& u = gUnit[unit];
    const int c = u.UnitClass, g = GroupOf(unit);
    const int turn = ScenarioState.Turn;
    // A target out of sight or past retreating is dropped, so that the fire loop starts from a
    // fresh choice.
    if (IsUnitSlot(u.Target) && (gLosList[unit][u.Target] == 0 || gUnit[u.Target].Status > StatusRetreating)) {
        u.Target = -1;
        u.AiMoved = 0;
    }
    // A unit without a target starts each pass free to move: otherwise the
    // fighting vehicles' stay of passes 0 to 3 would hold them all battle.
    // So does one whose target it would not fire at.
    if (u.Target == -1 || TargetBelowBurst(unit)) u.AiMoved = 0;
    // The pop-up is rolled for only on pass 0, so a unit gets one chance per round of passes. The
    // altitude is set before UnitFlightHeight is called.
    if (AttackHelicopterClasses(c) && s.m == 0 && u.Target == -1 && u.Altitude < 2 && s.nearest > 15 &&
        RandomRange1(6) == 1) {
        u.Altitude = 2;
        UnitFlightHeight(unit, 1);
        ComputerMessage(unit, "%.15s performs a pop-up", u.Name);
    }
    if (u.Speed == 0 && Carries(unit) && c != 41) LoadUnloadUnit(unit, false, 0, 0, 0);
    const bool weaponless = u.WeaponSlot[0] == -1 && u.WeaponSlot[1] == -1 && u.WeaponSlot[2] == -1 &&
                            u.WeaponSlot[3] == -1;
    // An empty carrier or truck without a weapon in any slot has no business near the enemy and
    // stops within 20 hexes of one.
    if ((g == KindCarrier || g == KindSoftTransport) && !Carries(unit) && weaponless && s.nearest < 21) Hold(unit);
    // From pass 8 on, armour that has not fired tries the nearest visible enemy. The mark comes
    // from the count made as the pass opened.
    if (g == KindArmoured && s.m > 7 && gWideRiver != 1 && gBeach != 1 && u.ShotsFired == 0 && MobilityOf(unit) != 7 &&
        !kIdleExempt(c) && s.nearest < 99 && s.visible > 0) {
        u.Target = gCombatMarks.NearestVisibleEnemy;
        // The gate is the unit's own score of its last pass (-1 before its first), no score of another unit.
        if (IsUnitSlot(u.Target) && gLosList[unit][u.Target] == 1 && gLastScore[unit] > 0) FireAtTarget(unit, -1);
        // A vehicle standing in water is not held after its shot, so it can still get out.
        if (u.ShotsFired > 0 && !HexHasFlag(gLoc[unit].X, gLoc[unit].Y, Terrain::Water)) Hold(unit);
    }
    // Up to turn 3 the sum exceeds the turn whatever is drawn; from then on the hold becomes less
    // likely each turn.
    if (kWatchers(c) && Random(4) + 4 > turn) Hold(unit);
    // The advance ends with a hold of its own, so a scout that had a goal does not drive on in
    // this pass.
    if (kEarlyScouts(c) && IsAttackerSide(u.Side) && turn <= 3) AdvanceTowardsTarget(unit);
    if (g == KindCarrier && !Carries(unit) && (Random(99) > 66 || u.MoveCount >= 3)) Hold(unit);
    if (ContactRow(s)) {
        // Unloading is tried only with an enemy within 9 hexes and after the roll, and the hold
        // follows only if it worked.
        if (s.nearest < 10 && Random(3) == 0 && Unloaded(unit)) {
            if ((g == KindCarrier || g == KindSoftTransport) && u.Speed > 0) WithdrawEmptyCarrier(unit, 1);
            Hold(unit);
        }
        // A second, separate roll, made whether or not anyone got out.
        if (Random(100) < (kWaryClasses(c) ? 70 : 90)) Hold(unit);
    }
    if (s.m <= 2 && u.Suppression > 4) AttemptRally(unit, false);
    // Units on a support mission or in retreat leave here. The rally above comes first so that
    // they still get it.
    if (SupportMission(u.Target) || u.Status >= StatusRetreating) return true;
    // Passengers are put down before a minefield within 5 hexes ahead, and the vehicle is then
    // held.
    if (g <= KindCarrier && Carries(unit) && MinefieldAheadDistance(unit) < 6 && Unloaded(unit)) {
        if (g == KindCarrier) WithdrawEmptyCarrier(unit, 1);
        Hold(unit);
    }
    if (u.AiTarget < 0 && IsAttackerSide(u.Side) && gWideRiver != 1 && gBeach != 1 && s.nearest > 20)
        AssignPassengersToTransport(unit, static_cast<std::int16_t>(u.Side));
    // A charge ends in a hold, which is why the transport order below asks for holds again.
    if (s.m % 2 == 0 && !Holds(unit)) ChargeTarget(unit);
    if (!Holds(unit) && gBeach != 1) OrderTransportPair(unit);
    return false;
}

// A fighting vehicle within 3 hexes of the nearest enemy stops to fight it.
// One without a target (the nearest enemy hidden, or behind woods or a crest)
// that carries nothing has nothing to fight: stopping would leave it beside
// that enemy for the rest of the battle, so it drives on.
bool CloselyEngaged(const Step& s)
{
    return s.J <= 3 && (IsUnitSlot(gUnit[s.unit].Target) || Carries(s.unit));
}

// Fires once and lets the enemy react only if a shot was really made. It counts as acting either
// way.
void FireRound(Step& s)
{
    AiFireFlag = 1;
    FireAtTarget(s.unit, -1);
    AiFireFlag = 0;
    ShowMinimap();
    if (ShotFiredFlag == 1) UpdateSpottingAndReactionFire(s.unit, kSpotAfterFire, 0);
    s.out.acted = true;
}

// Step 17; true when the step ends there.
bool FireLoop(Step& s)
{
    const std::int16_t unit = s.unit;
    UnitRecord& u = gUnit[unit];
    const int g = GroupOf(unit);
    const bool computer = ComputerPlaysSide(CurrentSide);
    // One counter serves both the repeated spotting and the rounds fired. After 9 spottings a
    // single round brings it to 10 and ends the burst.
    int retry = 0;
    for (;;) {
        s.visible = CountVisibleEnemies(unit);
        std::int16_t G = ChooseFireTarget(unit, s.m);
        // The score is stored before it is altered below, so a hidden unit or a destroyed target
        // does not falsify what later passes read.
        gLastScore[unit] = G;
        std::int16_t t = u.Target;
        int shots = 0, dist = 222;
        if (!IsUnitSlot(t)) {
            G = -1;
        } else {
            // A target beyond the sight range is spotted and chosen anew. The limit of 15 keeps
            // this from looping forever.
            if (G >= 0 && RangeToTarget(unit, t, UnitSightRange(unit)) > 98 && retry < 15) {
                UpdateSpottingAndReactionFire(unit, kSpotOnly, 0);
                ++retry;
                continue;
            }
            shots = WeaponShotsPerTurn(unit, 0, false);
            dist = UnitDistance(unit, t);
            // A hidden unit gives itself away only for a score of 30 or more. Clearing t also
            // rules out the infantry assault below, while the unit's stored target stays.
            if (G < 30 && gLoc[unit].Hidden) {
                shots = 0;
                G = -1;
                t = -1;
            }
            // With the strength gone the target is cleared. The distance of 222 and the score of 0
            // keep both the assault and the burst from using the old slot.
            if (IsUnitSlot(t) && gUnit[t].Strength == 0) {
                u.Target = -1;
                dist = 222;
                G = 0;
            }
        }
        // Measured again because spotting and earlier rounds in this loop may have changed the
        // picture since the pass opened.
        s.J = NearestEnemyDistance(unit);
        const int c = u.UnitClass;
        // Loaded carriers within 7 hexes of an enemy and trucks within 11 end the pass here, even
        // when the passengers could not get out.
        if (((g == KindCarrier && s.J < 8) || (g == KindSoftTransport && s.J < 12)) && c != 41 && c != 42 &&
            Carries(unit) && computer) {
            if (Unloaded(unit)) {
                WithdrawEmptyCarrier(unit, 1);
                Hold(unit);
                s.out.acted = true;
            }
            return true;
        }
        // Only an unload counts as acting here: a suppressed, immobile or closely
        // engaged vehicle that does nothing would otherwise keep every pass going
        // to the cap of 50.
        if (g == KindArmoured && c != 41 && c != 42 && computer &&
            !(!CloselyEngaged(s) && u.Suppression < 6 && u.Speed > 0)) {
            if (Carries(unit) && Unloaded(unit)) {
                Hold(unit);
                s.out.acted = true;
            }
            return true;
        }
        // Staying is no action either: the unit decides it again each pass.
        if (u.MoveCount > 5 && computer && s.J < Random(6) + 20 && Random(10) > 3) {
            Hold(unit);
            return true;
        }
        // Infantry next to its target assaults instead of firing, on odd passes too, and the pass
        // ends with it.
        if (g == KindInfantry && dist < 2 && u.Status == StatusReady && u.Suppression < 6 && IsUnitSlot(t) &&
            gUnit[t].IsAircraft == 0) {
            InfantryAssault(unit, t, 0);
            s.out.acted = true;
            return true;
        }
        // False sends the unit on to movement. Bursts open on even passes only, so on odd ones a
        // unit with a good target can still move.
        if (!(G >= kBurstScore && shots >= 1 && s.m % 2 == 0 && IsUnitSlot(t) && u.Status <= StatusPinned)) return false;
        do {
            FireRound(s);
            ++retry;
            // A score from 5 to 19 gives one round, after which the outer loop chooses a target
            // afresh. Only 20 and more keeps the burst on the same target.
            shots = WeaponShotsPerTurn(unit, 0, false);
        } while (u.Status < StatusRetreating && shots > 1 && G > 19 && gUnit[t].Status < StatusRetreating &&
                 retry < 10 && gUnit[t].Suppression < 20);
        // Otherwise the loop goes round again with a new choice of target; the counter carries
        // over and bounds the whole.
        if (shots < 2 || u.Status > StatusPinned || retry > 9) return true;
    }
}

// Picks the units that get one planned step in this pass instead of a run through ActivateUnit.
// They also skip the checks of Stays.
bool SingleStepOnly(const Step& s)
{
    const std::int16_t unit = s.unit;
    const UnitRecord& u = gUnit[unit];
    const int c = u.UnitClass, g = GroupOf(unit);
    const std::int16_t f = u.Formation;
    const bool ways = IsFormationNumber(f) && gWay[f][0][0] > 0 && gWay[f][0][1] > 0;
    const bool attacker = IsAttackerSide(u.Side);
    if (ways && !ComputerPlaysSide(CurrentSide)) return true;
    if (c == 41 || c == 42 || c == 48) return true;
    if (g <= KindCarrier && (gWideRiver == 1 || gBeach == 1) && !Holds(unit) && u.CarriesBoat == 0 && attacker &&
        !kNoSingleStep(c))
        return true;
    // Engineers on a gDragon hex under mission 0 are left out here so that they reach Stays, which
    // holds them there.
    return g == KindInfantry && !Holds(unit) && u.Status == StatusReady && attacker &&
           !(InfantryEngineerClasses(c) && ScenarioState.Mission[u.Side & 1] == 0 && DragonHex(unit));
}

// A list of independent reasons to stay, where the first that applies decides. The caller turns a
// true result into a hold, so the unit stays held after this pass as well.
bool Stays(const Step& s)
{
    const std::int16_t unit = s.unit;
    const UnitRecord& u = gUnit[unit];
    const int c = u.UnitClass, g = GroupOf(unit), J = s.J, m = s.m, turn = ScenarioState.Turn;
    const bool hidden = gLoc[unit].Hidden != 0;
    const bool attacker = IsAttackerSide(u.Side);
    const double late = 0.65 * GameLength30();
    if (u.Speed == 0 || Holds(unit)) return true;
    // Without a shot left in the first weapon the unit does not drive closer to an enemy within 4
    // hexes.
    if (WeaponShotsPerTurn(unit, 0, false) == 0 && J < 5) return true;
    if (SupportMission(u.Target)) return true;
    if (g == KindGun && CountUnitsAtHex(gLoc[unit].X, gLoc[unit].Y) < 2) return true;
    if ((g == KindCarrier && J < 4) || (c == kCrewClass && J < 2) || c == 137 || (c == 245 && J < 11)) return true;
    if ((kSmallTeams(c) && J < 6) || (kHeavyMg(c) && J < 9)) return true;
    if (kAtgmVehicles(c) && (J < 20 || m > 6)) return true;
    if (kCloseInfantry(c) && J < 4) return true;
    // Hidden units of these classes stay. In the open, with the enemy more than 20 hexes off, they
    // stay until they have made a drawn number of moves.
    if ((c == 21 || c == 130) && (hidden || (J > 20 && u.MoveCount < Random(3) + 3))) return true;
    if (c == 38 && (hidden || (m > 6 && J > 20))) return true;
    if (c == 133 && ((hidden && m > 4 && J > 20) || (!hidden && m > 6))) return true;
    if ((c == 5 && hidden && J > 20) || (kHiddenOnly(c) && hidden)) return true;
    if (kAlternateDays(c) && turn % 2 != unit % 2) return true;
    if (c == 30 && (hidden || m > 4)) return true;
    if ((ArmouredCarClasses(c) && J < 3) || (g == KindSoftTransport && J < 3 && m > 5)) return true;
    // Passes 0 to 3 are kept for fire, so armour that got past the fire loop starts to move on
    // pass 4.
    if (g == KindArmoured && m <= 3) return true;
    // With enemies in view the attacker's units take turns: unit 6 stays on turn 4 and may go on
    // turn 5, and odd units the other way round.
    if (attacker && turn < late && gWideRiver != 1 && s.visible > 0 && turn % 2 == unit % 2) return true;
    if (attacker && u.ShotsFired > 0 && m <= 6 && turn < late && gWideRiver != 1 && gBeach != 1) return true;
    // A defender that has fired keeps its place, as does one whose suppression beats the roll.
    if (!attacker && (u.ShotsFired > 0 || u.Suppression > Random(4) + 4)) return true;
    if (ScenarioState.Mission[u.Side & 1] == 0 && InfantryEngineerClasses(c) && DragonHex(unit)) return true;
    if (g == KindCarrier && turn == 0) return true;
    // Orders bind up to the turn before their number: HoldOrders 5 holds through turn 4 and frees
    // the formation on turn 5.
    return IsFormationNumber(u.Formation) && gForm[u.Formation].HoldOrders > turn;
}

} // namespace

// Puts the scores back to -1. Without it a unit's first pass of a half-turn would judge its target
// by the previous half-turn's score.
void ForgetFireScores() { gLastScore = NoScores(); }

// Repeats planned steps until one does not move, the limit is reached, or the unit is held or
// interrupted.
bool ActivateUnit(std::int16_t unit, std::int16_t stepLimit, bool countShots, bool footLimit)
{
    UnitRecord& u = gUnit[unit];
    MoveStepCount = 0;
    MoveInterruptedFlag = 0;
    std::uint8_t r = 0;
    do {
        r = PlanComputerUnitMove(unit);
        // Counted for each step tried, moved or not, and capped at 255. Stays reads this figure,
        // so a run made with countShots affects later passes.
        if (countShots && u.ShotsFired < 255) ++u.ShotsFired;
        if (r == 1) ++MoveStepCount;
        // 111 ends the loop by exceeding the limit, which works only while stepLimit is no greater
        // than that.
        if (MoveInterruptedFlag == 1 || Holds(unit) || (footLimit && u.MovesUsed > 3)) MoveStepCount = 111;
    } while (r == 1 && MoveStepCount < stepLimit);
    return r != 0;
}

// The order matters: fire comes before movement, so a unit that ends its pass in the fire loop
// does not move in it.
UnitStepResult ComputerUnitStep(std::int16_t unit, std::int16_t pass, std::int16_t stepLimit)
{
    Step s{unit, pass, stepLimit, kNoEnemy, 0, kNoEnemy, UnitStepResult{}};
    // The check stands before the searches because they and the later stages index the unit tables
    // with this number.
    if (!IsUnitSlot(unit)) return s.out;
    s.nearest = NearestEnemyDistance(unit);
    s.visible = CountVisibleEnemies(unit);
    if (BeforeFire(s)) return s.out;
    if (FireLoop(s)) return s.out;
    UnitRecord& u = gUnit[unit];
    if (SingleStepOnly(s)) {
        if (PlanComputerUnitMove(unit) != 0) s.out.acted = s.out.moved = true;
        return s.out;
    }
    if (TransportHelicopterClasses(u.UnitClass) && !Holds(unit)) {
        if (u.MovesUsed + 1 < u.Speed && u.Speed > 0 && ActivateUnit(unit, stepLimit, false, false))
            s.out.acted = s.out.moved = true;
        return s.out;
    }
    if (Stays(s)) {
        Hold(unit);
        return s.out;
    }
    // A run needs more than one move in hand: at speed 6 a unit that has used 4 may go, one that
    // has used 5 may not.
    if (u.MovesUsed + 1 >= u.Speed) return s.out;
    const int g = GroupOf(unit);
    // Foot units with an enemy within 12 hexes stop their run once they have used more than 3
    // moves.
    const bool foot = (g == KindInfantry || g == KindInfantryWeapon) && s.J <= 12;
    if (ActivateUnit(unit, stepLimit, true, foot)) s.out.acted = s.out.moved = true;
    return s.out;
}

namespace {
KRV_BATTLE_TABLE(gLastScore);
} // namespace
