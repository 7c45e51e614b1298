#include "game/screens/setup/victory_objectives.h"

// not yet built: the victory-objective editor; returns as if the player left it at once.
void EditVictoryObjectives() {}
