// Where a generated battle is fought: the location outputs that the battle
// set-up and the map generator read, and the pickers that fill them.
#pragma once

#include <cstdint>

inline constexpr int kLocationNameSize = 30;

// The place name; empty when none. The set-up copies and clears it.
extern char PendingLocationName[kLocationNameSize];
// 0 none, 1..2 open, 3 scattered houses, 4 villages, 5 a town, 6..13 a city.
extern std::int16_t LocationUrbanisation;
// 0 none; 1..3 the battle's Season; 96 Season 1 and Theme 2; 97..99 Theme 1..3.
extern std::int16_t LocationClimate;
extern std::uint8_t LocationArid;
extern std::uint8_t LocationSavannah;
// 1 for places in hard winter.
extern std::uint8_t LocationOption;
extern std::uint8_t LocationTreeOptionA;
extern std::uint8_t LocationTreeOptionB;
// -1 unset; 255 makes the generator skip its roadside terrain.
extern std::int16_t LocationRoadCode;

// Clears every output but the tree options; returns -1 (no location).
std::int16_t ResetBattleLocation();
void SetTerrainBySeason();
void SetSummerSavannah();
// One of seven dry-country locations; arid unless keep is non-zero.
std::int16_t PickRandomTheme(std::uint8_t keep);

std::int16_t PickGermanLocation(std::int16_t year, std::int16_t month, std::int16_t nationA, std::int16_t nationB);
std::int16_t PickNorthGermanLocation(std::int16_t year, std::int16_t month, std::int16_t nationA,
                                     std::int16_t nationB);
std::int16_t PickCentralGermanLocation(std::int16_t year, std::int16_t month, std::int16_t nationA,
                                       std::int16_t nationB);
std::int16_t PickFrancoGermanLocation(std::int16_t year, std::int16_t month, std::int16_t nationA,
                                      std::int16_t nationB);
std::int16_t PickRussianLocation(std::int16_t year, std::int16_t month, std::int16_t nationA, std::int16_t nationB);
std::int16_t PickBalkanLocation();
std::int16_t PickEastAfricaLocation();
// 0 outside the Iran-Iraq war or in a month of it without a place of its own.
std::int16_t PickIranIraqLocation();

// The location id (0..349) for a battle of nationA (side 1) against nationB
// (side 0) at the date, or -1 to keep the set-up's own row.
std::int16_t PickBattleLocation(std::int16_t year, std::int16_t month, std::int16_t nationA, std::int16_t nationB);

// A road row of the map column, or -1.
std::int16_t FindRoadRow(std::int16_t column);
