/*
 * Decides which shaken units hold and which fall back, lets leaders rally units, and throws
 * assaulted units back a hex. RetreatPhase first tests whether gun crews abandon their weapons,
 * then takes each unit through a goal, a map-edge check and rolls to hold; retreating or routed
 * units that fail go to RetreatUnit. AttemptRally and RetreatInPanic are separate entry points
 * that work on the same Status and Suppression. RetreatOrder links the parts: GoalOf sets it to
 * send a unit to its home edge, and AttemptRally clears it once the unit is no worse than pinned.
 */
#include "game/rules/combat/retreat.h"

#include "game/core/files/leader_names.h"
#include "game/core/hex/angles.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/state_resets.h"

#include "game/data/display/frames.h"
#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/flow/battle_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/computer_hooks.h"
#include "game/rules/combat/crews.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/move_one_hex.h"
#include "game/rules/combat/nearest_enemies.h"
#include "game/rules/combat/retreat_moves.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/rules/combat/surrender.h"
#include "game/rules/combat/unit_moves.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_status.h"

std::uint8_t TargetDisplaced = 0;

namespace {
const battle_reset::Registrar kReset([] { TargetDisplaced = 0; });
}  // namespace

namespace {

constexpr std::uint8_t kBurning = 101;

std::uint32_t HexFlagsOf(std::int16_t unit)
{
    const MapObjectRecord& o = gLoc[unit];
    // A unit off the map has no block to index; its flags of 0 make the hold tests treat it as on
    // open ground.
    return IsOnMap(o) ? static_cast<std::uint32_t>(gBlock[HexIndex(o.X, o.Y)].TerrainFlags) : 0;
}

const FormationRecord* FormationOf(const UnitRecord& u)
{
    // Every slot's formation is read in this phase, in use or not: only a
    // formation number is followed.
    return u.Formation >= 0 && u.Formation < kMaxFormations ? &gForm[u.Formation] : nullptr;
}

void ClearTarget(UnitRecord& u)
{
    u.Target = -1;
    u.TargetX = 0;
    u.TargetY = 0;
}

// Crewed guns that are shaken may be abandoned by their crews.
void AbandonGuns(std::int16_t side)
{
    for (std::int16_t i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        if (!u.InUse || u.Side != side) continue;
        const std::uint8_t kind = UnitClassKind[u.UnitClass];
        const bool shaken = u.Status == StatusRetreating || u.Status == StatusRouted;
        if (!u.NotYetArrived && !u.OffMap && !u.IsAircraft && shaken && IsOnMap(gLoc[i]) &&
            (kind == KindGun || kind == KindInfantryWeapon)) {
            ClearTarget(u);
            // This is the chance that the crew stays. A dug-in gun starts at 75; routed it drops
            // to 55, a good morale roll brings 75, and experience of 100 adds both fives for 85.
            // The crew then leaves only on a roll above 85.
            std::int16_t chance = u.DugIn ? 75 : 50;
            if (u.Status == StatusRouted) chance = static_cast<std::int16_t>(chance - 20);
            if (Random(200) < u.Morale) chance = static_cast<std::int16_t>(chance + 20);
            if (u.Experience > 79) chance = static_cast<std::int16_t>(chance + 5);
            if (u.Experience > 99) chance = static_cast<std::int16_t>(chance + 5);
            chance = chance < 5 ? std::int16_t{5} : (chance > 95 ? std::int16_t{95} : chance);
            if (Random(99) > chance) BailOutCrew(i, true, 0);
        }
        // InUse is read again because the crew may just have bailed out. This applies to units of
        // every class, not only guns.
        if (u.InUse && u.Status >= StatusRetreating) ClearTarget(u);
    }
}

struct Goal {
    std::int16_t x, y;
    bool rally;
};

// Picks where a unit would fall back to. Without a rally point it is the unit's own row, one
// column beyond the home edge: x is -1 or MapWidth. It runs before TreatUnit filters the slots, so
// it must cope with unused ones too.
Goal GoalOf(std::int16_t i)
{
    const UnitRecord& u = gUnit[i];
    const std::int16_t homeX = ScenarioState.HomeEdge[u.Side & 1] == 0 ? std::int16_t{-1}
                                                                      : static_cast<std::int16_t>(MapWidth);
    Goal g{homeX, gLoc[i].Y, false};
    if (const FormationRecord* f = FormationOf(u)) {
        // Each axis is replaced on its own, and 0 counts as not set: RallyX 12 with RallyY 0 gives
        // column 12 in the unit's present row.
        if (f->RallyX > 0) g = {f->RallyX, g.y, true};
        if (f->RallyY > 0) g = {g.x, f->RallyY, true};
    }
    // Near the rally point, a routed unit gives it up for the home edge, and the stored order
    // keeps it on that course in later phases. A unit that is merely retreating keeps the rally
    // point and loses any edge order.
    if (g.rally && (HexDistanceInt(gLoc[i].X, gLoc[i].Y, g.x, g.y) <= 3 || u.RetreatOrder == kRetreatToEdge ||
                    u.IsAircraft)) {
        UnitRecord& w = gUnit[i];
        if (w.Status >= StatusRouted || w.IsAircraft) {
            g = {homeX, gLoc[i].Y, false};
            w.RetreatOrder = kRetreatToEdge;
        } else if (w.Status == StatusRetreating) {
            w.RetreatOrder = 0;
        }
    }
    return g;
}

bool LeaveIfOffMap(std::int16_t i)
{
    UnitRecord& u = gUnit[i];
    const MapObjectRecord& o = gLoc[i];
    const bool inside = IsInsideMapBorder(o.X, o.Y);
    // A carried unit is left to its carrier.
    if (inside || u.Carrier != -1) return false;
    RemoveMapObject(i);
    if (u.Strength == 0)
        DestroyUnit(i, true, -1);
    else
        u.NotYetArrived = 1;
    // A survivor is only marked as not arrived. With a ReinforcementTurn of 0,
    // ArriveReinforcements does not bring it back.
    return true;
}

// The distance to the nearest enemy, worked out when a test first reads it:
// on open ground a unit that holds never asks. Nothing it reads changes
// between the treatment's start and the reads.
class NearestEnemyDistanceOf {
public:
    // The mark is reset for each unit treated, even if the distance is never asked for.
    explicit NearestEnemyDistanceOf(std::int16_t unit) : unit_(unit) { gCombatMarks.NearestVisibleEnemy = -1; }
    std::int16_t operator()()
    {
        if (!known_) {
            distance_ = NearestEnemyDistance(unit_);
            known_ = true;
        }
        return distance_;
    }

private:
    std::int16_t unit_;
    std::int16_t distance_ = 0;
    bool known_ = false;
};

// Turns morale into the number the hold rolls are made against, at most 60. Morale 80 gives 40;
// retreating while dug in makes it 36, an enemy within one hex 27, and being hidden doubles that
// to 54. A routed unit without such cover drops from 40 to 13 instead.
std::int16_t HoldMorale(std::int16_t i, NearestEnemyDistanceOf& nearest)
{
    const UnitRecord& u = gUnit[i];
    std::int16_t m = static_cast<std::int16_t>(u.Morale / 2);
    if (u.Status == StatusRetreating || u.Status == StatusRouted) {
        if (u.DugIn || (HexFlagsOf(i) & Terrain::Trench) || u.UnitClass == kFortificationClass) {
            m = static_cast<std::int16_t>(m * 0.9);
            if (nearest() < 2) m = static_cast<std::int16_t>(m * 0.75);
        } else if (u.Status == StatusRouted) {
            m = static_cast<std::int16_t>(m / 3);
        }
    }
    if (gLoc[i].Hidden) m = static_cast<std::int16_t>(m * 2);
    return m > 60 ? std::int16_t{60} : m;
}

bool Holds(std::int16_t i, std::int16_t m, NearestEnemyDistanceOf& nearest)
{
    const UnitRecord& u = gUnit[i];
    const std::uint32_t flags = HexFlagsOf(i);
    const bool crew = u.UnitClass == kCrewClass;
    bool hold = false;
    if (!u.IsAircraft) {
        // In strong cover any one of three rolls is enough to hold, and the second ignores morale
        // altogether. Weaker cover below has two rolls and asks for a roll above 80 or an enemy
        // more than 6 hexes away.
        if ((flags & (Terrain::StoneBuilding | Terrain::Trench | Terrain::WoodBuilding)) || u.DugIn) {
            if (Random(100) < m) hold = true;
            if (Random(99) > 33) hold = true;
            if (nearest() > 3 && Random(99) < m) hold = true;
        } else if (flags & (Terrain::Hole | Terrain::Trees | Terrain::Rough | Terrain::Impassable | Terrain::Hedgerow)) {
            if (Random(99) > 80) hold = true;
            if (nearest() > 6 && Random(99) < m) hold = true;
            if (crew) hold = false;
        } else {
            hold = Random(200) < m && !crew;
        }
    }
    // These cases overrule the terrain rolls, and their order matters: a broken side never holds,
    // not even with gliders or fortifications. A fortification that fails its own test keeps the
    // terrain result. Crews never hold, whatever the cover.
    if (SideBroken[u.Side & 1])
        hold = false;
    else if (u.UnitClass == kGliderClass)
        hold = true;
    else if (u.UnitClass == kFortificationClass && nearest() > 1 && Random(99) > 10)
        hold = true;
    else if (crew)
        hold = false;
    else if (HelicopterClasses(u.UnitClass) && (u.Status == StatusRetreating || u.Status == StatusRouted))
        hold = false;
    return hold;
}

bool Burning(std::int16_t i)
{
    const UnitRecord& u = gUnit[i];
    const MapObjectRecord& o = gLoc[i];
    // Fire drives out only uncarried units that are neither vehicles nor aircraft and whose Damage
    // has reached their Strength.
    return IsOnMap(o) && gBlock[HexIndex(o.X, o.Y)].SmokeFire == kBurning && !u.IsVehicle && !u.IsAircraft &&
           u.Carrier == -1 && u.Damage >= u.Strength;
}

void FallBack(std::int16_t i, const Goal& g)
{
    UnitRecord& u = gUnit[i];
    const bool hidden = gLoc[i].Hidden != 0;
    const std::uint8_t move = UnitClassMoveType[u.UnitClass];
    CurrentMessages().ClearMessageBar();
    if (move != 4 && move != 5 && move != 7 && !hidden) {
        CurrentMessages().SetInk(kMessageInk);
        CurrentMessages().Print(16, 16, "%.15s RETREATING\n", u.Name);
        CurrentFrames().Present();
        CurrentMessages().SetInk(kPlainInk);
    }
    // Smoke is laid before the move, because the target is the hex the unit is about to leave.
    // Hidden units lay none and print no message, so they do not give themselves away.
    if (u.Status == StatusRetreating && UnitClassKind[u.UnitClass] == KindInfantry && u.SmokeAmmo > 0 && !hidden) {
        u.TargetX = static_cast<std::uint8_t>(gLoc[i].X);
        u.TargetY = static_cast<std::uint8_t>(gLoc[i].Y);
        u.Target = kTargetLaySmoke;
        u.ArtilleryDelay = 0;
        FireAtTarget(i, -1);
        u.ArtilleryDelay = 222;
    }
    RetreatUnit(i, g.x, g.y);
}

void TreatUnit(std::int16_t i, std::int16_t side)
{
    const Goal g = GoalOf(i);
    CurrentFrames().WatcherKeys();
    UnitRecord& u = gUnit[i];
    if (!u.InUse || u.Side != side || u.NotYetArrived || u.Status > StatusRouted) return;
    NearestEnemyDistanceOf nearest(i);
    // This must come before the hold tests: a unit that has left the map is finished with and must
    // not roll or move.
    if (LeaveIfOffMap(i)) return;
    const std::int16_t m = HoldMorale(i, nearest);
    bool hold = Holds(i, m, nearest);
    // Fire overrules a successful hold. The suppression is applied before Status is read at the
    // end, so a unit it shakes can fall back in this same pass.
    if (Burning(i)) {
        ApplySuppression(i, static_cast<std::int16_t>(33 + Random(33)));
        hold = false;
    }
    if (hold) {
        // A holding unit recovers only if the enemy is at least 10 hexes away, and the roll can
        // ask for more. Suppression 50 then falls to 40.
        if (Random(100) <= m && Random(10) + 10 <= nearest() && !SideBroken[side & 1]) {
            u.Suppression = static_cast<std::uint8_t>(u.Suppression * 0.8);
            ApplySuppression(i, 0);
        }
        return;
    }
    // A unit that fails to hold but is neither retreating nor routed stays where it is.
    if (u.Status == StatusRetreating || u.Status == StatusRouted) FallBack(i, g);
}

// One leader who may try to rally the unit. The unit slot in from supplies the position and status
// that are tested, and may differ from the leader's own unit.
struct RallyCandidate {
    std::int16_t leader;
    std::int16_t from;
    bool needsContact;
};

const char* RankTitle(const LeaderRecord& l)
{
    const int nation = l.Nation < kNameNations ? l.Nation : 0;
    const int rank = l.Rank < kRankTitleCount ? l.Rank : 0;
    return gRankTitles[nation][rank];
}

// The rally strength of one candidate, or 0 when it cannot act.
std::int16_t RallyStrength(std::int16_t unit, const RallyCandidate& c)
{
    const UnitRecord& u = gUnit[unit];
    const LeaderRecord& l = gLeader[c.leader];
    // With Rally 60, a penalty of 10 and a preference of 100 the strength is 50. Damage 2 makes it
    // 44, a routed unit halves it to 22, and Damage at or above Strength leaves 15.
    std::int16_t r = static_cast<std::int16_t>((l.Rally - l.RallyPenalty) * gPref[PREF_ROUT0 + (u.Side & 1)] / 100);
    if (c.from >= UnitCount) return 0;
    // A leader elsewhere must be within 5 hexes and no worse than pinned; the unit's own leader is
    // exempt from both tests.
    if (c.from != unit && (UnitDistance(c.from, unit) >= 6 || gUnit[c.from].Status > StatusPinned)) return 0;
    if (c.needsContact && u.ChqLink != 2) return 0;
    if (r <= 0) return 0;
    r = static_cast<std::int16_t>(r - 3 * u.Damage);
    if (u.Status == StatusRouted) r = static_cast<std::int16_t>(r / 2);
    if (u.Status == StatusRetreating) r = static_cast<std::int16_t>(r * 0.8);
    if (u.Damage >= u.Strength) r = static_cast<std::int16_t>(r * 0.7);
    // A leader with points left always keeps a strength of at least 1, however damaged the unit,
    // since 0 would mean that he cannot act.
    return r < 1 ? std::int16_t{1} : r;
}

void RallyMessage(std::int16_t unit, const LeaderRecord& l, bool success)
{
    const std::int16_t computer = gUnit[unit].Side == 0 ? 0 : 1;
    // Nothing is shown when ControlMode equals the unit's side number.
    if (ControlMode == computer) return;
    CurrentMessages().ClearMessageBar();
    CurrentMessages().Print(18, 4, "%s %.15s", RankTitle(l), l.Name);
    CurrentMessages().Print(18, 14, "%s", success ? "reduces suppression" : "Rally Attempt Fails ");
    CurrentFrames().Present();
    if (ControlMode != 3) CombatMessageDelay();
}

std::int16_t LeaderOfUnit(std::int16_t unit)
{
    return IsUnitSlot(unit) && IsUnitSlot(gUnit[unit].LeaderLink) ? gUnit[unit].LeaderLink : std::int16_t{-1};
}

}  // namespace

void RetreatPhase(std::int16_t side)
{
    RetreatPhaseActive = 1;
    // Guns come first, so that the loop below treats them with their crews already gone or still
    // in place.
    AbandonGuns(side);
    for (std::int16_t i = 0; i < UnitCount; ++i)
        TreatUnit(i, side);
    RetreatPhaseActive = 0;
}

bool AttemptRally(std::int16_t unit, bool verbose)
{
    if (!IsUnitSlot(unit) || !gUnit[unit].InUse || gUnit[unit].Status > StatusRouted) return false;
    UnitRecord& u = gUnit[unit];
    // Only a verbose call stops here; a silent one goes on to the leaders' rolls even at
    // suppression 0 or 1.
    if (u.Suppression < 2 && verbose) {
        CurrentMessages().ClearMessageBar();
        CurrentMessages().Print(18, 4, "May Not Rally if Suppression is Less than %d", 2);
        CurrentMessages().Refresh();
        return false;
    }
    RallyCandidate candidates[3] = {{-1, -1, true}, {-1, -1, false}, {-1, -1, false}};
    if (const FormationRecord* f = FormationOf(u)) {
        candidates[0] = {LeaderOfUnit(f->CommandUnit), f->HqUnit, true};
        candidates[1] = {LeaderOfUnit(f->HigherHqUnit), f->HigherHqUnit, false};
    }
    candidates[2] = {LeaderOfUnit(unit), unit, false};
    bool rallied = false;
    // Leaders are tried in turn, the unit's own last, and the first success ends the search. Each
    // failure on the way still costs that leader his points.
    for (const RallyCandidate& c : candidates) {
        if (!IsUnitSlot(c.leader) || !IsUnitSlot(c.from)) continue;
        const std::int16_t r = RallyStrength(unit, c);
        if (r <= 0) continue;
        LeaderRecord& l = gLeader[c.leader];
        if (Random(100) < r) {
            rallied = true;
            // Spent points can pass 255 only as far as the byte holds them.
            l.RallyPenalty = static_cast<std::uint8_t>(l.RallyPenalty > 253 ? 255 : l.RallyPenalty + 2);
            // Takes off about half, rounded towards zero: suppression 9 and 10 both lose 5, and 2
            // loses 1.
            ApplySuppression(unit, static_cast<std::int16_t>(-(u.Suppression + 1) / 2));
        } else {
            // A failed roll uses up the leader: with the penalty equal to Rally his strength is 0,
            // and RallyStrength turns him away until the penalty is lowered.
            l.RallyPenalty = l.Rally;
        }
        if (verbose) RallyMessage(unit, l, rallied);
        if (rallied) break;
    }
    // Runs after failed attempts too, so a unit that has already recovered stops heading for the
    // edge.
    if (u.Status <= StatusPinned && u.RetreatOrder == kRetreatToEdge) u.RetreatOrder = 0;
    return rallied;
}

// Shakes the unit, then tries to move it one hex. Without a direction to go, or when the step
// fails, the outcome is left to CheckSurrender. Units of move type 7 take the suppression but
// neither move nor surrender here, and kinds other than infantry and infantry weapons stop before
// the step.
void RetreatInPanic(std::int16_t unit, std::int16_t attacker)
{
    if (!IsUnitSlot(unit)) return;
    UnitRecord& u = gUnit[unit];
    AddShotsFired(unit, -1, static_cast<std::uint8_t>(u.Damage / 2), false);
    u.ShotsAtTarget = 0;
    ApplySuppression(unit, static_cast<std::int16_t>(4 + Random(12)));
    const std::int16_t dir = ChooseRetreatDirection(unit);
    if (UnitClassMoveType[u.UnitClass] == 7) return;
    AddShotsFired(unit, -1, 1, false);
    if (dir == 99) {
        CheckSurrender(unit, attacker, true);
        return;
    }
    const std::uint8_t kind = UnitClassKind[u.UnitClass];
    if (kind != KindInfantry && kind != KindInfantryWeapon) return;
    const std::int16_t ox = gLoc[unit].X;
    const std::int16_t oy = gLoc[unit].Y;
    std::int16_t nx = ox;
    std::int16_t ny = oy;
    StepHex(dir, 1, ox, oy, nx, ny);
    gLoc[unit].HullFacing = dir;
    u.HullFacing = DirectionAngle(dir);
    u.MovesUsed = 0;
    u.MoveCount = 0;
    // With Morale 70 and Damage 2 the limit is 54, so a roll of 55 or more makes the unit retreat.
    // Status is written after ApplySuppression so that it stands whatever that call does to it.
    if (u.Status <= StatusPinned && Random(100) > u.Morale - 8 * u.Damage) {
        ApplySuppression(unit, static_cast<std::int16_t>(Random(6) + u.Damage + 2));
        u.Status = StatusRetreating;
    }
    if (MoveUnitOneHex(nx, ny, unit, 1, 0, 1, 0) == 0) {
        CheckSurrender(unit, attacker, true);
        return;
    }
    const bool hidden = gLoc[unit].Hidden != 0;
    // The smoke goes on the hex just left, so it is drawn from the new hex back to the old one.
    // This path spends the round itself instead of going through FireAtTarget as FallBack does.
    if (kind == KindInfantry && Random(150) < u.Experience && u.SmokeAmmo > 0 && u.Status <= StatusRetreating &&
        !hidden) {
        --u.SmokeAmmo;
        CurrentMapEffects().AnimateShot(nx, ny, ox, oy, 21, 1500, -1);
        AddSmokeToHex(ox, oy, 25);
    }
    CombatEventFlag = 1;
    // Set only once the step has succeeded, so a unit that stood or faced the surrender check is
    // not reported as displaced.
    TargetDisplaced = 1;
    if (!hidden) CurrentMapEffects().ScrollViewToCursor();
    u.MoveCount = 0;
    u.LastMoveDirection = static_cast<std::uint8_t>(dir);
    if (hidden) return;
    CurrentMessages().ClearMessageBar();
    CurrentMessages().SetInk(kMessageInk);
    // The attacker may be no valid slot, in which case the name is left blank and no record is
    // read.
    const char* by = IsUnitSlot(attacker) ? gUnit[attacker].Name : "";
    CurrentMessages().Print(280, 14, "%.15s retreats in panic from %.15s!", u.Name, by);
    CurrentMapEffects().FollowHex(gLoc[unit].X, gLoc[unit].Y);
    CurrentFrames().Present();
    CombatMessageDelay();
    WaitMs(500);
    CurrentMessages().SetInk(kPlainInk);
}
