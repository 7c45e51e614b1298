/*
 * Applies the coordinate tests to object records and turns preferred map sides into usable ones.
 */
#include "game/data/shell/map_bounds.h"

#include "game/data/records/records_tables.h"

bool IsOnMap(const MapObjectRecord& o)
{
    return IsOnMap(o.X, o.Y);
}

bool IsInMapArrays(const MapObjectRecord& o)
{
    return IsInMapArrays(o.X, o.Y);
}

// A value that is too small also gives the largest width: 19 becomes 160, while 20 stays.
std::int32_t MapWidthFromPreference(std::int32_t value)
{
    return value < kMinMapSide || value > kMaxMapWidth ? kMaxMapWidth : value;
}

std::int32_t MapHeightFromPreference(std::int32_t value)
{
    return value < kMinMapSide || value > kMaxMapHeight ? kMaxMapHeight : value;
}
