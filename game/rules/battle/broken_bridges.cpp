/*
 * Walks the map without row 0 and column 0 and, where a bridge hex is water or thick ice, removes
 * its road and paved pictures and resets its terrain flags.
 */
#include "game/rules/battle/broken_bridges.h"

#include "game/data/records/records_tables.h"
#include "game/data/records/terrain_code_names.h"

#include "game/rules/map/terrain_flags.h"

namespace {
constexpr std::uint32_t kBridges = Terrain::WoodBridge | Terrain::StoneBridge;

void DropRoad(int i, std::uint32_t flags)
{
    gRoad[i] = -1;
    gPaved[i] = -1;
    // The whole flag word is replaced, not masked: a bridge over water keeps Water alone, one on
    // thick ice keeps no flag.
    gBlock[i].TerrainFlags = static_cast<std::int32_t>(flags);
}
} // namespace

void ClearBrokenBridges()
{
    for (int x = 1; x < MapWidth && x < kMapColumns; ++x)
        for (int y = 1; y < MapHeight && y < kMapRows; ++y) {
            const int i = HexIndex(x, y);
            const auto flags = static_cast<std::uint32_t>(gBlock[i].TerrainFlags);
            if (!(flags & kBridges)) continue;
            if (flags & Terrain::Water) DropRoad(i, Terrain::Water);
            else if (gTerId[i] == TerrainCodes::ThickIce) DropRoad(i, 0);
        }
}
