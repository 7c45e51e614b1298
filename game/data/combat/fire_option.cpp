/*
 * One shared switch, starting at 0 and registered by name below.
 */
#include "game/data/combat/fire_option.h"

#include "game/core/shell/state_resets.h"

std::uint8_t FireOptionSwitch = 0;

namespace {
KRV_BATTLE_TABLE(FireOptionSwitch);
} // namespace
