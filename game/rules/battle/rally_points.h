// Rally hexes of formations: the marker that shows one, the previous
// formation with a unit on the map, and copying a rally hex to a company or
// a whole force.
#pragma once

#include <cstdint>

// The map object that marks the rally hex while the rally point screen runs.
inline constexpr std::int16_t kRallyMarkerObject = 3221;
inline constexpr std::int16_t kRallyMarkerPicture = 1818;

// Only hexes strictly inside the map border may become rally hexes.
bool RallyHexInside(int x, int y);
// Places the marker at (x, y) for the unit's side; x or y below 1 takes it off the map.
void SetRallyHexMarker(std::int16_t unit, std::int16_t x, std::int16_t y);
// A unit of the previous formation of the unit's side that has a unit on the
// map (its HQ unit where it can), wrapping to the highest; the side's first
// unit when none has.
std::int16_t PreviousFormationHqUnit(std::int16_t unit);
// Sets the rally hex of every formation in use of the side; returns how many.
int ApplyRallyHexToForce(int side, std::uint8_t x, std::uint8_t y);
// A company (level above 0) and the formations its HQ commands, or a platoon,
// its company and that company's other formations; returns how many.
int ApplyRallyHexToCompany(std::int16_t formation, std::uint8_t x, std::uint8_t y);
