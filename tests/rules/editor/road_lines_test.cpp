// Roads, railways and tramlines: the steps, the walks with their bridges,
// column runs and crossings, and their bounds.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/editor/line_tiles.h"
#include "game/data/locations/generator_settings.h"

#include "game/rules/editor/road_lines.h"

#include "tests/common/terrain_fixture.h"

namespace {

using namespace terrain_test;
namespace tc = TerrainCodes;

std::int16_t Road(int piece) { return static_cast<std::int16_t>(LineFeatureTileId(static_cast<std::int16_t>(piece))); }
std::int16_t Rail(int piece) { return static_cast<std::int16_t>(Road(piece) + 8250); }

class RoadLines : public TerrainTest {
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        OpenMap(40, 40, 1, 6);
        SeedRandom(3);
    }
    static void Water(int x, int y)
    {
        At(x, y).Level = -3;
        At(x, y).TerrainFlags = static_cast<std::int32_t>(Terrain::Water);
        CodeAt(x, y) = tc::Water;
    }
    // A river down a column, which every road from west to east must cross.
    static void River(int x)
    {
        for (int y = 1; y < MapHeight - 1; ++y) Water(x, y);
    }
    // The rows of a column where a plane holds a picture.
    static std::vector<int> RowsWith(const std::int16_t* plane, int x)
    {
        std::vector<int> rows;
        for (int y = 0; y < MapHeight; ++y)
            if (plane[HexIndex(x, y)] != -1) rows.push_back(y);
        return rows;
    }
};

TEST_F(RoadLines, StepsFitTheNeighboursPieces)
{
    const auto [ex, ey] = Step(0, 10, 10);
    const auto [wx, wy] = Step(3, 10, 10);
    gRoad[HexIndex(ex, ey)] = Road(936);  // sides 0 and 3
    std::int16_t out = 0;
    EXPECT_EQ(SecondaryRoadHexStep(10, 10, out), Road(936));
    EXPECT_EQ(out, 3);
    gRoad[HexIndex(wx, wy)] = Road(936);
    EXPECT_EQ(SecondaryRoadHexStep(10, 10, out), Road(936));
    EXPECT_EQ(out, 99);
    const auto [sx, sy] = Step(1, 10, 10);
    gPaved[HexIndex(sx, sy)] = Road(952);  // sides 1 and 4: a secondary step reads every plane
    EXPECT_EQ(SecondaryRoadHexStep(10, 10, out), Road(949));  // sides 0, 3 and 4
    EXPECT_EQ(PavedRoadHexStep(10, 10, out), -1) << "no paved piece around";
    // A water hex takes the bridge.
    gRoad[HexIndex(sx, sy)] = gPaved[HexIndex(sx, sy)] = gRoad[HexIndex(wx, wy)] = -1;
    Water(10, 10);
    EXPECT_EQ(SecondaryRoadHexStep(10, 10, out), Road(974));
    EXPECT_EQ(out, 3);
}

// A hex under a large building holds gPaved -2, which is no piece: the steps
// around it fit the same piece as without it.
TEST_F(RoadLines, AHexUnderALargeBuildingJoinsNoLine)
{
    const auto [ex, ey] = Step(0, 10, 10);
    gRoad[HexIndex(ex, ey)] = Road(936);
    gPaved[HexIndex(ex, ey)] = Road(988);
    std::int16_t out = 0;
    const std::int16_t secondary = SecondaryRoadHexStep(10, 10, out), paved = PavedRoadHexStep(10, 10, out);
    for (int d = 1; d < 6; ++d) {
        const auto [nx, ny] = Step(d, 10, 10);
        gPaved[HexIndex(nx, ny)] = -2;
    }
    EXPECT_EQ(SecondaryRoadHexStep(10, 10, out), secondary);
    EXPECT_EQ(PavedRoadHexStep(10, 10, out), paved);
    EXPECT_EQ(RailwayHexStep(10, 10, out), -1);
    EXPECT_EQ(TramlineHexStep(10, 10, out), -1);
}

TEST_F(RoadLines, TheTopAndBottomRowsJoinOnlyTheirOwnSides)
{
    for (int y : {0, 39}) {
        ClearMapToBaseTerrain();
        const auto [ex, ey] = Step(0, 10, y);
        gRoad[HexIndex(ex, ey)] = Road(936);
        std::int16_t out = 0;
        // Sides 4 and 5 (1 and 2 below): no road piece joins just those two.
        EXPECT_EQ(SecondaryRoadHexStep(10, static_cast<std::int16_t>(y), out), -1) << y;
    }
}

TEST_F(RoadLines, APavedRoadRunsDownItsTargetsColumnInColumnPieces)
{
    EXPECT_NE(BuildPavedRoad(10, 5, 10, 20, -1), -1);
    for (int y = 6; y <= 17; ++y) {
        EXPECT_EQ(gPaved[HexIndex(10, y)], Road(y % 2 == 0 ? 1006 : 1007)) << y;
        EXPECT_NE(FlagsAt(10, y) & Terrain::PavedRoad, 0u) << y;
    }
    EXPECT_NE(gPaved[HexIndex(10, 20)], -1);
}

TEST_F(RoadLines, CrossingRoadsKeepBothPiecesOrMeetInAJunction)
{
    EXPECT_NE(BuildSecondaryRoad(2, 20, 37, 20, -1), -1);
    EXPECT_NE(BuildPavedRoad(20, 3, 20, 37, -1), -1);
    int crossings = 0;
    for (int y : RowsWith(gRoad, 20)) {
        if (gPaved[HexIndex(20, y)] == -1) continue;
        ++crossings;
        EXPECT_EQ(FlagsAt(20, y) & (Terrain::PavedRoad | Terrain::SecondaryRoad),
                  Terrain::PavedRoad | Terrain::SecondaryRoad) << y;
    }
    EXPECT_GE(crossings, 1);
    // Two paved pieces of a junction pair in gPaved and gRoad become the junction.
    gPaved[HexIndex(5, 5)] = Road(1004);
    gRoad[HexIndex(5, 5)] = Road(988);
    MergeRoadJunction(5, 5);
    EXPECT_EQ(gPaved[HexIndex(5, 5)], Road(1005));
    EXPECT_EQ(gRoad[HexIndex(5, 5)], -1);
    // Secondary pieces in gField and gRoad, on a hex without a paved road.
    gField[HexIndex(6, 6)] = Road(952);
    gRoad[HexIndex(6, 6)] = Road(936);
    MergeRoadJunction(6, 6);
    EXPECT_EQ(gRoad[HexIndex(6, 6)], Road(953));
    EXPECT_EQ(gField[HexIndex(6, 6)], -1);
}

TEST_F(RoadLines, RoadsBridgeWater)
{
    River(15);
    EXPECT_NE(BuildSecondaryRoad(5, 20, 30, 20, -1), -1);
    const std::vector<int> rows = RowsWith(gRoad, 15);
    ASSERT_FALSE(rows.empty());
    for (int y : rows) {
        const std::int16_t p = gRoad[HexIndex(15, y)];
        EXPECT_TRUE(p == Road(974) || p == Road(975) || p == Road(976)) << p;
        EXPECT_NE(FlagsAt(15, y) & Terrain::WoodBridge, 0u) << y;
    }
}

// The railway lays the bridge pieces its step knows; saved maps with the
// paved bridge frames still join.
TEST_F(RoadLines, RailwayBridgesAreTheStepsOwn)
{
    River(15);
    EXPECT_NE(BuildRailway(5, 20, 30, 20, -1), -1);
    const std::vector<int> rows = RowsWith(gRoad, 15);
    ASSERT_FALSE(rows.empty());
    for (int y : rows) {
        const std::int16_t p = gRoad[HexIndex(15, y)];
        EXPECT_TRUE(p == Rail(974) || p == Rail(975) || p == Rail(976)) << p;
        EXPECT_EQ(FlagsAt(15, y) & (Terrain::StoneBridge | Terrain::Railway), Terrain::StoneBridge | Terrain::Railway);
    }
    ClearMapToBaseTerrain();
    gRoad[HexIndex(15, 20)] = Rail(1026);  // sides 0 and 3
    std::int16_t out = 0;
    EXPECT_EQ(RailwayHexStep(16, 20, out), Rail(936)) << "the old frame still joins";
    EXPECT_EQ(out, 0);  // side 0 faces the west neighbour
}

TEST_F(RoadLines, TramlinesRunDownAColumnInTheirOwnFramesAndBridgeAsRailway)
{
    EXPECT_NE(BuildTramline(10, 5, 10, 20, -1), -1);
    EXPECT_EQ(gRoad[HexIndex(10, 6)], Rail(1006));
    EXPECT_EQ(gRoad[HexIndex(10, 7)], Rail(1007));
    River(25);
    EXPECT_NE(BuildTramline(12, 30, 37, 30, -1), -1);
    const std::vector<int> rows = RowsWith(gRoad, 25);
    ASSERT_FALSE(rows.empty());
    const int y = rows.front();
    EXPECT_EQ(FlagsAt(25, y) & (Terrain::WoodBridge | Terrain::Tramlines), Terrain::WoodBridge | Terrain::Tramlines);
    ApplyRegionTerrainSet();
    EXPECT_EQ(FlagsAt(25, y), Terrain::Water | Terrain::WoodBridge | Terrain::Railway);
}

// A line down its target's column through a wood: the second hex of each
// pair of column pieces is cleared of its trees without losing its piece.
TEST_F(RoadLines, AColumnRunThroughTreesKeepsEveryPiece)
{
    using Builder = std::int16_t (*)(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t);
    struct Case {
        const char* name;
        Builder build;
        const std::int16_t* plane;
        std::uint32_t flag;
        std::int16_t even, odd;
    } cases[] = {
        {"paved", BuildPavedRoad, gPaved, Terrain::PavedRoad, Road(1006), Road(1007)},
        {"secondary", BuildSecondaryRoad, gRoad, Terrain::SecondaryRoad, Road(954), Road(955)},
        {"railway", BuildRailway, gRoad, Terrain::Railway, Rail(954), Rail(955)},
        {"tramline", BuildTramline, gRoad, Terrain::Tramlines, Rail(1006), Rail(1007)},
    };
    for (const Case& c : cases) {
        ClearMapToBaseTerrain();
        for (int y = 1; y < MapHeight - 1; ++y) At(10, y).TerrainFlags = static_cast<std::int32_t>(Terrain::Trees);
        EXPECT_NE(c.build(10, 5, 10, 20, -1), -1) << c.name;
        for (int y = 6; y <= 17; ++y) {
            EXPECT_EQ(c.plane[HexIndex(10, y)], y % 2 == 0 ? c.even : c.odd) << c.name << " row " << y;
            EXPECT_EQ(FlagsAt(10, y) & (c.flag | Terrain::Trees), c.flag) << c.name << " row " << y;
        }
    }
}

// A step that finds no piece leaves the piece the builder laid.
TEST_F(RoadLines, AnEndWithoutAFittingPieceKeepsItsPiece)
{
    // The top row's step fits no piece: the start keeps its straight piece and its flag.
    EXPECT_NE(BuildSecondaryRoad(10, 0, 10, 12, -1), -1);
    EXPECT_NE(gRoad[HexIndex(10, 0)], -1);
    EXPECT_NE(FlagsAt(10, 0) & Terrain::SecondaryRoad, 0u);
    const std::int16_t laid = gRoad[HexIndex(10, 0)];
    RefitLinePieces();
    EXPECT_EQ(gRoad[HexIndex(10, 0)], laid);
}

TEST_F(RoadLines, ATownBlockBuildingStartKeepsItsResult)
{
    At(8, 8).TerrainFlags = static_cast<std::int32_t>(Terrain::StoneBuilding);
    TownBlockMask[HexIndex(8, 8)] = 1;
    EXPECT_EQ(BuildPavedRoad(8, 8, 20, 20, 77), 77);
    EXPECT_EQ(gPaved[HexIndex(8, 8)], -1);
}

TEST_F(RoadLines, FinishingMakesFordsAndGenerateRailwayNeedsAChance)
{
    At(5, 5).TerrainFlags = static_cast<std::int32_t>(Terrain::Stream);
    At(5, 5).Level = 5;
    FinishLineFeatures();
    EXPECT_EQ(+At(5, 5).Level, -1);
    SetRailwayChance(0);
    GenerateRailway(100);
    for (int i = 0; i < kHexes; ++i) ASSERT_EQ(gRoad[i], -1);
}

// Starts and ends anywhere, map sizes from 20 x 20 to 160 x 200: every builder
// returns a heading, 99, -1 or keep and lays pictures of its own bank only.
TEST_F(RoadLines, BuildersStayInsideTheArrays)
{
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SeedRandom(seed);
        OpenMap(20 + Random(141), 20 + Random(181), 1, 6);
        GenTreeLevel = 0;
        const auto coord = [](int size) { return static_cast<std::int16_t>(Random(static_cast<std::int16_t>(size + 30)) - 10); };
        std::int16_t (*builders[])(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) = {
            BuildPavedRoad, BuildSecondaryRoad, BuildRailway, BuildTramline};
        for (auto build : builders) {
            const std::int16_t r = build(coord(MapWidth), coord(MapHeight), coord(MapWidth), coord(MapHeight), 55);
            EXPECT_TRUE(r == -1 || r == 55 || r == 99 || (r >= 0 && r <= 5)) << r;
        }
        RefitLinePieces();
        for (int hx = 0; hx < kMapColumns; ++hx)
            for (int hy = 0; hy < kMapRows; ++hy) {
                const int i = HexIndex(hx, hy);
                for (std::int16_t p : {gRoad[i], gPaved[i], gField[i]}) {
                    if (p == -1) continue;
                    EXPECT_TRUE(BankOf(p) == 24 || BankOf(p) == 57) << p;
                }
            }
    }
}

// A road that runs off the bottom of the arrays ends there: a row past 199
// would be the next column's first.
TEST_F(RoadLines, ARoadOffTheBottomOfTheArraysWritesNothingIntoTheNextColumn)
{
    OpenMap(160, 200, 1, 6);
    EXPECT_EQ(BuildPavedRoad(51, 189, 51, 230, -1), -1);
    EXPECT_NE(gPaved[HexIndex(51, 199)], -1);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(gPaved[HexIndex(52, y)], -1) << y;
    EXPECT_EQ(BuildRailway(-4, 10, 30, -7, -1), -1);
    EXPECT_EQ(BuildTramline(170, 10, 30, 10, -1), -1);
}

} // namespace

namespace {

using namespace terrain_test;

class RoadPlans : public TerrainTest {
protected:
    // Road starts: left-edge hexes in column 0 and top-edge hexes in row 0 of a plane.
    static std::pair<int, int> Starts(const std::int16_t* plane)
    {
        int left = 0, top = 0;
        for (int y = 1; y < MapHeight; ++y) left += plane[HexIndex(0, y)] != -1;
        for (int x = 1; x < MapWidth; ++x) top += plane[HexIndex(x, 0)] != -1;
        return {left, top};
    }
};

TEST_F(RoadPlans, ThePavedPlannerLaysRoadsByTheRoadCode)
{
    for (int code : {0, 1, 2}) {
        OpenMap(100, 80, 1, 6);
        GeneratePavedRoads(static_cast<std::int16_t>(code));
        EXPECT_EQ(Starts(gPaved), std::make_pair(0, 0)) << code;
    }
    OpenMap(100, 80, 1, 6);
    SeedRandom(4);
    GeneratePavedRoads(5);  // two roads: from the left edge and from the top
    EXPECT_EQ(Starts(gPaved).first, 1);
    EXPECT_GE(Starts(gPaved).second, 1);
    OpenMap(100, 100, 1, 6);
    SeedRandom(4);
    GeneratePavedRoads(6);  // three: two from the left edge
    EXPECT_EQ(Starts(gPaved).first, 2);
    EXPECT_GE(Starts(gPaved).second, 1);
}

TEST_F(RoadPlans, TheSecondaryPlannerLaysTwoRoadsOnASixtyRowMap)
{
    for (int code : {1, 2, 5}) {
        OpenMap(80, 60, 1, 6);
        SeedRandom(static_cast<std::uint32_t>(code));
        GenerateSecondaryRoads(static_cast<std::int16_t>(code));
        const auto [left, top] = Starts(gRoad);
        EXPECT_EQ(left, 1) << code;  // one from the left edge, one from the top (a road may run along the top row)
        EXPECT_GE(top, 1) << code;
    }
    OpenMap(80, 60, 1, 6);
    GenerateSecondaryRoads(0);
    EXPECT_EQ(Starts(gRoad), std::make_pair(0, 0));
}

// The first road's start: a try (RandomRange1(3) of 1: the first candidate),
// its two coordinates, then the first road's own row on the left edge.
TEST_F(RoadPlans, APavedPlanDrawsItsStartInOrder)
{
    OpenMap(100, 80, 1, 6);
    ScenarioState.VictoryHexTable.Y[0] = 20;  // above the middle: the row is Random(H / 4) + 10
    ScriptedRandom script({0, 0, 0, 7});
    GeneratePavedRoads(3);
    ASSERT_GE(script.Requests().size(), 4u);
    EXPECT_EQ(std::vector<std::int32_t>(script.Requests().begin(), script.Requests().begin() + 4),
              (std::vector<std::int32_t>{3, 75, 60, 20}));
}

// A railway plants no roadside trees, so its walk draws no roll for them:
// the roads' Random(10) a hex is theirs alone.
TEST_F(RoadLines, ARailwayDrawsNoRoadsideTreeRoll)
{
    GenTreeLevel = 9;
    for (const auto build : {BuildRailway, BuildTramline, BuildSecondaryRoad}) {
        OpenMap(40, 40, 1, 6);
        ScriptedRandom script(std::vector<std::uint32_t>(400, 0));
        build(5, 20, 30, 20, -1);
        const auto& r = script.Requests();
        const auto tens = std::count(r.begin(), r.end(), 10);
        if (build == BuildSecondaryRoad) {
            EXPECT_GT(tens, 0) << "a road rolls for its roadside trees";
        } else {
            EXPECT_EQ(tens, 0);
        }
    }
}

} // namespace
