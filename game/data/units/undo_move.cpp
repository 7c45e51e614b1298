#include "game/data/units/undo_move.h"

#include "game/core/shell/state_resets.h"

#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

UndoMoveRecord UndoMove;

namespace {
const battle_reset::Registrar kReset([] { UndoMove = UndoMoveRecord{}; });
} // namespace

bool KeepUndoCopy(std::int16_t unit)
{
    if (!IsBattleUnit(unit)) return false;
    const UnitRecord& u = gUnit[unit];
    UndoMove.Unit = unit;
    UndoMove.X = gLoc[unit].X;
    UndoMove.Y = gLoc[unit].Y;
    UndoMove.MovesUsed = u.MovesUsed;
    UndoMove.Status = u.Status;
    UndoMove.HexesMoved = u.MoveCount;
    UndoMove.HullFacing = u.HullFacing;
    UndoMove.TurretFacing = u.TurretFacing;
    return true;
}
