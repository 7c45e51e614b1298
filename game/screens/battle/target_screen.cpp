#include "game/screens/battle/target_screen.h"

// not yet built: the target screen.
void TargetScreen(std::int16_t, std::int16_t) {}
