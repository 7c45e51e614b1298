#include "game/screens/setup/change_unit.h"

// not yet built: the change-unit menu; the unit keeps its type.
void ChangeUnitScreen(std::int16_t) {}
