// The map-bound tests that every rule and screen shares. The map's used size
// is MapWidth x MapHeight; its outermost ring is no playable hex; the hex
// planes are kMapColumns x kMapRows whatever the used size.
#pragma once

#include <cstdint>

#include "game/data/records/records_tables.h"

// Inline: the path search and the move pricing ask these for every hex they touch.

// The map's outer ring as it stands, for loops that test many hexes while
// the map size cannot change (its bounds are read once, not on every test).
struct MapBorder {
    std::uint16_t lastX = static_cast<std::uint16_t>(MapWidth - 1);
    std::uint16_t lastY = static_cast<std::uint16_t>(MapHeight - 1);
    // True on the outermost ring and outside it; compared unsigned, so
    // negative coordinates fall outside too.
    bool IsOff(std::int16_t x, std::int16_t y) const
    {
        const auto ux = static_cast<std::uint16_t>(x), uy = static_cast<std::uint16_t>(y);
        return ux >= lastX || uy >= lastY || x == 0 || y == 0;
    }
    bool IsOff(Hex h) const { return IsOff(h.x, h.y); }
};

// True on the outermost ring of the map (MapWidth x MapHeight) and outside it.
inline bool IsOffMap(std::int16_t x, std::int16_t y)
{
    return MapBorder{}.IsOff(x, y);
}
inline bool IsOffMap(Hex h)
{
    return IsOffMap(h.x, h.y);
}

// A playable hex: inside the outer ring (the opposite of IsOffMap).
inline bool IsInsideMapBorder(std::int16_t x, std::int16_t y)
{
    return !IsOffMap(x, y);
}
inline bool IsInsideMapBorder(Hex h)
{
    return IsInsideMapBorder(h.x, h.y);
}

// The last column and row inside the outer ring: the playable hexes run
// from 1 to these.
inline int LastInnerColumn()
{
    return MapWidth - 2;
}
inline int LastInnerRow()
{
    return MapHeight - 2;
}

// A hex of the map's used size, its outer ring included.
inline bool IsOnMap(int x, int y)
{
    return x >= 0 && y >= 0 && x < MapWidth && y < MapHeight && x < kMapColumns && y < kMapRows;
}
inline bool IsOnMap(Hex h)
{
    return IsOnMap(h.x, h.y);
}
inline bool IsOnMap(const MapObjectRecord& o)
{
    return IsOnMap(o.X, o.Y);
}

// A cell of the hex planes: safe to index, whatever the map's used size.
inline bool IsInMapArrays(int x, int y)
{
    return x >= 0 && y >= 0 && x < kMapColumns && y < kMapRows;
}
inline bool IsInMapArrays(Hex h)
{
    return IsInMapArrays(h.x, h.y);
}
inline bool IsInMapArrays(const MapObjectRecord& o)
{
    return IsInMapArrays(o.X, o.Y);
}

// The map size start-up takes from the preferences: a side outside 20 to
// 160 (width) or 20 to 200 (height) becomes the largest.
inline constexpr std::int32_t kMinMapSide = 20;
inline constexpr std::int32_t kMaxMapWidth = 160;
inline constexpr std::int32_t kMaxMapHeight = 200;
std::int32_t MapWidthFromPreference(std::int32_t value);
std::int32_t MapHeightFromPreference(std::int32_t value);
