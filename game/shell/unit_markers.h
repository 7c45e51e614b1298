// The per-unit markers of the map: nationality tags and display icons.
#pragma once

#include <cstdint>

// Places or removes the nationality tag of every unit.
void PlaceUnitMarkers();
// Sets the unit's map-object side and its pictures from the icon for the season.
void SetUnitDisplayIcon(std::int16_t side, std::int16_t unit);
