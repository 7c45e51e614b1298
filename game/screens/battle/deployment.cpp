#include "game/screens/battle/deployment.h"

// not yet built: the deployment screen; returns as if the player left it at once.
void DeploymentScreen(std::int16_t) {}

// not yet built: entrenchment.
void EntrenchAllUnits(std::int16_t) {}
