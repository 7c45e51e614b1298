/*
 * Carries out one move order for a formation, member by member from the highest unit number down.
 * For a member, FormationMemberGoal picks the hex, MovesWithFormation decides whether it goes,
 * FindHexPath leaves its route in PathHexes and WalkPath steps along it. MoveInterruptedFlag is
 * shared with the move code: once set during a walk, it ends that walk and the whole order.
 */
#include "game/rules/battle/formation_move.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/display/map_effects.h"
#include "game/data/flow/battle_state.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/move_one_hex.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/move_cost.h"
#include "game/rules/map/path_search.h"

const HexOffset FormationMoveOffsets[2][10] = {
    {{0, 0}, {0, -1}, {0, 1}, {0, -2}, {-1, 0}, {-1, -1}, {-1, 1}, {-1, -2}, {0, 2}, {-1, 2}},
    {{0, 0}, {0, -1}, {0, 1}, {0, -2}, {1, 0}, {1, -1}, {1, 1}, {1, -2}, {0, 2}, {1, 2}},
};

namespace {

constexpr std::uint8_t kNoMoveDirection = 9;
// Must stay at 2 or more, because MovesWithFormation tells "may not move" from a real limit by
// that bound.
constexpr std::uint8_t kNoMove = 9;
constexpr std::int16_t kPathBudget = 32000;

// The highest status at which the unit may still move with its formation:
// foot and soft wheeled units only when Ready, the others also when Pinned.
std::uint8_t StatusLimit(const UnitRecord& u)
{
    if (u.Status >= StatusRetreating) return kNoMove;
    if (u.UnitClass == kLandingBargeClass && u.Passenger == -1) return kNoMove;
    return u.MoveClass <= 1 ? 0 : 1;
}

bool MovesWithFormation(std::int16_t i, std::int16_t formation, std::int16_t goalX, std::int16_t goalY)
{
    const UnitRecord& u = gUnit[i];
    const std::uint8_t limit = StatusLimit(u);
    // The test limit < 2 is what refuses a unit given kNoMove: a status of 5 would pass Status <=
    // 9.
    return u.InUse && u.Formation == formation && u.Status <= limit && limit < 2 && u.MovesUsed < u.Speed &&
           !(gLoc[i].X == goalX && gLoc[i].Y == goalY);
}

void KeepInView(std::int16_t i) { CurrentMapEffects().FollowHex(gLoc[i].X, gLoc[i].Y); }

// Walks the path just found from its far end (the hex next to the unit).
void WalkPath(std::int16_t i, std::int16_t nodes, std::int16_t goalX, std::int16_t goalY)
{
    int steps = 0;
    for (int k = nodes - 1; k >= 0; --k) {
        // A result other than 1 ends the walk before the sound and the view update, so a member
        // that never leaves its hex makes no move sound.
        if (MoveUnitOneHex(PathHexes[k].x, PathHexes[k].y, i, 2, 1, 1, 0) != 1) break;
        if (++steps == 1) MapPlayMoveSound(i);
        if (gUnit[i].Status < StatusDestroyed) KeepInView(i);
        if (MoveInterruptedFlag || (gLoc[i].X == goalX && gLoc[i].Y == goalY)) break;
    }
}

} // namespace

void FormationMemberGoal(std::int16_t unit, std::int16_t edge, std::int16_t x, std::int16_t y, std::int16_t& goalX,
                         std::int16_t& goalY)
{
    // Set first, so that the early returns below leave the goal itself as the answer.
    goalX = x;
    goalY = y;
    if (HexMoveCost(x, y, unit, 0) <= 1) return;
    int slot = gUnit[unit].FormationSlot;
    if (slot > 49) slot -= 50;  // a bailed-out crew keeps its vehicle's place
    // The position comes from a file: one outside the table takes the goal itself.
    if (slot < 0 || slot > 9) return;
    // Example: slot 57 becomes 7, and with edge 1 its offset is (1, -2), so a goal of (20, 30)
    // sends it to (21, 28). An edge other than 1 uses row 0.
    const HexOffset& d = FormationMoveOffsets[edge == 1 ? 1 : 0][slot];
    goalX = static_cast<std::int16_t>(x + d.dx);
    goalY = static_cast<std::int16_t>(y + d.dy);
}

void MoveFormationAlongPath(std::int16_t formation, std::int16_t x, std::int16_t y)
{
    const std::int16_t edge = ScenarioState.HomeEdge[ViewingSide & 1];
    const int units = UnitCount < 0 ? 0 : UnitCount > kMaxUnits ? kMaxUnits : UnitCount;
    for (int i = 0; i < units; ++i)
        if (gUnit[i].InUse && gUnit[i].Formation == formation) gUnit[i].LastMoveDirection = kNoMoveDirection;
    // Cleared before the loop, whose condition reads it; a flag left from an earlier move would
    // otherwise stop this order at once.
    MoveInterruptedFlag = 0;
    for (int n = units - 1; n >= 0 && !MoveInterruptedFlag; --n) {
        const auto i = static_cast<std::int16_t>(n);
        if (!gUnit[i].InUse || gUnit[i].Formation != formation) continue;
        std::int16_t goalX, goalY;
        FormationMemberGoal(i, edge, x, y, goalX, goalY);
        if (!MovesWithFormation(i, formation, goalX, goalY)) continue;
        // Done again for each member that moves, since the walk of the one before may have changed
        // the stacks.
        RebuildHexStackCounts(ViewingSide);
        MoveInterruptedFlag = 0;
        const std::int16_t nodes = FindHexPath(i, kPathBudget, {gLoc[i].X, gLoc[i].Y}, {goalX, goalY});
        if (nodes > 0) WalkPath(i, nodes, goalX, goalY);
        ClearHexShading();
        KeepInView(i);
    }
}
