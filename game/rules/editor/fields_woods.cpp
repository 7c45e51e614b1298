#include "game/rules/editor/fields_woods.h"

// not yet built: the roadside trees; the road's hex and its neighbours stay as they are.
void PlantRoadsideTrees(std::int16_t, std::int16_t) {}
