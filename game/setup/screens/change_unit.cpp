#include "game/setup/screens/change_unit.h"

// not yet built: the change-unit menu; the unit keeps its type.
void ChangeUnitScreen(std::int16_t) {}
