// The fire-option switch the fire routines read; the scenario editor sets it
// to 0 for a new scenario.
#pragma once

#include <cstdint>

extern std::uint8_t FireOptionSwitch;
