// Ammunition carriers topping up the rounds of the units around them.
#pragma once

#include <cstdint>

// Each Ready ammunition carrier of the side shares out its budget of rounds.
void ResupplyFromAmmoCarriers(std::int16_t side);
