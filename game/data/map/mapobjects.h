// Moving the objects of the tactical map. Every move goes through
// PlaceMapObject, which keeps the stacking order of both hexes, records the
// move for replay and drags a unit's nationality tag along.
#pragma once

#include <cstdint>

// Renumbers the stack of the units in use in the hex, in ascending unit
// number; returns their count. 0 and nothing changed on the border ring or off the map.
std::int16_t RestackHex(std::int16_t x, std::int16_t y);
// Moves object n (0..31999; others ignored) to (x, y); (-1, -1) takes it off the map.
void PlaceMapObject(std::int16_t n, std::int16_t x, std::int16_t y);
void RemoveMapObject(std::int16_t n);
