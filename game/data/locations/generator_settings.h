// What the battle location hands the map generator before it runs.
#pragma once

#include <cstdint>

// Picture number of a road or rail picture frame.
std::uint16_t LineFeatureTileId(std::int16_t frame);
// The generator's railway chance: percent when 0..100, else 0.
void SetRailwayChance(std::int16_t percent);
std::int16_t RailwayChance();
