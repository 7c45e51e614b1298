/*
 * Registers the icon and terrain groups with the block cache and turns a group and index into a
 * picture file name. Registration has to come first, because the name callback tells the groups
 * apart by the ids stored then.
 */
#include "game/shell/picture_banks.h"

#include <cstdint>
#include <cstdio>

#include "game/shell/block_cache.h"

std::array<void*, kIconBanks> gIconBanks{};
std::array<std::array<void*, kTerrainBanks>, kZoomLevels> gTerrainBanks{};
int gIconGroup = -1;
std::array<int, kZoomLevels> gTerrainGroups{-1, -1, -1, -1, -1, -1};

namespace {
constexpr std::int32_t kGroupReadOnly = 1;
constexpr std::int32_t kSizeFromFile = -1;
} // namespace

bool RegisterShapeGroups()
{
    gIconGroup = RegisterBlockGroup(kIconBanks, kSizeFromFile, gIconBanks.data(), kGroupReadOnly);
    bool ok = gIconGroup >= 0;
    // The loop carries on after a failure, so the remaining zoom levels are still registered while
    // the result stays false.
    for (int z = 0; z < kZoomLevels; ++z) {
        gTerrainGroups[z] = RegisterBlockGroup(kTerrainBanks, kSizeFromFile, gTerrainBanks[z].data(), kGroupReadOnly);
        ok = ok && gTerrainGroups[z] >= 0;
    }
    return ok;
}

void ShapeFileNameCallback(char* path, std::size_t capacity, int group, int index)
{
    if (group == gIconGroup) {
        std::snprintf(path, capacity, "Game Data\\Graphics\\icon%4.4d.shp", index);
        return;
    }
    for (int z = 0; z < kZoomLevels; ++z) {
        if (group == gTerrainGroups[z]) {
            // Bank 45 at zoom 2 gives ter45z2.shp, and bank 123 gives ter123z2.shp. A group that
            // matches none leaves path untouched.
            std::snprintf(path, capacity, "Game Data\\Graphics\\ter%2.2dz%1.1d.shp", index, z);
            return;
        }
    }
}

void ClearTerrainBankTable()
{
    for (auto& level : gTerrainBanks) level.fill(nullptr);
}
