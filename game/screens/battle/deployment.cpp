#include "game/screens/battle/deployment.h"

// not yet built: the deployment screen; returns as if the player left it at once.
void DeploymentScreen(std::int16_t) {}

// not yet built: the new-HQ screen; the unit keeps its formation.
void AssignNewHqScreen(std::int16_t) {}
