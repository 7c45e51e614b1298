#include "game/rules/state/formation_numbers.h"

// not yet built: renumbering formations; numbers stay as loaded.
void RenumberFormations() {}
