// Scoring an ended battle: the victory hexes and the enemy losses make each
// side's points, the losses are counted by category and the result levels
// come from the points.
#include <vector>

#include <gtest/gtest.h>

#include "game/data/flow/battle_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"

#include "game/rules/setup/battle_score.h"

#include "tests/common/recording_display.h"
#include "tests/common/small_battle.h"

namespace {

// BattleReport raises this count and SetUp clears it, so a test can tell that scoring opened the
// report once, or that it did not open it.
int gReports = 0;
std::vector<std::uint32_t> gShown;  // side 0's and side 1's points as the report saw them

// The report opened, with the points it saw.
struct ReportRecorder : RecordingDisplay {
    void BattleReport() override
    {
        ++gReports;
        // The points are copied while the report is opening, not read after ScoreBattle returns,
        // so the test proves that they were final before the player could see them.
        gShown = {VictoryPoints(0), VictoryPoints(1)};
        RecordingDisplay::BattleReport();
    }
};

// SetUp gives every test an empty 40 by 30 map on which no victory hex belongs to a side. The
// tests then add units and hexes with Unit and Hex, call ScoreBattle and read the points and loss
// counters back. The settings and flags they change are global, so TearDown puts them back for the
// tests that follow.
class Score : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        small_battle::Reset(40, 30);
        gReports = 0;
        gShown.clear();
        // Owner 2 is neither side, so a hex that a test does not set adds no points to anyone.
        for (auto& owner : ScenarioState.VictoryHexTable.Owner) owner = 2;
        savedCheat_ = gSettings.FLAGCheatOn;
        GameExited = 0;
    }
    void TearDown() override
    {
        gSettings.FLAGCheatOn = savedCheat_;
        ForcedBattleResult = 0;
        GameExited = 0;
        BattleTest::TearDown();
    }
    ReportRecorder display_;
    // A unit of the side standing at (x, y), of class 13 (a medium tank) unless told.
    static int Unit(int side, std::uint16_t cost, std::uint8_t status = StatusReady, int x = 5, int y = 5,
                    std::uint8_t unitClass = 13)
    {
        const int i = UnitCount++;
        UnitRecord& u = gUnit[i];
        u.InUse = 1;
        u.Side = static_cast<std::uint8_t>(side);
        u.Cost = cost;
        u.Status = status;
        u.UnitClass = unitClass;
        u.TypeSlot = 0;
        // No carrier and no crew are written as -1, because 0 is a unit number like any other.
        u.Carrier = -1;
        u.CrewLink = -1;
        PlaceMapObject(static_cast<std::int16_t>(i), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        // The side is held twice, in the unit record and in the map object, and both must agree.
        gLoc[i].Side = static_cast<std::int16_t>(side);
        return i;
    }
    static void Hex(int i, int value, int owner)
    {
        ScenarioState.VictoryHexTable.Value[i] = static_cast<std::uint8_t>(value);
        ScenarioState.VictoryHexTable.Owner[i] = static_cast<std::uint8_t>(owner);
    }

private:
    bool savedCheat_ = false;
};

TEST(ResultLevels, FollowThePointsWithTheirTwoFactors)
{
    struct Case {
        std::uint32_t s0, s1;
        int level0;
    };
    // The first factor is a little over two: 200 : 100 is still a draw, 201 : 100 is level 1. The
    // second is eight, and its edge differs by side: 800 : 100 already gives side 0 level 2, while
    // 100 : 800 leaves side 1 at level 1 and needs 801. Against an enemy with no points, a single
    // point gives level 2.
    const Case cases[] = {{0, 0, 0},      {1, 0, 2},       {0, 1, -2},     {2000, 500, 1}, {500, 2000, -1},
                          {1000, 1000, 0}, {799, 100, 1},  {800, 100, 2},  {100, 800, -1}, {100, 801, -2},
                          {201, 100, 1},  {200, 100, 0},   {100, 200, 0},  {100, 201, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.s0 << " : " << c.s1);
        ScenarioState.ScoreValues[0] = static_cast<std::int32_t>(c.s0);
        ScenarioState.ScoreValues[1] = static_cast<std::int32_t>(c.s1);
        WorkOutResultLevels();
        EXPECT_EQ(ResultLevel(0), c.level0);
        EXPECT_EQ(ResultLevel(1), -c.level0);
    }
}

TEST(LossCategories, StrikeAircraftOtherFlyersThenTheClassGroup)
{
    // These six classes are category 8 whatever the class tables say about them.
    for (int c : {44, 62, 214, 215, 223, 253}) EXPECT_EQ(LossCategoryOfClass(static_cast<std::uint8_t>(c)), 8) << c;
    for (int c = 0; c < 256; ++c) {
        if (c == 44 || c == 62 || c == 214 || c == 215 || c == 223 || c == 253) continue;
        // For the other classes, move type 7 is asked first and gives 9; the class's kind counts
        // only when that does not apply.
        const int expected = UnitClassMoveType[c] == 7 ? 9 : UnitClassKind[c];
        EXPECT_EQ(LossCategoryOfClass(static_cast<std::uint8_t>(c)), expected) << c;
    }
}

TEST_F(Score, HexesAndEnemyLossesMakeThePointsAndTheReportShowsThem)
{
    Hex(0, 100, 0);
    Hex(1, 60, 1);
    Hex(2, 200, 1);
    Hex(3, 250, 2);  // nobody's
    const int dead = Unit(1, 300, StatusDestroyed);
    const int hurt = Unit(1, 80);
    // The cap is also written back: after scoring, the record itself holds 80 and not 500.
    gUnit[hurt].Damage = 500;  // counts no more than the unit cost
    const int lost = Unit(0, 40, StatusDestroyedBurning);
    gUnit[lost].MenLost = 3;
    Unit(0, 1000);
    ScoreBattle();
    EXPECT_EQ(gReports, 1);
    // Side 0 has its own hex for 100, the destroyed unit's cost of 300 and the damage of 80,
    // together 480. Side 1 has hexes of 60 and 200 and the burning unit's 40, together 300. The
    // undamaged unit costing 1000 adds nothing.
    EXPECT_EQ(VictoryPoints(0), 100u + 300u + 80u);
    EXPECT_EQ(VictoryPoints(1), 260u + 40u);
    EXPECT_EQ((gShown), (std::vector<std::uint32_t>{480, 300}));
    EXPECT_EQ(int{gUnit[hurt].Damage}, 80);
    // The count is 1 and not 2, since a damaged unit gives points but is no lost unit.
    EXPECT_EQ(UnitsLostThisBattle(1, LossCategoryOfClass(13)), 1);
    EXPECT_EQ(UnitsLostTotal(1, LossCategoryOfClass(13)), 1);
    EXPECT_EQ(UnitsLostThisBattle(0, LossCategoryOfClass(13)), 1);
    EXPECT_EQ(MenLostThisBattle(0), 3);
    EXPECT_EQ(int{MenLostTotal(0)}, 3);
    (void)dead;
    // Scored again (a second battle of a campaign): this battle's counters
    // start over, the running totals go on.
    ScoreBattle();
    EXPECT_EQ(UnitsLostThisBattle(1, LossCategoryOfClass(13)), 1);
    EXPECT_EQ(UnitsLostTotal(1, LossCategoryOfClass(13)), 2);
    EXPECT_EQ(int{MenLostTotal(0)}, 6);
}

TEST_F(Score, AbandonedVehiclesOfTheSideBehindAreLostAndATieLeavesSide1Ahead)
{
    // Both vehicles cost the same and have the same status, so the different outcomes can come
    // from nothing but which side leads.
    const int ours = Unit(0, 100, StatusAbandoned);
    const int theirs = Unit(1, 100, StatusAbandoned);
    ScoreBattle();  // no points at all: side 1 counts as leading
    // More than one status means destroyed, so the test asks for at least StatusDestroyed and does
    // not fix which one is given.
    EXPECT_GE(int{gUnit[ours].Status}, int{StatusDestroyed});
    EXPECT_EQ(int{gUnit[theirs].Status}, int{StatusAbandoned});
    EXPECT_EQ(VictoryPoints(1), 100u) << "the lost vehicle's cost goes to the enemy";
    EXPECT_EQ(VictoryPoints(0), 0u);
}

TEST_F(Score, ACrewedVehicleOffTheMapIsLeftOutButACarriedUnitOrAircraftCounts)
{
    const int parked = Unit(0, 100, StatusDestroyed, 45, 5);  // beyond the 40 columns
    gUnit[parked].Equipment = 1;
    const int carried = Unit(0, 30, StatusDestroyed, 45, 5);
    gUnit[carried].Equipment = 1;
    // This link is the one difference in kind from the parked vehicle, which stands on the same
    // hex off the map and does not count.
    gUnit[carried].Carrier = 7;
    const int plane = Unit(0, 50, StatusDestroyed, 45, 5, 44);
    gUnit[plane].Equipment = 1;
    gUnit[plane].IsAircraft = 1;
    ScoreBattle();
    // The parked vehicle's 100 is missing from the sum.
    EXPECT_EQ(VictoryPoints(1), 30u + 50u);
    EXPECT_EQ(UnitsLostThisBattle(0, 8), 1);
}

TEST_F(Score, MenLostAddTheCrewButNotCrewUnitsAndTheTotalStopsAtItsTop)
{
    const int tank = Unit(0, 10);
    // Class 54 is a crew. Its 3 men are reached through the tank's CrewLink, giving 2 + 3 = 5;
    // counting the crew unit by itself as well would give 8.
    const int crew = Unit(0, 0, StatusReady, 6, 5, 54);
    gUnit[tank].MenLost = 2;
    gUnit[tank].CrewLink = static_cast<std::int16_t>(crew);
    gUnit[crew].MenLost = 3;
    const int untyped = Unit(0, 10);
    // A unit without a type slot is passed over, so its 9 men do not show in the 5.
    gUnit[untyped].TypeSlot = -1;
    gUnit[untyped].MenLost = 9;
    // The field is a signed 16-bit number that is read back as unsigned. Adding 5 to 65533 makes
    // 65538, which would wrap to 2.
    ScenarioState.MenLostTotal[0] = static_cast<std::int16_t>(65533);
    ScoreBattle();
    EXPECT_EQ(MenLostThisBattle(0), 5);
    EXPECT_EQ(int{MenLostTotal(0)}, 65535) << "16 bits over a campaign: the total stops instead of wrapping";
}

TEST_F(Score, TheDebugResultReplacesThePointsOnceAndAnAbandonedGameIsNotScored)
{
    Hex(0, 100, 0);
    struct Case {
        int code;
        std::uint32_t s0, s1;
    };
    // Through the two factors these points give side 0 the levels 2, 1, -2, -1 and 0, so the five
    // codes reach every result level.
    const Case cases[] = {{1, 2000, 0}, {2, 2000, 500}, {3, 0, 2000}, {4, 500, 2000}, {5, 1000, 1000}};
    gSettings.FLAGCheatOn = true;
    for (const Case& c : cases) {
        ForcedBattleResult = static_cast<std::int16_t>(c.code);
        ScoreBattle();
        EXPECT_EQ(VictoryPoints(0), c.s0) << c.code;
        EXPECT_EQ(VictoryPoints(1), c.s1) << c.code;
        // Scoring clears the code, so one forced result cannot carry over into the next battle.
        EXPECT_EQ(ForcedBattleResult, 0);
    }
    gSettings.FLAGCheatOn = false;
    // Code 3 would give 0 : 2000, so the hex's 100 points show that the normal scoring ran.
    ForcedBattleResult = 3;
    ScoreBattle();
    EXPECT_EQ(VictoryPoints(0), 100u) << "without the debug setting the code is ignored";
    GameExited = 1;
    const int before = gReports;
    // No scoring of this map would leave 7, since the hex is worth 100. The 7 still being there
    // shows that ScoreBattle left the points alone.
    ScenarioState.ScoreValues[0] = 7;
    ScoreBattle();
    EXPECT_EQ(gReports, before);
    EXPECT_EQ(VictoryPoints(0), 7u);
}

} // namespace
