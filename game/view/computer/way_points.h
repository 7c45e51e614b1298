// The formations' way-points on the tactical map, and the WAY-POINTS screen
// on which a player sets and clears them for one formation.
#pragma once

#include <cstdint>

// Redraws the map centred on (x, y) with the paths of all formations of f's
// side, f's on top; the entry the next way-point goes to (at most 124).
std::int16_t DrawFormationWayPoints(std::int16_t x, std::int16_t y, std::int16_t f);
// The WAY-POINTS screen of formation f, until it is left (q or Esc).
void EditFormationWayPoints(std::int16_t f);
// The hex a formation's path starts from: its HQ, or the HQ's carrier; false
// when the HQ is missing or off the map (the path then starts at way-point 0).
bool WayPointPathStart(std::int16_t f, std::int16_t& x, std::int16_t& y);
