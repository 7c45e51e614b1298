// Deployment: placing units at the battle start and digging in.
#pragma once

#include <cstdint>

#include "game/screens/rules/battle_start_placement.h"

// A human side places its units; returns when the player leaves the screen.
void DeploymentScreen(std::int16_t side);
// Turn-0 entrenchment of the side's eligible units.
void EntrenchAllUnits(std::int16_t side);
