// The act that ends every artillery plan of the computer: a hex is chosen and
// the side's guns, mortars, rockets and strike aircraft are told to fire on it.
#pragma once

#include <cstdint>

// Clamps the hex, stores it as the caller's target hex and gives a bombard
// mission on it to a random number of eligible units of the caller's side.
void AssignBombardTarget(std::int16_t caller, std::int16_t x, std::int16_t y);
// Spreads the unit's fresh mission to the artillery of its formation.
void AssignFormationToBombard(std::int16_t unit);
// Some weapon slot holds a weapon of class 15.
bool HasClass15Weapon(std::int16_t unit);
// A victory hex not owned by the side lies fewer than 6 hexes from (x, y).
bool IsNearForeignVictoryHex(std::int16_t x, std::int16_t y, std::int16_t side);
