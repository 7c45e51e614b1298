#include "game/screens/state/priority_targets.h"

#include "game/data/records/records_tables.h"

std::uint8_t IsPriorityTargetHex(std::int16_t side, std::int16_t x, std::int16_t y)
{
    if (side != 0 && side != 1) return 0;
    for (const PriorityTargetRecord& p : gPri[side])
        if (p.Set && p.X == x && p.Y == y) return 1;
    return 0;
}

// not yet built: the allowance by missions and observers.
std::int16_t PriorityTargetHexAllowance(std::int16_t) { return 1; }

// not yet built: marking a priority target hex.
void TogglePriorityTargetHexAt(std::int16_t, std::int16_t, std::int16_t) {}
