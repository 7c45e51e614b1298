// Fire at a hex: bombardment, smoke rounds and cluster munitions.
#pragma once

#include <cstdint>

void IndirectFireAtHex(std::int16_t unit, std::int16_t slot, std::int16_t x, std::int16_t y);
void FireSmoke(std::int16_t unit, std::int16_t slot, std::int16_t x, std::int16_t y);
void ClusterFireAtHex(std::int16_t unit, std::int16_t slot, std::int16_t x, std::int16_t y);
