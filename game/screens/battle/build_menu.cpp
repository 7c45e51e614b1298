#include "game/screens/battle/build_menu.h"

// not yet built: the build screen; returns as if the player left it at once.
void BuildMenu() {}
