// The map-bound tests that every rule and screen shares. The map's used size
// is MapWidth x MapHeight; its outermost ring is no playable hex; the hex
// planes are kMapColumns x kMapRows whatever the used size.
#pragma once

#include <cstdint>

struct MapObjectRecord;

// True on the outermost ring of the map (MapWidth x MapHeight) and outside it.
bool IsOffMap(std::int16_t x, std::int16_t y);

// A playable hex: inside the outer ring (the opposite of IsOffMap).
inline bool IsInsideMapBorder(std::int16_t x, std::int16_t y)
{
    return !IsOffMap(x, y);
}

// A hex of the map's used size, its outer ring included.
bool IsOnMap(int x, int y);
bool IsOnMap(const MapObjectRecord& o);

// A cell of the hex planes: safe to index, whatever the map's used size.
bool IsInMapArrays(int x, int y);
bool IsInMapArrays(const MapObjectRecord& o);

// The map size start-up takes from the preferences: a side outside 20 to
// 160 (width) or 20 to 200 (height) becomes the largest.
inline constexpr std::int32_t kMinMapSide = 20;
inline constexpr std::int32_t kMaxMapWidth = 160;
inline constexpr std::int32_t kMaxMapHeight = 200;
std::int32_t MapWidthFromPreference(std::int32_t value);
std::int32_t MapHeightFromPreference(std::int32_t value);
