// The cheapest way for one unit from its hex to a goal hex, priced by
// HexMoveCost: a best-first search that keeps, for every hex, the most budget
// that can be left on arriving there.
#pragma once

#include <cstdint>

#include "game/core/hex/hex.h"

#include "game/data/records/records.h"

// The direction each hex was entered by on the best way: scratch of the
// search, valid only for the hexes of the last way found.
extern std::int8_t PathDirectionMap[kHexes];

struct PathNode {
    std::int16_t X;
    std::int16_t Y;
    std::int16_t Left;          // budget left
    std::int16_t Direction;     // of entry; its low byte goes to PathDirectionMap
};

// The open list of one search, sorted by budget left, ascending.
inline constexpr int kOpenListSize = 802;
inline constexpr int kOpenListLimit = 798;

// The last path found, from the goal (entry 0) back to the hex next to the
// start (entry n - 1); a mover walks it from its end.
inline constexpr int kPathHexes = 260;
extern Hex PathHexes[kPathHexes];

// Number of hexes written to PathHexes; 0 when start and goal are the same
// hex; -1 when there is no way.
std::int16_t FindHexPath(std::int16_t unit, std::int16_t budget, Hex start, Hex goal);

// Sorted insert by budget left; an entry goes in front of those with the same
// budget, so that of equal entries the one inserted first is taken first.
// Returns count + 1. The list must have room for count + 1 entries.
std::int16_t InsertPathNode(std::int16_t x, std::int16_t y, std::int16_t direction, std::int16_t count,
                            std::int16_t left, PathNode* list);
