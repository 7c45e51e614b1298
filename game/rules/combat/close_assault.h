// The close assault of infantry on an armoured vehicle.
#pragma once

#include <cstdint>

// With noFallback clear, an attacker that will not go in fires instead.
void InfantryAssault(std::int16_t attacker, std::int16_t defender, std::int16_t noFallback);
