// Unit panels of the battle screens.
#pragma once

#include <cstdint>

// Draws the unit panel; refresh 1 presents the screen at once.
void DrawUnitPanel(std::int16_t unit, std::int16_t refresh);
// Draws the unit-type data page at DataPageX, DataPageY.
void DrawUnitTypeDataPage(std::int16_t typeValue, std::int16_t second, std::int16_t third);
