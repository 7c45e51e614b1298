// The TerrainFlags bits of a HexCell, named as the movement rules use them.
#pragma once

#include <cstdint>

// In a namespace of their own: names like Field, Water and Clear are too
// common to stand in the global one.
namespace Terrain {

enum Flag : std::uint32_t {
    Field = 0x1,
    Slope = 0x2,
    Trees = 0x4,
    Stream = 0x8,
    StoneBuilding = 0x10,
    WoodBuilding = 0x20,
    SecondaryRoad = 0x40,
    PavedRoad = 0x80,
    WoodBridge = 0x100,
    StoneBridge = 0x200,
    Swamp = 0x400,
    Water = 0x800,
    Rough = 0x1000,
    Hole = 0x2000,
    InfantryEntrenchment = 0x4000,
    VehicleEntrenchment = 0x8000,
    Mud = 0x10000,
    Hedgerow = 0x20000,
    Snowdrifts = 0x40000,
    SoftSand = 0x80000,
    Trench = 0x100000,
    VolcanicSand = 0x200000,
    Clear = 0x400000,
    TallGrass = 0x800000,
    PavedArea = 0x1000000,
    Grass = 0x4000000,
    Railway = 0x8000000,
    Tramlines = 0x10000000,
    Impassable = 0x40000000,
};

inline constexpr std::uint32_t RoadOrBridge = SecondaryRoad | PavedRoad | WoodBridge | StoneBridge;
// Ground priced as a road: roads, bridges, rails and paved ground.
inline constexpr std::uint32_t RoadLike = RoadOrBridge | Tramlines | Railway | PavedArea;

}  // namespace Terrain
