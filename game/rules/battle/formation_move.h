// Moving a whole formation with one order: each member heads for its own hex
// round the goal, placed by its position in the formation and by the side of
// the map its side came from.
#pragma once

#include <cstdint>

// Offsets (dx, dy) in hexes from the goal of the members at positions 0..9,
// by the viewing side's home map edge.
struct HexOffset {
    std::int8_t dx;
    std::int8_t dy;
};
extern const HexOffset FormationMoveOffsets[2][10];

// Where the unit of the formation heads for when its formation is sent to
// (x, y): the goal itself when entering it costs 1 or less, else its own hex
// round the goal.
void FormationMemberGoal(std::int16_t unit, std::int16_t edge, std::int16_t x, std::int16_t y, std::int16_t& goalX,
                         std::int16_t& goalY);

// Moves every member of the formation that can move now towards (x, y), each
// to its own hex; the whole order stops when a move is interrupted.
void MoveFormationAlongPath(std::int16_t formation, std::int16_t x, std::int16_t y);
