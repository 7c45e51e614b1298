// Moving the objects of the tactical map. Every move goes through
// PlaceMapObject, which keeps the stacking order of both hexes, records the
// move for replay and drags a unit's nationality tag along.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/data/records/records_tables.h"

// Renumbers the stack of the units in use in the hex, in ascending unit
// number; returns their count. 0 and nothing changed on the border ring or off the map.
std::int16_t RestackHex(std::int16_t x, std::int16_t y);
// Moves object n (0..31999; others ignored) to (x, y); (-1, -1) takes it off the map.
void PlaceMapObject(std::int16_t n, std::int16_t x, std::int16_t y);
void RemoveMapObject(std::int16_t n);

// A hex as one word, its column in the low half, and a map object's hex read
// the same way: the scans over every object for those on one hex then test
// each object once.
inline std::uint32_t HexWord(std::int16_t x, std::int16_t y)
{
    return static_cast<std::uint16_t>(x) | std::uint32_t{static_cast<std::uint16_t>(y)} << 16;
}
inline std::uint32_t HexWordOf(const MapObjectRecord& o)
{
    static_assert(offsetof(MapObjectRecord, Y) == offsetof(MapObjectRecord, X) + 2);
    static_assert(std::endian::native == std::endian::little);
    std::uint32_t w;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(&o) + offsetof(MapObjectRecord, X), sizeof w);
    return w;
}

// The first unit number from `from` below `end` whose object stands on hex
// word a or b (the same twice for one hex); `end` when there is none. Four
// objects a test: most scans find nothing for long runs.
inline int NextObjectOnHex(std::uint32_t a, std::uint32_t b, int from, int end)
{
    int i = from;
    for (; i + 4 <= end; i += 4) {
        const std::uint32_t w0 = HexWordOf(gLoc[i]), w1 = HexWordOf(gLoc[i + 1]);
        const std::uint32_t w2 = HexWordOf(gLoc[i + 2]), w3 = HexWordOf(gLoc[i + 3]);
        if ((w0 == a) | (w0 == b) | (w1 == a) | (w1 == b) | (w2 == a) | (w2 == b) | (w3 == a) | (w3 == b))
            break;
    }
    for (; i < end; ++i) {
        const std::uint32_t w = HexWordOf(gLoc[i]);
        if (w == a || w == b) return i;
    }
    return end;
}
