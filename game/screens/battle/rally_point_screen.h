// The rally point screen: each formation's rally hex, shown and set on the map.
#pragma once

#include <cstdint>

// unit is the caller's current unit: read on entry and overwritten with the
// HQ unit shown, so the caller ends on the last formation looked at.
void RallyPointScreen(std::int16_t& unit);
