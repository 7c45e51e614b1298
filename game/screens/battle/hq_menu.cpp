#include "game/screens/battle/hq_menu.h"

// not yet built: the HQ menu.
std::int16_t HqMenu(std::int16_t formation) { return formation; }
