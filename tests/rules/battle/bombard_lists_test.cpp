// The bombard screen's rules: which units each page lists for which mission,
// the reach test, paging, the air zones, the turn-0 timing of a picked
// mission, shifts, cancels and the priority target hexes.
#include "game/data/battle/bombard_state.h"
#include "game/data/battle/priority_targets.h"
#include "game/data/flow/turn_state.h"

#include "game/rules/battle/bombard_lists.h"
#include "game/rules/battle/bombard_missions.h"
#include "game/rules/combat/bombardment.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/turn/end_of_turn.h"

#include "tests/common/combat_fixture.h"

namespace {

// Fixture with a small battlefield for the bombard rules: three weapons and, as unit 0, a spotter
// aiming at (30, 10). Tests with a table of cases call SetUp and TearDown themselves around each
// case, in addition to the calls by the test framework. Both must therefore bear being run twice
// in a row and leave nothing of one case for the next.
class BombardLists : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        // Turn 2 is past turn 0, so the contact rule applies, and before turn 3, so minelets are
        // not yet allowed. Cases that need another turn set it themselves.
        ScenarioState.Turn = 2;
        ScenarioState.Year = 85;
        Weapon(3, 7, 6, 20, 40);  // a howitzer of 40 hexes
        Weapon(4, 15, 2, 10, 220);  // minelets
        Weapon(0, 7, 6, 20, 40);  // a weapon in cache slot 0 is a weapon like any other
        Spotter(0, 10, 10);
    }
    void TearDown() override
    {
        // Some cases switch the editor on, which relaxes several rules, so it must be off again
        // for the next case.
        InScenarioEditor = 0;
        CombatTest::TearDown();
    }
    // A forward observer aiming at (30, 10).
    static UnitRecord& Spotter(int n, int x, int y)
    {
        // The record returned is the one in the unit table, so a caller can go on to change single
        // fields of the placed unit.
        UnitRecord& u = PlaceUnit(n, x, y, 0, 63);
        u.TargetX = 30;
        u.TargetY = 10;
        u.Experience = 70;
        return u;
    }
    // A fire-support unit of the spotter's side with HE (and AP) in slot 0.
    static UnitRecord& Battery(int n, int unitClass, int x, int y, int weapon = 3, int ap = 0)
    {
        UnitRecord& u = PlaceUnit(n, x, y, 0, unitClass);
        u.IndirectFire = 1;
        // Any value but 0 counts as being in contact; a battery with 0 is left out after turn 0.
        u.ChqLink = 2;
        u.RateOfFire = 4;
        u.Experience = 70;
        // Twenty HE rounds in slot 0, and AP rounds only if the caller asks for them. AP rounds
        // matter because they admit a gun to the cluster list.
        Arm(n, 0, weapon, 20, ap);
        return u;
    }
    // The mission lists are byte arrays indexed by unit number, where any non-zero byte means
    // listed.
    static bool Listed(const std::uint8_t* list, int n) { return list[n] != 0; }
};

TEST_F(BombardLists, BombardSmokeAndClusterListsByUnit)
{
    struct Case {
        const char* name;
        // A plain function pointer takes lambdas without captures, so the cases work through the
        // static helpers and the global game state. Most start from the same listed howitzer and
        // change one thing.
        void (*setUp)();
        bool bombard, smoke, cluster;
    } cases[] = {
        {"a howitzer with HE", [] { Battery(1, 154, 5, 10); }, true, false, false},
        {"smoke rounds admit fire smoke", [] { Battery(1, 154, 5, 10).SmokeAmmo = 4; }, true, true, false},
        {"AP rounds of a gun admit cluster", [] { Battery(1, 154, 5, 10, 3, 6); }, true, false, true},
        {"no fire-support flag", [] { Battery(1, 154, 5, 10).IndirectFire = 0; }, false, false, false},
        {"of the other side", [] { Battery(1, 154, 5, 10).Side = 1; }, false, false, false},
        {"moved this turn", [] { Battery(1, 154, 5, 10).MoveCount = 1; }, false, false, false},
        {"carried", [] { Battery(1, 154, 5, 10).Carrier = 5; }, false, false, false},
        {"retreating", [] { Battery(1, 154, 5, 10).Status = StatusRetreating; }, false, false, false},
        {"pinned still fires", [] { Battery(1, 154, 5, 10).Status = StatusPinned; }, true, false, false},
        {"a reinforcement to come", [] { Battery(1, 154, 5, 10).ReinforcementTurn = 3; }, false, false, false},
        {"out of contact after turn 0", [] { Battery(1, 154, 5, 10).ChqLink = 0; }, false, false, false},
        {"out of contact on turn 0",
         [] {
             Battery(1, 154, 5, 10).ChqLink = 0;
             ScenarioState.Turn = 0;
         },
         true, false, false},
        {"out of contact in the editor",
         [] {
             Battery(1, 154, 5, 10).ChqLink = 0;
             InScenarioEditor = 1;
         },
         true, false, false},
        {"off the map without the off-map flag",
         [] {
             // A position of -1, -1 is off the map. The next case shows the same position accepted
             // once OffMap is set.
             Battery(1, 154, -1, -1);
         },
         false, false, false},
        {"an off-map battery off the map",
         [] { Battery(1, 155, -1, -1).OffMap = 1; }, true, false, false},
        {"a damaged fighter-bomber",
         [] {
             UnitRecord& u = Battery(1, 44, 5, 10);
             u.IsAircraft = 1;
             // One point of damage is enough to keep an aircraft off the lists.
             u.Damage = 1;
             u.SmokeAmmo = 3;
         },
         false, false, false},
        {"an undamaged fighter-bomber takes bombard only",
         [] {
             // These smoke and AP rounds would open all three lists to a howitzer; an aircraft
             // gets the bombard list alone.
             UnitRecord& u = Battery(1, 44, 5, 10, 3, 6);
             u.IsAircraft = 1;
             u.SmokeAmmo = 3;
         },
         true, false, false},
        {"a weapon in cache slot 0 counts", [] { Battery(1, 154, 5, 10, 0); }, true, false, false},
        {"an HE weapon in the second slot only",
         [] {
             UnitRecord& u = Battery(1, 154, 5, 10);
             // -1 marks an empty weapon slot, since 0 is a real weapon. The builder must look past
             // it to slot 1.
             u.WeaponSlot[0] = -1;
             Arm(1, 1, 3, 10);
         },
         true, false, false},
        {"an infantry weapon never bombards",
         [] {
             Weapon(5, 1, 1, 20, 8);
             Battery(1, 154, 5, 10, 5);
         },
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins on a fresh battlefield, so no unit, turn or editor flag is carried over
        // from the case before.
        SetUp();
        c.setUp();
        BuildBombardLists(0);
        EXPECT_EQ(Listed(BombardMissionList, 1), c.bombard);
        EXPECT_EQ(Listed(SmokeMissionList, 1), c.smoke);
        EXPECT_EQ(Listed(ClusterMissionList, 1), c.cluster);
        TearDown();
    }
}

TEST_F(BombardLists, MineletsWaitForTurnThreeAndTheirBatteries)
{
    struct Case {
        int unitClass, turn;
        bool editor, cluster;
    } cases[] = {
        {210, 2, false, false}, {210, 3, false, true}, {211, 5, false, true}, {210, 1, true, true},
        {154, 5, false, false}, {154, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.unitClass << " turn " << c.turn << " editor " << c.editor);
        SetUp();
        ScenarioState.Turn = static_cast<std::uint8_t>(c.turn);
        InScenarioEditor = c.editor ? 1 : 0;
        // Weapon 4 holds the minelets, with five AP rounds beside the HE, so neither the weapon
        // nor the rounds can be the reason for a refusal.
        Battery(1, c.unitClass, 5, 10, 4, 5);
        BuildBombardLists(0);
        EXPECT_EQ(Listed(ClusterMissionList, 1), c.cluster);
        TearDown();
    }
}

TEST_F(BombardLists, ReachTestMarksTheRowsThatCannotFire)
{
    // The spotter aims at (30, 10).
    struct Case {
        const char* name;
        int unitClass, x, range, minRange;
        void (*extra)(UnitRecord&);
        // A mark is a button number plus the unit number. For unit 1 the 4000 here is expected as
        // 4001, and 0 stands for no mark, which the row reports as -1.
        std::int16_t mark;  // relative: 0 none, 4000 the cancel button
        // Checked apart from the mark because the two can differ: the field gun 25 hexes away
        // cannot fire, yet carries no mark.
        bool cannotTarget;
    } cases[] = {
        {"a mortar 3 hexes away", 200, 27, 40, 0, nullptr, 0, false},
        {"a mortar beyond its range", 200, 5, 20, 0, nullptr, 4000, true},
        {"a field gun 8 hexes away", 252, 22, 40, 0, nullptr, 4000, true},
        {"a field gun 25 hexes away beyond its range", 252, 5, 20, 0, nullptr, 0, true},
        {"SP artillery 15 hexes away", 21, 15, 40, 0, nullptr, 4000, true},
        {"a fighter-bomber far beyond range", 44, 1, 5, 0, [](UnitRecord& u) { u.IsAircraft = 1; }, 0, false},
        {"a fighter-bomber inside its minimum range", 44, 28, 5, 4, [](UnitRecord& u) { u.IsAircraft = 1; }, 4000,
         true},
        {"a waiting off-map battery is left alone", 155, 5, 10, 0,
         [](UnitRecord& u) {
             u.OffMap = 1;
             u.NotYetArrived = 1;
         },
         0, false},
        {"a waiting off-map field gun still says it cannot", 252, 5, 10, 0,
         [](UnitRecord& u) {
             u.OffMap = 1;
             u.NotYetArrived = 1;
         },
         0, true},
        {"an empty first slot cannot target", 200, 27, 40, 0,
         [](UnitRecord& u) {
             // The weapon in slot 1 reaches 40 hexes and the target is 3 away, but the reach test
             // goes by the first slot.
             u.WeaponSlot[0] = -1;
             u.WeaponSlot[1] = 3;
         },
         4000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        WeaponRecord& w = Weapon(6, 7, 6, 20, c.range);
        // The minimum range is kept in SabotRange. At x = 28 the aircraft is 2 hexes from the
        // target, less than the 4 set here.
        w.SabotRange = static_cast<std::uint8_t>(c.minRange);
        UnitRecord& u = Battery(1, c.unitClass, c.x, 10, 6);
        if (c.extra) c.extra(u);
        const BombardRowState s = BombardRowOf(1, 0);
        EXPECT_EQ(s.mark, c.mark == 0 ? -1 : c.mark + 1);
        EXPECT_EQ(s.cannotTarget, c.cannotTarget);
        // The row shows the response time of a new mission even where the unit cannot fire.
        EXPECT_EQ(s.time, FireMissionResponseTime(1, 0, 0));
        TearDown();
    }
}

TEST_F(BombardLists, APlottedMissionShowsItsButtonAndCountdown)
{
    struct Case {
        // The button of the mission plus unit number 1: 2000 for bombard, 3000 for smoke, 7000 for
        // cluster.
        std::int16_t target, mark;
    } cases[] = {{kTargetBombardHex, 2001}, {kTargetFireSmoke, 3001}, {kTargetClusterHex, 7001}};
    for (const Case& c : cases) {
        SetUp();
        UnitRecord& u = Battery(1, 154, 1, 10);  // out of reach: the mark is the mission's all the same
        u.Target = c.target;
        u.ArtilleryDelay = 13;
        const BombardRowState s = BombardRowOf(1, 0);
        EXPECT_EQ(s.mark, c.mark);
        // With a mission plotted the row shows the unit's own remaining delay, not the response
        // time worked out for a new one.
        EXPECT_EQ(s.time, 13);
        EXPECT_FALSE(s.cannotTarget);
        TearDown();
    }
}

TEST_F(BombardLists, AirPagesListTransportsAndUncarriedLightAircraft)
{
    struct Case {
        const char* name;
        int unitClass;
        void (*extra)(UnitRecord&);
        bool landing, observation;
    } cases[] = {
        {"a glider", 47, nullptr, true, false},
        {"a paratroop transport", 60, nullptr, true, false},
        {"a transport aircraft", 61, nullptr, true, false},
        {"a damaged transport", 61, [](UnitRecord& u) { u.Damage = 2; }, false, false},
        {"a pinned transport", 61, [](UnitRecord& u) { u.Status = StatusPinned; }, true, false},
        {"a retreating transport", 61, [](UnitRecord& u) { u.Status = StatusRetreating; }, false, false},
        {"an enemy transport", 61, [](UnitRecord& u) { u.Side = 1; }, false, false},
        {"a light aircraft", 50, nullptr, false, true},
        {"a carried light aircraft", 50, [](UnitRecord& u) { u.Carrier = 3; }, false, false},
        {"a light aircraft to come", 50, [](UnitRecord& u) { u.ReinforcementTurn = 2; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Placed without weapons or rounds: the air pages do not ask for any.
        UnitRecord& u = PlaceUnit(1, 5, 5, 0, c.unitClass);
        if (c.extra) c.extra(u);
        BuildLandingZoneLists(0);
        // Both builders write their result to BombardMissionList, so the landing page has to be
        // checked before the observation page replaces it.
        EXPECT_EQ(Listed(BombardMissionList, 1), c.landing);
        BuildObservationLists(0);
        EXPECT_EQ(Listed(BombardMissionList, 1), c.observation);
        TearDown();
    }
}

TEST_F(BombardLists, TheLandingPageClearsAllThreeListsTheObservationPageOne)
{
    // Entry 7 stands for a mark left by an earlier page; no unit 7 exists.
    SmokeMissionList[7] = ClusterMissionList[7] = 1;
    BuildObservationLists(0);
    // After the observation page the smoke and cluster lists may still hold the marks of an
    // earlier page, so they say nothing about light aircraft.
    EXPECT_EQ(SmokeMissionList[7], 1);
    BuildLandingZoneLists(0);
    EXPECT_EQ(SmokeMissionList[7], 0);
    EXPECT_EQ(ClusterMissionList[7], 0);
}

TEST_F(BombardLists, PagesOfTwentyOneRowsOverlapByOne)
{
    // 22 transports, one more than a page holds.
    for (int n = 1; n <= 22; ++n) PlaceUnit(n, 5, n, 0, 61);
    BuildLandingZoneLists(0);
    const BombardListPage first = PageOfListedUnits(0, InAnyMissionList, false);
    EXPECT_EQ(first.rows, 21);
    EXPECT_TRUE(first.more);
    EXPECT_EQ(first.unit[0], 1);
    EXPECT_EQ(first.unit[20], 21);
    // The second page starts one step further on, and its first row is unit 21 again, the last row
    // of the first page. Units 21 and 22 are all that remain.
    const BombardListPage second = PageOfListedUnits(kBombardPageStep, InAnyMissionList, false);
    EXPECT_EQ(second.rows, 2);
    EXPECT_FALSE(second.more);
    EXPECT_EQ(second.unit[0], 21);
    EXPECT_EQ(second.unit[1], 22);
    // With 21 units listed the page is full but nothing follows. The flag must depend on a further
    // unit, not on the page being full.
    gUnit[22].InUse = 0;
    BuildLandingZoneLists(0);
    EXPECT_FALSE(PageOfListedUnits(0, InAnyMissionList, false).more) << "21 units fill one page exactly";
}

TEST_F(BombardLists, AFinishedMissionIsDroppedOnEveryPageDrawn)
{
    for (int n = 1; n <= 23; ++n) Battery(n, 154, 5, n);
    for (int n : {2, 23}) {  // one on the page, one past it
        gUnit[n].Target = kTargetBombardHex;
        // Four shots equal the battery's rate of fire, so the mission is finished; unit 3, with
        // three shots, still has one to go.
        gUnit[n].ShotsAtTarget = 4;
    }
    gUnit[3].Target = kTargetBombardHex;
    gUnit[3].ShotsAtTarget = 3;
    BuildBombardLists(0);
    // Passing true asks for finished missions to be dropped. Unit 23 lies beyond the 21 rows of
    // this page and must be dropped all the same.
    PageOfListedUnits(0, InAnyMissionList, true);
    // The + turns a narrow field into an int, so EXPECT_EQ gets a value of its own and prints a
    // number instead of a character.
    EXPECT_EQ(+gUnit[2].Target, -1);
    EXPECT_EQ(+gUnit[23].Target, -1);
    EXPECT_EQ(+gUnit[23].ShotsAtTarget, 0);
    EXPECT_EQ(+gUnit[3].Target, kTargetBombardHex);
}

TEST_F(BombardLists, ZonesKeepEntryAndExitApart)
{
    struct Case {
        bool entry;
        std::int16_t chosen, other, otherAfter;
    } cases[] = {
        {true, 2, 1, 6}, {true, 2, 2, 6}, {true, 2, 3, 6}, {true, 2, 5, 5}, {true, 7, 0, 3}, {true, 0, 7, 4},
        {false, 6, 5, 2}, {false, 1, 0, 5}, {false, 4, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.entry ? "entry " : "exit ") << c.chosen << " other " << c.other);
        if (c.entry) {
            // The other zone has to be set first, because the choice looks at it to decide whether
            // it must move.
            AirExitZone = c.other;
            ChooseAirEntryZone(c.chosen);
            EXPECT_EQ(AirEntryZone, c.chosen);
            EXPECT_EQ(AirExitZone, c.otherAfter);
        } else {
            AirEntryZone = c.other;
            ChooseAirExitZone(c.chosen);
            EXPECT_EQ(AirExitZone, c.chosen);
            EXPECT_EQ(AirEntryZone, c.otherAfter);
        }
    }
}

TEST_F(BombardLists, ArrivalAndBombardmentTurnsStopAtTheirEnds)
{
    // True steps the arrival turn, whose lowest value is 1; false steps the bombardment turn,
    // which may go down to 0.
    StepMissionTurn(true, -1);
    EXPECT_EQ(AirArrivalTurn, 1);
    StepMissionTurn(false, -1);
    EXPECT_EQ(BombardmentTurn, 0);
    // Fifty steps would pass 42 from either starting point, so both values must be held there.
    for (int n = 0; n < 50; ++n) {
        StepMissionTurn(true, 1);
        StepMissionTurn(false, 1);
    }
    EXPECT_EQ(AirArrivalTurn, 42);
    EXPECT_EQ(BombardmentTurn, 42);
}

TEST_F(BombardLists, PickOnTurnZeroTakesTheChosenTurn)
{
    struct Case {
        int unitClass;
        std::int16_t button;
        int countdown;
    } cases[] = {{154, 2000, 18}, {61, 2000, 6 * 4}, {210, 7000, 6 * 4}, {50, 2000, 6 * 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitClass);
        SetUp();
        ScenarioState.Turn = 0;
        // The two turns differ, so the countdown tells which of them was used.
        AirArrivalTurn = 4;
        BombardmentTurn = 3;
        Battery(1, c.unitClass, 5, 10, 4, 5);
        // The lists are marked by hand, because PickMission requires the unit to be listed and
        // this test is not about the builders.
        BombardMissionList[1] = ClusterMissionList[1] = 1;
        BombardVisitRecord visit{};
        BeginBombardVisit(visit);
        // The picked number is the button plus the unit, such as 7001 for the cluster button of
        // unit 1.
        ASSERT_TRUE(PickMission(visit, static_cast<std::int16_t>(c.button + 1), 1, 0, 30, 10, 1, 1));
        EXPECT_EQ(+gUnit[1].ArtilleryDelay, c.countdown);
        EXPECT_EQ(+gUnit[1].TargetX, 30);
        EXPECT_EQ(+gUnit[1].Spotter, 0);
        TearDown();
    }
    // Set up once more after the loop; the framework's own TearDown cleans up after this last
    // part. The bombardment turn is left unset here, and turn 0 means no delay: 6 * 0.
    SetUp();
    ScenarioState.Turn = 0;
    Battery(1, 154, 5, 10);
    BombardMissionList[1] = 1;
    BombardVisitRecord visit{};
    ASSERT_TRUE(PickMission(visit, 2001, 1, 0, 30, 10, 1, 1));
    EXPECT_EQ(+gUnit[1].ArtilleryDelay, 0) << "bombardment turn 0";
}

TEST_F(BombardLists, APickNeedsTheListAndSetsTheAirZones)
{
    // Three old shots, so that the check at the end can tell whether a new mission starts its
    // count at 0.
    Battery(1, 154, 5, 10).ShotsAtTarget = 3;
    BombardVisitRecord visit{};
    BeginBombardVisit(visit);
    // The unit is armed and in contact, but not marked in the list, so the pick must fail and
    // leave the unit without a mission.
    EXPECT_FALSE(PickMission(visit, 2001, 1, 0, 30, 10, 1, 1));
    EXPECT_EQ(+gUnit[1].Target, -1);
    BombardMissionList[1] = 1;
    AirEntryZone = 1;
    AirExitZone = 5;
    // Being on the bombard list is not enough for the smoke button: each button asks its own list.
    EXPECT_FALSE(PickMission(visit, 3001, 1, 0, 30, 10, 1, 1)) << "the smoke list does not admit it";
    ASSERT_TRUE(PickMission(visit, 2001, 1, 0, 30, 10, 1, 1));
    EXPECT_EQ(+gUnit[1].Target, kTargetBombardHex);
    // The zones chosen on the screen are stored with the unit, entry first and exit second.
    EXPECT_EQ(+gUnit[1].FlightPath[0], 1);
    EXPECT_EQ(+gUnit[1].FlightPath[1], 5);
    EXPECT_EQ(+gUnit[1].ShotsAtTarget, 0);
}

TEST_F(BombardLists, RePickingTheSameHexAdjustsUnlessCancelledInTheVisit)
{
    UnitRecord& u = Battery(1, 154, 5, 10);
    u.TargetX = 30;
    u.TargetY = 10;
    // The battery has already fired twice at (30, 10), so naming that hex again counts as
    // adjusting fire and not as a new mission.
    u.ShotsAtTarget = 2;
    BombardMissionList[1] = 1;
    BombardVisitRecord visit{};
    BeginBombardVisit(visit);
    ASSERT_TRUE(PickMission(visit, 2001, 1, 0, 30, 10, 30, 10));
    EXPECT_EQ(+gUnit[1].ArtilleryDelay, FireMissionResponseTime(1, 0, 1));
    // Makes sure that the two response times differ; if they were equal, the checks before and
    // after could not tell adjusting from starting anew.
    EXPECT_NE(FireMissionResponseTime(1, 0, 1), FireMissionResponseTime(1, 0, 0));
    // Shots on the count are what makes the cancel below keep the hex.
    gUnit[1].ShotsAtTarget = 2;
    CancelMission(visit, 1);
    EXPECT_EQ(+gUnit[1].Target, -1);
    EXPECT_EQ(+gUnit[1].TargetX, 30) << "a unit that has fired keeps its hex";
    // The hex is the same and still stored, but the visit remembers the cancel, so the full
    // response time applies.
    ASSERT_TRUE(PickMission(visit, 2001, 1, 0, 30, 10, 30, 10));
    EXPECT_EQ(+gUnit[1].ArtilleryDelay, FireMissionResponseTime(1, 0, 0));
}

TEST_F(BombardLists, CancelBeforeAnyShotForgetsTheHex)
{
    UnitRecord& u = Battery(1, 154, 5, 10);
    // No shots on the count, so cancelling must wipe the hex from the unit and from the visit
    // record as well.
    u.Target = kTargetBombardHex;
    u.TargetX = 30;
    u.TargetY = 10;
    BombardVisitRecord visit{};
    BeginBombardVisit(visit);
    ScenarioState.Turn = 0;
    CancelMission(visit, 1);
    EXPECT_EQ(+gUnit[1].TargetX, 0);
    EXPECT_EQ(+gUnit[1].TargetY, 0);
    EXPECT_EQ(+visit.SavedX[1], 0);
    EXPECT_EQ(+visit.Cancelled[1], 0) << "turn 0 remembers no cancel";
}

TEST_F(BombardLists, ShiftsOfUpToTwoHexesAddTheirDelay)
{
    // An early year, because the year adds to the shift delay: in 1940 it costs 1.
    ScenarioState.Year = 40;
    UnitRecord& gun = Battery(1, 154, 5, 10);
    gun.Target = kTargetBombardHex;
    gun.TargetX = 30;
    gun.TargetY = 10;
    gun.ArtilleryDelay = 7;
    PlaceUnit(2, 30, 30, 0, 1);  // a rifle squad spotting; a wall of woods hides the hex
    // Trees fill rows 11 to 29 of columns 30 and 31, between the squad in row 30 and the hexes in
    // row 10.
    for (int y = 11; y < 30; ++y) SetFlags(30, y, Terrain::Trees);
    for (int y = 11; y < 30; ++y) SetFlags(31, y, Terrain::Trees);
    // A precondition of the numbers below: 99 or more means that the squad does not see the hex,
    // which is what adds the 3 for being out of sight.
    ASSERT_GE(RangeToTarget(2, -31, 10), 99);
    // From 30 to 33 is three hexes, one more than allowed, and the refused shift must leave the
    // target where it was.
    EXPECT_EQ(ShiftMission(1, 2, 33, 10), ShiftResult::TooFar);
    EXPECT_EQ(+gUnit[1].TargetX, 30);
    EXPECT_EQ(ShiftDelay(2, 31, 10), 5) << "1940: 1, no observer 1, out of sight 3";
    EXPECT_EQ(ShiftMission(1, 2, 31, 10), ShiftResult::Moved);
    EXPECT_EQ(+gUnit[1].TargetX, 31);
    // The shift delay comes on top of what was left: 7 + 5 = 12. The unit that ordered the shift
    // becomes the spotter.
    EXPECT_EQ(+gUnit[1].ArtilleryDelay, 12);
    EXPECT_EQ(+gUnit[1].Spotter, 2);
    gUnit[1].ArtilleryDelay = 253;
    // The distance is measured from the present target, now 31, so 32 is one hex away although it
    // is two from the first target. With 253 already waiting, any delay above 2 would go past 255,
    // where the sum is held.
    EXPECT_EQ(ShiftMission(1, 2, 32, 10), ShiftResult::Moved);
    EXPECT_EQ(+gUnit[1].ArtilleryDelay, 255) << "capped";
}

TEST_F(BombardLists, AShiftGivesAUnitWithoutMissionOneByItsRounds)
{
    UnitRecord& gun = Battery(1, 154, 5, 10);
    gun.TargetX = 30;
    gun.TargetY = 10;
    // The unit has no mission but still has a target hex to shift from. Its HE rounds decide that
    // it gets a bombardment.
    EXPECT_EQ(ShiftMission(1, 0, 31, 10), ShiftResult::Moved);
    EXPECT_EQ(+gUnit[1].Target, kTargetBombardHex);
    gUnit[1].Target = -1;
    // Without HE in slot 0 the smoke rounds decide, and the new mission is fire smoke.
    gUnit[1].Ammo[0][0] = 0;
    gUnit[1].SmokeAmmo = 2;
    EXPECT_EQ(ShiftMission(1, 0, 30, 10), ShiftResult::Moved);
    EXPECT_EQ(+gUnit[1].Target, kTargetFireSmoke);
    gUnit[1].Target = -1;
    gUnit[1].SmokeAmmo = 0;
    // With neither kind of round left the result says so, and no mission is given.
    EXPECT_EQ(ShiftMission(1, 0, 31, 10), ShiftResult::MovedNoRounds);
    EXPECT_EQ(+gUnit[1].Target, -1);
}

TEST_F(BombardLists, AVisitGivesIdleLightAircraftARateOfFire)
{
    PlaceUnit(1, 5, 5, 0, 50);
    PlaceUnit(2, 5, 6, 0, 50).RateOfFire = 3;
    BombardVisitRecord visit{};
    BeginBombardVisit(visit);
    // Beginning the visit gives 9 to the light aircraft that had no rate of fire; one that already
    // has a rate keeps it.
    EXPECT_EQ(+gUnit[1].RateOfFire, 9);
    EXPECT_EQ(+gUnit[2].RateOfFire, 3);
}

TEST_F(BombardLists, PriorityTargetAllowanceByMissionsAndObservers)
{
    struct Case {
        const char* name;
        // Missions count 0 assault, 1 advance, 2 delay and 3 defend. The allowance depends on both
        // sides' missions: side 0 gets 1 when they are the same and 5 for assault against defence.
        int mission0, mission1, year;
        void (*observers)();
        int allowance;
    } cases[] = {
        {"same missions, no observers", 0, 0, 85, nullptr, 1},
        {"assault against defence", 0, 3, 60, nullptr, 5},
        {"advance", 1, 2, 60, nullptr, 3},
        {"delay", 2, 0, 60, nullptr, 2},
        {"defend against assault, two observers, 1980", 3, 0, 80,
         [] {
             PlaceUnit(1, 5, 5, 0, 63);
             PlaceUnit(2, 5, 6, 0, 57);
         },
         8},
        {"one of them with EW 15 and a range finder", 3, 0, 80,
         [] {
             PlaceUnit(1, 5, 5, 0, 63);
             UnitRecord& u = PlaceUnit(2, 5, 6, 0, 57);
             u.EwLevel = 15;
             u.RangeFinder = 20;
         },
         10},
        {"the other side's observers do not count", 3, 0, 80, [] { PlaceUnit(1, 5, 5, 1, 63); }, 4},
        {"same missions, an observer in 1960", 1, 1, 60, [] { PlaceUnit(1, 5, 5, 0, 229); }, 1},
        {"the editor", 0, 0, 60, [] { InScenarioEditor = 1; }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The spotter from SetUp is an observer itself and would raise the allowance, so it is
        // taken out of use first.
        gUnit[0].InUse = 0;
        ScenarioState.Mission[0] = static_cast<std::uint8_t>(c.mission0);
        ScenarioState.Mission[1] = static_cast<std::uint8_t>(c.mission1);
        ScenarioState.Year = static_cast<std::uint8_t>(c.year);
        if (c.observers) c.observers();
        EXPECT_EQ(PriorityTargetHexAllowance(0), c.allowance);
        TearDown();
    }
}

TEST_F(BombardLists, PriorityHexesToggleWithinTheAllowance)
{
    // Without the spotter no observer adds to the allowance, and it stays at exactly two.
    gUnit[0].InUse = 0;
    ScenarioState.Mission[0] = 2;  // delay: two hexes
    ScenarioState.Mission[1] = 0;
    TogglePriorityTargetHexAt(0, 5, 5);
    TogglePriorityTargetHexAt(0, 6, 6);
    EXPECT_EQ(IsPriorityTargetHex(0, 5, 5), 1);
    EXPECT_EQ(IsPriorityTargetHex(0, 6, 6), 1);
    // Both allowed entries are in use, so the third hex is not marked and entry 2 stays unset.
    TogglePriorityTargetHexAt(0, 7, 7);
    EXPECT_EQ(IsPriorityTargetHex(0, 7, 7), 0) << "no free entry among the allowed two";
    EXPECT_EQ(+gPri[0][2].Set, 0);
    // A second toggle of a marked hex unmarks it. Its coordinates stay in the entry, so Set has to
    // be asked, not X and Y, to know whether an entry is in use.
    TogglePriorityTargetHexAt(0, 5, 5);
    EXPECT_EQ(IsPriorityTargetHex(0, 5, 5), 0);
    EXPECT_EQ(+gPri[0][0].X, 5) << "unmarking keeps the hex";
    EXPECT_EQ(+gPri[0][0].Y, 5);
    TogglePriorityTargetHexAt(0, 7, 7);
    EXPECT_EQ(IsPriorityTargetHex(0, 7, 7), 1);
    EXPECT_EQ(+gPri[0][0].X, 7) << "the freed entry is taken";
    // The entries are kept per side: side 1 has none of the hexes marked for side 0.
    EXPECT_EQ(IsPriorityTargetHex(1, 7, 7), 0);
}

// A bombardment plotted on turn 0 for turn 1 waits through both turn-0 ends
// and side 1's end of turn 1, and falls at the end of side 1's half of turn 1.
TEST_F(BombardLists, ABombardmentPlottedOnTurnZeroLandsAtTheEndOfTurnOne)
{
    ScenarioState.Year = 44;
    ScenarioState.Turn = 0;
    // The gun in row 20 is 25 hexes from the target hex (30, 20), far inside the range of 150.
    Weapon(3, 7, 6, 20, 150);
    UnitRecord& gun = Battery(1, 6, 5, 20);
    gun.Strength = 6;
    gun.RateOfFire = 8;
    gun.Ammo[0][0] = 40;
    UnitRecord& fo = Spotter(0, 20, 20);
    fo.Strength = 2;
    // The new aim replaces the (30, 10) given by Spotter; the target is now 10 hexes from the
    // observer.
    fo.TargetX = 30;
    fo.TargetY = 20;
    BombardmentTurn = 1;
    // Here the real builder fills the list, so the whole path from listing to impact is covered.
    BuildBombardLists(0);
    ASSERT_TRUE(InBombardMissionList(1));
    BombardVisitRecord visit{};
    BeginBombardVisit(visit);
    ASSERT_TRUE(PickMission(visit, 2001, 1, 0, 30, 20, 1, 1));
    // One turn of six steps, from bombardment turn 1.
    ASSERT_EQ(+gUnit[1].ArtilleryDelay, 6);
    // A mission may fire and be ended in the same phase, so a changed target counts as fired just
    // like a shot on the count.
    const auto fired = [] { return gUnit[1].ShotsAtTarget > 0 || gUnit[1].Target != kTargetBombardHex; };
    EndOfTurnPhase(0);
    EndOfTurnPhase(1);
    EXPECT_FALSE(fired()) << "not on turn 0";
    // The test moves the turn on itself between the two pairs of phases.
    ScenarioState.Turn = 1;
    EndOfTurnPhase(0);
    EXPECT_FALSE(fired()) << "side 0's end of turn fires side 1's missions";
    // The delay has already run out here and still nothing has fallen: a mission that is due waits
    // for the end-of-turn phase that fires its side's guns.
    EXPECT_EQ(+gUnit[1].ArtilleryDelay, 0);
    EndOfTurnPhase(1);
    EXPECT_GT(+gUnit[1].ShotsAtTarget, 0) << "it fell at the end of turn 1";
}

} // namespace
