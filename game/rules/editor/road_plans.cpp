#include "game/rules/editor/road_lines.h"

// not yet built: the generator's road networks; the map keeps the roads it has.
void GeneratePavedRoads(std::int16_t) {}
// not yet built: the generator's secondary roads.
void GenerateSecondaryRoads(std::int16_t) {}
