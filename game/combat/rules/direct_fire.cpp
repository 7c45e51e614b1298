#include "game/combat/rules/direct_fire.h"

// not yet built: direct fire at a unit.
void FireAtUnit(std::int16_t, std::int16_t, std::int16_t) {}
