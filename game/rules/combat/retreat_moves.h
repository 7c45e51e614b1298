// Two ready-made movers on the one-hex move: a vehicle backing away from the
// way it faces, and a shaken unit walking back to a chosen hex.
#pragma once

#include <cstdint>

// Set by fire and assault events while a unit moves; cleared before either move.
extern std::uint8_t CombatEventFlag;

// Backs the vehicle one hex, keeping its facing; show prints the messages.
void ReverseVehicle(std::int16_t unit, std::int16_t side, std::uint8_t show);
// Walks a retreating unit to the hex (x, y); at the left or right edge it leaves the battle.
void RetreatUnit(std::int16_t unit, std::int16_t x, std::int16_t y);
