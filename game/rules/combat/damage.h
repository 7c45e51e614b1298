// Hits on units: casualties, armour hits, wrecks and suppression.
#pragma once

#include <cstdint>

#include "game/rules/combat/hit_resolution.h"

// Casualties of a hit; intensity drives the casualty roll, source is the attacker (-1 none).
void InfantryDamage(std::int16_t unit, std::int16_t attackA, std::int16_t attackB, std::int16_t intensity,
                    std::int16_t source);
// Men lost to a hit of the given warhead and kill value at the exposure (0..strength).
std::int16_t CasualtyRoll(std::int16_t unit, std::int16_t warhead, std::int16_t kill, std::int16_t exposure);
// Passes suppression to the nearby units of the unit's group.
void SpreadSuppression(std::int16_t unit);
// The blast of a shot at a hex: the struck unit (1004 for area fire), the firer, weapon and kind.
void HitEffectAtHex(std::int16_t x, std::int16_t y, std::int16_t target, std::int16_t firer, std::int16_t weapon,
                    std::int16_t kind);
