// Shot and impact animation over the tactical map.
#pragma once

#include <cstdint>

// The projectile's flight from (x0, y0) to (x1, y1) (hexes, or units |x0| to
// |y0| when either is negative), its recording for replay and the impact
// picture with its sound. Nothing at all while animation is switched off.
void AnimateShot(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::uint8_t exact,
                 std::int16_t code, std::int16_t weapon);
