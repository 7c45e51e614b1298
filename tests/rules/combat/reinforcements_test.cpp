// Reinforcements: the editor's settings, the battle-start withdrawal and the
// turn-by-turn arrival with the units they carry.
#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/flow/turn_state.h"
#include "game/data/ob/slots.h"

#include "game/rules/combat/reinforcements.h"
#include "game/rules/combat/transport.h"

#include "tests/common/combat_fixture.h"

namespace {

// Tests start with the editor off and ControlMode 2, under which arrivals of either side are
// announced. The arrival tests follow the order of play: SetUnitReinforcement records the turn,
// the chance and the hex where the unit stands, ResetReinforcementUnits takes it off the map, then
// the turn is set and ArriveReinforcements runs for one side. The order matters, because a unit
// already at -1 is refused as a reinforcement.
class ReinforcementTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        InScenarioEditor = 0;
        ControlMode = 2;
    }
    void TearDown() override
    {
        // One test leaves this global flag at 1, so it is put back before the base teardown and
        // does not reach tests of other fixtures.
        InScenarioEditor = 0;
        CombatTest::TearDown();
    }

    // LiftCapacity 30 leaves ample room for one Load, of strength 4 and LoadCost 2, so CanLoadOnto
    // accepts the pair.
    static UnitRecord& Truck(int n, int x, int y)
    {
        UnitRecord& u = PlaceUnit(n, x, y, 0, 26, 1);
        u.LiftCapacity = 30;
        u.Speed = 20;
        u.Strength = 1;
        return u;
    }
    static UnitRecord& Load(int n, int x, int y)
    {
        UnitRecord& u = PlaceUnit(n, x, y, 0, 1, 0);
        u.Strength = 4;
        u.LoadCost = 2;
        return u;
    }
    // A truck (0) towing a gun (1) that carries its crew (2), all reinforcements of turn 3.
    static void TruckGunAndCrew()
    {
        Truck(0, 12, 7).Formation = 5;
        Load(1, 12, 7).Formation = 5;
        Load(2, 12, 7).Formation = 6;
        // The chain is linked both ways, Passenger down and Carrier up, before
        // SetUnitReinforcement is called on the truck alone. Turn 3 reaches the gun and the crew
        // through the Passenger links.
        gUnit[0].Passenger = 1;
        gUnit[1].Carrier = 0;
        gUnit[1].Passenger = 2;
        gUnit[2].Carrier = 1;
        // Carried units have no hex of their own; the truck alone holds the entry hex 12,7.
        gLoc[1].X = gLoc[1].Y = gLoc[2].X = gLoc[2].Y = -1;
        // A failed ASSERT_TRUE returns from this helper only and the calling test runs on, so that
        // test checks the three turns again.
        ASSERT_TRUE(SetUnitReinforcement(0, 3, 100));
        gForm[5].HoldOrders = gForm[6].HoldOrders = 1;
        ResetReinforcementUnits();
    }
};

TEST_F(ReinforcementTest, TheEditorsAnswersAreKeptInRange)
{
    struct Case {
        const char* name;
        std::int32_t turn, chance;
        int wantTurn, wantChance, wantX;
    };
    // The turn is capped at 50, and 0 or Esc clears the entry. A chance outside 10 to 100 falls
    // back to 100 and not to the nearest limit, so 5 gives 100, not 10.
    const Case cases[] = {
        {"turn 0 clears", 0, 50, 0, 0, 0},
        {"Esc at the turn clears", -9999, 0, 0, 0, 0},
        {"turn 70 becomes 50", 70, 80, 50, 80, 9},
        {"chance 5 keeps 100", 3, 5, 3, 100, 9},
        {"Esc at the chance keeps 100", 3, -9999, 3, 100, 9},
        {"chance 150 becomes 100", 3, 150, 3, 100, 9},
        {"chance 10 is taken", 1, 10, 1, 10, 9},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        Load(4, 9, 11);
        Load(5, -1, -1);
        gUnit[4].Passenger = 5;
        // A stale turn of 7 on the load shows that the carrier's turn overwrites it, also with 0
        // when the entry is cleared.
        gUnit[5].ReinforcementTurn = 7;
        ASSERT_TRUE(SetUnitReinforcement(4, c.turn, c.chance)) << c.name;
        EXPECT_EQ(+gUnit[4].ReinforcementTurn, c.wantTurn) << c.name;
        EXPECT_EQ(+gUnit[4].ArrivalChance, c.wantChance) << c.name;
        EXPECT_EQ(+gUnit[4].EntryX, c.wantX) << c.name;
        // A wantX of 0 marks a cleared entry, so the row must be 0 too; otherwise the unit's own
        // hex 9,11 was stored.
        EXPECT_EQ(+gUnit[4].EntryY, c.wantX == 0 ? 0 : 11) << c.name;
        EXPECT_EQ(+gUnit[5].ReinforcementTurn, c.wantTurn) << c.name << ": the load follows";
    }
}

TEST_F(ReinforcementTest, AUnitOffTheMapCannotBecomeAReinforcement)
{
    Load(3, -1, -1);
    EXPECT_FALSE(CanBeReinforcement(3));
    EXPECT_FALSE(SetUnitReinforcement(3, 4, 100));
    EXPECT_EQ(+gUnit[3].ReinforcementTurn, 0);
    EXPECT_EQ(+gUnit[3].EntryX, 0);
    // The numbers just outside the unit table on either side are refused as well.
    EXPECT_FALSE(CanBeReinforcement(-1));
    EXPECT_FALSE(CanBeReinforcement(kMaxUnits));
}

TEST_F(ReinforcementTest, ALoadChainIsFollowedForTwelveLinksBeyondTheFirst)
{
    for (int n = 0; n < 16; ++n) {
        Load(n, -1, -1);
        gUnit[n].Passenger = static_cast<std::int16_t>(n + 1);
    }
    // The chain runs on to unit 15, so the stop comes from the limit of the walk and not from this
    // end marker: the first link leads from 0 to 1, and twelve more reach 13.
    gUnit[15].Passenger = -1;
    SetLoadChainReinforcementTurn(0, 9);
    for (int n = 0; n <= 13; ++n)
        EXPECT_EQ(+gUnit[n].ReinforcementTurn, 9) << n;
    EXPECT_EQ(+gUnit[14].ReinforcementTurn, 0);
}

TEST_F(ReinforcementTest, BattleStartTakesReinforcementsAndOffMapUnitsOffTheMap)
{
    UnitRecord& r = Load(0, 8, 8);
    r.DugIn = 1;
    ASSERT_TRUE(SetUnitReinforcement(0, 4, 60));
    Load(1, -1, -1);
    // The load is linked only after SetUnitReinforcement has run, so the turn 4 found on it below
    // comes from ResetReinforcementUnits passing it down.
    gUnit[0].Passenger = 1;
    // Unit 2 is given no reinforcement turn; OffMap alone is enough to take it off the map.
    PlaceUnit(2, 20, 20, 1, 10).OffMap = 1;
    Load(3, 15, 15);
    ResetReinforcementUnits();
    EXPECT_EQ(+gLoc[0].X, -1);
    EXPECT_EQ(+r.NotYetArrived, 1);
    EXPECT_EQ(+r.DugIn, 0);
    EXPECT_EQ(+gLoc[0].Hidden, 1);
    EXPECT_EQ(+gUnit[1].ReinforcementTurn, 4);
    EXPECT_EQ(+gLoc[2].X, -1);
    EXPECT_EQ(+gLoc[3].X, 15) << "an ordinary unit stays";
    EXPECT_EQ(+gUnit[3].NotYetArrived, 0);
}

TEST_F(ReinforcementTest, ATurnThreeReinforcementArrivesOnItsSidesTurnThree)
{
    Load(0, 14, 9).Formation = 2;
    ASSERT_TRUE(SetUnitReinforcement(0, 3, 100));
    gForm[2].HoldOrders = 1;
    ResetReinforcementUnits();
    ScenarioState.Turn = 2;
    ArriveReinforcements(0);
    EXPECT_EQ(+gLoc[0].X, -1) << "not yet due";
    ScenarioState.Turn = 3;
    ArriveReinforcements(1);
    EXPECT_EQ(+gLoc[0].X, -1) << "the other side's turn";
    // Random(100) gives 0 to 99, so 99 is the worst roll and a chance of 100 still passes. The
    // requests show a single roll.
    ScriptedRandom draws({99});
    ArriveReinforcements(0);
    EXPECT_EQ(draws.Requests(), std::vector<std::int32_t>{100});
    EXPECT_EQ(+gLoc[0].X, 14);
    EXPECT_EQ(+gLoc[0].Y, 9);
    EXPECT_EQ(+gUnit[0].ReinforcementTurn, 0);
    EXPECT_EQ(+gUnit[0].NotYetArrived, 0);
    EXPECT_EQ(+gForm[2].HoldOrders, 0);
    EXPECT_TRUE(Shown("print 3 3 Reinforcement unit " + std::string(FormationLetters(2)) +
                      "0> " + std::string(gUnit[0].Name) + " arrives at 14,9"));
}

// Each orders screen marks every unit still waiting as off the map; a
// held-back tank platoon still enters at its hex when its turn comes, and an
// off-map battery still stays off the map.
TEST_F(ReinforcementTest, AReinforcementHeldOffTheMapByTheOrdersScreenStillEnters)
{
    struct Case {
        int unitClass;
        bool enters;
    };
    for (const Case& c : {Case{59, true}, Case{10, false}}) {
        ResetBattle(40, 40);
        UnitRecord& u = PlaceUnit(0, 14, 9, 1, c.unitClass);
        ASSERT_TRUE(SetUnitReinforcement(0, 2, 100));
        ResetReinforcementUnits();
        u.OffMap = 1;  // as the orders screen leaves a unit that waits
        ScenarioState.Turn = 2;
        // A roll of 0 passes the chance of 100 in both cases, so the different outcomes rest on
        // the unit class.
        ScriptedRandom draws({0});
        ArriveReinforcements(1);
        EXPECT_EQ(+gLoc[0].X, c.enters ? 14 : -1) << c.unitClass;
        EXPECT_EQ(+u.NotYetArrived, c.enters ? 0 : 1) << c.unitClass;
        EXPECT_EQ(+u.OffMap, c.enters ? 0 : 1) << c.unitClass;
    }
}

TEST_F(ReinforcementTest, AFiftyPercentReinforcementRollsAgainEachTurn)
{
    Load(0, 14, 9);
    ASSERT_TRUE(SetUnitReinforcement(0, 2, 50));
    ResetReinforcementUnits();
    // A roll must be below the chance: 50 fails on turn 2 and 49 passes on turn 3. A unit that
    // missed its own turn stays due on the next.
    ScriptedRandom draws({50, 49});
    ScenarioState.Turn = 2;
    ArriveReinforcements(0);
    EXPECT_EQ(+gLoc[0].X, -1) << "50 is not below 50";
    ScenarioState.Turn = 3;
    ArriveReinforcements(0);
    EXPECT_EQ(+gLoc[0].X, 14);
    EXPECT_EQ(draws.Used(), 2u);
}

TEST_F(ReinforcementTest, ATruckBringsTheGunAndCrewItCarries)
{
    TruckGunAndCrew();
    for (int n = 0; n < 3; ++n)
        ASSERT_EQ(+gUnit[n].ReinforcementTurn, 3) << n;
    // Turn 5 is past the due turn 3, and an overdue unit still arrives.
    ScenarioState.Turn = 5;
    ScriptedRandom draws({0});
    ArriveReinforcements(0);
    EXPECT_EQ(draws.Used(), 1u) << "carried units do not roll";
    EXPECT_EQ(+gLoc[0].X, 12);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(+gUnit[n].ReinforcementTurn, 0) << n;
        EXPECT_EQ(+gUnit[n].NotYetArrived, 0) << n;
    }
    EXPECT_EQ(+gLoc[1].X, -1) << "still carried";
    // The crew belongs to formation 6 and the truck to 5, so releasing only the truck's formation
    // would leave the crew under held orders.
    EXPECT_EQ(+gForm[6].HoldOrders, 0) << "the crew's formation is free";
}

TEST_F(ReinforcementTest, InTheScenarioEditorNothingArrives)
{
    Load(0, 14, 9);
    ASSERT_TRUE(SetUnitReinforcement(0, 1, 100));
    ResetReinforcementUnits();
    InScenarioEditor = 1;
    // The unit is long overdue with a chance of 100, so the editor flag is what keeps it away,
    // before a roll is even made.
    ScenarioState.Turn = 10;
    ScriptedRandom draws;
    ArriveReinforcements(0);
    EXPECT_EQ(draws.Used(), 0u);
    EXPECT_EQ(+gLoc[0].X, -1);
}

TEST_F(ReinforcementTest, OffMapSupportArrivesOffTheMapAndTheComputersSideIsNotAnnounced)
{
    UnitRecord& b = PlaceUnit(0, 30, 30, 1, 10);
    ASSERT_TRUE(SetUnitReinforcement(0, 1, 100));
    b.OffMap = 1;
    Load(1, 10, 10);
    ASSERT_TRUE(SetUnitReinforcement(1, 1, 100));
    ResetReinforcementUnits();
    ScenarioState.Turn = 1;
    ScriptedRandom draws({0, 0});
    ArriveReinforcements(1);
    // Off-map support arrives by losing its reinforcement turn; it gets no hex, and its message
    // names none.
    EXPECT_EQ(+gLoc[0].X, -1);
    EXPECT_EQ(+b.ReinforcementTurn, 0);
    EXPECT_TRUE(Shown("print 3 3 OFF MAP Reinforcement unit " + std::string(FormationLetters(0)) + "0> " +
                      std::string(b.Name) + " arrives"));
    // The display is emptied so that the last check sees only side 0's arrival, which takes place
    // without a message.
    display_.Clear();
    ControlMode = 0;  // the computer plays side 0
    ArriveReinforcements(0);
    EXPECT_EQ(+gLoc[1].X, 10);
    EXPECT_TRUE(ShownLines().empty());
}

TEST_F(ReinforcementTest, UnloadAllLeavesWaitingAndFixedCarriersLoaded)
{
    // Four loaded pairs differ in one point each: carrier 0 is ordinary, 2 has AuxStatus 2, 4 is
    // still waiting to arrive and 6 belongs to the other side. Only the first may unload.
    Truck(0, 10, 10);
    Load(1, 10, 10);
    // CanLoadOnto does more than ask: it loads the unit and returns the carrier's number. Nothing
    // else here sets Passenger, yet the checks below find 3, 5 and 7.
    ASSERT_EQ(CanLoadOnto(0, 1), 0);
    Truck(2, 12, 12).AuxStatus = 2;
    Load(3, 12, 12);
    ASSERT_EQ(CanLoadOnto(2, 3), 2);
    Truck(4, 14, 14);
    Load(5, 14, 14);
    ASSERT_EQ(CanLoadOnto(4, 5), 4);
    gUnit[4].ReinforcementTurn = 2;
    Truck(6, 16, 16).Side = 1;
    // The side is held in both the unit and the location record, so both are changed to agree.
    gLoc[6].Side = 1;
    Load(7, 16, 16).Side = 1;
    gLoc[7].Side = 1;
    ASSERT_EQ(CanLoadOnto(6, 7), 6);
    ScriptedRandom draws(std::vector<std::uint32_t>(20, 299));
    UnloadAllCarriers(0);
    EXPECT_EQ(+gUnit[0].Passenger, -1);
    EXPECT_EQ(+gLoc[1].X, 10);
    EXPECT_EQ(+gUnit[2].Passenger, 3);
    EXPECT_EQ(+gUnit[4].Passenger, 5);
    EXPECT_EQ(+gUnit[6].Passenger, 7);
}

}  // namespace
