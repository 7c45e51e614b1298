// Air landings, bombardments and the flights of the end-of-turn phase.
#pragma once

#include <cstdint>

#include "game/data/combat/air_flags.h"

#include "game/rules/combat/air_attack.h"
#include "game/rules/combat/air_landings.h"
#include "game/rules/combat/bomb_run.h"
#include "game/rules/combat/bombardment.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/counter_battery.h"
#include "game/rules/combat/spotting_runs.h"
