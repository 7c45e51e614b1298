#include "game/screens/rules/unit_edits.h"

std::int16_t ClampEraBlocks(std::int16_t value)
{
    return value < 0 ? std::int16_t{0} : value > 20 ? std::int16_t{20} : value;
}
