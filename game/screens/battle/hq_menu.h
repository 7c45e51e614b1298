// The HQ menu: the side's units by formation, one formation's details,
// computer or human control, way-points and the company structure.
#pragma once

#include <cstdint>

// Runs the menu on the formation and returns the formation shown last; the
// caller selects LastSelectedUnit when it is not negative. A formation
// outside 0..399 shows nothing and returns the first unit's formation.
std::int16_t HqMenu(std::int16_t formation);
