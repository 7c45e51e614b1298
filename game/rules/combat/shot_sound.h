// The sound of a weapon slot's shot.
#pragma once

#include <cstdint>

// The shot sound of the slot for the unit's current target; draws for the random picks.
std::uint8_t ChooseShotSound(std::int16_t unit, std::int16_t slot);
