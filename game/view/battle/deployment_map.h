// Deployment commands that work at the map cursor and redraw the map.
#pragma once

#include <cstdint>

#include "game/rules/battle/formation_deploy.h"

// Places every eligible member of the formation around CursorHex.
void DeployFormationAtCursor(std::int16_t formation);
// With toggle, flips the victory-hex display preference first; then shows or
// hides the 21 victory-hex flags and centres the map on CursorHex, passing
// centring on as the redraw of the centring.
void UpdateVictoryHexMarkers(std::int16_t centring, bool toggle);
