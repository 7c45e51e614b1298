// The generator's farmland and trees: square fields with crops by month and
// round grassland patches, edged with tree lines; round woods on the 10-hex
// grid; orchards; and the trees the road builders plant beside a new road.
#pragma once

#include <cstdint>

// Fields, and grassland for grassChance percent of the patches.
void BuildFields(std::int16_t grassChance);
void BuildWoods(std::int16_t level);
void BuildOrchards(std::int16_t level);
// A tree of a tree code on the hex (gField, featureHeight 8, FlagTrees),
// cover 30 one time in three, else 40.
void PlantTreeHex(std::int16_t x, std::int16_t y, std::int16_t treeCode);
// Trees on the neighbours of a road hex, by the tree level.
void PlantRoadsideTrees(std::int16_t x, std::int16_t y);
// False when a hex of the map in the square of half-side r + 1 is wet, in a
// block town or carries trees.
bool IsFieldSiteFree(std::int16_t x, std::int16_t y, std::int16_t r);
// The tree lines along the edges of a field of half-side r.
void BuildFieldHedges(std::int16_t x, std::int16_t y, std::int16_t r);
// A line of trees from beside (x, y) in a direction, turning every ten hexes,
// until it meets wet ground, the border or a hex with a tree or line picture.
void GrowTreeLine(std::int16_t x, std::int16_t y, std::int16_t direction);
