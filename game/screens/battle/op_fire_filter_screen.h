// The screen on which the player edits a unit's op-fire filter.
#pragma once

#include <cstdint>

// Edits a copy of the unit's filter until the player leaves; only CLEAR,
// APPLY and the platoon command write it. Returns true.
bool OpFireFilterScreen(std::int16_t unit);
