// Destruction and explosions: every rule that kills a unit ends here. A
// destroyed unit takes its passengers with it, an ammunition carrier blows up
// with secondary explosions, a helicopter becomes a fireball, and a carried
// explosive or incendiary load goes off.
#pragma once

#include <cstdint>

#include "game/data/records/class_sets.h"

// 1 while DestroyUnit runs, so that a load going off during a destruction
// does not destroy the unit a second time.
extern std::uint8_t DestroyInProgress;

struct WeaponRecord;

// The blast weapon of an exploding ammunition carrier, outside the weapon
// cache: class 9 with warhead 50. Its hits reach ResolveHit as weapon 999
// (the ammunition explosion), never as a cache slot.
inline constexpr std::uint8_t kBlastWarhead = 50;
const WeaponRecord& BlastWeapon();

void DestroyUnit(std::int16_t unit, bool alsoCarried, std::int16_t killer);
// Sets off the unit's armed explosives; true when a load went off.
bool DetonateCarriedLoad(std::int16_t unit);
// One slot's flame or explosive load; true when it held rounds.
bool DetonateSlot(std::int16_t unit, std::int16_t slot);
// The blast an exploding ammunition carrier throws at the units within 3 hexes.
void ExplosionHitsHex(std::int16_t x, std::int16_t y, std::int16_t source);
