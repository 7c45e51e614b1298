#include "game/screens/battle/target_screen.h"

// not yet built: the fire range screen.
void FireRangeScreen(std::int16_t) {}
