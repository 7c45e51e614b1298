// The battle locations: where a battle is fought, its climate, water and
// extra turns, how the location is chosen and how long the battle runs.
#pragma once

#include <cstddef>
#include <cstdint>

// The location pickers and their outputs.
#include "game/data/locations/locations.h"

#pragma pack(push, 1)
// One battle location, fixed data of the game.
struct BattleLocationRecord {
    std::uint8_t NationA;          // 99: no nation
    std::uint8_t NationB;
    std::uint8_t Month;            // 1..12; 0 any month
    std::uint8_t Year;             // since 1900; 0 in the generic rows
    std::uint8_t Water;            // 0 none, 1 river, 2 beach
    std::uint8_t Climate;          // 0 desert, 1 jungle, 2 and up temperate: the winter chance in percent
    std::uint8_t RoadCode;         // the map generator's
    std::uint8_t TerrainModifier;  // the map generator's
    std::uint8_t ExtraTurns;
    std::uint8_t Feature[6];       // the generator's river trees, marsh, mud, rough, mud and orchard levels
    std::uint8_t Unread;
    std::uint8_t Lakes;
    std::uint8_t Marsh;
};
#pragma pack(pop)
static_assert(sizeof(BattleLocationRecord) == 18);
static_assert(offsetof(BattleLocationRecord, Water) == 4 && offsetof(BattleLocationRecord, Climate) == 5);
static_assert(offsetof(BattleLocationRecord, RoadCode) == 6 && offsetof(BattleLocationRecord, ExtraTurns) == 8);
static_assert(offsetof(BattleLocationRecord, Feature) == 9 && offsetof(BattleLocationRecord, Lakes) == 16);

inline constexpr std::size_t BattleLocationCount = 350;
// Rows 0..250 are filled, the rest are zero.
extern const BattleLocationRecord BattleLocationTable[BattleLocationCount];
inline constexpr std::size_t kFilledLocations = 251;
// The name of each filled row, at most 30 characters.
extern const char* const BattleLocationNames[kFilledLocations];
// The name of a location id; "" for an empty row or an id outside the table.
const char* BattleLocationName(std::int32_t locationId);
// The location of each nation when nothing else is chosen.
extern const std::int16_t NationDefaultLocation[100];
// The campaigns' generic locations: open terrain, cities, rivers by the
// terrain choice (plains, forest, mountains, jungle, desert).
extern const std::int16_t GenericLocationIds[3][5];
// Base visibility of each VisibilityClass.
extern const std::int16_t VisibilityBaseByClass[6];
extern const char* const MissionNames[4];

// The row of a location id; an all-zero row for an id outside 0..349.
const BattleLocationRecord& BattleLocationOf(std::int32_t locationId);
// The climate byte of a location for this run of the game: the table's, or
// the one set here (winter chosen on the MAP GENERATOR screen gives 99 until
// the game restarts; the table itself stays constant). Ids outside 0..349
// set nothing and read the empty row's.
void SetRunClimate(std::int32_t locationId, std::uint8_t climate);
std::uint8_t LocationClimateOf(std::int32_t locationId);

// Chooses the battle's location for the nations and the date, and from it
// the terrain type and theme, the visibility, the name and the water flags;
// then shows the battle summary.
void ChooseBattleLocation();
// The turns to add to the game length for the location, the map, the
// missions, the date and the terrain (the sum kept at 70 or less).
std::int16_t ExtraBattleTurns(std::int16_t locationId);
