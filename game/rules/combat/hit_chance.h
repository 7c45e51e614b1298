// The hit chance of one shot of one weapon of a unit at another unit: the
// single estimate that direct fire rolls against, reaction fire weighs and
// the screens show.
#pragma once

#include <cstdint>

// Codes of HitChance when no estimate exists.
inline constexpr std::int16_t kHitChanceInvalid = -9;     // bad numbers, or a broken firer
inline constexpr std::int16_t kHitChanceOffMap = -8;      // the target's hex is off the map
inline constexpr std::int16_t kHitChanceHeOutOfRange = -20;
inline constexpr std::int16_t kHitChancePenetratorOutOfRange = -30;

// Percent 1..99 (at most 90 under StandOffAttackFlag); 0 when the slot may
// not engage the target; a negative code when no estimate exists.
std::int16_t HitChance(std::int16_t firer, std::int16_t weapon, std::int16_t target, std::int16_t distance,
                       std::int16_t slot);
// Accuracy on a 10..490 scale (250 at the weapon's effective range); 0 for a
// weapon without accuracy; -4 bad weapon, -2 beyond range, -3 a missile inside its minimum range.
std::int32_t RangeAccuracy(std::int16_t weapon, std::int16_t distance);
// Percent factor for an apparent size.
std::int32_t TargetSizeFactor(std::int16_t size, std::int16_t target);
// Three quarters in visibility of 6 hexes or less; then 1..99.
std::int16_t ClampHitChance(std::int16_t chance);
