// The icon and terrain picture banks held in the block cache: one group of
// 300 icon files and one group of 700 terrain files per zoom level.
#pragma once

#include <array>
#include <cstddef>

inline constexpr int kIconBanks = 300;
inline constexpr int kTerrainBanks = 700;
inline constexpr int kZoomLevels = 6;

extern std::array<void*, kIconBanks> gIconBanks;
extern std::array<std::array<void*, kTerrainBanks>, kZoomLevels> gTerrainBanks;
extern int gIconGroup;
extern std::array<int, kZoomLevels> gTerrainGroups;

// Registers the seven groups with the block cache; false when one could not be.
bool RegisterShapeGroups();
// The cache's name callback: the icon or terrain file of (group, index).
void ShapeFileNameCallback(char* path, std::size_t capacity, int group, int index);
// Empties every terrain-bank pointer.
void ClearTerrainBankTable();
