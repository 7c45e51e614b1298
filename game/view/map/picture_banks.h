// The icon and terrain picture banks held in the block cache: one group of
// 300 icon files and one group of 700 terrain files per zoom level.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/picture.h"

inline constexpr int kIconBanks = 300;
inline constexpr int kTerrainBanks = 700;
inline constexpr int kZoomLevels = 6;

extern std::array<void*, kIconBanks> gIconBanks;
extern std::array<std::array<void*, kTerrainBanks>, kZoomLevels> gTerrainBanks;
extern int gIconGroup;
extern std::array<int, kZoomLevels> gTerrainGroups;

// Registers the seven groups with the block cache; false when one could not be.
bool RegisterShapeGroups();
// The start-up's picture cache: the block cache of kBlockCacheSlots on the
// memory pool, its bank groups registered and every bank table empty, the
// pool falling back on it when short; false when the cache cannot be had.
bool OpenPictureCache();
// Frees the cache and forgets every bank it held.
void ClosePictureCache();
// The cache's name callback: the icon or terrain file of (group, index).
void ShapeFileNameCallback(char* path, std::size_t capacity, int group, int index);
// Empties every terrain-bank pointer.
void ClearTerrainBankTable();

// The decoded shapes of icon bank b, made resident on first use; null when
// the bank is out of range, missing or not a valid shape file (the file's
// name and the reason are then in LastPictureBankError and printed once).
const fmt::ShapeSheet* IconBankSheet(int bank);
// Terrain bank b at the current zoom level, made resident; with `build`,
// a missing zoom-level file is built from the full-size bank.
const fmt::ShapeSheet* TerrainBankSheet(int bank, bool build);
// Makes terrain bank b available at the current zoom level: loaded, or built
// by scaling the full-size bank and written to disk for the next run.
// The same, only when the bank is resident already (nothing is loaded).
const fmt::ShapeSheet* ResidentTerrainBankSheet(int bank);
bool BuildTerrainShapes(std::int16_t bank);
// With the debug setting FLAGBuildAllTer: every terrain bank built at zoom
// levels 0, 1, 2, 3 and 5 (4 is the full size), leaving level 5 selected, so
// a modder's new tiles are scaled once instead of on first sight.
void BuildAllZoomShapes();
const std::string& LastPictureBankError();
// Forgets every decoded sheet (after the cache or the game folder changed).
void ForgetDecodedBanks();
