// The line the target screen draws to show the range to a chosen target.
#pragma once

#include <cstdint>

// Draws the line between the two units' hexes on the map view and shows it.
void ShowRangeBetweenUnits(std::int16_t a, std::int16_t b);
