// The hills, towns, coast and dressing builders of the generator, and the
// driver's size rules, case by case.
#include <string>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/editor/line_tiles.h"
#include "game/data/locations/locations.h"

#include "game/rules/editor/coast_features.h"
#include "game/rules/editor/hills_patches.h"
#include "game/rules/editor/map_generator.h"
#include "game/rules/editor/towns.h"

#include "tests/common/terrain_fixture.h"

namespace {

using namespace terrain_test;
namespace tc = TerrainCodes;

// Runs the hill, town, coast and dressing builders one at a time, then the driver that sets their
// options. Inputs travel through globals, the Gen and Location values among them, and results are
// read back from hex flags, levels and the picture layers gPaved and gRoad. A case opens its map
// first, then prepares single hexes, then calls the builder, so that what it finds can be traced
// to that call.
class GeneratorBuilders : public TerrainTest {
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
    }
    static int KeyPositions()
    {
        int n = 0;
        // An X of 222 marks a free slot, so this counts the slots in use, one preset by a test
        // included.
        for (int i = 0; i < kVictoryHexes; ++i) n += ScenarioState.VictoryHexTable.X[i] != 222;
        return n;
    }
};

TEST_F(GeneratorBuilders, HillsKeepAtMostSevenKeyPositionsAHillAndNeverLowerGround)
{
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        OpenMap(100, 100, 1, 6);
        auto& v = ScenarioState.VictoryHexTable;
        for (int i = 0; i < kVictoryHexes; ++i) v.X[i] = v.Y[i] = 222;
        v.X[0] = 50;
        v.Y[0] = 50;
        v.Owner[0] = 1;
        At(70, 20).Level = 90;
        SeedRandom(seed);
        BuildHills(1, 4, 3);
        EXPECT_LE(KeyPositions(), 21);
        EXPECT_EQ(+At(70, 20).Level, 90) << "seed " << seed;
        // Slot 0 was filled by the test itself, so the owner check starts at 1 and covers just the
        // slots the hills filled.
        for (int i = 1; i < kVictoryHexes; ++i) {
            if (v.X[i] != 222) {
                EXPECT_EQ(+v.Owner[i], 1);
            }
        }
    }
}

TEST_F(GeneratorBuilders, ScatterRoughWalksTwiceAsOftenWithoutTowns)
{
    const auto roughHexes = [](std::int16_t urban) {
        OpenMap(100, 100, 1, 6);
        GenRoughLevel = 100;
        GenUrbanLevel = urban;
        // Seeding inside the lambda starts both runs on the same stream of draws, so the urban
        // level is the only input that differs.
        SeedRandom(5);
        ScatterRough(3);
        int n = 0;
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y) n += (FlagsAt(x, y) & Terrain::Rough) != 0;
        return n;
    };
    EXPECT_GT(roughHexes(0), roughHexes(4));
}

TEST_F(GeneratorBuilders, MudOfLevelOneOnAHundredRowMapPaintsNothing)
{
    OpenMap(100, 100, 1, 6);
    SeedRandom(2);
    WalkMudPatches(1);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) ASSERT_EQ(FlagsAt(x, y) & Terrain::Mud, 0u);
}

TEST_F(GeneratorBuilders, LargeBuildingsKeepOffTheGridLinesAndTownModeTwoBuildsAnywhere)
{
    OpenMap(60, 60, 1, 6);
    SeedRandom(4);
    for (int x = 2; x < 58; ++x)
        for (int y = 2; y < 58; y += 2) PlaceBuilding(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 3);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y) {
            const std::int16_t p = gPaved[HexIndex(x, y)];
            // The sign test is needed: -1 divided by the bank size truncates to 0, so an unpaved
            // hex would otherwise pass for a picture of bank 0.
            if (p < 0 || p / kPictureBank != TerrainCode(tc::LargeStoneBuildings).pictureGroup) continue;
            // The window from x - 1 to x + 2 leaves only last digits 1 to 6 for a building: x = 17
            // would reach 19, and x = 20 would touch 19 from the other side. Rows follow the same
            // rule.
            for (int a = x - 1; a <= x + 2; ++a) EXPECT_NE(a % 10, 9) << x << "," << y;
            for (int b = y - 1; b <= y + 2; ++b) EXPECT_NE(b % 10, 9) << x << "," << y;
        }
    OpenMap(20, 20, 1, 6);
    PaintHexByTheme(5, 5, tc::Rough);
    PlaceBuilding(5, 5, 7);
    EXPECT_EQ(gPaved[HexIndex(5, 5)], -1) << "rough ground takes no house";
    GenTownMode = 2;
    PlaceBuilding(5, 5, 7);
    EXPECT_NE(gPaved[HexIndex(5, 5)], -1) << "the editor's town mode builds anywhere";
}

// A pond's shore ring carries FlagWater on sand at level -1, and a hex beside
// open water becomes shore in the water pass: neither takes a house or a
// large building, nor pavement over the water itself.
TEST_F(GeneratorBuilders, BuildingsAndPavementKeepOffWetHexes)
{
    struct Case {
        const char* what;
        std::int16_t kind;
        bool shoreFlag, besideWater;
    } cases[] = {{"house on a wet shore", 7, true, false},     {"house beside water", 7, false, true},
                 {"stone block on a wet shore", 3, true, false}, {"stone block beside water", 3, false, true},
                 {"wooden house on a wet shore", 9, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMap(30, 30, 1, 6);
        SeedRandom(5);
        if (c.shoreFlag) {
            CodeAt(12, 12) = tc::BeachSand;
            At(12, 12).Level = -1;
            At(12, 12).TerrainFlags = static_cast<std::int32_t>(Terrain::Water);
        }
        if (c.besideWater) {
            // The site itself stays dry and only its neighbour is water, so a builder that looked
            // at its own hex alone would fail this case.
            const auto [wx, wy] = Step(3, 12, 12);
            CodeAt(wx, wy) = tc::Water;
            At(wx, wy).Level = -3;
            At(wx, wy).TerrainFlags = static_cast<std::int32_t>(Terrain::Water);
        }
        PlaceBuilding(12, 12, c.kind);
        EXPECT_EQ(gPaved[HexIndex(12, 12)], -1);
        EXPECT_EQ(FlagsAt(12, 12) & (Terrain::StoneBuilding | Terrain::WoodBuilding), 0u);
    }
    // The same site on dry ground far from water is built on.
    OpenMap(30, 30, 1, 6);
    // Seed, map size, hex and kind are those of the house cases above, so their refusals can only
    // be due to the water.
    SeedRandom(5);
    PlaceBuilding(12, 12, 7);
    EXPECT_NE(gPaved[HexIndex(12, 12)], -1);
    // Pavement never lays dry ground over open water.
    CodeAt(5, 5) = tc::Water;
    At(5, 5).Level = -3;
    At(5, 5).TerrainFlags = static_cast<std::int32_t>(Terrain::Water);
    PaveHex(5, 5);
    EXPECT_EQ(CodeAt(5, 5), tc::Water);
    EXPECT_EQ(+At(5, 5).Level, -3);
}

TEST_F(GeneratorBuilders, ABlockTownBridgesAStreamAndClearsTreesFromItsStreets)
{
    OpenMap(60, 60, 1, 6);
    for (int y = 1; y < 59; ++y) At(30, y).TerrainFlags = static_cast<std::int32_t>(Terrain::Stream);
    At(20, 25).TerrainFlags = static_cast<std::int32_t>(Terrain::Trees);
    SeedRandom(3);
    // The tree hex lies 10 columns left of the centre, inside the 12 asked for, and on a street;
    // the stream runs through the whole town down column 30.
    BuildTownBlock(30, 30, 12);
    EXPECT_NE(FlagsAt(30, 30) & Terrain::StoneBridge, 0u);
    EXPECT_EQ(FlagsAt(20, 25) & Terrain::Trees, 0u);
    EXPECT_NE(FlagsAt(20, 25) & Terrain::PavedRoad, 0u);
    EXPECT_EQ(TownBlockMask[HexIndex(30, 30)], 1);
    // The grid crossing at (30, 30) stands on the stream: both its streets bridge it.
    const auto rowBridge = static_cast<std::int16_t>(LineFeatureTileId(1026));
    const auto columnBridge = static_cast<std::int16_t>(LineFeatureTileId(1030));
    EXPECT_EQ(gPaved[HexIndex(30, 30)], rowBridge);
    // The two bridges lie on separate layers, the row's on gPaved and the column's on gRoad, so
    // neither overwrites the other.
    EXPECT_EQ(gRoad[HexIndex(30, 30)], columnBridge);
}

TEST_F(GeneratorBuilders, ACoastOnTheLeftHasSeaShallowsAndAWanderingBeach)
{
    OpenMap(100, 40, 1, 6);
    At(20, 10).TerrainFlags = static_cast<std::int32_t>(Terrain::Stream);
    SeedRandom(6);
    BuildCoast(0);
    EXPECT_EQ(gBeach, 1);
    EXPECT_EQ(gWideRiver, 0);
    for (int y = 1; y < 39; ++y) {
        EXPECT_NE(FlagsAt(5, y) & Terrain::Water, 0u) << y;
        int first = -1, last = -1;
        for (int x = 0; x < 100; ++x)
            if (CodeAt(x, y) == tc::BeachSand) {
                if (first < 0) first = x;
                last = x;
            }
        // A row without sand leaves first at -1 and fails here, so this bound also demands a beach
        // in each row checked, wandering within columns 44 to 54.
        EXPECT_GE(first, 44) << y;
        EXPECT_LE(last, 54) << y;
    }
    // A stream under the sea lies at -3 (the water pass then makes it plain water).
    EXPECT_EQ(+At(20, 10).Level, -3);
    EXPECT_NE(FlagsAt(20, 10) & Terrain::Water, 0u);
    EXPECT_EQ(FlagsAt(5, 0) & Terrain::Water, 0u) << "row 0 is never sea";
}

TEST_F(GeneratorBuilders, DriedRiverBedsKeepTheirBridgesAndNeedARiverRoughAbove100)
{
    const auto dry = [](std::int16_t rough, std::uint32_t seed) {
        OpenMap(30, 30, 1, 6);
        At(10, 10).Level = -3;
        At(10, 10).TerrainFlags = static_cast<std::int32_t>(Terrain::Water | Terrain::WoodBridge);
        GenRiverRough = rough;
        gWideRiver = 0;
        gBeach = 0;
        SeedRandom(seed);
        ConvertMarkedHexes();
        return (FlagsAt(10, 10) & Terrain::Swamp) != 0;
    };
    int dried = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Each call rebuilds the map and leaves it in place. The bridge check below reads the map
        // of the latest call, so the run at 150 must follow the one at 100.
        EXPECT_FALSE(dry(100, seed));
        if (dry(150, seed)) {
            ++dried;
            EXPECT_NE(FlagsAt(10, 10) & Terrain::WoodBridge, 0u);
        }
    }
    // The bounds sit 12 either side of 20, half of the forty seeds: drying at 150 must be a matter
    // of chance, neither rare nor certain.
    EXPECT_GT(dried, 8);
    EXPECT_LT(dried, 32);
}

TEST_F(GeneratorBuilders, RoadsideOption255DressesNothingAndHedgerowHexesKeepNoOtherFlag)
{
    OpenMap(30, 30, 1, 6);
    for (int x = 1; x < 29; ++x) At(x, 15).TerrainFlags = static_cast<std::int32_t>(Terrain::SecondaryRoad);
    GenRoadCode = 3;
    LocationRoadCode = 255;
    SeedRandom(1);
    GenerateMapFeatures();
    for (int x = 1; x < 29; ++x) EXPECT_EQ(FlagsAt(x, 14) & (Terrain::Rough | Terrain::Trees), 0u);
    At(5, 5).Level = 20;
    At(5, 5).TerrainFlags = static_cast<std::int32_t>(Terrain::Trees | Terrain::PavedRoad);
    MakeHedgerowHex(5, 5);
    // This is an equality, not a bit test: the trees and the road set above must both be gone. The
    // top must then stand 4 or 5 above the ground level of 20.
    EXPECT_EQ(FlagsAt(5, 5), static_cast<std::uint32_t>(Terrain::Hedgerow));
    EXPECT_GE(+At(5, 5).TopLevel, 24);
    EXPECT_LE(+At(5, 5).TopLevel, 25);
}

// The driver's size rules and the one-shot options it consumes.
TEST_F(GeneratorBuilders, TheDriverScalesUrbanisationAndConsumesTheOneShotOptions)
{
    // minUrban goes in through LocationUrbanisation and urban as the driver's third argument. The
    // same request of 6 gives level 14 on 160 x 200 but 3 on 60 x 60, and no request with no
    // minimum stays at 0.
    struct Case {
        int width, height, minUrban;
        std::int16_t urban;
        int level, urbanMap;
    } cases[] = {{160, 200, 0, 6, 14, 1}, {120, 120, 0, 2, 3, 0}, {60, 60, 3, 6, 3, 0}, {60, 60, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " urbanisation " + std::to_string(c.urban));
        // The reset comes before the Location values are set, so nothing is carried over from the
        // previous case and the new options are still there for the driver.
        ResetGeneratorState();
        OpenMap(c.width, c.height, 1, 6);
        LocationUrbanisation = static_cast<std::int16_t>(c.minUrban);
        LocationClimate = 2;
        LocationRoadCode = 4;
        LocationArid = 1;
        SeedRandom(7);
        GenerateRandomMap(0, 0, c.urban, 0, 0, 1, 0, 0);
        EXPECT_EQ(GenUrbanLevel, c.level);
        EXPECT_EQ(UrbanMap, c.urbanMap);
        // OpenMap was given season 1, so a 2 here comes from LocationClimate, which the driver
        // applies and then clears.
        EXPECT_EQ(+ScenarioState.Season, 2) << "the season override";
        EXPECT_EQ(LocationClimate, 0);
        EXPECT_EQ(LocationRoadCode, -1);
        EXPECT_EQ(LocationArid, 0);
        // The one-shot globals are back at their unset values by now, but the options the driver
        // used stay readable in LastGeneratorOptions.
        EXPECT_EQ(LastGeneratorOptions.arid, 1);
        EXPECT_EQ(LastGeneratorOptions.roadsideOption, 4);
    }
}

} // namespace
