/*
 * Backs single vehicles up by one hex and walks shaken units along a found path, both through
 * MoveUnitOneHex. Either move first checks the unit, clears CombatEventFlag and rebuilds the stack
 * counts for a side, and then steps. RetreatUnit plans with FindHexPath and takes the path from
 * PathHexes one hex at a time, since a step can fail or go beside the path. It ends by taking a
 * unit that is still retreating off the map if it stands at the left or right edge. Messages,
 * sounds and map centring depend on whether the move may be shown.
 */
#include "game/rules/combat/retreat_moves.h"

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/state_resets.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/sounds.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/units/undo_move.h"

#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/move_one_hex.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/move_range.h"
#include "game/rules/map/path_search.h"

std::uint8_t CombatEventFlag = 0;

namespace {
const battle_reset::Registrar kReset([] { CombatEventFlag = 0; });
}  // namespace

namespace {

constexpr std::uint8_t kReverseInk = 13;

bool Reversible(const UnitRecord& u)
{
    const std::uint8_t kind = UnitClassKind[u.UnitClass];
    return !u.IsAircraft && u.IsVehicle && u.Status < StatusRetreating && u.Speed > 0 && !u.ReverseBlock &&
           (kind == KindArmoured || kind == KindCarrier || kind == KindSoftTransport);
}

void ReverseMessage(const char* format, const char* name)
{
    CurrentMessages().ClearMessageBar();
    CurrentMessages().SetInk(kReverseInk);
    CurrentMessages().Print(10, 12, format, name);
    CurrentMessages().Refresh();
}

std::int16_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi)
{
    return static_cast<std::int16_t>(v < lo ? lo : (v > hi ? hi : v));
}

// ControlMode holds the number of the computer's side, or 3 when it plays both.
bool ComputerSide(std::int16_t side) { return side == ControlMode || ControlMode == 3; }

// A hidden computer unit is not followed, since centring the map on it would give its place away.
void FollowRetreat(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    const MapObjectRecord& o = gLoc[unit];
    if (ComputerSide(u.Side)) {
        if (o.Hidden) return;
        std::int16_t view = 0;
        if (u.Side == 0)
            view = 1;
        else if (ControlMode == 3)
            view = CurrentSide;
        CurrentMapEffects().CentreMapOnHex(o.X, o.Y, 1, view);
    } else {
        CurrentMapEffects().CentreMapOnHex(o.X, o.Y, 1, u.Side);
    }
}

bool Walkable(const UnitRecord& u)
{
    return u.InUse && u.MovesUsed <= 199 && u.Carrier < 0 && u.Speed > 0 && !u.NotYetArrived;
}

// Columns 0 and 1 count as the left edge and LastInnerColumn() onwards as the right. NotYetArrived
// is set so that the record stays in use while tests such as Walkable leave the unit out.
void LeaveAtEdge(std::int16_t unit)
{
    UnitRecord& u = gUnit[unit];
    const std::int16_t x = gLoc[unit].X;
    if (x < 0 || (x > 1 && x < LastInnerColumn()) || u.Status < StatusRetreating) return;
    RemoveMapObject(unit);
    u.NotYetArrived = 1;
    CurrentMessages().ClearMessageBar();
    CurrentMessages().Print(18, 4, "%.15s EXITS MAP", u.Name);
    CurrentMessages().Refresh();
    CombatMessageDelay();
}

}  // namespace

void ReverseVehicle(std::int16_t unit, std::int16_t side, std::uint8_t show)
{
    if (unit < 0 || unit >= kMaxUnits || !Reversible(gUnit[unit])) return;
    CombatEventFlag = 0;
    RebuildHexStackCounts(side);
    const MapObjectRecord& o = gLoc[unit];
    std::int16_t bx = o.X;
    std::int16_t by = o.Y;
    // Three steps on in six directions is straight back: facing 4 gives 7, which wraps to 1.
    StepHex(WrapDirection(static_cast<std::int16_t>(o.HullFacing + 3)), 1, o.X, o.Y, bx, by);
    // The outermost ring counts as off the map on every side.
    if (!IsInsideMapBorder(bx, by)) return;
    if (show) {
        ReverseMessage("%s reversing...\n", gUnit[unit].Name);
        CombatMessageDelay();
    }
    const std::int16_t moved = MoveUnitOneHex(bx, by, unit, 1, 1, 1, 1);
    if (!show) return;
    CurrentMapEffects().CentreMapOnHex(bx, by, 1, side);
    CurrentMessages().Refresh();
    CombatMessageDelay();
    if (moved == 0) {
        ReverseMessage("%s could not reverse! \n", gUnit[unit].Name);
        CombatMessageDelay();
        CombatMessageDelay();
    }
}

void RetreatUnit(std::int16_t unit, std::int16_t x, std::int16_t y)
{
    if (unit < 0 || unit >= kMaxUnits || !Walkable(gUnit[unit])) return;
    UnitRecord& u = gUnit[unit];
    // A goal beyond the map is pulled to the inner ring: x of -1 becomes column 1, which
    // LeaveAtEdge still counts as the edge.
    const std::int16_t tx = Clamp(x, 1, LastInnerColumn());
    const std::int16_t ty = Clamp(y, 1, LastInnerRow());
    const bool silentTurn = ScenarioState.Turn == 0;
    bool show = !silentTurn && !(u.Side == ControlMode && gLoc[unit].Hidden);
    CombatEventFlag = 0;
    RebuildHexStackCounts(u.Side);
    std::int16_t n = FindHexPath(unit, 32000, {gLoc[unit].X, gLoc[unit].Y}, {tx, ty});
    const std::int16_t d = HexDistance(gLoc[unit].X, gLoc[unit].Y, tx, ty);
    if (n <= 0 && d >= 2) return;
    // The orders screen's one-move undo copy, and the spotting it brings.
    if (KeepUndoCopy(unit)) UpdateSpottingAndReactionFire(unit, 3, 1);
    MoveCounter = 0;
    for (;;) {
        // A computer unit may come into sight or drop out of it on the way, so this is decided
        // again before each step.
        if (!silentTurn && u.Side == ControlMode) show = !gLoc[unit].Hidden;
        // A step taken beside the path can use the path up before the goal
        // is reached: the walk ends there.
        if (d > 1 && (n <= 0 || n > kPathHexes)) break;
        // The path is read from its end down, so with n at 3 the steps come from PathHexes[2],
        // then [1], then [0]. A goal within one hex needs no path and is entered directly.
        const std::int16_t nx = d > 1 ? PathHexes[n - 1].x : tx;
        const std::int16_t ny = d > 1 ? PathHexes[n - 1].y : ty;
        --n;
        const std::int16_t stepped = MoveUnitOneHex(nx, ny, unit, 2, 1, 1, 0);
        if (stepped) {
            ++MoveCounter;
            if (show) CurrentSounds().PlayMoveSound(unit);
        }
        CurrentMessages().ClearMessageBar();
        CurrentMessages().SetInk(kMessageInk);
        const std::uint8_t move = UnitClassMoveType[u.UnitClass];
        if (show && move != 4 && move != 5 && move != 7) {
            CurrentMessages().Print(16, 16, "%.15s RETREATING\n", u.Name);
            CurrentMessages().Refresh();
        }
        // The step may have destroyed the unit; the map then stays where it is.
        if (show && u.Status < StatusDestroyed) FollowRetreat(unit);
        if (!stepped || (gLoc[unit].X == tx && gLoc[unit].Y == ty)) break;
    }
    if (show) {
        const std::uint8_t kind = UnitClassKind[u.UnitClass];
        if (kind != KindInfantry && kind != KindInfantryWeapon && u.UnitClass != kAssaultBoatClass)
            CurrentSounds().PlaySound(256);
        else if (u.Carrier != -1)
            CurrentSounds().PlaySound(1);
    }
    // Runs however the walk ended, so a unit stopped short at an edge column can leave as well.
    LeaveAtEdge(unit);
}
