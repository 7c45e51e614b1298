#include "game/screens/op_fire_filters.h"

// not yet built: the op-fire filter records.
void ClearAllOpFireFilters() {}
