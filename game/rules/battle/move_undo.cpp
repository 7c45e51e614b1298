#include "game/rules/battle/move_undo.h"

#include "game/rules/combat/spotting.h"
#include "game/data/records/records_tables.h"
#include "game/rules/map/move_range.h"
#include "game/rules/units/player_control_rules.h"
#include "game/data/battle/map_view_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/unit_slots.h"

namespace {

} // namespace

void SaveUndoMove(std::int16_t unit)
{
    if (!IsBattleUnit(unit)) return;
    const UnitRecord& u = gUnit[unit];
    UndoMove.Unit = unit;
    UndoMove.X = gLoc[unit].X;
    UndoMove.Y = gLoc[unit].Y;
    UndoMove.MovesUsed = u.MovesUsed;
    UndoMove.Status = u.Status;
    UndoMove.HexesMoved = u.MoveCount;
    UndoMove.HullFacing = u.HullFacing;
    UndoMove.TurretFacing = u.TurretFacing;
    UpdateSpottingAndReactionFire(unit, 3, 1);
}

void UndoLastMove()
{
    const std::int16_t unit = UndoMove.Unit;
    if (!IsBattleUnit(unit)) return;
    PlaceMapObject(unit, UndoMove.X, UndoMove.Y);
    // The bearings go back on the unit; its map object keeps the facings it shows.
    UnitRecord& u = gUnit[unit];
    u.Status = static_cast<std::uint8_t>(UndoMove.Status);
    u.MovesUsed = static_cast<std::uint8_t>(UndoMove.MovesUsed);
    u.MoveCount = static_cast<std::uint8_t>(UndoMove.HexesMoved);
    u.HullFacing = UndoMove.HullFacing;
    u.TurretFacing = UndoMove.TurretFacing;
    MovementRange(unit);
    MapCursorAndCentre(UndoMove.X, UndoMove.Y);
}

// Both sides' passwords count: a side that set none could otherwise take back
// moves in its opponent's e-mail game.
bool UndoAllowed() { return !IsEmailGame(); }
