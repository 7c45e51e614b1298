// A digest of a generated map, for tests that hold two runs (or a run and its
// recorded digest) to the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/records/records.h"
#include "game/data/records/records_tables.h"

// The bytes a generated map leaves: every plane and record of the hexes on
// the map, the victory hexes and the generator's next draw.
inline std::uint64_t MapDigest()
{
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* p, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) h = (h ^ static_cast<const std::uint8_t*>(p)[k]) * 1099511628211ull;
    };
    for (int x = 0; x < MapWidth; ++x)
        for (int y = 0; y < MapHeight; ++y) {
            const int i = HexIndex(x, y);
            mix(&gBlock[i], sizeof(HexCell));
            mix(&gEdge[i], sizeof(HexEdgeRecord));
            for (const std::int16_t* plane : {gTerrain, gRiver, gRoad, gPaved, gField, gTerId}) mix(&plane[i], 2);
            mix(&TownBlockMask[i], 1);
        }
    mix(&ScenarioState.VictoryHexTable, sizeof(VictoryHexTableRecord));
    const std::int16_t next = Random(30000);
    mix(&next, sizeof next);
    return h;
}
