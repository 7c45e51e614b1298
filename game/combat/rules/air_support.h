// Air landings, bombardments and the flights of the end-of-turn phase.
#pragma once

#include <cstdint>

#include "game/combat/rules/air_attack.h"
#include "game/combat/rules/air_landings.h"
#include "game/combat/rules/bomb_run.h"
#include "game/combat/rules/bombardment.h"
#include "game/combat/rules/combat_state.h"
#include "game/combat/rules/counter_battery.h"
#include "game/combat/rules/spotting_runs.h"
#include "game/combat/state/air_flags.h"
