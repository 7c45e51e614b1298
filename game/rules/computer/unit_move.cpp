/*
 * Plans and carries out one step of a computer unit, and beside it two rushes that call the
 * one-hex move directly. PlanComputerUnitMove fills a Move record from the unit tables and hands
 * it down a fixed chain: holds, engineer checks, fire at the target, choice of a destination, then
 * the path search and the move. A stage that ends the step returns true with its result in r;
 * otherwise the next one reads what is in the record by then, above all dT, near, maxShots and the
 * destination. Holds live on the unit and not in the record, so a unit held early can still fire,
 * and TheMove then refuses to move it.
 */
#include "game/rules/computer/unit_move.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/battle/op_fire_filters.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/direct_fire.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/engineers.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/hit_resolution.h"
#include "game/rules/combat/move_one_hex.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/combat/visible_enemies.h"
#include "game/rules/computer/computer_state.h"
#include "game/rules/computer/enemy_searches.h"
#include "game/rules/computer/side_objective.h"
#include "game/rules/computer/support_planning.h"
#include "game/rules/computer/transport_orders.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/path_search.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/unit_status.h"
#include "game/rules/units/weapon_fire.h"

namespace {

// HoldsByNeed gives these classes their own hold rules while a seen enemy is under 6 hexes away,
// in place of its general last roll.
constexpr ClassGroup kLookoutClasses{4,   19,  29,  32,  45,  48,  54,  55,  56,  57,  58,  63,  80,  81,
                                     82,  94,  101, 109, 143, 144, 147, 149, 164, 168, 176, 177, 193, 194,
                                     203, 221, 222, 228, 229, 234, 235, 241, 242, 243, 248, 249, 254};
// A subset of kLookoutClasses. HoldsByNeed asks for it only inside the lookout branch, so a class
// added here alone would change nothing.
constexpr ClassGroup kStaticClasses{4,   29,  45,  48,  54,  55,  56,  57,  63,  109, 143, 144, 147,
                                    149, 164, 176, 177, 193, 194, 229, 235, 242, 243, 249, 254};
// TargetFire turns these away with a dT of 222, so the later stages treat them as having no
// target.
constexpr ClassGroup kNoTargetClasses{41, 42, 48, 60, 61};

// What one call of PlanComputerUnitMove knows about its unit. The position ux, uy is taken at the
// start and is not refreshed when the unit moves.
struct Move {
    std::int16_t unit;
    int side, edge, group, mobility;
    bool crew, straight, onWater;
    std::int16_t ux, uy;
    std::int16_t dx, dy;  // the destination
    std::int16_t near = kNoEnemy;
    // 222 stands for no target and is chosen by size: it passes the "farther than 3" test of
    // WalkWayPoints and fails the "under 10" test of ChargeAtTarget.
    std::int16_t dT = 222;
    // The best figure over the four weapon slots. Zero rules out both TargetFire and
    // ChargeAtTarget.
    int maxShots = 0;
};

bool ObstacleAt(std::int16_t x, std::int16_t y)
{
    // Callers pass neighbours of hexes on the map's rim, which may lie outside it. Such a hex
    // counts as clear, and the tables are not indexed with it.
    if (x < 0 || y < 0 || x >= kMapColumns || y >= kMapRows) return false;
    const int i = HexIndex(x, y);
    return gMineDetect[i] == 1 || gWire[i] == 1 || gDragon[i] == 1;
}

bool IsHq(std::int16_t unit)
{
    // The formation number is checked before it indexes gForm. TheMove relies on this when it
    // writes way-points for a unit that passes.
    const std::int16_t f = gUnit[unit].Formation;
    return IsFormationNumber(f) && gForm[f].HqUnit == unit;
}

// The formation's HQ unit; -1 when the formation has none in the table.
std::int16_t HqOf(std::int16_t unit)
{
    const std::int16_t f = gUnit[unit].Formation;
    if (!IsFormationNumber(f)) return -1;
    const std::int16_t hq = gForm[f].HqUnit;
    return IsUnitSlot(hq) && gUnit[hq].InUse ? hq : -1;
}

// The length as the scenario stores it. The destination rules measure lateness by GameLength30
// instead, so the two are not interchangeable.
int GameLengthRaw() { return ScenarioState.GameLength; }

// Rolls for reasons to stay put, and can only add a hold. The first roll does not end the
// function, so one unit may get several chances to be held. The holds do not end the step either:
// the caller goes on to the engineer checks and to fire.
void HoldsByNeed(const Move& m, std::int16_t visible, std::int16_t seenNear)
{
    const std::int16_t unit = m.unit;
    const int c = gUnit[unit].UnitClass;
    const int turn = ScenarioState.Turn;
    // Covers a unit with at most one shot and a seen enemy within 2 hexes, whatever its class.
    if (m.maxShots < 2 && seenNear < 3 && Random(99) < 80) Hold(unit);
    if (kLookoutClasses(c) && seenNear < 6) {
        if (kStaticClasses(c)) {
            // In a 30-turn game 0.8 * 30 is 24, so these classes hold outright through turn 24 and
            // by a roll after it.
            if (turn <= 0.8 * GameLengthRaw() || Random(100) < 51) Hold(unit);
        } else if ((seenNear < 2 && Random(100) > 20) || visible != 0) {
            // Any visible enemy is enough here. The roll counts only when none is visible and
            // seenNear is still under 2.
            Hold(unit);
        }
        // Lookout classes leave here even when they were not held, so the general roll below does
        // not give them a second chance.
        return;
    }
    // With a length of 30 the limit is 18, so this roll is open up to turn 17.
    if (seenNear < 4 && turn < 0.6 * GameLengthRaw() && Random(100) > 40) Hold(unit);
}

// Steps 6, 9 and 10: engineers and the obstacles and charges round them; true when the call ends (with 0).
bool EngineerLooks(Move& m, bool scanDemolitions)
{
    const std::int16_t unit = m.unit;
    if (!IsEngineerClass(unit)) return false;
    // The caller asks twice. The first look, for demolitions, comes before the random holds; the
    // second, for obstacles, comes after them and is the one that can end the step.
    if (scanDemolitions) {
        // UnitCount is capped at the table size, so the scan cannot run past gUnit.
        const int count = std::min<int>(UnitCount, kMaxUnits);
        for (int e = 0; e < count; ++e) {
            const UnitRecord& r = gUnit[e];
            if (!r.InUse || r.UnitClass != kDemolitionClass || gLoc[e].Side == m.side || gLoc[e].Hidden ||
                gLoc[e].X < 0 || r.NotYetArrived)
                continue;
            const int d = HexDistance(m.ux, m.uy, gLoc[e].X, gLoc[e].Y);
            if (d > 1) continue;
            Hold(unit);
            // At distance 0 the charge shares the engineer's hex and there is no direction to
            // face, so the unit only holds.
            if (d == 1) FaceHex(unit, gLoc[e].X, gLoc[e].Y);
            // The first charge found within 1 hex settles the matter; later ones are not looked
            // at.
            break;
        }
        // Finding a charge holds the engineer but does not end the step, so it may still fire. The
        // caller can therefore ignore this result.
        return false;
    }
    // An obstacle on the engineer's own hex comes before everything else: it holds without a roll
    // and the step ends before any fire.
    if (ObstacleAt(m.ux, m.uy)) {
        Hold(unit);
        return true;
    }
    // An engineer already held does not turn towards a neighbouring obstacle, and its step goes on
    // to the fire stage.
    if (Holds(unit)) return false;
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, m.ux, m.uy, nx, ny);
        if (!ObstacleAt(nx, ny)) continue;
        FaceHex(unit, nx, ny);
        if (Random(99) < 91) Hold(unit);
        // Only the first obstacle in direction order is considered. If the roll fails, the unit
        // has turned towards it but the step goes on, without a look at the remaining directions.
        return Holds(unit);
    }
    return false;
}

// The flag is up only for the length of the fire call, so fire from elsewhere does not run under
// it.
void FireWithAiFlag(std::int16_t unit)
{
    AiFireFlag = 1;
    FireAtTarget(unit, -1);
    AiFireFlag = 0;
}

// Step 12: a shot at armour or area fire; true when the call ends (result in `r`).
bool TargetFire(Move& m, std::uint8_t& r)
{
    const std::int16_t unit = m.unit;
    UnitRecord& u = gUnit[unit];
    const std::int16_t t = u.Target;
    // Target may hold something other than a unit slot, so it is checked before it indexes any
    // table. Resetting dT also keeps ChargeAtTarget out later in the step.
    if (!IsUnitSlot(t) || m.maxShots < 1 || m.onWater || kNoTargetClasses(u.UnitClass)) {
        m.dT = 222;
        return false;
    }
    m.dT = static_cast<std::int16_t>(UnitDistance(unit, t));
    const int tg = GroupOf(t);
    std::int16_t tx = gLoc[t].X, ty = gLoc[t].Y;
    // The same index picks the penetration figure and the armour column, so the comparison below
    // sets like against like.
    const std::int16_t kind = tg < 2 && u.Ammo[0][AmmoAP] != 0 ? 1 : 0;
    // The range limit grows with fire control: a value of 4 gives 3 * 4 + 10 = 22, so targets up
    // to 21 hexes away qualify.
    if (tg == KindArmoured && !FastJetClasses(gUnit[t].UnitClass) && m.mobility > 0 && m.dT < 3 * u.FireControl + 10) {
        // Beyond 9 hexes smoke is asked for halfway to the target: from (20, 10) to (40, 20) that
        // is (30, 15). The halfway hex also replaces the target's in the direction lookup below.
        if (m.dT > 9) {
            tx = static_cast<std::int16_t>((tx + m.ux) / 2);
            ty = static_cast<std::int16_t>((ty + m.uy) / 2);
            AssignSmokeMission(unit, tx, ty);
        }
        const std::int16_t w = BestWeaponAgainst(unit, m.dT, t);
        const std::int16_t pen = WeaponPenetration(w, m.dT, kind);
        // The direction runs from the target's end towards the shooter, so that comparing it with
        // the hull facing tells which side is being hit.
        const std::int16_t dir = HexDirections(nullptr, tx, ty, m.ux, m.uy);
        const std::int16_t hull = gLoc[t].HullFacing;
        // A shot from behind reads the hull's rear row of the armour table, not its second side row.
        const int row = dir == hull ? FacingHullFront : (dir == hull - 3 || dir == hull + 3) ? FacingHullRear : FacingHullSide1;
        // The roll is added to the penetration: armour 12 against penetration 10 lets the unit
        // fire only on a draw above 2.
        if (gUnit[t].Armour[row][kind] < Random(5) + pen) {
            FireWithAiFlag(unit);
            Hold(unit);
            UpdateSpottingAndReactionFire(unit, kSpotAfterFire, 0);
            // A unit that has moved before ends its step here. One that has not goes on to choose
            // a destination, but its hold stops it in TheMove.
            if (u.MoveCount > 0) {
                r = 0;
                return true;
            }
        }
        return false;
    }
    const int g = m.group;
    // Both arms mean 3 hexes or less. They differ in the lowest target group accepted: 3 for
    // infantry, 4 for the others.
    if ((g == KindInfantry && m.dT < 4 && tg >= 3) || (g != KindInfantry && m.dT <= 3 && tg >= 4)) {
        FireWithAiFlag(unit);
        // The flag is asked because the fire call may end without a shot, and then there is
        // nothing to react to.
        if (ShotFiredFlag == 1) UpdateSpottingAndReactionFire(unit, kSpotAfterFire, 0);
        // Firing is not moving: the result stays 0, which also ends a caller's loop that repeats
        // while steps succeed.
        r = 0;
        return true;
    }
    return false;
}

void Destination(Move& m, int x, int y)
{
    m.dx = static_cast<std::int16_t>(x);
    m.dy = static_cast<std::int16_t>(y);
}

// The far column of the map on the enemy's side (99 of 100), or column 1 at home edge 1.
std::int16_t CrossingColumn(const Move& m) { return m.edge == 1 ? 1 : static_cast<std::int16_t>(MapWidth - 1); }

// A unit that can take no step whatever the way would search a way only to
// stay where it is. With the move interruption already clear and the unit
// standing on its own hex of the acting side, the search and the refused step
// leave behind only the crowd counts of the acting side, built here instead.
bool NoStepAlongAnyWay(std::int16_t unit, Hex start, Hex goal)
{
    // StepRefusedEverywhere is asked last, after the plain comparisons. If any condition fails the
    // caller runs the full search, so the shortcut changes no outcome.
    if (MoveInterruptedFlag != 0 || IsOffMap(goal) || gLoc[unit].Side != CurrentSide ||
        Hex{gLoc[unit].X, gLoc[unit].Y} != start || !StepRefusedEverywhere(unit))
        return false;
    RebuildHexStackCounts(CurrentSide);
    return true;
}

// Step 19: the formation's way-points; true when the call ends (result in `r`).
bool WalkWayPoints(Move& m, std::uint8_t& r)
{
    const std::int16_t unit = m.unit;
    const std::int16_t f = gUnit[unit].Formation;
    if (!IsFormationNumber(f)) return false;
    // A way-point with a coordinate of 0 or less is unset, and the unit goes on to the other
    // destination rules.
    const std::int16_t wx = gWay[f][0][0], wy = gWay[f][0][1];
    // Way-points are for units out of contact: the target must be more than 3 hexes off, which 222
    // satisfies, and the nearest enemy more than 5.
    if (wx <= 0 || wy <= 0 || m.dT <= 3 || m.onWater || m.crew || m.near <= 5) return false;
    int dW = HexDistance(m.ux, m.uy, wx, wy);
    // From here on the step ends in this function, and it reports no move unless the loop below
    // makes one.
    r = 0;
    // Within 4 hexes counts as arrival. The way-points belong to the formation, so the first unit
    // to arrive moves them on for its fellows too. At the last one the step simply ends, and the
    // unit does not pick another goal.
    if (dW < 5) {
        if (gWay[f][1][0] > 0 && gWay[f][1][1] > 0 && gUnit[unit].UnitClass != kFortificationClass) {
            FaceHex(unit, gWay[f][1][0], gWay[f][1][1]);
            AdvanceWayPoint(f);
        }
        return true;
    }
    if (NoStepAlongAnyWay(unit, {m.ux, m.uy}, {wx, wy})) return true;
    ++gComputerTurnWork.pathSearches;
    int n = FindHexPath(unit, 32000, {m.ux, m.uy}, {wx, wy});
    // No way there (-1) leaves the unit where it is, like a path of no steps.
    if (n <= 0) return true;
    // Cleared so that only an interruption during this walk stops the loop.
    MoveInterruptedFlag = 0;
    int moves = 0;
    const bool evenTurn = ScenarioState.Turn % 2 == 0;
    const int c = gUnit[unit].UnitClass;
    std::int16_t last = 0;
    do {
        // The path is stored goal first, so the next hex is at n - 1. Odd turns aim one hex
        // further: with n = 5 the goals are entries 3, 2, 1, 0. The test n < 2 keeps the index
        // from falling below 0.
        if (evenTurn || n < 2)
            last = MoveUnitOneHex(PathHexes[n - 1].x, PathHexes[n - 1].y, unit, 1, 1, 0, 0);
        else
            last = MoveUnitOneHex(PathHexes[n - 2].x, PathHexes[n - 2].y, unit, 2, 1, 0, 0);
        --n;
        dW = HexDistance(gLoc[unit].X, gLoc[unit].Y, wx, wy);
        if (last == 1) ++moves;
        // Because the test comes after the move, classes 41, 42 and 48 take one hex per call. The
        // others walk on until refused, interrupted or next to the way-point.
        if (MoveInterruptedFlag == 1) break;
    } while (last == 1 && dW > 1 && n > 0 && c != 41 && c != 42 && c != 48);
    // A refused first step reports 0 and leaves the opportunity-fire filter alone. One hex gained
    // is enough for a result of 1, even if a later one was refused.
    if (moves == 0) return true;
    ClearOpFireFilter(unit);
    r = 1;
    return true;
}

// Step 23: vehicles across a wide river on barges; true when the call ends.
bool CrossOnBarge(Move& m, std::uint8_t& r)
{
    const std::int16_t unit = m.unit;
    const UnitRecord& u = gUnit[unit];
    if (gWideRiver != 1 || m.straight || !IsAttackerSide(m.side) || (m.mobility != 2 && m.mobility != 3) ||
        u.UnitClass == kHovercraftClass || u.SwimSpeed != 0 || u.CarriesBoat != 0)
        return false;
    r = 0;
    // Loading changes the unit's own record, which u refers to, so the Carrier test below sees
    // whether it is now aboard.
    const std::int16_t b = LoadOntoBarge(unit);
    if (u.Carrier != -1) return true;
    // A barge-carrier already loaded is no choice: the unit heads for the victory hex instead.
    if (b >= 0 && !(gUnit[b].UnitClass == kBargeCarrierClass && Carries(b))) {
        const UnitRecord& barge = gUnit[b];
        // The unit moves only towards an empty landing barge. For any other barge returned here it
        // waits, with r at 0.
        if (barge.UnitClass == kLandingBargeClass && !Carries(b)) r = static_cast<std::uint8_t>(
            MoveUnitOneHex(gLoc[b].X, gLoc[b].Y, unit, 1, 1, 0, 0) != 0);
        return true;
    }
    const std::int16_t v = NearestUnheldVictoryHex(unit);
    // Values from 99 up are codes and not table entries, so they must not index the victory hex
    // table.
    if (v > 98) return true;
    const int vx = ScenarioState.VictoryHexTable.X[v], vy = ScenarioState.VictoryHexTable.Y[v];
    // The goal is 3 columns nearer the victory hex, on that hex's row: from column 20 towards (60,
    // 15) the unit aims at (23, 15).
    r = static_cast<std::uint8_t>(
        MoveUnitOneHex(static_cast<std::int16_t>(m.ux < vx ? m.ux + 3 : m.ux - 3), static_cast<std::int16_t>(vy),
                       unit, 1, 1, 0, 0) != 0);
    return true;
}

// Sets the destination only; the move itself is made by TheMove. True tells ChooseDestination to
// look no further.
bool ChargeAtTarget(Move& m)
{
    const std::int16_t unit = m.unit;
    const UnitRecord& u = gUnit[unit];
    const std::int16_t t = u.Target;
    // If GameLength30 gives 30, the limit is 19.5 and charges stop after turn 19.
    if (!(m.dT < 10) || u.ChqLink == 0 || m.maxShots <= 0 || m.mobility == 4 || m.mobility == 5 ||
        !(ScenarioState.Turn < 0.65 * GameLength30()) || !IsUnitSlot(t) || gUnit[t].AiMode != 0 ||
        gUnit[t].Status >= StatusAbandoned)
        return false;
    // The die is drawn only once the target and the time have passed.
    if (!(RandomRange1(6) > 3) || m.crew) return false;
    Destination(m, gLoc[t].X, gLoc[t].Y);
    return true;
}

// Sends a straggler to its HQ's hex. It is asked after the charge and before the victory hexes, so
// it yields to the one and overrides the other.
bool KeepUpWithHq(Move& m)
{
    const std::int16_t unit = m.unit;
    const UnitRecord& u = gUnit[unit];
    const std::int16_t hq = HqOf(unit);
    // A formation without an HQ in the table has nobody to keep up with.
    if (hq < 0) return false;
    const int dHQ = UnitDistance(unit, hq);
    const UnitRecord& h = gUnit[hq];
    const double late = 0.65 * GameLength30();
    const bool common = hq != unit && !m.crew && h.Status < StatusRetreating && h.Speed > 0 && u.Speed > 0 &&
                        u.CarriesBoat < 2 && gWideRiver != 1 && ScenarioState.Turn >= 7 && ScenarioState.Turn < late &&
                        m.mobility != 4 && m.mobility != 5;
    // Two degrees of straggling: from 5 hexes for a unit with Radio 0 that has not moved, from 10
    // hexes for others with fewer than 3 moves. At 7 hexes a unit with Radio set therefore does
    // not follow.
    const bool first = dHQ >= 5 && dHQ <= 98 && m.near >= 6 && u.MoveCount == 0 && u.Radio == 0 && common;
    const bool second = dHQ >= 10 && dHQ <= 98 && m.near >= 6 && u.MoveCount < 3 && common;
    if (!first && !second) return false;
    std::int16_t x = 0, y = 0;
    UnitHex(hq, x, y);
    // With no usable hex for the HQ the unit's own hex becomes the goal, which means staying put.
    if (x < 0 || y < 0) {
        x = m.ux;
        y = m.uy;
    }
    Destination(m, x, y);
    return true;
}

void HeadForVictory(Move& m)
{
    const std::int16_t unit = m.unit;
    const UnitRecord& u = gUnit[unit];
    // Leaving early keeps the destination already in the record: the abandoned vehicle's hex for a
    // crew, otherwise the unit's own hex.
    if (m.crew || u.Speed == 0 || u.Status >= StatusRetreating) return;
    const std::int16_t v = NearestUnheldVictoryHex(unit);
    if (v < 99) {
        Destination(m, ScenarioState.VictoryHexTable.X[v], ScenarioState.VictoryHexTable.Y[v]);
    } else {
        // The fallback for both codes: the same row near the opposite side of the map, column 97
        // on a map 100 wide. The two cases below may then change it.
        Destination(m, m.edge == 1 ? 3 : MapWidth - 3, m.uy);
        if (v == kHeadForFlank && u.AiGoalX > 0) Destination(m, u.AiGoalX, u.AiGoalY);
        // A unit never given a flank destination heads for row 0, the flank
        // row it has none of: the move rules state this case as it stands.
        else if (v == kNoVictoryHex) m.dy = u.AiGoalY;
    }
    // A goal more than 10 columns away is replaced by the halfway column on the unit's own row:
    // from column 20 to 80 it becomes 50. The goal's row matters only once the unit is closer.
    if (std::abs(m.dx - m.ux) <= 10) return;
    m.dy = m.uy;
    m.dx = static_cast<std::int16_t>((m.ux + m.dx) / 2);
    const int step = m.dx > m.ux ? -1 : 1;
    // Water at the halfway column moves the goal back towards the unit, one column at a time,
    // until it is dry. Reaching the unit's own column or the map's margin ends the search.
    while (HexHasFlag(m.dx, m.uy, Terrain::Water) && m.dx >= 3 && m.dx != LastInnerColumn() && m.dx != m.ux)
        m.dx = static_cast<std::int16_t>(m.dx + step);
}

std::uint8_t TheMove(Move& m)
{
    const std::int16_t unit = m.unit;
    const UnitRecord& u = gUnit[unit];
    Hex next{-1, -1};  // the path's next hex when the step is aimed past a friend on it
    // Where this fails no path is searched, and the one-hex move is aimed straight at the
    // destination.
    if (!m.straight && !m.onWater && m.mobility != 4 && m.mobility != 5 && u.UnitClass != kBargeCarrierClass &&
        (gWideRiver != 1 || (m.group == KindArmoured && u.CarriesBoat == 0))) {
        ++gComputerTurnWork.pathSearches;
        const int n = FindHexPath(unit, 32000, {m.ux, m.uy}, {m.dx, m.dy});
        // An HQ with a long path lays its formation's way-points at the 15th, 25th and 35th step.
        // A path of 30 fills two, from entries 15 and 5, and leaves the third as it was. The HQ
        // itself keeps aiming at the far destination.
        if (n >= 16 && IsHq(unit)) {
            std::int16_t(*way)[2] = gWay[u.Formation];
            way[0][0] = PathHexes[n - 15].x;
            way[0][1] = PathHexes[n - 15].y;
            if (n > 25) {
                way[1][0] = PathHexes[n - 25].x;
                way[1][1] = PathHexes[n - 25].y;
            }
            if (n > 35) {
                way[2][0] = PathHexes[n - 35].x;
                way[2][1] = PathHexes[n - 35].y;
            }
            // On these two turns the HQ lays the way-points and does not move.
            if (ScenarioState.Turn == 3 || ScenarioState.Turn == 5) return 0;
        } else if (n == 0) {
            return 0;
        } else if (n >= 2) {
            // A path of 1 step, or none found (-1), skips this branch and keeps the original
            // destination.
            m.dx = PathHexes[n - 1].x;
            m.dy = PathHexes[n - 1].y;
            // A friend on the next hex makes the unit aim at the one after it, which exists
            // because n is at least 2. Only the first unit listed at the hex is looked at.
            const std::int16_t first = FirstUnitAtHex(m.dx, m.dy);
            if (first >= 0 && gLoc[first].Side == m.side) {
                next = PathHexes[n - 1];
                m.dx = PathHexes[n - 2].x;
                m.dy = PathHexes[n - 2].y;
            }
        }
    }
    // This is where a hold set by an earlier stage takes effect. It comes after the search, so a
    // held HQ can still lay way-points.
    if ((m.ux == m.dx && m.uy == m.dy) || Holds(unit)) return 0;
    std::int16_t r = MoveUnitOneHex(m.dx, m.dy, unit, 1, 1, 0, 0);
    // The one-hex move refuses dear ground (a stream, a thick wood) unless that
    // hex is the step's own goal. Aimed past the friend it may head into such
    // ground and be refused in every pass of every turn: the unit then takes
    // the path's next hex itself.
    if (r == 0 && next.x >= 0) r = MoveUnitOneHex(next.x, next.y, unit, 1, 1, 0, 0);
    if (r != 0) ClearOpFireFilter(unit);
    return static_cast<std::uint8_t>(r != 0);
}

// Steps 13 to 26: where the unit is to go; true when the call ends (result in `r`).
bool ChooseDestination(Move& m, std::uint8_t& r)
{
    const std::int16_t unit = m.unit;
    UnitRecord& u = gUnit[unit];
    const int c = u.UnitClass;
    if (m.crew) {
        const std::int16_t vehicle = u.CrewLink;
        // A link outside the table is no vehicle.
        if (!IsUnitSlot(vehicle) || gUnit[vehicle].Status != StatusAbandoned) ApplySuppression(unit, 99);
        else Destination(m, gLoc[vehicle].X, gLoc[vehicle].Y);
    }
    if (TransportHelicopterClasses(c) && Carries(unit)) HelicopterTransportMove(unit);
    // Carries is asked again because the transport move above may have changed the load.
    if (TransportHelicopterClasses(c) && !Carries(unit) && !IsArmedHelicopter(unit)) {
        // The row is drawn with a margin of 5, so the helicopter returns to its own side of the
        // map but not to its very rim.
        const int row = 5 + Random(static_cast<std::int16_t>(MapHeight - 10));
        Destination(m, m.edge == 0 ? 5 : MapWidth - 5, row);
        return false;
    }
    if (gWideRiver == 1 && c == 48 && u.CarriesBoat == 1) {
        // Every third turn the goal lies 6 columns ahead, and otherwise 1.
        const int step = ScenarioState.Turn % 3 == 0 ? 6 : 1;
        const int x = m.edge == 1 ? m.ux - step : m.ux + step;
        r = static_cast<std::uint8_t>(MoveUnitOneHex(static_cast<std::int16_t>(x), m.uy, unit, 1, 1, 1, 0) != 0);
        return true;
    }
    const bool empty = !Carries(unit);
    if (gBeach == 1 && (m.mobility == 4 || c == kHovercraftClass) && empty) {
        Destination(m, m.edge == 0 ? ScaledColumn(c == 46 ? 35 : 10) : ScaledColumn(c == 46 ? 65 : 90), m.uy);
        return false;
    }
    if (gWideRiver == 1 && ((m.mobility == 4 && empty) || (c == 48 && u.CarriesBoat == 0))) {
        Destination(m, m.edge == 0 ? ScaledColumn(10) : ScaledColumn(90), m.uy);
        return false;
    }
    // Way-points come after the helicopter and landing cases, which must not follow them, and
    // before the crossings and the victory hexes.
    if (WalkWayPoints(m, r)) return true;
    if (gWideRiver == 1 && m.mobility == 5 && !empty) {
        Destination(m, CrossingColumn(m), m.uy);
        if (IsHq(unit)) AssignSmokeMission(unit, static_cast<std::int16_t>(m.edge == 1 ? m.ux - 20 : m.ux + 20), m.uy);
        return false;
    }
    // A swimmer in the water keeps to its row and makes for the far side. WalkWayPoints has
    // already passed it over because it is on water.
    if ((m.onWater && u.SwimSpeed > 0) || (m.mobility == 4 && !empty)) {
        Destination(m, CrossingColumn(m), m.uy);
        return false;
    }
    if (CrossOnBarge(m, r)) return true;
    // The order is the priority: a charge, then the HQ, then the victory hexes. The first to
    // accept sets the goal.
    if (ChargeAtTarget(m)) return false;
    if (KeepUpWithHq(m)) return false;
    HeadForVictory(m);
    return false;
}

} // namespace

std::uint8_t PlanComputerUnitMove(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return 0;
    UnitRecord& u = gUnit[unit];
    // A flank goal lapses when its turn comes. HeadForVictory takes AiGoalX at 0 as no goal.
    if (u.AiGoalSet <= ScenarioState.Turn) u.AiGoalSet = u.AiGoalX = 0;
    if ((u.Speed == 0 && u.SwimSpeed == 0) || u.Target > 1000) return 0;
    Move m{};
    m.unit = unit;
    // The mask keeps the side at 0 or 1, as it indexes two-sided tables such as HomeEdge.
    m.side = MapSideOf(unit) & 1;
    m.edge = ScenarioState.HomeEdge[m.side];
    m.group = GroupOf(unit);
    m.mobility = MobilityOf(unit);
    m.crew = IsCrew(unit);
    m.straight = StraightRunIsClear(unit) != 0;
    m.ux = gLoc[unit].X;
    m.uy = gLoc[unit].Y;
    // The destination starts as the unit's own hex, so a step in which no rule sets another one
    // ends without a move.
    m.dx = m.ux;
    m.dy = m.uy;
    m.onWater = HexHasFlag(m.ux, m.uy, Terrain::Water);
    // A unit with swimming speed alone can be planned for only while it is on water.
    if (u.Speed == 0 && !m.onWater) return 0;
    for (int k = 0; k < 4; ++k)
        m.maxShots = std::max<int>(m.maxShots, WeaponShotsPerTurn(unit, static_cast<std::int16_t>(k), false));
    // A target that now belongs to the unit's own side is dropped before any stage can fire at it
    // or charge it.
    if (IsUnitSlot(u.Target) && gLoc[u.Target].Side == m.side) u.Target = -1;
    EngineerLooks(m, true);
    // Both nearest enemies in one look; the count between them reads none of
    // what they read, and the second search's clearing of the nearest seen
    // enemy's mark follows the count as it did.
    std::int16_t seenNear = kNoEnemy;
    m.near = NearestEnemyDistances(unit, seenNear);
    const std::int16_t visible = CountVisibleEnemies(unit);
    gCombatMarks.NearestVisibleEnemy = -1;
    // A hidden unit with an enemy within 3 hexes has its seen distance raised by one: 2 becomes 3
    // and misses the first roll of HoldsByNeed.
    if (gLoc[unit].Hidden && m.near < 4) ++seenNear;
    HoldsByNeed(m, visible, seenNear);
    if (EngineerLooks(m, false)) return 0;
    // A hidden HQ lies still with an enemy within 20 hexes: it neither fires nor lays way-points.
    if (u.UnitClass == kHqClass && gLoc[unit].Hidden && m.near < 21) {
        Hold(unit);
        return 0;
    }
    std::uint8_t r = 0;
    if (TargetFire(m, r)) return r;
    if (ChooseDestination(m, r)) return r;
    return TheMove(m);
}

// Drives at an enemy target, or failing that at the nearest victory hex not held. Once a goal is
// found the unit is held at the end, even if no hex was gained; without a goal it stays free for
// the rest of its step.
void AdvanceTowardsTarget(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return;
    UnitRecord& u = gUnit[unit];
    if (u.Status != StatusReady || Holds(unit)) return;
    const std::int16_t v = NearestUnheldVictoryHex(unit);
    const std::int16_t t = u.Target;
    std::int16_t x = 0, y = 0;
    // A target on the unit's own side does not count, and the victory hex is used instead.
    const bool atTarget = IsUnitSlot(t) && gLoc[t].Side != gLoc[unit].Side;
    if (atTarget) {
        x = gLoc[t].X;
        y = gLoc[t].Y;
    } else {
        if (v > 98) return;
        x = ScenarioState.VictoryHexTable.X[v];
        y = ScenarioState.VictoryHexTable.Y[v];
    }
    if (atTarget) ComputerMessage(unit, "%.15s moving towards TARGET", u.Name);
    // The work is done in the condition: the first refused hex ends the drive, and three is the
    // most it takes.
    for (int i = 0; i < 3 && MoveUnitOneHex(x, y, unit, 1, 1, 1, 0) != 0; ++i) {
    }
    Hold(unit);
}

void ChargeTarget(std::int16_t unit)
{
    if (!IsUnitSlot(unit)) return;
    UnitRecord& u = gUnit[unit];
    if (WeaponShotsPerTurn(unit, 0, false) <= 98 || u.Status != StatusReady || u.Target > 1000 || Holds(unit) ||
        u.Speed == 0 || GroupOf(unit) != KindInfantry)
        return;
    const std::int16_t near = NearestEnemyDistance(unit);
    // The count has to come before the mark is read, since the mark names the nearest enemy found
    // by it.
    const std::int16_t count = CountVisibleEnemies(unit);
    const std::int16_t e = gCombatMarks.NearestVisibleEnemy;
    if (near >= 99 || count <= 0 || !IsUnitSlot(e)) return;
    const UnitRecord& E = gUnit[e];
    int eShots = WeaponShotsPerTurn(e, 0, false);
    // Guns and classes 16 and 30 count as unable to answer, whatever their first weapon could do.
    if (GroupOf(e) == KindGun || E.UnitClass == 16 || E.UnitClass == 30) eShots = 0;
    if (eShots >= 1 || near >= 5 || gLoc[e].Hidden) return;
    std::int16_t x = gLoc[e].X, y = gLoc[e].Y;
    // Armour is approached from behind: the goal is the hex opposite its hull facing. Facing 4
    // gives 7, which wraps to 1.
    if (GroupOf(e) == KindArmoured) StepHex(WrapDirection(static_cast<std::int16_t>(gLoc[e].HullFacing + 3)), 1,
                                            gLoc[e].X, gLoc[e].Y, x, y);
    ComputerMessage(unit, "%.15s charging towards %.15s", u.Name, E.Name);
    // The charge runs until a hex is refused. The guard bounds it should the move keep succeeding.
    for (int guard = 0; guard < 200 && MoveUnitOneHex(x, y, unit, 1, 1, 0, 0) != 0; ++guard) {
    }
    Hold(unit);
    // The unit may have been broken on the way, and then it neither takes the target nor fires.
    if (u.Status >= StatusRetreating) return;
    u.Target = e;
    FireWithAiFlag(unit);
}
