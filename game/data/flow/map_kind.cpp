/*
 * Holds two map flags and clears both at the battle reset.
 */
#include "game/data/flow/map_kind.h"

#include "game/core/shell/state_resets.h"

std::uint8_t RandomRiverCourse = 0;
std::uint8_t UrbanMapFlag = 0;

namespace {
const battle_reset::Registrar kReset([] { RandomRiverCourse = UrbanMapFlag = 0; });
}
