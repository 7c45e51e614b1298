// What one hit does to one armoured unit: the struck face and location,
// reactive armour, penetration against armour and the damage that follows;
// the penetration rolls and estimate; hits on flying units; crews escaping
// from knocked-out vehicles.
#pragma once

#include <cstdint>

// Weapon is a weapon-cache slot, or 999 for an exploding ammunition carrier's
// blast; range 99 marks an indirect hit. attack is the caller's hit chance,
// -1 for none. A firer of -1 is no firer (a blast or a load going off).
void ResolveHit(std::int16_t target, std::int16_t weapon, std::int16_t range, std::int16_t kind,
                std::int16_t firer, std::int16_t attack);
// Penetration of one shot; random.
std::int16_t WeaponPenetration(std::int16_t weapon, std::int16_t range, std::int16_t kind);
// Penetration of one shot of a flying unit at close range.
std::int16_t RollPenetration(std::int16_t weapon, std::int16_t range, std::int16_t kind);
// The deterministic estimate that weapon and ammunition choices compare.
std::int16_t EstimatePenetration(std::int16_t weapon, std::int16_t range, std::int16_t kind);
// Damage points of a hit on a flying unit.
void DamageFlyingUnit(std::int16_t target, std::int16_t weapon, std::int16_t firer, bool smallArms,
                      std::int16_t kind);
// The crew of a knocked-out vehicle escapes (as a crew unit) or dies.
void BailOutSurvivors(std::int16_t unit, std::int16_t severity);
