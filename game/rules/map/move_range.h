// The reach display: which hexes a unit can still get to this turn, and the
// hexes it sees within its arc of view.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"

// Movement points a unit would still have on reaching each hex in the last
// range fill; -1 where the fill did not get to.
extern std::int16_t MovesLeftMap[kHexes];
// Shared step counter: the fill leaves the number of hexes it lit in it.
extern std::int16_t MoveCounter;

// Lights (Shading 0) the hexes the unit can still reach and shades the rest.
void MovementRange(std::int16_t unit);

// True when the hex lies within 45 degrees of the unit's facing (its turret's
// when it shows one).
bool IsInViewArc(std::int16_t unit, std::int16_t x, std::int16_t y);
