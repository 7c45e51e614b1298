// Hits on units: casualties, armour hits, wrecks and suppression.
#pragma once

#include <cstdint>

// Casualties of a hit; intensity drives the casualty roll, source is the attacker (-1 none).
void InfantryDamage(std::int16_t unit, std::int16_t attackA, std::int16_t attackB, std::int16_t intensity,
                    std::int16_t source);
// A hit of a weapon-cache slot on an armoured target; range 99 is an area hit.
void ResolveHit(std::int16_t target, std::int16_t weapon, std::int16_t range, std::int16_t ammunitionKind,
                std::int16_t attacker, std::int16_t extra);
// Passes suppression to the nearby units of the unit's group.
void SpreadSuppression(std::int16_t unit);
// Penetration of the weapon-cache weapon at a range with an ammunition kind,
// as the weapon choices estimate it / as a hit uses it.
std::int16_t EstimatePenetration(std::int16_t weapon, std::int16_t range, std::int16_t kind);
std::int16_t WeaponPenetration(std::int16_t weapon, std::int16_t range, std::int16_t kind);
// The blast of a shot at a hex: the struck unit (1004 for area fire), the firer, weapon and kind.
void HitEffectAtHex(std::int16_t x, std::int16_t y, std::int16_t target, std::int16_t firer, std::int16_t weapon,
                    std::int16_t kind);
