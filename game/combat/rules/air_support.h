// Air landings, bombardments and spotting flights of the end-of-turn phase.
#pragma once

#include <cstdint>

#include "game/combat/rules/bombardment.h"
#include "game/combat/rules/combat_state.h"
#include "game/combat/rules/counter_battery.h"
#include "game/combat/state/air_flags.h"

void ApplyLandingDamage(std::int16_t side);
void PrepareAirUnits();
void RunAirLandings(std::int16_t side);
void RunSpottingRuns(std::int16_t side);
// Air strikes of the bombardment phase.
void AirAttack(std::int16_t unit);
void FlyBombRun(std::int16_t unit);
void AirStrikeRun(std::int16_t unit);
