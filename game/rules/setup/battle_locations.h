// The battle-location table: one row per location, with the map generator's values.
#pragma once

#include <cstddef>
#include <cstdint>

// The location pickers and their outputs.
#include "game/data/locations/locations.h"

#pragma pack(push, 1)
// A row of the battle-location table: the nine words of its map-generator record.
struct BattleLocationRecord {
    std::int16_t Word[9];
};
#pragma pack(pop)
static_assert(sizeof(BattleLocationRecord) == 18);

constexpr std::size_t BattleLocationCount = 350;
extern BattleLocationRecord BattleLocationTable[BattleLocationCount];

// How the next location is chosen; a new battle of the battle driver sets 5.
extern std::uint8_t LocationChoice;

// Picks the battle's row by the two nations and the date and makes it LocationId.
void ChooseBattleLocation();
