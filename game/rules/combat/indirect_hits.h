// One shell of indirect fire on every unit standing in a hex.
#pragma once

#include <cstdint>

// firer u, its slot, the hex, kill value k (at least 1), weapon-cache slot w,
// warhead wh, the weapon's class, noLine (area fire aimed without the firer's
// line), the firer's class and the ammunition kind (0 HE, 1 AP).
void IndirectHitUnitsAtHex(std::int16_t u, std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t k,
                           std::int16_t w, std::int16_t wh, std::int16_t weaponClass, std::int16_t noLine,
                           std::int16_t firerClass, std::int16_t kind);
// The artillery-effect preference applied to a chance: percent, cut towards zero.
std::int32_t ScaleByArtilleryEffect(std::int32_t chance);
