#include "game/combat/rules/unit_moves.h"

// not yet built: scoring the neighbour hexes; no retreat direction yet.
std::int16_t ChooseRetreatDirection(std::int16_t)
{
    return 99;
}
