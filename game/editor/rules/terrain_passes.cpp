#include "game/editor/rules/terrain_passes.h"

// not yet built: the whole-map terrain passes.
void ApplyRegionTerrainSet() {}
void RemapTerrainPictures() {}
void BuildTerrainEdges() {}
