/*
 * Checks how suppression turns into a unit's status and how that status is worded, along with
 * sight ranges, flight height, elevation and the right to call artillery. The suppression tests
 * place a unit, set its fields, feed the morale rolls through ScriptedRandom, call
 * ApplySuppression and read the record back. Units, map cells, preferences and ScenarioState are
 * shared globals, so later steps of a test build on what earlier ones left.
 */
#include <cstring>
#include <string>

#include "game/core/numbers/random.h"

#include "game/data/units/undo_move.h"
#include "game/data/units/unit_flight_height.h"

#include "game/rules/units/unit_status.h"

#include "game/screens/battle/orders_screen.h"

#include "tests/common/small_battle.h"

namespace {

class UnitStatusTest : public RulesTest {};

// Draws of 299 and 99 fail every morale roll, so amounts pass unhalved.
constexpr std::uint32_t kNoLuck = 299;

TEST_F(UnitStatusTest, StatusThresholdsByMorale)
{
    struct Case {
        int morale;
        int pinnedAbove, retreatingAbove, routedAbove;
    };
    // At morale 70, suppression 7 is still Ready, 8 is Pinned, 23 Retreating and 36 Routed. At
    // morale 0 the routed limit of 0 lies below the retreating limit of 1, so suppression 1 routs
    // at once and Retreating does not occur. The expected value is therefore tested from the worst
    // status down.
    const Case cases[] = {{70, 7, 22, 35}, {0, 0, 1, 0}, {50, 5, 16, 25}, {95, 10, 29, 48}, {30, 3, 10, 15}};
    for (const Case& c : cases) {
        for (int s = 0; s <= 60; ++s) {
            UnitRecord& u = PlaceUnit(0, 5, 5);
            u.Morale = static_cast<std::uint8_t>(c.morale);
            u.Suppression = static_cast<std::uint8_t>(s);
            ScriptedRandom script({kNoLuck});
            // An amount of 0 adds nothing and just derives the status again from the Suppression
            // set above.
            ApplySuppression(0, 0);
            int expected = s > c.routedAbove ? 3 : s > c.retreatingAbove ? 2 : s > c.pinnedAbove ? 1 : 0;
            EXPECT_EQ(+u.Status, expected) << "morale " << c.morale << " suppression " << s;
        }
    }
}

TEST_F(UnitStatusTest, SuppressionNeverDropsToNoneAndIsCapped)
{
    UnitRecord& u = PlaceUnit(0, 5, 5);
    u.Suppression = 5;
    u.Status = StatusPinned;
    {
        ScriptedRandom script({kNoLuck});
        // 5 - 10 would fall below zero, but a unit with some suppression stops at 1, while one
        // already at 0 stays there, as the next step shows.
        ApplySuppression(0, -10);
    }
    EXPECT_EQ(+u.Suppression, 1);
    EXPECT_EQ(+u.Status, StatusReady);
    u.Suppression = 0;
    {
        ScriptedRandom script({kNoLuck});
        ApplySuppression(0, -10);
    }
    EXPECT_EQ(+u.Suppression, 0);
    {
        ScriptedRandom script({kNoLuck});
        ApplySuppression(0, 150);
    }
    EXPECT_EQ(+u.Suppression, 99);
    EXPECT_EQ(+u.Status, StatusRouted);
}

// A Ready unit makes one roll out of 300. A Pinned one can make a second out of 100, provided the
// first has not already cut the amount to 1. Halving truncates, so 3 becomes 1 and 8 becomes 9.
TEST_F(UnitStatusTest, MoraleRollsAreDrawnInOrder)
{
    UnitRecord& u = PlaceUnit(0, 5, 5);
    {
        // A Ready unit makes one roll: 10 is below its morale, so 20 is halved.
        ScriptedRandom script({10});
        ApplySuppression(0, 20);
        EXPECT_EQ(+u.Suppression, 10);
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0], 300);
    }
    u.Suppression = 8;
    u.Status = StatusPinned;
    {
        // A pinned unit hit for 3: the first roll fails, the second (not
        // above its morale) halves the 3 to 1.
        ScriptedRandom script({kNoLuck, 70});
        ApplySuppression(0, 3);
        EXPECT_EQ(+u.Suppression, 9);
        ASSERT_EQ(script.Requests().size(), 2u);
        EXPECT_EQ(script.Requests()[0], 300);
        EXPECT_EQ(script.Requests()[1], 100);
    }
    {
        // When the first roll already halved it, 1 is too little for the second.
        ScriptedRandom script({0});
        ApplySuppression(0, 3);
        EXPECT_EQ(+u.Suppression, 10);
        EXPECT_EQ(script.Requests().size(), 1u);
    }
}

TEST_F(UnitStatusTest, ClassesThatIgnoreSuppression)
{
    UnitRecord& glider = PlaceUnit(0, 5, 5, 0, 47);
    glider.Suppression = 99;
    {
        ScriptedRandom script({kNoLuck});
        ApplySuppression(0, 5);
    }
    EXPECT_EQ(+glider.Status, StatusReady);
    UnitRecord& bomber = PlaceUnit(1, 5, 5, 0, 44);
    // The script is empty and the request count stays 0, which shows that these units are turned
    // away before a roll is made.
    ScriptedRandom script;
    ApplySuppression(1, 50);
    EXPECT_EQ(+bomber.Suppression, 0);
    bomber.Suppression = 3;
    ApplySuppression(1, 50);
    // Class 44 takes on no new suppression, and the 3 it already had falls to 1.
    EXPECT_EQ(+bomber.Suppression, 1);
    EXPECT_EQ(script.Requests().size(), 0u);
    UnitRecord& charge = PlaceUnit(2, 5, 5, 0, 134);
    ApplySuppression(2, 50);
    EXPECT_EQ(+charge.Suppression, 0);
    UnitRecord& wreck = PlaceUnit(3, 5, 5);
    wreck.Status = StatusDestroyed;
    ApplySuppression(3, 50);
    EXPECT_EQ(+wreck.Suppression, 0);
    ApplySuppression(-1, 50);
    ApplySuppression(999, 50);
    EXPECT_EQ(script.Requests().size(), 0u);
}

TEST_F(UnitStatusTest, MoraleOffKeepsEveryoneReady)
{
    gPref[PREF_MORALE] = 0;
    UnitRecord& u = PlaceUnit(0, 5, 5);
    // With morale off, suppression still adds up in full, but the status stays Ready and a
    // standing RetreatOrder is cleared.
    u.RetreatOrder = 223;
    ScriptedRandom script({kNoLuck});
    ApplySuppression(0, 90);
    EXPECT_EQ(+u.Suppression, 90);
    EXPECT_EQ(+u.Status, StatusReady);
    EXPECT_EQ(+u.RetreatOrder, 0);
}

TEST_F(UnitStatusTest, PinnedSoldiersGoToGround)
{
    UnitRecord& u = PlaceUnit(0, 5, 5);
    u.MoveCount = 3;
    {
        ScriptedRandom script({kNoLuck});
        ApplySuppression(0, 10);
    }
    EXPECT_EQ(+u.Status, StatusPinned);
    EXPECT_EQ(+u.MoveCount, 0);
    UnitRecord& cavalry = PlaceUnit(1, 5, 5, 0, 3);
    // Class 3 keeps its MoveCount when pinned, unlike the default class above.
    cavalry.MoveCount = 3;
    ScriptedRandom script({kNoLuck});
    ApplySuppression(1, 10);
    EXPECT_EQ(+cavalry.Status, StatusPinned);
    EXPECT_EQ(+cavalry.MoveCount, 3);
}

TEST_F(UnitStatusTest, SuppressLiveUnitOnlyTouchesReadyUnits)
{
    UnitRecord& u = PlaceUnit(0, 5, 5);
    u.Status = StatusPinned;
    u.Suppression = 8;
    ScriptedRandom script({kNoLuck});
    SuppressLiveUnit(0, 10);
    EXPECT_EQ(+u.Suppression, 8);
    u.Status = StatusReady;
    SuppressLiveUnit(0, 10);
    EXPECT_EQ(+u.Suppression, 18);
}

TEST_F(UnitStatusTest, StatusTexts)
{
    UnitRecord& u = PlaceUnit(0, 5, 5);
    EXPECT_STREQ(UnitStatusText(0, true), "Ready");
    u.DugIn = 1;
    EXPECT_STREQ(UnitStatusText(0, true), "Ready,Dug In");
    // DugIn is still 1 here: being carried takes precedence and replaces the whole text.
    u.Carrier = 4;
    EXPECT_STREQ(UnitStatusText(0, true), "Passenger");
    u.Carrier = -1;
    u.MoveCount = 3;
    u.DugIn = 0;
    EXPECT_STREQ(UnitStatusText(0, true), "Ready, moving at 6 mph");
    EXPECT_STREQ(UnitStatusText(0, false), "Ready");
    u.MoveCount = 1;
    EXPECT_STREQ(UnitStatusText(0, true), "Ready, moving at 2 mph");
    u.MoveCount = 0;
    u.ReinforcementTurn = 4;
    EXPECT_STREQ(UnitStatusText(0, true), "Reinforce 4 ");
    u.ReinforcementTurn = 0;
    u.AuxStatus = 2;
    EXPECT_STREQ(UnitStatusText(0, true), "Ready [Fix]");
    ScenarioState.Turn = 3;
    EXPECT_STREQ(UnitStatusText(0, true), "Ready");
    UnitRecord& tank = PlaceUnit(1, 5, 5, 0, 12, 3);
    tank.Status = StatusPinned;
    EXPECT_STREQ(UnitStatusText(1, true), "Buttoned");
    tank.Status = StatusReady;
    tank.Speed = 0;
    tank.MoveCount = 2;
    EXPECT_STREQ(UnitStatusText(1, true), "Immobilised");
    // Asking for the text also changes the unit: the call clears the MoveCount of an immobilised
    // one.
    EXPECT_EQ(+tank.MoveCount, 0);
    UnitRecord& sam = PlaceUnit(2, 5, 5, 0, 16, 1);
    sam.Speed = 0;
    EXPECT_STREQ(UnitStatusText(2, true), "Ready");  // a fixed site by type
    tank.Status = StatusDestroyedBurning;
    EXPECT_STREQ(UnitStatusText(1, true), "Destroyed-Burning");
}

TEST_F(UnitStatusTest, SightRanges)
{
    UnitRecord& u = PlaceUnit(0, 5, 5);
    // Vision replaces the scenario's Visibility when it is set. The cap cuts 45 to 30, yet
    // Visibility 12 comes back as 13, so the capped range can be the larger of the two.
    ScenarioState.Visibility = 12;
    u.Vision = 45;
    EXPECT_EQ(UnitSightRange(0), 45);
    EXPECT_EQ(UnitSightRangeCapped(0), 30);
    u.Vision = 0;
    EXPECT_EQ(UnitSightRange(0), 12);
    EXPECT_EQ(UnitSightRangeCapped(0), 13);
    EXPECT_FALSE(UnitSpecialVision(0, 1));
    u.Vision = 40;
    EXPECT_TRUE(UnitSpecialVision(0, 1));
    u.Vision = 0;
    // FireControl 100 gives special vision against an aircraft but not a ground unit, and a target
    // of 1005, which is no unit slot, is refused.
    u.FireControl = 100;
    PlaceUnit(1, 7, 5).IsAircraft = 1;
    EXPECT_TRUE(UnitSpecialVision(0, 1));
    gUnit[1].IsAircraft = 0;
    EXPECT_FALSE(UnitSpecialVision(0, 1));
    EXPECT_FALSE(UnitSpecialVision(0, 1005));
}

TEST_F(UnitStatusTest, HelicopterFlightHeight)
{
    UnitRecord& h = PlaceUnit(0, 5, 5, 0, 53, 7);
    Cell(5, 5).Level = 2;
    Cell(5, 5).TopLevel = 4;
    h.Speed = 10;
    UndoMove.Unit = 0;
    UnitFlightHeight(0, false);
    EXPECT_EQ(int{gLoc[0].Height}, 7);
    // Passing true climbs one step: Altitude becomes 1, half of Speed 10 is booked as moves used,
    // and the pending undo for this unit is dropped.
    UnitFlightHeight(0, true);
    EXPECT_EQ(int{gLoc[0].Height}, 13);
    EXPECT_EQ(int{h.Altitude}, 1);
    EXPECT_EQ(+h.MovesUsed, 5);
    EXPECT_EQ(UndoMove.Unit, -1);
    h.Altitude = 2;
    UnitFlightHeight(0, false);
    EXPECT_EQ(int{gLoc[0].Height}, 250);
    gLoc[0].X = -1;
    // Altitude 1 gave 13 on the map, but with X at -1 the height is left at its old 250.
    h.Altitude = 1;
    UnitFlightHeight(0, false);
    EXPECT_EQ(int{gLoc[0].Height}, 250);
}

TEST_F(UnitStatusTest, Elevation)
{
    PlaceUnit(0, 5, 5);
    Cell(5, 5).Level = 4;
    // A ground unit's elevation comes from its cell, level 4 giving 7, while an aircraft uses its
    // stored Height. A unit off the map and a slot with no unit placed both give 0.
    EXPECT_EQ(UnitElevation(0), 7);
    gUnit[0].IsAircraft = 1;
    gLoc[0].Height = 40;
    EXPECT_EQ(UnitElevation(0), 40);
    gLoc[0].X = -1;
    EXPECT_EQ(UnitElevation(0), 0);
    EXPECT_EQ(UnitElevation(5), 0);
}

// The caller needs a radio, must not be retreating, and must be its formation's HQ or of class 63;
// PREF_SPOTTER at 0 lifts that last condition. Class 5 is refused even as HQ, and class 41 depends
// on gBeach.
TEST_F(UnitStatusTest, WhoMayCallArtillery)
{
    UnitRecord& hq = PlaceUnit(0, 5, 5);
    hq.Formation = 3;
    gForm[3].HqUnit = 0;
    EXPECT_FALSE(CanUnitAct(0));  // no radio, even for an HQ
    hq.Radio = 1;
    EXPECT_TRUE(CanUnitAct(0));
    hq.Status = StatusRetreating;
    EXPECT_FALSE(CanUnitAct(0));
    UnitRecord& rifle = PlaceUnit(1, 5, 5);
    rifle.Radio = 1;
    EXPECT_FALSE(CanUnitAct(1));
    gPref[PREF_SPOTTER] = 0;
    EXPECT_TRUE(CanUnitAct(1));
    gPref[PREF_SPOTTER] = 1;
    PlaceUnit(2, 5, 5, 0, 63).Radio = 1;  // forward observer
    EXPECT_TRUE(CanUnitAct(2));
    UnitRecord& mortarHq = PlaceUnit(3, 5, 5, 0, 5);
    mortarHq.Radio = 1;
    mortarHq.Formation = 4;
    gForm[4].HqUnit = 3;
    EXPECT_FALSE(CanUnitAct(3));
    UnitRecord& barge = PlaceUnit(4, 5, 5, 0, 41, 4);
    barge.Radio = 1;
    EXPECT_FALSE(CanUnitAct(4));
    gBeach = 1;
    EXPECT_TRUE(CanUnitAct(4));
}

}  // namespace
