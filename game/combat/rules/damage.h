// Hits on units: casualties, armour hits, wrecks and suppression.
#pragma once

#include <cstdint>

// Casualties of a hit; intensity drives the casualty roll, source is the attacker (-1 none).
void InfantryDamage(std::int16_t unit, std::int16_t attackA, std::int16_t attackB, std::int16_t intensity,
                    std::int16_t source);
// True for hex targets, soft classes and units without armour.
bool IsSoftTarget(std::int16_t unit);
// Puts the unit's wreck (map object 1000 + unit) on its hex.
void PlaceWreckMarker(std::int16_t unit, std::int16_t picture, std::int16_t spread);
// A hit of a weapon-cache slot on an armoured target; range 99 is an area hit.
void ResolveHit(std::int16_t target, std::int16_t weapon, std::int16_t range, std::int16_t ammunitionKind,
                std::int16_t attacker, std::int16_t extra);
// Shows what is left of a gun or infantry unit on its sprite.
void SetUnitSpriteByStrength(std::int16_t unit);
// Passes suppression to the nearby units of the unit's group.
void SpreadSuppression(std::int16_t unit);
