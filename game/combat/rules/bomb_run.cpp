#include "game/combat/rules/bomb_run.h"

// not yet built: the bomb run.
void FlyBombRun(std::int16_t) {}
// not yet built: the drop.
bool DropBombsAtHex(std::int16_t, std::int16_t, std::int16_t) { return false; }
