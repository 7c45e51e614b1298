// A human side's orders on the tactical map: select, turn, move and fire,
// the order sub-screens, and the end of the half-turn or of the game.
#pragma once

#include <cstdint>

#include "game/data/flow/battle_state.h"

#include "game/rules/battle/move_undo.h"

// Results of the orders screen for the turn menu and the battle driver (the
// turn's end itself is OrdersEnded): 1 when the menu is to close as well.
extern std::uint8_t LeaveTurnMenuFlag;
// 1 when an e-mail player saved the turn to finish it later.
extern std::uint8_t MidTurnSaveFlag;
// 1 when the player ended the game outside an e-mail game.
extern std::uint8_t PlayerEndedGameFlag;

// Runs a side's orders; returns when the player ends the turn or leaves the game.
void OrdersPhaseScreen(std::int16_t side);
