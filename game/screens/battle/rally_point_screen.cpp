#include "game/screens/battle/rally_point_screen.h"

// not yet built: the rally point screen.
void RallyPointScreen(std::int16_t&) {}
