// The generator's shared state and the plan each run starts from.
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"

#include "game/rules/editor/generator_plan.h"

#include "tests/common/terrain_fixture.h"

namespace {

using namespace terrain_test;

class GeneratorPlan : public TerrainTest {};

TEST_F(GeneratorPlan, AFiftyByFortyMapPlansItsZonesAroundTheKeyPosition)
{
    MapWidth = 50;
    MapHeight = 40;
    ZoneUse[3][3] = ZoneOccupied;
    gPri[1][9].X = 4;
    ScriptedRandom script({1, 0, 3, 4});
    ResetGeneratorPlan();
    // Row zone Random(2) + 1, column zone Random(2) + 2, then the key hex in its block.
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{2, 2, 10, 10}));
    const VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    EXPECT_EQ(+v.X[0], 23);  // 3 + 10 x 2
    EXPECT_EQ(+v.Y[0], 24);  // 4 + 10 x 2
    EXPECT_EQ(+v.Owner[0], 2);
    for (int i = 1; i < kVictoryHexes; ++i) {
        EXPECT_EQ(+v.X[i], 222);
        EXPECT_EQ(+v.Y[i], 222);
        EXPECT_EQ(+v.Value[i], 50);
        EXPECT_EQ(+v.Owner[i], 2);
    }
    EXPECT_EQ(gPri[1][9].X, 222);
    EXPECT_EQ(gPri[0][0].Y, 222);
    EXPECT_EQ(ZoneUse[3][3], 0);
    // Column zone 2: the front east of it at column 3, the corridor west at 1,
    // the row zone 2 across, and the far corridor at column 7.
    for (int i = 0; i < kZoneColumns; ++i) {
        for (int j = 0; j < kZoneRows; ++j) {
            int expected = 0;
            if (i >= 1 && i <= 8 && j >= 1 && j <= 6) {
                if (i == 3) expected = 2;
                else if (i == 1 || j == 2 || i == 7) expected = 1;
            }
            EXPECT_EQ(ZonePlan[i][j], expected) << i << "," << j;
        }
    }
}

TEST_F(GeneratorPlan, ADefendingSideMovesTheKeyPositionToItsEdge)
{
    MapWidth = 100;
    MapHeight = 80;
    ScenarioState.Mission[0] = 2;  // delay
    ScenarioState.HomeEdge[0] = 0;
    {
        ScriptedRandom script({0, 0, 0, 0});
        ResetGeneratorPlan();
    }
    EXPECT_EQ(+ScenarioState.VictoryHexTable.X[0], 20);  // 10 x 0.2 gives 2
    EXPECT_EQ(+ScenarioState.VictoryHexTable.Owner[0], 0);
    // Both sides defend: side 1 decides. 10 x 0.7 in the game's extended
    // precision is 6.99..., so the column zone is 6, not 7.
    ScenarioState.Mission[1] = 3;
    ScenarioState.HomeEdge[1] = 1;
    {
        ScriptedRandom script({0, 0, 0, 0});
        ResetGeneratorPlan();
    }
    EXPECT_EQ(+ScenarioState.VictoryHexTable.X[0], 60);
    EXPECT_EQ(+ScenarioState.VictoryHexTable.Owner[0], 1);
    // Column zone 6 is neither below 4 nor above 6: no front and no side
    // corridors, only the row zone (Random(4) + 2) across.
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 6; ++j) EXPECT_EQ(ZonePlan[i][j], j == 2 ? 1 : 0) << i << "," << j;
}

TEST_F(GeneratorPlan, TheZonesCoverOnlyTheFirstHundredColumnsAndEightyRows)
{
    MarkZoneUse(99, 79, ZoneOccupied);
    EXPECT_EQ(ZoneUse[9][7], ZoneOccupied);
    EXPECT_EQ(ZoneUseAt(95, 75), ZoneOccupied);
    for (auto [x, y] : {std::pair{100, 5}, std::pair{5, 80}, std::pair{159, 199}, std::pair{-1, 5}, std::pair{5, -3}}) {
        MarkZoneUse(x, y, ZoneOccupied);
        MarkZonePlan(x, y, ZoneFront);
        EXPECT_EQ(ZoneUseAt(x, y), ZoneFree) << x << "," << y;
        EXPECT_EQ(ZonePlanAt(x, y), ZoneFree) << x << "," << y;
    }
    int marked = 0;
    for (auto& column : ZoneUse)
        for (std::uint8_t cell : column) marked += cell != 0;
    EXPECT_EQ(marked, 1);
}

TEST_F(GeneratorPlan, TheLastRunsOptionsComeBackForAnotherMapOfTheSameKind)
{
    LocationUrbanisation = 6;
    LocationClimate = 97;
    LocationArid = 1;
    LocationOption = 1;
    LocationTreeOptionA = 1;
    LocationTreeOptionB = 1;
    LocationRoadCode = 255;
    KeepGeneratorOptions();
    ClearGeneratorOptions();
    EXPECT_EQ(LocationUrbanisation, 0);
    EXPECT_EQ(LocationRoadCode, -1);
    EXPECT_EQ(GetLocationOption(), 1);  // the copy answers, not the cleared option
    RestoreGeneratorOptions();
    EXPECT_EQ(LocationUrbanisation, 6);
    EXPECT_EQ(LocationClimate, 97);
    EXPECT_EQ(LocationArid, 1);
    EXPECT_EQ(LocationSavannah, 0);
    EXPECT_EQ(LocationTreeOptionA, 1);
    EXPECT_EQ(LocationTreeOptionB, 1);
    EXPECT_EQ(LocationRoadCode, 255);
}

TEST_F(GeneratorPlan, TheRailwayChanceTakesOnlyPercentages)
{
    SetRailwayChance(100);
    EXPECT_EQ(RailwayChance(), 100);
    SetRailwayChance(101);
    EXPECT_EQ(RailwayChance(), 0);
    SetRailwayChance(40);
    SetRailwayChance(-1);
    EXPECT_EQ(RailwayChance(), 0);
}

} // namespace
