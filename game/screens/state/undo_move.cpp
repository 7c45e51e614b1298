/*
 * Registers a battle reset that puts the undo copy back to its defaults, with Unit at -1.
 */
#include "game/screens/state/undo_move.h"

#include "game/shell/core/state_resets.h"

UndoMoveRecord UndoMove;

namespace {
const battle_reset::Registrar kReset([] { UndoMove = UndoMoveRecord{}; });
} // namespace
