/*
 * One shared value that the registered reset returns to 0.
 */
#include "game/data/combat/impact_sound.h"

#include "game/core/shell/state_resets.h"

std::uint8_t ImpactSound = 0;

namespace {
const battle_reset::Registrar kReset([] { ImpactSound = 0; });
}
