// What a victory-hex entry's coordinates mean, shared by every rule and
// screen: the starter scenarios, the battle generator and the editor mark an
// entry they leave unused with column = row = 222, and an entry never set at
// all holds (0, 0). Neither names a hex of the map.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"

inline constexpr std::uint8_t kVictoryHexNotPlaced = 222;

inline bool IsPlacedVictoryHex(const VictoryHexTableRecord& table, int i)
{
    if (i < 0 || i >= kVictoryHexes) return false;
    const std::uint8_t x = table.X[i], y = table.Y[i];
    if (x == kVictoryHexNotPlaced || y == kVictoryHexNotPlaced) return false;
    return x != 0 || y != 0;
}
