// The MAP GENERATOR screen: the generator values of the battle location,
// edited one by one, a random map generated from them, and the map saved.
#pragma once

#include <cstdint>

#include "game/rules/editor/map_generator.h"

// The tops of the location table's rows that scale the generator's work.
inline constexpr std::int16_t kMaxUrbanisation = 18;
inline constexpr std::int16_t kMaxHillDensity = 110;
inline constexpr std::int16_t kMaxTreeLevel = 24;
inline constexpr std::int16_t kMaxStreamLevel = 50;

// The value a row of the screen stores for a typed number.
std::int16_t ClampGeneratorEntry(std::int16_t rowId, std::int32_t typed);

void RunMapGenerator();
