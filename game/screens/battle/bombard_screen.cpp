#include "game/screens/battle/bombard_screen.h"

#include "game/screens/state/priority_targets.h"
#include "game/shell/mapview/map_view_geometry.h"

// not yet built: the bombard screen; returns as if the player left at once.
std::int16_t BombardScreen(std::int16_t, std::int16_t) { return 2000; }

void TogglePriorityTargetHex(std::int16_t side) { TogglePriorityTargetHexAt(side, CursorX, CursorY); }
