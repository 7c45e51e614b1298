// The generator's rivers and riverbanks: streams widened into a river of a
// chosen width, the ground beside water dressed with mud, marsh, rough and
// trees by the location's river values, and rough on steep slopes.
#pragma once

#include <cstdint>

// Meandering streams that enter from a map edge, fork once, end in ponds
// where they meet and leave marsh along their course.
void BuildStreams(std::int16_t level);
// The streams of a random-course wide river: always at least one, whatever
// the level and the draw that may give a map none.
void BuildRandomRiverCourse(std::int16_t level);
// Every stream hex becomes the centre line of a river: banks of half-width
// widthCode, water out to the width code less two (2 x widthCode - 3 hexes
// across, none for code 1); gWideRiver unless the code is 1.
void WidenStreamsToRiver(std::int16_t widthCode);
// The riverbanks of the whole map, then RoughenSteepSlopes.
void GenerateTerrain();
void PaintRiverbankMarsh(std::int16_t x, std::int16_t y);
void PlantRiverbankTrees(std::int16_t x, std::int16_t y);
void RoughenSteepSlopes();
