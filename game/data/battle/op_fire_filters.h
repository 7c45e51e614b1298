// The player's op-fire filters of the orders screen.
#pragma once

#include <cstdint>

// The overwatch marker of unit u is map object kOverwatchMarkerObject + u,
// shown only while the filter screen shows that unit.
inline constexpr int kOverwatchMarkerObject = 3221;
inline constexpr std::int16_t kOverwatchMarkerPicture = 1800;

// Resets the unit's filter: off, band and ranges 0, switches off, no overwatch hex.
void ClearOpFireFilter(std::int16_t unit);
// Resets the op-fire filter of all 1000 unit slots.
void ClearAllOpFireFilters();
// Puts the unit's overwatch marker on hex (x, y), or takes it off the map
// when x or y is below 1.
void PlaceOverwatchMarker(std::int16_t unit, std::int16_t x, std::int16_t y);
