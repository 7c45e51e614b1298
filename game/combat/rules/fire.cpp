#include "game/combat/rules/fire.h"

// not yet built: firing at a target.
std::int16_t FireAtTarget(std::int16_t, std::int16_t)
{
    return 0;
}
void LaySmokeScreen(std::int16_t, std::int16_t) {}
void UnitReactionTest(std::int16_t, std::int16_t) {}
