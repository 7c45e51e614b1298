// State of the orders and deployment screens that the map view reads.
#pragma once

#include <cstdint>

extern std::uint8_t ShowFormationTags;
extern std::uint8_t ShowMapLabels;
extern std::int16_t CurrentFormation;
extern std::int16_t ClickedUnit;

// Centres the tactical map on the unit, or on its carrier.
void CentreMapOnUnit(std::int16_t unit);
// Removes the movement-range and view shading from every hex of the map.
void ClearHexShading();
