#include "game/screens/battle/op_fire_filter_screen.h"

// not yet built: the op-fire filter screen.
bool OpFireFilterScreen(std::int16_t) { return true; }
