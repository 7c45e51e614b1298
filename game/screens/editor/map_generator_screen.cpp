#include "game/screens/editor/map_generator_screen.h"

// not yet built: the map generator screen; returns as if the player left it at once.
void RunMapGenerator() {}
