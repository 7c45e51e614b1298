#include "game/screens/orders_screen.h"

UndoMoveRecord UndoMove;
std::int16_t ForcedBattleResult = 0;

// not yet built: the orders screen; returns as if the player left it at once.
void OrdersPhaseScreen(std::int16_t) {}

// not yet built: the undo copy.
void SaveUndoMove(std::int16_t) {}
