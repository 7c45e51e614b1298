/*
 * Two shared flags without logic; the registered reset clears both together.
 */
#include "game/data/combat/air_flags.h"

#include "game/core/shell/state_resets.h"

std::uint8_t AirMissionRunning = 0;
std::uint8_t ComputerPhaseView = 0;

namespace {
const battle_reset::Registrar kReset([] { AirMissionRunning = ComputerPhaseView = 0; });
} // namespace
