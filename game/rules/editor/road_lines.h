// The lines of the road planes: secondary roads (gRoad), paved roads
// (gPaved), railways and tramlines (gRoad, pictures of the rail bank). A
// builder walks from a start hex towards a target hex, bending now and then
// while far from it, bridging water and following roads it meets; the step
// functions give a hex the piece that fits its neighbours' pieces. Every hex
// a walk or step touches is checked against the 160 x 200 arrays: outside
// them a read sees a cleared hex and a write is dropped.
#pragma once

#include <cstdint>

// The road picture that fits the hex, or -1 when no piece fits; out is 99,
// or the joining side when exactly one neighbour joins.
std::int16_t PavedRoadHexStep(std::int16_t x, std::int16_t y, std::int16_t& out);
std::int16_t SecondaryRoadHexStep(std::int16_t x, std::int16_t y, std::int16_t& out);
std::int16_t RailwayHexStep(std::int16_t x, std::int16_t y, std::int16_t& out);
std::int16_t TramlineHexStep(std::int16_t x, std::int16_t y, std::int16_t& out);

// The one-hex piece (straight across the hex) of a road, railway or tramline
// hex that no neighbour joins, where the steps find none.
inline constexpr std::int16_t kLoneSecondary = 0, kLonePaved = 1, kLoneRailway = 2, kLoneTramline = 3;
std::int16_t LoneRoadPiece(std::int16_t roadPlane);

// A road, railway or tramline over a road, a building or woods.
void PrepareHexForPavedRoad(std::int16_t x, std::int16_t y);
void PrepareHexForSecondaryRoad(std::int16_t x, std::int16_t y);
void PrepareHexForRailway(std::int16_t x, std::int16_t y);
void PrepareHexForTramline(std::int16_t x, std::int16_t y);

// True when the water ahead in the heading scores above 22; dries a swamp
// landing where the water ends.
bool MeasureWaterCrossing(std::int16_t heading, std::int16_t x, std::int16_t y);
// Two crossing road pieces of a hex give way to their junction piece.
void MergeRoadJunction(std::int16_t x, std::int16_t y);

// The result is a heading or 99 on success, -1 when the walk left the map or
// crossed back over its start edge, keep when the start hex is a building of
// a town block.
std::int16_t BuildPavedRoad(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t keep);
std::int16_t BuildSecondaryRoad(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t keep);
std::int16_t BuildRailway(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t keep);
std::int16_t BuildTramline(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t keep);

// The generator's road networks by the location's road code: paved roads
// from the left and top edges across the map, then secondary roads.
void GeneratePavedRoads(std::int16_t roadCode);
void GenerateSecondaryRoads(std::int16_t roadCode);

// Every road, railway and tramline hex takes the piece that fits its
// neighbours again; a hex where no piece fits keeps its own.
void RefitLinePieces();
// The last pass over the lines: fords, slopes and buildings' heights.
void FinishLineFeatures();
// The generator's railway from the top edge to the bottom, by the railway
// chance plus the level the generator passes.
void GenerateRailway(std::int16_t level);
