// Guided missiles: the flight, the target's defences and the hit.
#pragma once

#include <cstdint>

// Fires slot `slot` of the firer as a guided missile at the target unit.
void FireMissile(std::int16_t firer, std::int16_t slot, std::int16_t target);
// The map-edge hex an off-map firer's shots start from.
void OffMapEntryHex(std::int16_t unit, std::int16_t& x, std::int16_t& y);
// The unit dodges: an aircraft or helicopter breaks away from the threat.
void TakesEvasiveAction(std::int16_t unit);
