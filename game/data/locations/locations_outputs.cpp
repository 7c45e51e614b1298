/*
 * Holds the shared values in which the location pickers leave their result, while the theme id
 * travels back as a return value. ResetBattleLocation has to run before a pick, because pickers
 * write only the values they care about and read some of them back. The season helpers set the
 * ground flags from the scenario month, and FindRoadRow searches the finished map for a road.
 */
#include <algorithm>

#include "game/core/numbers/random.h"
#include "game/core/shell/state_resets.h"

#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"
#include "game/data/locations/locations_steps.h"
#include "game/data/records/records_tables.h"

char PendingLocationName[kLocationNameSize] = {};
std::int16_t LocationUrbanisation = 0;
std::int16_t LocationClimate = 0;
std::uint8_t LocationArid = 0;
std::uint8_t LocationSavannah = 0;
std::uint8_t LocationOption = 0;
std::uint8_t LocationTreeOptionA = 0;
std::uint8_t LocationTreeOptionB = 0;
// -1 means that no picker has set a code; 0 is a value that pickers do assign.
std::int16_t LocationRoadCode = -1;

std::int16_t ResetBattleLocation()
{
    SetRailwayChance(0);
    LocationUrbanisation = 0;
    LocationClimate = 0;
    LocationOption = 0;
    LocationArid = 0;
    LocationSavannah = 0;
    locations::ClearName();
    LocationRoadCode = -1;
    return -1;
}

void SetTerrainBySeason()
{
    const bool dryMonths = ScenarioState.Month >= 4 && ScenarioState.Month <= 8;
    // April to August is arid and the other months savannah, so exactly one flag is set.
    LocationArid = dryMonths ? 1 : 0;
    LocationSavannah = dryMonths ? 0 : 1;
    LocationClimate = 96;
}

void SetSummerSavannah()
{
    if (ScenarioState.Month >= 5 && ScenarioState.Month <= 8) {
        LocationSavannah = 1;
        LocationArid = 0;
    }
}

std::int16_t PickRandomTheme(std::uint8_t keep)
{
    const std::int16_t id = locations::OverrideList(12, {{33, 66}, {195, 66}, {32, 66}, {190, 66}, {192, 66}, {71, 66}});
    if (keep == 0) LocationArid = 1;
    return id;
}

std::int16_t FindRoadRow(std::int16_t column)
{
    constexpr std::int32_t kRoadBits = 0x40 | 0x80 | 0x100 | 0x200;
    if (column < 0 || column >= kMapColumns) return -1;
    // Stops short of the map's lower edge and never passes the array's last row.
    const int lastRow = std::min<int>(MapHeight - 3, kMapRows - 1);
    std::int16_t row = -1;
    for (int y = 1; y <= lastRow; ++y) {
        if ((gBlock[HexIndex(column, y)].TerrainFlags & kRoadBits) == 0) continue;
        // The first road row is taken without a draw and each later one replaces it half the time,
        // so three rows have chances of 1/4, 1/4 and 1/2.
        if (row < 0 || RandomRange1(2) == 1) row = static_cast<std::int16_t>(y);
    }
    return row;
}

namespace {
KRV_BATTLE_TABLE(PendingLocationName);
KRV_BATTLE_TABLE(LocationUrbanisation);
KRV_BATTLE_TABLE(LocationClimate);
KRV_BATTLE_TABLE(LocationArid);
KRV_BATTLE_TABLE(LocationSavannah);
KRV_BATTLE_TABLE(LocationOption);
KRV_BATTLE_TABLE(LocationTreeOptionA);
KRV_BATTLE_TABLE(LocationTreeOptionB);
KRV_BATTLE_TABLE(LocationRoadCode);
} // namespace
