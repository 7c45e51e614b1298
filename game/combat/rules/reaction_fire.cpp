#include "game/combat/rules/reaction_fire.h"

// not yet built: the reaction decision; every unit holds its fire.
std::int16_t ReactionFireAt(std::int16_t, std::int16_t)
{
    return 0;
}
