#include "game/data/shell/map_bounds.h"

#include "game/data/records/records_tables.h"

bool IsOffMap(std::int16_t x, std::int16_t y)
{
    // Compared unsigned, so negative coordinates fall outside too.
    const auto ux = static_cast<std::uint16_t>(x), uy = static_cast<std::uint16_t>(y);
    const auto lastX = static_cast<std::uint16_t>(MapWidth - 1), lastY = static_cast<std::uint16_t>(MapHeight - 1);
    return ux >= lastX || uy >= lastY || x == 0 || y == 0;
}

bool IsOnMap(int x, int y)
{
    return x >= 0 && y >= 0 && x < MapWidth && y < MapHeight && x < kMapColumns && y < kMapRows;
}

bool IsOnMap(const MapObjectRecord& o)
{
    return IsOnMap(o.X, o.Y);
}

bool IsInMapArrays(int x, int y)
{
    return x >= 0 && y >= 0 && x < kMapColumns && y < kMapRows;
}

bool IsInMapArrays(const MapObjectRecord& o)
{
    return IsInMapArrays(o.X, o.Y);
}

std::int32_t MapWidthFromPreference(std::int32_t value)
{
    return value < kMinMapSide || value > kMaxMapWidth ? kMaxMapWidth : value;
}

std::int32_t MapHeightFromPreference(std::int32_t value)
{
    return value < kMinMapSide || value > kMaxMapHeight ? kMaxMapHeight : value;
}
