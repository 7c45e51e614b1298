/*
 * Holds the working state of map generation and the functions that move it between runs. The live
 * one-shot options sit in the Location variables: KeepGeneratorOptions copies them,
 * ClearGeneratorOptions empties them, and RestoreGeneratorOptions can bring the copy back,
 * provided the copy was taken before the clearing. The zone functions turn hex coordinates into
 * block indexes and check the range before touching the arrays.
 */
#include "game/data/editor/generator_state.h"

#include <cstring>

#include "game/core/shell/state_resets.h"

#include "game/data/locations/locations.h"

std::int16_t GenStreamLevel = 0;
std::int16_t GenHillDensity = 0;
std::int16_t GenUrbanLevel = 0;
std::int16_t GenTreeLevel = 0;
std::int16_t GenRoughLevel = 0;
std::int16_t GenBigTowns = 0;
std::int16_t GenTownMode = 0;
std::int16_t GenFieldLevel = 0;
std::int16_t GenOrchardLevel = 0;
std::int16_t GenMudLevel = 0;
std::int16_t GenLakes = 0;
std::int16_t GenMarsh = 0;
std::int16_t GenRiverTrees = 0;
std::int16_t GenRiverMarsh = 0;
std::int16_t GenRiverMud = 0;
std::int16_t GenRiverRough = 0;
std::int16_t GenRoadCode = 0;
std::int16_t GenTerrainModifier = 0;
std::int16_t BaseTerrainCode = 1;
std::int16_t UrbanGroundSet = 47;
std::uint8_t JungleMap = 0;
std::uint8_t UrbanMap = 0;
std::uint8_t EditorActive = 0;
std::int16_t LockedHouseLayout = -1;
std::int16_t LastHouseLayout = 0;
std::int16_t RiverWidthChoice = -1;
std::uint8_t RandomRiverCourse = 0;
std::int16_t GenRiverRequest = 0;
std::uint8_t GenBeachRequest = 0;
GeneratorOptions LastGeneratorOptions;
std::uint8_t ZonePlan[kZoneColumns][kZoneRows] = {};
std::uint8_t ZoneUse[kZoneColumns][kZoneRows] = {};
std::uint8_t TownBlockMask[kHexes] = {};
std::uint8_t HexMarks[kHexes] = {};

void KeepGeneratorOptions()
{
    // The values are matched to the members by position, so this order must follow the declaration
    // of GeneratorOptions; two swapped switches of the same type would still compile.
    LastGeneratorOptions = {LocationTreeOptionA, LocationArid,    LocationSavannah,
                            LocationOption,      LocationTreeOptionB, LocationClimate,
                            LocationRoadCode,    LocationUrbanisation};
}

// Brings back only the eight options of the copy. GenRiverRequest and GenBeachRequest are not part
// of it, so they stay as they are, even after ClearGeneratorOptions has zeroed them.
void RestoreGeneratorOptions()
{
    const GeneratorOptions& o = LastGeneratorOptions;
    LocationTreeOptionA = o.noRice;
    LocationArid = o.arid;
    LocationSavannah = o.savannah;
    LocationOption = o.locationOption;
    LocationTreeOptionB = o.grassFields;
    LocationClimate = o.seasonOverride;
    LocationRoadCode = o.roadsideOption;
    LocationUrbanisation = o.minUrban;
}

void ClearGeneratorOptions()
{
    LocationTreeOptionA = LocationTreeOptionB = 0;
    LocationArid = LocationSavannah = LocationOption = 0;
    LocationClimate = 0;
    // The cleared value is -1 rather than 0, the same as the default of roadsideOption, so cleared
    // options equal a default-built GeneratorOptions.
    LocationRoadCode = -1;
    LocationUrbanisation = 0;
    GenRiverRequest = 0;
    GenBeachRequest = 0;
}

// Reads the copy, not the live LocationOption, so the answer survives ClearGeneratorOptions and
// changes only when LastGeneratorOptions does.
std::uint8_t GetLocationOption() { return LastGeneratorOptions.locationOption; }

namespace {
// Takes hex coordinates. The sign tests are needed because integer division rounds towards zero: x
// = -5 would otherwise give block 0.
bool Planned(int x, int y) { return x >= 0 && y >= 0 && x < kZoneColumns * kZoneSize && y < kZoneRows * kZoneSize; }
} // namespace

// Hex (37, 52) reads ZonePlan[3][5]; (100, 0) lies beyond the last block and reads ZoneFree.
std::uint8_t ZonePlanAt(int x, int y) { return Planned(x, y) ? ZonePlan[x / kZoneSize][y / kZoneSize] : std::uint8_t{ZoneFree}; }
std::uint8_t ZoneUseAt(int x, int y) { return Planned(x, y) ? ZoneUse[x / kZoneSize][y / kZoneSize] : std::uint8_t{ZoneFree}; }

void MarkZonePlan(int x, int y, std::uint8_t value)
{
    if (Planned(x, y)) ZonePlan[x / kZoneSize][y / kZoneSize] = value;
}

void MarkZoneUse(int x, int y, std::uint8_t value)
{
    if (Planned(x, y)) ZoneUse[x / kZoneSize][y / kZoneSize] = value;
}

namespace {
// Takes block indexes, unlike Planned: i runs 0..9 and j 0..7.
bool InGrid(int i, int j) { return i >= 0 && j >= 0 && i < kZoneColumns && j < kZoneRows; }
} // namespace

std::uint8_t ZoneUseCell(int i, int j) { return InGrid(i, j) ? ZoneUse[i][j] : std::uint8_t{ZoneFree}; }

// Adds to the same cells that MarkZoneUse overwrites, so a later mark discards the count. The sum
// is stored in eight bits.
void AddZoneUse(int i, int j, int count)
{
    if (InGrid(i, j)) ZoneUse[i][j] = static_cast<std::uint8_t>(ZoneUse[i][j] + count);
}

// Repeats the start values of the definitions above; a changed default or a new variable has to be
// entered in both places.
void ResetGeneratorState()
{
    GenStreamLevel = GenHillDensity = GenUrbanLevel = GenTreeLevel = GenRoughLevel = 0;
    GenBigTowns = GenTownMode = 0;
    GenFieldLevel = GenOrchardLevel = GenMudLevel = GenLakes = GenMarsh = 0;
    GenRiverTrees = GenRiverMarsh = GenRiverMud = GenRiverRough = 0;
    GenRoadCode = GenTerrainModifier = 0;
    BaseTerrainCode = 1;
    UrbanGroundSet = 47;
    JungleMap = UrbanMap = 0;
    RiverWidthChoice = -1;
    EditorActive = 0;
    LockedHouseLayout = -1;
    LastHouseLayout = 0;
    std::memset(HexMarks, 0, sizeof HexMarks);
    RandomRiverCourse = 0;
    // Also resets the Location variables, which are defined outside this group of globals.
    ClearGeneratorOptions();
    LastGeneratorOptions = GeneratorOptions{};
    // Zero bytes equal ZoneFree, so clearing the memory frees every block.
    std::memset(ZonePlan, 0, sizeof ZonePlan);
    std::memset(ZoneUse, 0, sizeof ZoneUse);
    std::memset(TownBlockMask, 0, sizeof TownBlockMask);
}

namespace {
KRV_BATTLE_TABLE(EditorActive);
KRV_BATTLE_TABLE(ZonePlan);
KRV_BATTLE_TABLE(ZoneUse);
} // namespace

namespace {
// RiverWidthChoice, RandomRiverCourse and LastGeneratorOptions are not in these lists;
// ResetGeneratorState does set them.
KRV_BATTLE_TABLE(GenStreamLevel);
KRV_BATTLE_TABLE(GenHillDensity);
KRV_BATTLE_TABLE(GenUrbanLevel);
KRV_BATTLE_TABLE(GenTreeLevel);
KRV_BATTLE_TABLE(GenRoughLevel);
KRV_BATTLE_TABLE(GenBigTowns);
KRV_BATTLE_TABLE(GenTownMode);
KRV_BATTLE_TABLE(GenFieldLevel);
KRV_BATTLE_TABLE(GenOrchardLevel);
KRV_BATTLE_TABLE(GenMudLevel);
KRV_BATTLE_TABLE(GenLakes);
KRV_BATTLE_TABLE(GenMarsh);
KRV_BATTLE_TABLE(GenRiverTrees);
KRV_BATTLE_TABLE(GenRiverMarsh);
KRV_BATTLE_TABLE(GenRiverMud);
KRV_BATTLE_TABLE(GenRiverRough);
KRV_BATTLE_TABLE(GenRoadCode);
KRV_BATTLE_TABLE(GenTerrainModifier);
KRV_BATTLE_TABLE(BaseTerrainCode);
KRV_BATTLE_TABLE(UrbanGroundSet);
KRV_BATTLE_TABLE(JungleMap);
KRV_BATTLE_TABLE(UrbanMap);
KRV_BATTLE_TABLE(LockedHouseLayout);
KRV_BATTLE_TABLE(LastHouseLayout);
KRV_BATTLE_TABLE(GenRiverRequest);
KRV_BATTLE_TABLE(GenBeachRequest);
KRV_BATTLE_TABLE(TownBlockMask);
KRV_BATTLE_TABLE(HexMarks);
} // namespace
