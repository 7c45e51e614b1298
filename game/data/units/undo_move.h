// The one-move undo of the orders screen, which the unit rules clear when a
// unit can no longer be taken back.
#pragma once

#include <cstdint>

// The one-move undo copy, in memory only; Unit -1 means nothing can be undone.
struct UndoMoveRecord {
    std::int16_t Unit = -1;
    std::int16_t X = -1;              // the unit's map hex
    std::int16_t Y = -1;
    std::uint16_t MovesUsed = 0;      // the unit's movement spent
    std::uint16_t Status = 0;
    std::uint16_t HexesMoved = 0;     // hexes moved this turn
    std::int16_t HullFacing = 0;      // degrees, the unit's bearing fields
    std::int16_t TurretFacing = 0;
};
static_assert(sizeof(UndoMoveRecord) == 16);
extern UndoMoveRecord UndoMove;
