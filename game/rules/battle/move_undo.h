// Taking back the last move: the orders screen keeps one copy of the unit it
// last selected or moved, and the undo puts that unit back as it was.
#pragma once

#include <cstdint>

#include "game/data/units/undo_move.h"

// Keeps the unit's position and state for one undo, then updates its spotting.
// Ignored for a unit number outside the units in play.
void SaveUndoMove(std::int16_t unit);
// Puts the saved unit back on its hex with its movement spent, status, hexes
// moved and bearings, shows its movement range and centres the map there.
// Does nothing when there is nothing to undo.
void UndoLastMove();
// False in every e-mail game: there a move is never taken back.
bool UndoAllowed();
