// A human side's orders on the tactical map, and its one-move undo.
#pragma once

#include <cstdint>

// The one-move undo copy; Unit -1 means nothing can be undone.
struct UndoMoveRecord {
    std::int16_t Unit = -1;
    std::int16_t X = -1;
    std::int16_t Y = -1;
    std::uint8_t MovesUsed = 0;
    std::uint8_t Status = 0;
    std::int16_t HullFacing = 0;
    std::int16_t TurretFacing = 0;
};
extern UndoMoveRecord UndoMove;

// Result 1 to 5 forced by the debug keys of the orders screen; 0 none.
extern std::int16_t ForcedBattleResult;

// Runs a side's orders; returns when the player ends the turn or leaves the game.
void OrdersPhaseScreen(std::int16_t side);
// Keeps the unit's position and state for one undo, then updates its spotting.
void SaveUndoMove(std::int16_t unit);
