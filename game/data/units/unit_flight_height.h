// The flying height of a helicopter over its hex.
#pragma once

#include <cstdint>

void UnitFlightHeight(std::int16_t unit, bool takeOff);
