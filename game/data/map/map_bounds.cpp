/*
 * Guards map sizes from the preferences; a width of 19 becomes 160, not the nearer limit of 20.
 */
#include "game/data/map/map_bounds.h"

#include "game/data/records/records_tables.h"

std::int32_t MapWidthFromPreference(std::int32_t value)
{
    return value < kMinMapSide || value > kMaxMapWidth ? kMaxMapWidth : value;
}

std::int32_t MapHeightFromPreference(std::int32_t value)
{
    return value < kMinMapSide || value > kMaxMapHeight ? kMaxMapHeight : value;
}
