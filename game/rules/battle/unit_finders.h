// Stepping through a side's units on the map screens: units are taken in the
// order of (formation number, position in formation), and the order wraps
// round. Each finder gives back the unit it was given when no other unit
// qualifies.
#pragma once

#include <cstdint>

// The next unit of the side after the given one (below 0: the first). With
// includeAll 0 only units that can take orders now count: not carried and,
// outside the scenario editor, not routed out of play, off the map or held
// back as reinforcements. With includeAll 1 every unit in use of the side.
std::int16_t NextUnitInFormationOrder(std::int16_t unit, std::int16_t side, std::uint8_t includeAll);
// The unit before the given one, of the side of its map object, counted as
// NextUnitInFormationOrder counts with includeAll 0.
std::int16_t PreviousUnitInFormationOrder(std::int16_t unit);
// The lowest-numbered unit on the map of the next formation of the unit's
// side (by formation number, wrapping round).
std::int16_t NextFormationFirstUnit(std::int16_t unit);
