#include "game/combat/rules/range_to_target.h"

// not yet built: the sight test; nothing is seen yet.
std::int16_t RangeToTarget(std::int16_t, std::int16_t, std::int16_t)
{
    return 999;
}
