// Where a shot strikes an armoured target: the face and the part of the
// target turned towards the firer.
#pragma once

#include <cstdint>

// The face of the target that a shot from the firer strikes: 0 front, 1 right,
// 2 rear, 3 left, or 4 for none (a top hit). part receives 0 hull, 1 turret or
// 2 top. Draws RandomRange1(90), Random(100), and for a fighter-bomber firer a
// further Random(100), in that order.
std::int16_t PickHitFacing(std::int16_t target, std::int16_t firer, std::int16_t& part, std::uint8_t indirect);
// Angle between face k of the target's part and the firer.
std::int16_t FacingAngleToTarget(std::int16_t target, std::int16_t firer, std::int16_t k, std::int16_t part);
