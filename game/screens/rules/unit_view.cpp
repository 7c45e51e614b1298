#include "game/screens/rules/unit_view.h"

// not yet built: the unit view.
void ShadeHexesOutOfSight(std::int16_t) {}
