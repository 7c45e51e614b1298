// Whole-degree angles, clockwise from the direction of growing x (90 points
// down the screen), and the armour a shot meets at an angle.
#pragma once

#include <cstdint>

// |a - b| folded into 0..180.
std::int16_t AngleDifference(std::int16_t a, std::int16_t b);
// a folded once into 0..359.
std::int16_t WrapAngle(std::int16_t a);
// Compass angle of a hex direction 0..5: 0, 63, 117, 180, 243, 297.
std::int16_t DirectionAngle(std::int16_t direction);
// b - a folded once into the half-open range around 0 of a circle of size n.
std::int16_t WrappedDifference(std::int16_t a, std::int16_t b, std::int16_t n);
std::int32_t AbsValue(std::int32_t v);

// Armour thickness along the line of fire, t / cos(angle) rounded; angle below 90.
std::int16_t EffectiveArmour(std::int16_t thickness, std::int16_t angle);
