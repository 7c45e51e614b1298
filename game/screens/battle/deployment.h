// The deployment screen: a human side sets up its force before the first
// turn; the scenario editor places either side with it, and the purchase
// screen opens it to view (and, when allowed, change) the map.
#pragma once

#include <cstdint>

#include "game/data/battle/deployment_state.h"

#include "game/rules/battle/broken_bridges.h"
#include "game/rules/battle/entrenchment.h"
#include "game/rules/setup/battle_start_placement.h"

#include "game/view/battle/deployment_map.h"

// Side 0 or 1 deploys that side; 2 (or 3) views the map from the purchase
// screen. Returns when the player quits the screen.
void DeploymentScreen(std::int16_t side);
// The map generator screen the purchase's map view opens to regenerate the
// map (RunMapGenerator), which stands above the battle screens: start-up
// installs it (see screens/shell/screen_links.h).
using ViewMapGenerator = void (*)();
void InstallViewMapGenerator(ViewMapGenerator run);
ViewMapGenerator InstalledViewMapGenerator();
// The GET NEW HQ screen: the unit joins the formation of a unit the player
// clicks.
void AssignNewHqScreen(std::int16_t unit);
