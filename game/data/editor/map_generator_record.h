// The map generator's values of each battle location, a constant table of
// the game indexed by the location id.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// Eleven words: urbanisation, hill density, tree level, streams and marsh,
// maximum hill height, hill base size, grass, rough, fields, two not read.
struct MapGeneratorRecord {
    std::int16_t Word[11];
};
#pragma pack(pop)
static_assert(sizeof(MapGeneratorRecord) == 22);

inline constexpr std::size_t kMapGeneratorRecords = 350;
extern const MapGeneratorRecord MapGeneratorTable[kMapGeneratorRecords];

// The generator record of a location; an all-zero record for an id outside 0..349.
const MapGeneratorRecord& MapGeneratorOf(std::int32_t locationId);
