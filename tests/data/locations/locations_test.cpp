#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"
#include "game/data/locations/locations_nations.h"
#include "game/data/records/records_tables.h"

#include "game/rules/editor/map_generator.h"

#include "tests/common/locations_names.h"

namespace {

void SetDate(int month, int year)
{
    ScenarioState.Month = static_cast<std::uint8_t>(month);
    ScenarioState.Year = static_cast<std::uint8_t>(year);
}

std::int16_t Pick(int month, int year, int a, int b)
{
    SetDate(month, year);
    return PickBattleLocation(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                              static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
}

std::string Name() { return PendingLocationName; }

bool IsKnownName(const std::string& name)
{
    if (name.empty()) return true;
    // Names too long for the buffer arrive cut to fit it.
    for (const char* known : kKnownPlaceNames)
        if (name == std::string(known).substr(0, kLocationNameSize - 1)) return true;
    return false;
}

// Values a script gives for Random(n): v mod n, so small values read as themselves.
std::vector<std::uint32_t> Repeat(std::uint32_t v, int count) { return std::vector<std::uint32_t>(count, v); }

}  // namespace

TEST(LocationOutputs, ResetClearsAllButTheTreeOptions)
{
    SetRailwayChance(50);
    LocationUrbanisation = 7;
    LocationClimate = 96;
    LocationOption = LocationArid = LocationSavannah = 1;
    LocationTreeOptionA = LocationTreeOptionB = 1;
    LocationRoadCode = 255;
    std::strcpy(PendingLocationName, "Somewhere");
    EXPECT_EQ(ResetBattleLocation(), -1);
    EXPECT_EQ(RailwayChance(), 0);
    EXPECT_EQ(LocationUrbanisation, 0);
    EXPECT_EQ(LocationClimate, 0);
    EXPECT_EQ(LocationOption + LocationArid + LocationSavannah, 0);
    EXPECT_EQ(LocationRoadCode, -1);
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(LocationTreeOptionA, 1);
    EXPECT_EQ(LocationTreeOptionB, 1);
}

TEST(LocationOutputs, SeasonRoutinesFollowTheMonth)
{
    struct Case {
        int month;
        int arid, savannah;        // after SetTerrainBySeason
        int summerSavannah;        // after SetSummerSavannah from arid 1, savannah 0
    };
    const Case cases[] = {{3, 0, 1, 0}, {4, 1, 0, 0}, {5, 1, 0, 1}, {8, 1, 0, 1}, {9, 0, 1, 0}, {12, 0, 1, 0}};
    for (const Case& c : cases) {
        SetDate(c.month, 80);
        SetTerrainBySeason();
        EXPECT_EQ(LocationArid, c.arid) << c.month;
        EXPECT_EQ(LocationSavannah, c.savannah) << c.month;
        EXPECT_EQ(LocationClimate, 96);
        LocationArid = 1;
        LocationSavannah = 0;
        SetSummerSavannah();
        EXPECT_EQ(LocationSavannah, c.summerSavannah) << c.month;
        EXPECT_EQ(LocationArid, 1 - c.summerSavannah) << c.month;
    }
}

TEST(LocationOutputs, RandomThemeLastDrawAboveSixtySixDecides)
{
    {
        ScriptedRandom script(Repeat(66, 6));
        LocationArid = 0;
        EXPECT_EQ(PickRandomTheme(0), 12);
        EXPECT_EQ(LocationArid, 1);
        EXPECT_EQ(script.Requests(), std::vector<std::int32_t>(6, 99));
    }
    {
        ScriptedRandom script({0, 67, 0, 90, 0, 0});
        LocationArid = 0;
        EXPECT_EQ(PickRandomTheme(1), 190);
        EXPECT_EQ(LocationArid, 0);
    }
    ScriptedRandom last({67, 67, 67, 67, 67, 67});
    EXPECT_EQ(PickRandomTheme(0), 71);
}

TEST(LocationPickers, GermanPickersTurnRussianAfter1991)
{
    SetDate(1, 92);
    for (auto pick : {PickGermanLocation, PickNorthGermanLocation, PickCentralGermanLocation,
                      PickFrancoGermanLocation}) {
        ScriptedRandom script;
        LocationOption = 0;
        pick(92, 1, nation::Russia, nation::WestGermany);
        EXPECT_EQ(LocationOption, 1) << "a January battle in Russia is in hard winter";
    }
    // The Russian place takes its own draws after the German ones: reset,
    // two discarded, the city draw and so on.
    ScriptedRandom script;
    PickCentralGermanLocation(92, 6, nation::WestGermany, nation::Russia);
    ASSERT_GE(script.Requests().size(), 5u);
    EXPECT_EQ(script.Requests()[0], 100);
    EXPECT_EQ(script.Requests()[1], 100);
    EXPECT_EQ(script.Requests()[2], 100);
    EXPECT_EQ(script.Requests()[3], 100);
    EXPECT_EQ(script.Requests()[4], 99);
}

TEST(LocationPickers, NorthGermanFirstAndSecondStage)
{
    SetDate(6, 85);
    // d1 = 72 (Osnabrueck), d2, railway draw, second stage ends (33).
    ScriptedRandom script({71, 0, 50, 32});
    EXPECT_EQ(PickNorthGermanLocation(85, 6, nation::GB, nation::Russia), 227);
    EXPECT_EQ(Name(), "Osnabrueck");
    EXPECT_EQ(RailwayChance(), 0);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{100, 100, 99, 100}));

    // d1 = 1, no Soltau; railway 90; city stage with h = 85: Unna, a metropolis.
    ScriptedRandom city({0, 0, 0, 50, 0, 90, 84, 1, 2});
    EXPECT_EQ(PickNorthGermanLocation(85, 6, nation::GB, nation::Russia), 9);
    EXPECT_EQ(Name(), "Unna");
    EXPECT_EQ(RailwayChance(), 90);
    EXPECT_EQ(LocationUrbanisation, 11);
}

TEST(LocationPickers, CentralAndFrenchCitiesAtNinetyFiveLeaveNoName)
{
    SetDate(6, 85);
    // Central: d1 = 70 (Fulda Gap), d2, railway, second stage, city, urbanisation, h = 97.
    ScriptedRandom central({69, 0, 50, 0, 90, 1, 96});
    EXPECT_EQ(PickCentralGermanLocation(85, 6, nation::USArmy, nation::DDR), 63);
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(LocationUrbanisation, 7);
    EXPECT_EQ(LocationRoadCode, 0);
    // French: d1 = 5 (Mulhouse), d2, railway, second stage, urbanisation, city, h = 100.
    ScriptedRandom french({4, 0, 50, 0, 2, 90, 99});
    EXPECT_EQ(PickFrancoGermanLocation(85, 6, nation::France, nation::DDR), 38);
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(LocationUrbanisation, 8);
}

TEST(LocationPickers, RussianLocationByBands)
{
    SetDate(2, 85);
    // Two discarded, not a city, a = 100: Russian Forest, no villages, no railway.
    ScriptedRandom forest({0, 0, 10, 97, 50, 50});
    EXPECT_EQ(PickRussianLocation(85, 2, nation::Russia, nation::Russia), 127);
    EXPECT_EQ(Name(), "Russian Forest");
    EXPECT_EQ(LocationOption, 1);
    EXPECT_EQ(forest.Requests(), (std::vector<std::int32_t>{100, 100, 99, 115, 99, 99}));
    // A city: ID 40 by its second draw.
    ScriptedRandom city({0, 0, 95, 2, 10, 50});
    EXPECT_EQ(PickRussianLocation(85, 6, nation::Russia, nation::Russia), 40);
    EXPECT_EQ(Name(), "Russia (City)");
    EXPECT_EQ(LocationUrbanisation, 8);
    EXPECT_EQ(LocationOption, 0);
}

TEST(LocationPickers, BalkanMountainsSkipTheRailway)
{
    // a = 40: mountains; the Balkans draw fails; the mountains draw gives 239.
    ScriptedRandom script({39, 0, 10, 80, 0});
    EXPECT_EQ(PickBalkanLocation(), 239);
    EXPECT_EQ(Name(), "The Balkans");
    EXPECT_EQ(RailwayChance(), 0);
    // a = 5: a town raised to a city.
    ScriptedRandom town({4, 0, 80, 80, 80, 3, 0});
    EXPECT_EQ(PickBalkanLocation(), 35);
    EXPECT_EQ(Name(), "The Balkans (City)");
    EXPECT_EQ(LocationUrbanisation, 9);
    EXPECT_EQ(RailwayChance(), 90);
}

TEST(LocationPickers, EastAfricaByDateWindow)
{
    SetDate(4, 79);
    ScriptedRandom script({60, 0, 90, 60, 70});
    EXPECT_EQ(PickEastAfricaLocation(), 200);
    EXPECT_EQ(Name(), "Entebbe, Uganda");
    EXPECT_EQ(LocationUrbanisation, 5);
    EXPECT_EQ(LocationSavannah, 1);
}

TEST(LocationPickers, IranIraqOutsideTheWarChangesNothing)
{
    SetDate(8, 80);
    ResetBattleLocation();
    std::strcpy(PendingLocationName, "Kept");
    LocationUrbanisation = 3;
    ScriptedRandom script;
    EXPECT_EQ(PickIranIraqLocation(), 0);
    EXPECT_EQ(Name(), "Kept");
    EXPECT_EQ(LocationUrbanisation, 3);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{100}));
}

TEST(LocationPickers, IranIraqOperationOrFrontSector)
{
    SetDate(10, 80);
    // Khorramshahr whatever s is.
    ScriptedRandom khorramshahr({99, 50, 0});
    EXPECT_EQ(PickIranIraqLocation(), 250);
    EXPECT_EQ(Name(), "Khorramshahr, Iran");
    EXPECT_EQ(LocationUrbanisation, 12);
    EXPECT_EQ(LocationArid, 1);

    SetDate(3, 84);
    // s = 70 is past the split of 60: the front near Basra; theme draws, 71 by the draw above 60.
    ScriptedRandom front({69, 50, 0, 0, 0, 0, 0, 0, 61, 80});
    EXPECT_EQ(PickIranIraqLocation(), 71);
    EXPECT_EQ(Name(), "Near Basra, Iraq");
    EXPECT_EQ(LocationUrbanisation, 5);

    SetDate(4, 86);  // inside the war, no row: Basra province, still no choice
    ScriptedRandom quiet({0, 50, 81});
    EXPECT_EQ(PickIranIraqLocation(), 0);
    EXPECT_EQ(Name(), "Basra Province, Iraq");
    EXPECT_EQ(LocationUrbanisation, 4);
}

TEST(LocationRoads, FindRoadRow)
{
    MapHeight = 40;
    for (int y = 0; y < kMapRows; ++y) gBlock[HexIndex(5, y)].TerrainFlags = 0;
    EXPECT_EQ(FindRoadRow(5), -1);
    gBlock[HexIndex(5, 12)].TerrainFlags = 0x100;
    EXPECT_EQ(FindRoadRow(5), 12);
    gBlock[HexIndex(5, 30)].TerrainFlags = 0x40;
    gBlock[HexIndex(5, 38)].TerrainFlags = 0x80;  // past MapHeight - 3
    {
        ScriptedRandom keep({1});
        EXPECT_EQ(FindRoadRow(5), 12);
        EXPECT_EQ(keep.Requests(), (std::vector<std::int32_t>{2}));
    }
    ScriptedRandom replace({0});
    EXPECT_EQ(FindRoadRow(5), 30);
    EXPECT_EQ(FindRoadRow(-1), -1);
    EXPECT_EQ(FindRoadRow(kMapColumns), -1);
    for (int y = 0; y < kMapRows; ++y) gBlock[HexIndex(5, y)].TerrainFlags = 0;
}

TEST(BattleLocation, EuropeanBlocksInOrder)
{
    // Belgium against West Germany, either way round, is German (order 1):
    // A, B, railway, e = 1 (central), discarded, d1 = 1 (Alsfeld), d2, railway, the end of it.
    for (auto [a, b] : {std::pair{nation::Belgium, nation::WestGermany}, {nation::WestGermany, nation::Belgium}}) {
        ScriptedRandom script({0, 0, 50, 0, 0, 0, 0, 50, 50});
        EXPECT_EQ(Pick(6, 80, a, b), 38);
        EXPECT_EQ(Name(), "Alsfeld");
        EXPECT_EQ(script.Used(), 9u);
        EXPECT_FALSE(script.Exhausted());
    }
    // The Netherlands against the marines take the allied branch of their block
    // whichever side they are on: railway, no German draw, scattered houses, ID 64;
    // the marines' own block later draws for its railway and keeps the place.
    for (auto [a, b] : {std::pair{nation::Netherlands, nation::USMC}, {nation::USMC, nation::Netherlands}}) {
        ScriptedRandom script({0, 0, 10, 20, 10, 50});
        EXPECT_EQ(Pick(6, 80, a, b), 64);
        EXPECT_EQ(LocationUrbanisation, 3);
        EXPECT_EQ(RailwayChance(), 90);
        EXPECT_EQ(script.Used(), 6u);
    }
    // Belgium's own block takes the Netherlands before theirs does.
    ScriptedRandom belgium;
    EXPECT_EQ(Pick(6, 80, nation::Netherlands, nation::Belgium), 14);
    EXPECT_EQ(Name(), "Belgium");
    // Against a European enemy Belgium is North Germany, ID 0 by a draw above 66.
    ScriptedRandom north({0, 0, 66});
    EXPECT_EQ(Pick(6, 80, nation::Belgium, nation::DDR), 0);
    EXPECT_EQ(Name(), "North Germany");
    // Poland counts as European only from 1945 to 1991.
    ScriptedRandom early;
    Pick(6, 44, nation::Belgium, nation::Poland);
    EXPECT_NE(Name(), "North Germany");
}

TEST(BattleLocation, IsraelAlwaysEndsWithAPlace)
{
    for (int opp = 1; opp <= 92; ++opp) {
        for (int seed = 0; seed < 20; ++seed) {
            SeedRandom(static_cast<std::uint32_t>(seed * 92 + opp));
            const std::int16_t id = Pick(6, 73, nation::Israel, opp);
            EXPECT_GE(id, 0) << opp;
            EXPECT_FALSE(Name().empty()) << opp;
        }
    }
}

TEST(BattleLocation, TwoRussianSidesGetTheRussianPicker)
{
    ScriptedRandom script(std::vector<std::uint32_t>{0, 0, 0, 0, 10, 0, 98});
    EXPECT_EQ(Pick(6, 80, nation::Russia, nation::Russia), 36);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{100, 100, 100, 100, 99, 115, 99, 99}));
}

TEST(BattleLocation, RussiaAgainstChinaIsLeftToTheLaterBlocks)
{
    ScriptedRandom script;
    Pick(6, 80, nation::Russia, nation::China);
    EXPECT_EQ(script.Requests()[0], 100);
    EXPECT_EQ(script.Requests()[1], 100);
    // No stage-one block draws for the pair; the China block of the third stage does.
}

TEST(BattleLocation, AfghanistanDecember1979)
{
    for (std::uint32_t kabul : {0u, 1u}) {
        ScriptedRandom script({0, 0, 50, kabul, 2, 10});
        const std::int16_t id = Pick(12, 79, nation::Russia, nation::Afghanistan);
        if (kabul == 1) {
            EXPECT_EQ(Name(), "Kabul");
            EXPECT_EQ(id, 231);
            EXPECT_EQ(LocationUrbanisation, 8);
        } else {
            EXPECT_EQ(Name(), "Salang Tunnel Area");
            EXPECT_EQ(LocationUrbanisation, 3);
        }
        EXPECT_EQ(LocationTreeOptionA, 1);
    }
}

TEST(BattleLocation, AfghanWindowTownAndCity)
{
    // 9/1981 Farah: i = 10 (ID 72), arid draw, no villages, town, city.
    ScriptedRandom script({0, 0, 50, 10, 10, 50, 10, 10, 1});
    EXPECT_EQ(Pick(9, 81, nation::Mujahadeen, nation::Russia), 148);
    EXPECT_EQ(Name(), "Farah City");
    EXPECT_EQ(LocationUrbanisation, 7);
    EXPECT_EQ(LocationArid, 1);
    // A month without a row keeps "Afghanistan".
    ScriptedRandom quiet({0, 0, 10});
    EXPECT_EQ(Pick(7, 86, nation::Mujahadeen, nation::Russia), 72);
    EXPECT_EQ(Name(), "Afghanistan");
}

TEST(BattleLocation, LongNamesAreCutToTheBuffer)
{
    std::memset(PendingLocationName, 'x', sizeof PendingLocationName);
    // 10/1981 Herat: the area, its town, its city and the second city's name.
    ScriptedRandom script({0, 0, 50, 10, 10, 50, 10, 10, 1, 60});
    EXPECT_EQ(Pick(10, 81, nation::Mujahadeen, nation::Russia), 148);
    EXPECT_EQ(Name(), "Islam Qata City, Herat Provin");
    EXPECT_EQ(PendingLocationName[kLocationNameSize - 1], '\0');
}

// Every pair of nations at dates across the eras gives a row of the table (or
// none), a name that fits its buffer and one of the known places.
TEST(BattleLocation, EveryPairGivesAKnownPlace)
{
    const int dates[][2] = {{1, 45}, {10, 50}, {2, 68}, {6, 73}, {12, 79}, {4, 81}, {2, 86}, {8, 90},
                            {1, 91}, {5, 95}, {7, 103}, {6, 110}};
    std::uint32_t seed = 1;
    for (const auto& date : dates)
        for (int a = 1; a <= 92; ++a)
            for (int b = 1; b <= 92; ++b) {
                SeedRandom(seed++);
                const std::int16_t id = Pick(date[0], date[1], a, b);
                ASSERT_GE(id, -1);
                ASSERT_LT(id, 350);
                ASSERT_LT(std::strlen(PendingLocationName), sizeof PendingLocationName);
                ASSERT_TRUE(IsKnownName(Name())) << a << " " << b << " " << Name();
                ASSERT_LE(LocationUrbanisation, 13);
                ASSERT_GE(RailwayChance(), 0);
                ASSERT_LE(RailwayChance(), 100);
            }
}
