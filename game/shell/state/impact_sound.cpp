/*
 * Keeps the impact sound value and sets it to 0 on a battle reset.
 */
#include "game/shell/state/impact_sound.h"

#include "game/shell/core/state_resets.h"

std::uint8_t ImpactSound = 0;

namespace {
const battle_reset::Registrar kReset([] { ImpactSound = 0; });
}
