// The short status word of the formation and company screens.
#pragma once

#include <cstdint>

// "Passenger", "Buttoned", "Immobilised" or the status name, with ",R[nn]"
// for a pending reinforcement when withReinforcement is 1. The text lives in
// the buffer UnitStatusText uses; each call overwrites it.
const char* ShortUnitStatusText(std::int16_t unit, std::uint8_t withReinforcement);
