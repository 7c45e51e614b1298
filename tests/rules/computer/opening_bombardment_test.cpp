// The computer's plan at turn 0: flank destinations, the air missions deep in
// the enemy's half, and which sides fire an opening barrage.
#include <vector>

#include <gtest/gtest.h>

#include "game/rules/computer/computer_turn.h"
#include "game/rules/computer/opening_bombardment.h"

#include "tests/common/computer_fixture.h"

namespace {

class OpeningTest : public ComputerTest {
protected:
    void SetUp() override
    {
        ComputerTest::SetUp();
        ScenarioState.Turn = 0;
        ControlMode = 3;
    }
};

TEST_F(OpeningTest, FlankDestinationsByKindEdgeAndLength)
{
    Fresh(100, 60);
    ControlMode = 3;
    ScenarioState.Turn = 0;
    ScenarioState.GameLength = 20;
    Unit(0, 10, 30, 0, 1, 5);   // infantry of a side whose home is the left edge
    Unit(1, 12, 30, 0, 13, 5);  // a tank
    Unit(2, 12, -1, 0, 13, 5);  // off the map: its row wraps to the last allowed one
    gLoc[2].X = -1;
    for (std::uint32_t draw : {0u, 4u}) {
        ScriptedRandom script(std::vector<std::uint32_t>(30, draw));  // a and b alike: the expiry is 0.6 x 20
        SetFlankDestinations(0);
        EXPECT_EQ(int{gUnit[0].AiGoalX}, 65 + static_cast<int>(draw % 5));
        EXPECT_EQ(int{gUnit[1].AiGoalX}, 85 + static_cast<int>(draw % 5));
        EXPECT_EQ(int{gUnit[0].AiGoalSet}, 12);
        EXPECT_EQ(int{gUnit[0].AiGoalY}, 30);
        EXPECT_EQ(int{gUnit[2].AiGoalY}, 60 - 6);
    }
}

TEST_F(OpeningTest, AirMissionsGoDeepIntoTheEnemysHalf)
{
    UnitRecord& glider = Unit(0, 5, 10, 0, 47, 5);
    UnitRecord& sead = Unit(1, 5, 12, 0, 214, 5);
    ScenarioState.Mission[0] = 0;
    ScriptedRandom script({0, 1, 8, 10, 8, 10});  // no fighter-bombers; c = 2; both at the centre
    PlanBombardment(0);
    EXPECT_EQ(+glider.Target, kTargetBombardHex);
    EXPECT_EQ(int{glider.ArtilleryDelay}, 3);
    EXPECT_EQ(int{sead.ArtilleryDelay}, 2);
    // 0.85 x 40 = 34, give or take r = 8.
    EXPECT_GE(int{glider.TargetX}, 34 - 8);
    EXPECT_LE(int{glider.TargetX}, 34 + 8);
    EXPECT_LT(int{glider.TargetX}, 40);
}

TEST_F(OpeningTest, AnAirMissionDrawnOffTheMapIsNotGiven)
{
    UnitRecord& glider = Unit(0, 5, 10, 0, 47, 5);
    ScriptedRandom script({0, 1, 0, 10});  // x = 34 + 8 - 0 = 42: beyond the last column
    PlanBombardment(0);
    EXPECT_EQ(+glider.Target, -1);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{99, 3, 16, 20}));  // the draws are made all the same
}

// The battle plans side 0 then side 1: the second plan leaves the first side's flanks.
TEST_F(OpeningTest, EachSidesPlanClearsOnlyItsOwnFlanks)
{
    Fresh(100, 60);
    ControlMode = 3;
    ScenarioState.Turn = 0;
    Unit(0, 10, 30, 0, 13, 5);
    Unit(1, 90, 30, 1, 13, 6);
    ScriptedRandom script(std::vector<std::uint32_t>(200, 0));  // every draw 0: each side plans its flanks
    AssignOpeningBombardment(0);
    ASSERT_NE(int{gUnit[0].AiGoalX}, 0);
    const int side0Flank = gUnit[0].AiGoalX;
    AssignOpeningBombardment(1);
    EXPECT_EQ(int{gUnit[0].AiGoalX}, side0Flank) << "side 1's plan keeps side 0's flank";
    EXPECT_NE(int{gUnit[1].AiGoalX}, 0);
    AssignOpeningBombardment(0);
    EXPECT_NE(int{gUnit[1].AiGoalX}, 0) << "and side 0's plan keeps side 1's";
}

TEST_F(OpeningTest, AStoredScenarioGetsNoPlan)
{
    ScenarioState.ScenarioLoaded = 1;
    UnitRecord& u = Unit(0, 5, 10, 0, 47, 5);
    u.AiGoalX = 9;
    ScriptedRandom script;
    AssignOpeningBombardment(0);
    EXPECT_EQ(int{u.AiGoalX}, 0);
    EXPECT_EQ(+u.Target, -1);
    EXPECT_TRUE(script.Requests().empty());
}

TEST_F(OpeningTest, ADefendingSideOnABeachDrawsAndFiresNothingMore)
{
    gBeach = 1;
    ScenarioState.Mission[1] = 3;
    UnitRecord& battery = Unit(0, 35, 10, 1, 155, 5);
    battery.NotYetArrived = 1;
    ScriptedRandom script({90, 0});  // no flank destinations; RandomRange1(2) = 1
    AssignOpeningBombardment(1);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{100, 2}));
    EXPECT_EQ(+battery.Target, -1);
    gBeach = 0;
}

TEST_F(OpeningTest, AnAssaultDrawsItsFlanksItsAirPlanThenItsBarrage)
{
    // Side 0 assaults with its HQ and one off-map battery; side 1 stands at (60, 20).
    Fresh(80, 40);
    ControlMode = 3;
    ScenarioState.Turn = 0;
    Unit(0, 8, 15, 0, 55, 5);
    UnitRecord& battery = Unit(1, 5, 5, 0, 155, 5);
    battery.NotYetArrived = 1;
    Weapon(3, 1, 3, 10);
    Arm(battery, 3, 10);
    Unit(5, 60, 20, 1, 13, 6);
    std::vector<std::uint32_t> draws(12, 0);                      // the flank destinations
    draws.insert(draws.end(), {0, 0});                            // no fighter-bombers; c
    for (int unit = 0; unit < 2; ++unit) draws.insert(draws.end(), {16, 20, 50, 0});  // the point (60, 20)
    draws.push_back(1);                                           // no smoke from the battery
    ScriptedRandom script(draws);
    AssignOpeningBombardment(0);
    std::vector<std::int32_t> expected = {100, 3, 3, 3, 3, 4, 4, 3, 3, 3, 3, 4, 99, 3};
    for (int unit = 0; unit < 2; ++unit) expected.insert(expected.end(), {32, 40, 99, 10});
    expected.push_back(3);
    const std::vector<std::int32_t>& r = script.Requests();
    ASSERT_GE(r.size(), expected.size());
    EXPECT_EQ((std::vector<std::int32_t>(r.begin(), r.begin() + static_cast<long>(expected.size()))), expected);
    // The HQ is the spotter; the battery fires on its hex from turn 1.
    EXPECT_EQ(+battery.Target, kTargetBombardHex);
    EXPECT_EQ(int{battery.TargetX}, 60);
    EXPECT_EQ(int{battery.TargetY}, 20);
    EXPECT_EQ(+battery.Spotter, 0);
    EXPECT_EQ(int{battery.ArtilleryDelay}, 0);
    EXPECT_EQ(int{gUnit[0].AiGoalX}, 52);  // an infantry-group HQ stops short at 0.65 x 80
}

} // namespace

namespace {

// An advance against an advance fires at most the planned bombardment: its
// glider gets no air mission whatever the draw, while an advance against a
// defence plans its air missions five times in six.
TEST_F(OpeningTest, AnAdvanceAgainstAnAdvanceFliesNoAirMission)
{
    struct Case {
        const char* name;
        int enemyMission;
        std::vector<std::uint32_t> draws;
        bool flies;
    };
    const Case cases[] = {
        {"the bombardment drawn", 1, {90, 0, 0, 1, 8, 10}, false},
        {"nothing drawn", 1, {90, 1, 0, 1, 8, 10}, false},
        {"against a defence", 3, {90, 0, 0, 1, 8, 10}, true},
        {"against a defence, the sixth draw", 3, {90, 5, 0, 1, 8, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioState.Mission[0] = 1;
        ScenarioState.Mission[1] = static_cast<std::uint8_t>(c.enemyMission);
        UnitRecord& glider = Unit(0, 5, 10, 0, 47, 5);
        glider.Target = -1;
        ScriptedRandom script(c.draws);
        AssignOpeningBombardment(0);
        EXPECT_EQ(glider.Target, c.flies ? kTargetBombardHex : -1);
        EXPECT_EQ(script.Requests()[1], c.enemyMission == 1 ? 3 : 6);
    }
}

// The spread of an air mission's point is a fifth of the map's width, at most 10.
TEST_F(OpeningTest, TheAirMissionSpreadIsCappedOnAWideMap)
{
    Fresh(160, 60);
    ControlMode = 3;
    ScenarioState.Turn = 0;
    UnitRecord& glider = Unit(0, 5, 10, 0, 47, 5);
    ScriptedRandom script({0, 1, 0, 10});
    PlanBombardment(0);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{99, 3, 20, 20}));
    EXPECT_EQ(glider.Target, kTargetBombardHex);
    EXPECT_EQ(int{glider.TargetX}, 136 + 10);  // 0.85 x 160 + r
}

} // namespace
