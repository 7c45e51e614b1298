// How much a unit may fire: whether a weapon may engage a target at all, how
// many shots a weapon slot has left this turn, and the part of the rate that
// carries into the other side's half-turn.
#pragma once

#include <cstdint>

// May weapon slot `slot` of the shooter engage the target (a unit, or any
// number not below UnitCount for a hex)? Filters what may fire at aircraft.
bool WeaponMayEngage(std::int16_t shooter, std::int16_t target, std::int16_t slot);

// Shots still available to the slot this turn, 0 or more.
std::int16_t WeaponShotsPerTurn(std::int16_t unit, std::int16_t slot, bool ignoreMovement);

// End of the side's half-turn: each slot keeps at most half its rate.
void HalveShotsLeft(std::int16_t side);
