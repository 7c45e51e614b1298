// The MAP GENERATOR screen: the generator values of the battle location,
// edited one by one, a random map generated from them, and the map saved.
#pragma once

#include <cstdint>

// The eight values the screen hands to the generator's driver.
struct GeneratorDriverValues {
    std::int16_t urbanisation = 0, hillDensity = 0, maxHillHeight = 0, hillBaseSize = 0;
    std::int16_t streams = 0, trees = 0, grass = 0, rough = 0;
};

// The tops of the location table's rows that scale the generator's work.
inline constexpr std::int16_t kMaxUrbanisation = 18;
inline constexpr std::int16_t kMaxHillDensity = 110;
inline constexpr std::int16_t kMaxTreeLevel = 24;
inline constexpr std::int16_t kMaxStreamLevel = 50;

// Reads the location's driver values, and sets the field level and the
// eleven location values of the generator from its records (zeros for an id
// outside the tables).
GeneratorDriverValues GeneratorDriverValuesOf(std::int32_t locationId);
// The one-shot options cleared for the screen's own runs.
void ClearGeneratorOneShots();
// The value a row of the screen stores for a typed number.
std::int16_t ClampGeneratorEntry(std::int16_t rowId, std::int32_t typed);

void RunMapGenerator();
