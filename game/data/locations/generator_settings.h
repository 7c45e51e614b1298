// What the battle location hands the map generator before it runs.
#pragma once

#include <cstdint>

// The generator's railway chance: percent when 0..100, else 0.
void SetRailwayChance(std::int16_t percent);
std::int16_t RailwayChance();
