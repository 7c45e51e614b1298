// A hex as the map generator's passes read and write it: every read outside
// the hex planes gives the empty value and every write there is dropped.
#pragma once

#include <cstdint>

#include "game/data/editor/generator_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/records.h"
#include "game/data/records/records_tables.h"

// Wraps one coordinate in checked access to the generator's shared planes and the gBlock records.
// It stores nothing but x and y, so a write through one copy shows through another on the same
// hex. index() makes no check of its own; the accessors that use it ask inside() first.
struct GeneratorHex {
    int x, y;
    bool inside() const { return IsInMapArrays(x, y); }
    int index() const { return HexIndex(x, y); }
    std::int16_t get(const std::int16_t* plane) const { return inside() ? plane[index()] : std::int16_t{-1}; }
    void set(std::int16_t* plane, std::int16_t v) const
    {
        if (inside()) plane[index()] = v;
    }
    bool hasPicture(const std::int16_t* plane) const { return get(plane) != -1; }
    std::uint32_t flags() const { return inside() ? static_cast<std::uint32_t>(gBlock[index()].TerrainFlags) : 0u; }
    void setFlags(std::uint32_t f) const
    {
        if (inside()) gBlock[index()].TerrainFlags = static_cast<std::int32_t>(f);
    }
    // Off the map flags() gives 0 and setFlags drops the result, so a pass can mark neighbours
    // without testing the edge.
    void addFlags(std::uint32_t f) const { setFlags(flags() | f); }
    // Level 0 is also real flat ground; a caller that must tell it from the outside asks inside().
    std::int16_t level() const { return inside() ? gBlock[index()].Level : std::int16_t{0}; }
    std::int16_t cover() const { return inside() ? gBlock[index()].FeatureValue : std::int16_t{0}; }
    std::int16_t code() const { return inside() ? gTerId[index()] : std::int16_t{0}; }
    std::uint8_t townBlock() const { return inside() ? TownBlockMask[index()] : std::uint8_t{0}; }
    void flatten() const
    {
        if (!inside()) return;
        gBlock[index()].TopLevel = 0;
        gBlock[index()].FeatureValue = 0;
    }
};
