// Whether a target counts as protected against a firer (cover, height, dug in).
#pragma once

#include <cstdint>

bool CanLoadAtHex(std::int16_t target, std::int16_t firer);
