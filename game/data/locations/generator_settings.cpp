/*
 * Keeps the railway chance for the map generator; a value out of range, such as 101, becomes 0 and
 * is not clamped to 100.
 */
#include "game/data/locations/generator_settings.h"

#include "game/core/shell/state_resets.h"

namespace {
std::int16_t railwayChance = 0;
const battle_reset::Registrar kReset([] { railwayChance = 0; });
} // namespace

void SetRailwayChance(std::int16_t percent)
{
    railwayChance = (percent >= 0 && percent <= 100) ? percent : 0;
}

std::int16_t RailwayChance() { return railwayChance; }
