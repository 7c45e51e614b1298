/*
 * Tests one hex against map bounds, obstacle arrays, units and terrain flags, and stops at the
 * first failure.
 */
#include "game/rules/map/placement_services.h"

#include "game/data/map/map_bounds.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/hex_queries.h"
#include "game/rules/map/terrain_flags.h"

bool IsHexFreeForPlacement(std::int16_t x, std::int16_t y)
{
    // Bounds are tested before HexIndex turns the pair into an array index.
    if (!IsInsideMapBorder(x, y) || x >= kMapColumns || y >= kMapRows) return false;
    const int h = HexIndex(x, y);
    if (gWire[h] != 0 || gMine[h] != 0 || CountUnitsAtHex(x, y) > 0) return false;
    const auto flags = static_cast<std::uint32_t>(gBlock[h].TerrainFlags);
    if ((flags & (Terrain::StoneBuilding | Terrain::WoodBuilding)) != 0) return false;
    // Flags 0x900, water under a wooden bridge, pass; 0x800 alone fails.
    return (flags & Terrain::Water) == 0 || (flags & Terrain::RoadOrBridge) != 0;
}
