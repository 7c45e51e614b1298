// Shots over the tactical map: the projectile flying from the firer to the
// target (a shell, tracer fire or a missile) and the explosion where it lands,
// with its sound. Nothing is shown (or recorded) with the animation
// preference off.
//
// The ends of a shot are hexes when x0 and y0 are both 0 or more; otherwise
// the shot runs from unit |x0| to unit |y0|.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kMachineGunImpact = 1561;
inline constexpr std::int16_t kClusterImpact = 6415;

// Flight, recording and impact.
void AnimateShot(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::uint8_t exact,
                 std::int16_t code, std::int16_t weapon);
// 0 nothing to show, 1 the impact only, 2 a flight queued; the impact pixel
// position goes to (impactX, impactY).
int AnimateProjectileFlight(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::uint8_t exact,
                            std::int16_t code, std::int16_t weapon, std::int16_t& impactX, std::int16_t& impactY);
// Queues `bursts` explosions (at most 9) spread over `spread` hexes; with sound
// it plays them at once, without it they wait for the caller's play.
void AnimateImpact(std::int16_t x, std::int16_t y, std::int16_t code, std::int16_t bursts, std::int16_t spread,
                   std::uint8_t withSound);
// The sound an impact picture makes when combat code names none.
std::uint8_t DefaultImpactSound(std::int16_t code);
