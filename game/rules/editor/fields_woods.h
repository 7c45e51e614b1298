// Fields, woods and orchards of the generator and the roadside trees.
#pragma once

#include <cstdint>

// Plants trees beside a road hex.
void PlantRoadsideTrees(std::int16_t x, std::int16_t y);
