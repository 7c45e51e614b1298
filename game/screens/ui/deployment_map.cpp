#include "game/screens/ui/deployment_map.h"

// not yet built: placing the formation; its units stay where they are.
void DeployFormationAtCursor(std::int16_t) {}

// not yet built: the victory-hex flags.
void UpdateVictoryHexMarkers(std::int16_t, bool) {}
