#include "game/data/combat/fire_option.h"

std::uint8_t FireOptionSwitch = 0;
