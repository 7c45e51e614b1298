// The values the random map generator and the map editor share for the whole
// run of the game (never saved): the levels of the run in progress, the map's
// ground family and climate switches, the one-shot options left for the next
// run with the copy of the last run's, and the zone plan that keeps streams,
// roads and towns apart.
//
// The battle location's outputs (game/data/locations/locations.h) are the
// one-shot options themselves: LocationUrbanisation is the minimum
// urbanisation, LocationClimate the season override, LocationArid and
// LocationSavannah the arid and savannah switches, LocationRoadCode the
// roadside option, LocationTreeOptionA and LocationTreeOptionB the no-rice and
// grass-fields switches, and LocationOption the location option.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"

// Levels of the run in progress, set by the driver.
extern std::int16_t GenStreamLevel;
extern std::int16_t GenHillDensity;
extern std::int16_t GenUrbanLevel;   // after size scaling; the town builders raise it
extern std::int16_t GenTreeLevel;
extern std::int16_t GenRoughLevel;   // percent chances of the relief builders
extern std::int16_t GenBigTowns;     // 1 when the urban level is above 7; the first block town clears it
extern std::int16_t GenTownMode;     // 0 while the generator runs, 1 in the map editor
// Values of the battle location, set with the location's generator record.
extern std::int16_t GenFieldLevel;
extern std::int16_t GenOrchardLevel;
extern std::int16_t GenMudLevel;
extern std::int16_t GenLakes;
extern std::int16_t GenMarsh;
extern std::int16_t GenRiverTrees;
extern std::int16_t GenRiverMarsh;
extern std::int16_t GenRiverMud;
extern std::int16_t GenRiverRough;
extern std::int16_t GenRoadCode;         // 0..5 or 255
extern std::int16_t GenTerrainModifier;  // 0..7

// The map's ground: base code of its ground family (1 summer, 18 winter,
// 36 desert, or the theme's 383, 450, 534, 334, 350), the town pavement code
// (47, 482 or 483) and the jungle and urban switches.
extern std::int16_t BaseTerrainCode;
extern std::int16_t UrbanGroundSet;
extern std::uint8_t JungleMap;
extern std::uint8_t UrbanMap;  // 1 when the urban level is 5 or more; the computer reads it

// 1 while the scenario editor runs: the generator then asks nothing, keeps
// the victory hexes to the editor and places houses by the editor's choice.
extern std::uint8_t EditorActive;
// The map editor's house layout: the index the building placer must use
// (-1 random), and the last random pick.
extern std::int16_t LockedHouseLayout;
extern std::int16_t LastHouseLayout;

// River width 0..9 chosen on the deployment screen, -1 none.
extern std::int16_t RiverWidthChoice;
// 1 for "WIDE RIVER (Random)", 0 for "WIDE RIVER (N to S)".
extern std::uint8_t RandomRiverCourse;

// One-shot requests of the campaigns, beside the location's options.
extern std::int16_t GenRiverRequest;
extern std::uint8_t GenBeachRequest;

// The one-shot options as the last run found them when it started.
struct GeneratorOptions {
    std::uint8_t noRice = 0;         // LocationTreeOptionA
    std::uint8_t arid = 0;           // LocationArid
    std::uint8_t savannah = 0;       // LocationSavannah
    std::uint8_t locationOption = 0; // LocationOption
    std::uint8_t grassFields = 0;    // LocationTreeOptionB
    std::int16_t seasonOverride = 0; // LocationClimate
    std::int16_t roadsideOption = -1;// LocationRoadCode
    std::int16_t minUrban = 0;       // LocationUrbanisation
};
extern GeneratorOptions LastGeneratorOptions;

// Copies the current one-shot options into LastGeneratorOptions (the driver, as it starts).
void KeepGeneratorOptions();
// Sets the one-shot options back to those of LastGeneratorOptions.
void RestoreGeneratorOptions();
// Clears the one-shot options (the driver, as it ends; a new map's command).
void ClearGeneratorOptions();
// The location option as the last map generation kept it.
std::uint8_t GetLocationOption();

// The zone plan: 10 x 8 blocks of 10 x 10 hexes over columns 0..99 and rows 0..79.
inline constexpr int kZoneColumns = 10;
inline constexpr int kZoneRows = 8;
inline constexpr int kZoneSize = 10;
enum : std::uint8_t { ZoneFree = 0, ZoneCorridor = 1, ZoneFront = 2, ZoneOccupied = 3 };
extern std::uint8_t ZonePlan[kZoneColumns][kZoneRows];
extern std::uint8_t ZoneUse[kZoneColumns][kZoneRows];
// The block of a hex; a hex outside the planned area reads as free and is never marked.
std::uint8_t ZonePlanAt(int x, int y);
std::uint8_t ZoneUseAt(int x, int y);
void MarkZonePlan(int x, int y, std::uint8_t value);
void MarkZoneUse(int x, int y, std::uint8_t value);
// A ZoneUse cell by its indexes, as the road planners count lines in it;
// outside the grid it reads as free and counts nothing.
std::uint8_t ZoneUseCell(int i, int j);
void AddZoneUse(int i, int j, int count);

// 1 on a hex inside a block town, index HexIndex(x, y).
extern std::uint8_t TownBlockMask[kHexes];

// Scratch marks of the hedgerow passes: 1 where a hedgerow is to go, index HexIndex(x, y).
extern std::uint8_t HexMarks[kHexes];

// Every value above back to its start-up value (a fresh session; tests).
void ResetGeneratorState();
