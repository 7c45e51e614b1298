// A human side's orders on the tactical map, and its one-move undo.
#pragma once

#include <cstdint>

#include "game/screens/state/undo_move.h"

// Result 1 to 5 forced by the debug keys of the orders screen; 0 none.
extern std::int16_t ForcedBattleResult;

// Runs a side's orders; returns when the player ends the turn or leaves the game.
void OrdersPhaseScreen(std::int16_t side);
// Keeps the unit's position and state for one undo, then updates its spotting.
void SaveUndoMove(std::int16_t unit);
