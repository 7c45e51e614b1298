// The one-move undo of the orders screen, which the unit rules clear when a
// unit can no longer be taken back.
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
