// The penetration rolls over a weapon record, for hits by weapons outside the
// cache (an exploding ammunition carrier's blast).
#pragma once

#include <cstdint>

struct WeaponRecord;

// The cache slot's record, the blast weapon for 999, else null.
const WeaponRecord* HitWeaponRecord(std::int16_t weapon);
std::int16_t PenetrationOf(const WeaponRecord& rec, std::int16_t range, std::int16_t kind);
std::int16_t RollPenetrationOf(const WeaponRecord& rec, std::int16_t range, std::int16_t kind);
