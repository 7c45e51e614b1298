// The starter scenarios' ground, laid with the map editor's own tools and
// line builders and finished by its whole-map passes, so that each map shows
// what its briefing describes and draws as a map the editor saved would.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace starter_maps {

// Summer clear ground over columns x rows, the border ring and no features;
// the draws that pick picture variants start from the seed, so every build
// writes the same map.
void OpenEditorMap(int columns, int rows, std::uint32_t seed);
// A ridge along a column from row0 to row1: its crest of height class 3 on
// the column, falling to class 1 two columns either side.
void LayRidge(int column, int row0, int row1);
// Lines the editor's line tools lay; each keeps to its two end hexes.
void LaySecondaryRoad(int x0, int y0, int x1, int y1);
void LayPavedRoad(int x0, int y0, int x1, int y1);
void LayStream(int x0, int y0, int x1, int y1);
// Trees on the hexes within radius of the centre (the woods tool's rules).
void PlantWood(int cx, int cy, int radius);
// Small buildings on the given hexes (the house tool).
void PlaceHouses(std::initializer_list<std::array<int, 2>> hexes);
// The editor's passes after painting: line pieces fitted, fords and slopes,
// buildings' flags, water and the soft edges between grounds.
void FinishEditorMap();

// The first hex of the map holding all of the flags; false when none does.
bool FindHexWithFlags(std::uint32_t flags, int& x, int& y);

} // namespace starter_maps
