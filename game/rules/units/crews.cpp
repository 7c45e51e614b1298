#include "game/rules/units/crews.h"

// not yet built: the crew unit and the abandoned hulk; no crew leaves.
std::int16_t BailOutCrew(std::int16_t, bool, std::int16_t)
{
    return -1;
}
