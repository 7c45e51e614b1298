#include "game/data/editor/map_generator_record.h"

namespace {
constexpr MapGeneratorRecord kNone{};
} // namespace

// not yet built: the values of most locations; their rows stay zero until the
// generator's data lands. Rows 0, 4 and 20 are the generator's own.
const MapGeneratorRecord MapGeneratorTable[kMapGeneratorRecords] = {
    {{4, 2, 3, 3, 3, 4, 50, 50, 100, 0, 0}},
    {}, {}, {},
    {{0, 6, 20, 20, 3, 1, 10, 100, 0, 0, 0}},
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    {{1, 5, 0, 0, 2, 1, 80, 20, 1, 0, 0}},
};

const MapGeneratorRecord& MapGeneratorOf(std::int32_t locationId)
{
    if (locationId < 0 || locationId >= static_cast<std::int32_t>(kMapGeneratorRecords)) return kNone;
    return MapGeneratorTable[locationId];
}
