#include "game/rules/editor/terrain_passes.h"

// not yet built: the whole-map terrain passes.
void ResetMapBorder() {}
void ApplyRegionTerrainSet() {}
void RemapTerrainPictures() {}
void BuildTerrainEdges() {}
