// Unit panels of the battle screens.
#pragma once

#include <cstdint>

// Draws the unit panel; refresh 1 presents the screen at once.
void DrawUnitPanel(std::int16_t unit, std::int16_t refresh);
// The unit-type data page.
#include "game/screens/ui/unit_data_pages.h"
