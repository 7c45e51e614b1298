// Painting one hex with one kind of ground: the operations the map editor's
// per-hex tools and the random map generator share. None checks its hex:
// callers pass hexes inside the 160 x 200 arrays. "Dry only" painters leave a
// hex with a negative level (water, swamp, streams) alone. Every painter
// picks its picture variant with Random, so two paintings of a hex differ in
// picture but not in code, flags or heights (bar a random level step).
#pragma once

#include <array>
#include <cstdint>

// Paints terrain code k: gTerrain = Random(variants) + bank x 250 + 31, gTerId = k.
void PaintHexCode(std::int16_t code, std::int16_t x, std::int16_t y);
// Clears what stands on the hex: smoke 0, gSmoke, gRiver, gRoad, gPaved and gField -1.
void ClearHexFeatures(std::int16_t x, std::int16_t y);

// A field (codes 9, 31, 55, 230, 301, 317, 415) or a season ground (1, 26, 153) by code.
void PaintHexByCode(std::int16_t code, std::int16_t x, std::int16_t y);
// The season's ground: desert soft sand, summer tall grass, winter snow or grass.
void PaintHexTileB(std::int16_t x, std::int16_t y);
// The generator's grassland.
void PaintHexTileC(std::int16_t x, std::int16_t y);
// The season's clear ground, keeping the height class.
void PaintHexVariantD(std::int16_t x, std::int16_t y);
// The map's ground family at height class n (4..15; above 15 counts as 15);
// only the picture and the code change.
void PaintHexTileA(std::int16_t x, std::int16_t y, std::int16_t n);
// Rough of family 5, 22, 32, 366 or 434; also on wet hexes.
void PaintHexByTheme(std::int16_t x, std::int16_t y, std::int16_t roughFamily);
// One hex of a generated hill: ground of heightClass + 1, rough by chance.
void PaintFeatureHex(std::int16_t heightClass, std::int16_t x, std::int16_t y, std::int16_t size);
// True when 0 <= level <= limit - 10 (limit - 10 below 1 counts as 5).
bool IsHexLowerThan(std::int16_t x, std::int16_t y, std::int16_t limit);
// Water or thick ice, then the water and building passes over the whole map.
void PaintHexTileD(std::int16_t x, std::int16_t y);
// Summer swamp.
void PaintHexTileE(std::int16_t x, std::int16_t y);
// The generator's mud (earth on arid and desert maps).
void PaintHexTileF(std::int16_t x, std::int16_t y);
// The generator's ground cover.
void PaintGroundCoverHex(std::int16_t x, std::int16_t y);
// Winter clear ground (which = 153) or snowdrifts (any other which).
void PaintHexVariantA(std::int16_t x, std::int16_t y, std::int16_t which);
void PaintHexVariantB(std::int16_t x, std::int16_t y);  // impassable
void PaintHexVariantC(std::int16_t x, std::int16_t y);  // black volcanic sand
void PaintHexVariantE(std::int16_t x, std::int16_t y);  // red sand
void PaintHexVariantF(std::int16_t x, std::int16_t y);  // grey sand
void PaintHexVariantG(std::int16_t x, std::int16_t y);  // red earth
void PaintHexVariantH(std::int16_t x, std::int16_t y);  // bare earth
void PaintHexVariantI(std::int16_t x, std::int16_t y);  // forest ground cover
void PaintHexVariantJ(std::int16_t x, std::int16_t y);  // beach sand
void PaintHexVariantK(std::int16_t x, std::int16_t y);  // short grass
void PaintHexVariantL(std::int16_t x, std::int16_t y);  // short grass, second set
void PlaceHexFeature(std::int16_t x, std::int16_t y);   // mud
// Brick / stone cobblestones; town pavement painted afterwards uses the same stone.
void PaintHexTileG(std::int16_t x, std::int16_t y);
void PaintHexTileH(std::int16_t x, std::int16_t y);

// The battle locations of rocky desert, whose ground and banks are red.
extern const std::array<std::int16_t, 11> RockyDesertLocations;
bool IsRockyDesertLocation(std::int16_t location);

// May turn a desert BaseTerrainCode into red sand, red earth or grey sand by location.
void AdjustThemeForLocation();
// May turn a summer BaseTerrainCode into winter grass, bare earth or red earth
// by month and climate; a savannah map always takes winter grass.
void ChooseTerrainTheme();
// gTerId of the hex is a code of the rough families 5, 22, 32, 366 or 434.
bool IsRoughTerrainCode(std::int16_t x, std::int16_t y);
// gTerId of the hex is a rice paddy, mud or impassable code.
bool IsMudPaddyOrImpassableCode(std::int16_t x, std::int16_t y);
