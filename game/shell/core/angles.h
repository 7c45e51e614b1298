// Whole-degree angles, clockwise from the direction of growing x (90 points
// down the screen), and the geometry of a shot striking an armoured target.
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

// The face of the target that a shot from the firer strikes: 0 front, 1 right,
// 2 rear, 3 left, or 4 for none (a top hit). part receives 0 hull, 1 turret or
// 2 top. Draws RandomRange1(90), Random(100), and for a fighter-bomber firer a
// further Random(100), in that order.
std::int16_t PickHitFacing(std::int16_t target, std::int16_t firer, std::int16_t& part, std::uint8_t indirect);
// Angle between face k of the target's part and the firer.
std::int16_t FacingAngleToTarget(std::int16_t target, std::int16_t firer, std::int16_t k, std::int16_t part);
// Armour thickness along the line of fire, t / cos(angle) rounded; angle below 90.
std::int16_t EffectiveArmour(std::int16_t thickness, std::int16_t angle);
