// The random map generator.
#pragma once

#include <cstdint>

#include "game/data/editor/generator_settings.h"
#include "game/rules/editor/terrain_passes.h"

struct BattleLocationRecord;
struct MapGeneratorRecord;

// Generates the battle map and its victory hexes.
void GenerateRandomMap(std::int16_t v0, std::int16_t v1, std::int16_t v2, std::int16_t v3, std::int16_t v4,
                       std::int16_t v5, std::int16_t v6, std::int16_t v7);
// Takes word 8 of the location's generator record and the road code, terrain
// modifier and feature bytes of its battle location into the generator.
void SetMapGeneratorSettings(const MapGeneratorRecord& generator, const BattleLocationRecord& location);
// Generates a random map from the current battle location's generator values;
// with centre set the view is centred on the map cursor afterwards. Outside
// the scenario editor new victory hexes are placed.
void GenerateMapForLocation(std::int16_t centre);
