// Shading the hexes a unit cannot see.
#pragma once

#include <cstdint>

// Lights the hexes the unit sees in its arc of view.
void ShadeUnitView(std::int16_t unit);
