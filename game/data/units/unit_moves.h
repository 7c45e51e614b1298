// Spending a unit's movement points for the turn.
#pragma once

#include "game/data/records/records.h"

// Adds `points` to the movement used this turn. The byte stops at 255: a
// wrap would hand a unit that has spent its movement fresh points.
inline void SpendMoves(UnitRecord& u, int points)
{
    const int used = u.MovesUsed + points;
    u.MovesUsed = static_cast<std::uint8_t>(used > 255 ? 255 : used);
}
