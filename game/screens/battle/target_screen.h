// The fire-control screens the orders screen opens for its current unit: the
// target screen and the fire range screen.
#pragma once

#include <cstdint>

// Lists the enemies the unit sees and can engage, nearest first, starting at
// the given target when it is listed; the player browses them, selects one
// as the unit's target, or selects and fires.
void TargetScreen(std::int16_t unit, std::int16_t target);
// Sets the unit's (or its whole formation's) maximum fire range.
void FireRangeScreen(std::int16_t unit);
