// A human side's orders on the tactical map, and its one-move undo.
#pragma once

#include <cstdint>

#include "game/screens/rules/move_undo.h"

// Result 1 to 5 forced by the debug keys of the orders screen; 0 none.
extern std::int16_t ForcedBattleResult;

// Runs a side's orders; returns when the player ends the turn or leaves the game.
void OrdersPhaseScreen(std::int16_t side);
