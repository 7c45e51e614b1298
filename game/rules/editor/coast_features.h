// The last terrain steps of a generator run: dried river beds, the sea and
// beach of a landing, and the battle location's dressing of roadsides and
// field margins, road embankments, hedgerows and shell-torn ground.
#pragma once

#include <cstdint>

// Sea on one half of the map with a wandering beach: edge below 0 by the
// missions, 0 on the left, above 0 on the right.
void BuildCoast(std::int16_t edge);
// The water and streams of a location with dry river beds become swamp and rough.
void ConvertMarkedHexes();
// The location's road code and terrain modifier.
void GenerateMapFeatures();
void DressFieldMargins(std::int16_t mode);
void DressRoadsides();
void RaiseRoadEmbankments(std::int16_t pavedOnly);
void ScatterTerrain(std::int16_t passes, std::int16_t firstColumn, std::int16_t lastColumn);
// Hedgerows along the roads (MarkFeatureNeighbours) or round the fields
// (BuildAllTerrainEdges), broken by SpreadTerrainEdges and finished by
// ApplyHedgerowHexes.
void MarkFeatureNeighbours(std::uint8_t pavedToo, std::uint8_t secondary);
void BuildAllTerrainEdges();
void SpreadTerrainEdges();
void ApplyHedgerowHexes();
void MakeHedgerowHex(std::int16_t x, std::int16_t y);
