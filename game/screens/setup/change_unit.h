// The CHANGE UNIT MENU: the unit is swapped for another type of its class.
#pragma once

#include <cstdint>

void ChangeUnitScreen(std::int16_t unit);
