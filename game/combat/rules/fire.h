// A unit's weapons: ranges, engagement, shots and ammunition.
#pragma once

#include <cstdint>

#include "game/combat/rules/combat_state.h"

// Sound effect of the next impact; 0 = the impact picture's own sound.
extern std::uint8_t ImpactSound;

// Adds n shots to one weapon slot (any other slot number: all four).
void AddShotsFired(std::int16_t unit, std::int16_t slot, std::int16_t n, bool countAsFired);
// True when the target counts as protected against the firer.
bool IsHullDownTo(std::int16_t target, std::int16_t firer);
// Waits the combat message delay of the preferences.
void CombatMessageDelay();
// Fires at the unit's Target; slot -1 = every slot that may engage.
void FireAtTarget(std::int16_t unit, std::int16_t slot);
// Best hit chance (percent) of the unit's weapons against the target; 0 when none can fire.
std::int16_t BestHitChanceAgainst(std::int16_t unit, std::int16_t target);
// Uses one round of a kind when ammunition is limited; the kind used, or 0.
std::int16_t UseAmmo(std::int16_t unit, std::int16_t slot, std::int16_t kind);
// Range at which the unit can fire at a unit or hex (-column, y); 999 when it cannot.
std::int16_t WeaponRangeCheck(std::int16_t unit, std::int16_t target, std::int16_t y);
