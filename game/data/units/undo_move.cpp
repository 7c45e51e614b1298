/*
 * Holds the undo record and registers its reset to empty.
 */
#include "game/data/units/undo_move.h"

#include "game/core/shell/state_resets.h"

UndoMoveRecord UndoMove;

namespace {
const battle_reset::Registrar kReset([] { UndoMove = UndoMoveRecord{}; });
} // namespace
