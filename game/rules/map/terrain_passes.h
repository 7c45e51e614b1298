// The whole-map terrain passes, run after the map changes: the soft edges
// where two grounds meet, the clean map border, the water with its shores
// and ice, the agreement of building flags with building pictures, and the
// wipe of the map to its base ground. Each pass reads only the map and the
// map-wide values and may run on its own at any time.
#pragma once

#include <array>
#include <cstdint>

// Sides covered by each edge frame 0..30, bit d for neighbour direction d.
extern const std::array<std::uint8_t, 31> EdgeMaskTable;
// The hexes a building picture covers, one row a building frame (0..59):
// cell k stands k % 4 columns right and k / 4 rows below the picture's hex;
// in the middle row the column is one less when the picture's row is even.
inline constexpr int kBuildingFrames = 60;
inline constexpr int kFootprintCells = 12;
extern const std::array<std::array<std::uint8_t, kFootprintCells>, kBuildingFrames> BuildingFootprintTable;

// Rebuilds gEdge of every hex from the terrain codes and marks the slopes.
void BuildTerrainEdges();
// Repaints the border ring as map border with its inner neighbours' codes and
// rebuilds the edges; the border keeps none.
void ResetMapBorder();
// Wipes the whole map to BaseTerrainCode and takes every map object but the
// units off the map.
void ClearMapToBaseTerrain();
// The water pass: water, thick ice, shores and stream mouths over the whole map.
void ApplyRegionTerrainSet();
// A hex the water pass takes for water (code 40 or below level -2), and one
// beside such a hex, which the pass turns into shore or a stream mouth.
bool IsWaterPassWater(std::int16_t x, std::int16_t y);
bool BesideWaterPassWater(std::int16_t x, std::int16_t y);
// Matches the building flags to the building pictures of gPaved and levels
// the hexes it changes.
void RemapTerrainPictures();
