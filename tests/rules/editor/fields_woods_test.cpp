// Fields, woods, orchards and tree lines of the generator.
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/locations/locations.h"

#include "game/rules/editor/fields_woods.h"

#include "tests/common/terrain_fixture.h"

namespace {

using namespace terrain_test;
namespace tc = TerrainCodes;

// Exercises the planting of fields, woods and tree lines on a small open map, all through shared
// globals: a test sets a tree level, season or location, runs the builders and reads terrain flags
// or picture layers back. The fixed seed makes the runs repeatable; where the order of draws
// matters, a scripted random source takes its place.
class FieldsWoods : public TerrainTest {
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        OpenMap(60, 50, 1, 6);
        SeedRandom(11);
    }
    static int HexesWith(std::uint32_t flag)
    {
        int n = 0;
        for (int x = 0; x < MapWidth; ++x)
            for (int y = 0; y < MapHeight; ++y) n += (FlagsAt(x, y) & flag) != 0;
        return n;
    }
};

TEST_F(FieldsWoods, NoFieldsInTheDesertOrAtLocation240)
{
    OpenMap(60, 50, 0, 6);
    BuildFields(0);
    EXPECT_EQ(HexesWith(Terrain::Field), 0);
    OpenMap(60, 50, 1, 6);
    ScenarioState.LocationId = 240;
    BuildFields(0);
    EXPECT_EQ(HexesWith(Terrain::Field), 0);
    ScenarioState.LocationId = 0;
    // Only the location id has changed since the last call, so 240 alone kept the fields away; an
    // argument of 0 does not mean no fields.
    BuildFields(0);
    EXPECT_GT(HexesWith(Terrain::Field), 20);
    OpenMap(60, 50, 2, 1);
    BuildFields(0);
    EXPECT_GT(HexesWith(Terrain::Field), 5) << "fields come in winter too";
}

TEST_F(FieldsWoods, WithoutTreesFieldsHaveNoTreeLinesAndRoadsNoRoadsideTrees)
{
    GenTreeLevel = 0;
    BuildFields(30);
    PlantRoadsideTrees(20, 20);
    EXPECT_EQ(HexesWith(Terrain::Trees), 0);
    GenTreeLevel = 11;  // every neighbour takes a tree
    PlantRoadsideTrees(20, 20);
    EXPECT_EQ(HexesWith(Terrain::Trees), 6);
}

TEST_F(FieldsWoods, WoodsAndOrchardsAvoidFieldsAndFieldsAvoidWoods)
{
    GenTreeLevel = 3;
    BuildWoods(3);
    const int woods = HexesWith(Terrain::Trees);
    EXPECT_GT(woods, 20);
    // The order matters: the fields come after the woods and must go round them, and the orchards
    // come last and must go round the fields, so one sweep checks both.
    BuildFields(20);
    BuildOrchards(4);
    for (int x = 0; x < MapWidth; ++x)
        for (int y = 0; y < MapHeight; ++y)
            EXPECT_FALSE((FlagsAt(x, y) & Terrain::Field) && (FlagsAt(x, y) & Terrain::Trees)) << x << "," << y;
}

TEST_F(FieldsWoods, ATreeLineStopsAtTheFirstPicture)
{
    // Picture ids are bank x 250 + frame, so this lays frame 0 of bank 6 four hexes east of the
    // start; the line must neither plant there nor resume at x = 10.
    gRiver[HexIndex(9, 10)] = 6 * 250;
    GrowTreeLine(5, 10, 0);
    for (int x = 6; x <= 8; ++x) EXPECT_EQ(At(x, 10).TopLevel == 8, gField[HexIndex(x, 10)] != -1) << x;
    EXPECT_EQ(gField[HexIndex(9, 10)], -1);
    EXPECT_EQ(gField[HexIndex(10, 10)], -1);
}

TEST_F(FieldsWoods, ATreeLineDrawsItsTreesAndTurnsEveryTenHexes)
{
    // Ten hexes east: a tree (its frame and cover) on the first, none on the
    // other nine; then the turn; then the line runs on.
    std::vector<std::uint32_t> draws = {0, 4, 0};
    // A draw of 90 plants nothing and so asks for no frame or cover: hexes 7 to 15 use one draw
    // each, and the turn is drawn after x = 15, the tenth hex.
    for (int k = 0; k < 9; ++k) draws.push_back(90);
    draws.push_back(10);  // clockwise: direction 1
    draws.push_back(90);
    ScriptedRandom script(draws);
    GrowTreeLine(5, 10, 0);
    const std::vector<std::int32_t> expected = {99, 18, 3, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
    ASSERT_GE(script.Requests().size(), expected.size());
    EXPECT_EQ(std::vector<std::int32_t>(script.Requests().begin(), script.Requests().begin() + 14), expected);
    EXPECT_EQ(gField[HexIndex(6, 10)], 9 * 250 + 4);
    EXPECT_EQ(+At(6, 10).FeatureValue, 30);
    EXPECT_EQ(gField[HexIndex(7, 10)], -1);
    const auto [nx, ny] = Step(1, 15, 10);
    EXPECT_EQ(gField[HexIndex(nx, ny)], -1);  // the turned line goes on, treeless here
}

TEST_F(FieldsWoods, TreesFollowTheSeason)
{
    struct Case {
        int season, month;
        bool arid;
        int bank;
    };
    // At level 11 each neighbour takes a tree, so the one in direction 0 has a picture whose bank
    // can be read.
    GenTreeLevel = 11;
    for (const Case& c : {Case{2, 12, false, 30}, Case{2, 5, false, 69}, Case{1, 10, false, 91},
                          Case{1, 2, false, 69}, Case{1, 6, false, 9}, Case{1, 2, true, 9}}) {
        OpenMap(30, 30, c.season, c.month);
        LocationArid = c.arid ? 1 : 0;
        PlantRoadsideTrees(10, 10);
        const auto [nx, ny] = Step(0, 10, 10);
        EXPECT_EQ(BankOf(gField[HexIndex(nx, ny)]), c.bank) << c.season << "/" << c.month;
    }
}

TEST_F(FieldsWoods, AFieldSiteMustBeDryFreeOfTownsAndTrees)
{
    EXPECT_TRUE(IsFieldSiteFree(20, 20, 3));
    At(24, 20).Level = -1;  // just inside the square of half-side 4
    EXPECT_FALSE(IsFieldSiteFree(20, 20, 3));
    // Size 2 looks only 3 hexes out, to x = 23, so the wet hex at x = 24 no longer counts; the
    // town hex at y = 17, 3 rows up, then does.
    EXPECT_TRUE(IsFieldSiteFree(20, 20, 2));
    TownBlockMask[HexIndex(20, 17)] = 1;
    EXPECT_FALSE(IsFieldSiteFree(20, 20, 2));
    EXPECT_TRUE(IsFieldSiteFree(2, 2, 5)) << "hexes off the map are not looked at";
}

} // namespace
