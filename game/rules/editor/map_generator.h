// The random map generator's driver: one run fills the whole battle map,
// its victory hexes and priority targets from eight generator values, by
// calling the feature builders in one fixed order.
#pragma once

#include <cstdint>

#include "game/data/locations/generator_settings.h"

#include "game/rules/map/terrain_passes.h"

// A run asks the installed Display the river-width question and centres the
// view through it.

// The eight values a run is driven by (the MAP GENERATOR screen edits them).
struct GeneratorDriverValues {
    std::int16_t urbanisation = 0, hillDensity = 0, maxHillHeight = 0, hillBaseSize = 0;
    std::int16_t streams = 0, trees = 0, grass = 0, rough = 0;
};

// Generates the battle map and its victory hexes from the eight values, in
// this order (a MapGeneratorRecord's words 3, 1, 0, 2, 4, 5, 6, 7).
void GenerateRandomMap(std::int16_t streamLevel, std::int16_t hillDensity, std::int16_t urbanisation,
                       std::int16_t treeLevel, std::int16_t maxHillHeight, std::int16_t hillBaseSize,
                       std::int16_t grassLevel, std::int16_t roughLevel);
void GenerateRandomMap(const GeneratorDriverValues& v);
// Copies the battle location's road code, terrain modifier, river, mud,
// orchard, lake and marsh values and its generator record's field level into
// the generator state (the battle driver does the same before its run).
void TakeLocationGeneratorValues(std::int32_t locationId);
// TakeLocationGeneratorValues, and the location's eight driver values (zeros
// for an id outside the tables).
GeneratorDriverValues GeneratorDriverValuesOf(std::int32_t locationId);
// Drops the one-shot requests a battle location leaves for the next run
// (urbanisation, climate, wide river, beach): a run in the editor ignores them.
void ClearGeneratorOneShots();
// Generates a random map from the current battle location's generator values;
// with centreView 1 the view is centred on the map cursor afterwards. Outside
// the scenario editor new victory hexes are placed once more.
void GenerateMapForLocation(std::uint8_t centreView);
