#include "game/rules/editor/map_generator.h"

#include "game/data/editor/generator_state.h"
#include "game/rules/setup/battle_locations.h"

// not yet built: the map generator; the map stays as it is. Its first step
// keeps the one-shot options, which the water pass reads back.
void GenerateRandomMap(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                       std::int16_t, std::int16_t)
{
    KeepGeneratorOptions();
}

// not yet built: the generator's stored settings.
void SetMapGeneratorSettings(const MapGeneratorRecord&, const BattleLocationRecord&) {}

// not yet built: generating a map for the battle location; the map stays as it is.
void GenerateMapForLocation(std::int16_t) {}
