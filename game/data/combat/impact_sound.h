// The sound of the next impact shown: combat code sets it before a shot, the
// shot animation plays it (0: the impact picture's own sound).
#pragma once

#include <cstdint>

extern std::uint8_t ImpactSound;
