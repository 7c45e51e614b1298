/*
 * Checks the work done between two turns: resetting moves and shots, digging in, recovering from
 * suppression, crews returning to vehicles and the command links. Some tests run the whole phase
 * through EndOfTurnPhase, while others call a single step such as RecoverSuppression or
 * CheckCommandContact. Units are put straight into the global tables, the step runs for one side,
 * and the tables are read back. Where chance plays a part, a scripted random source is set up just
 * before the call, so the results are exact. Loops that need a clean map call ResetBattle at the
 * start of each pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/rules/map/terrain_flags.h"
#include "game/data/flow/battle_state.h"
#include "game/rules/combat/crews.h"
#include "game/rules/turn/end_of_turn.h"
#include "game/rules/units/end_turn_display.h"
#include "game/core/numbers/random.h"
#include "game/rules/turn/suppression_recovery.h"
#include "tests/common/recording_display.h"
#include "tests/common/end_turn_fixture.h"

namespace {

class EndOfTurnPhaseTest : public EndTurnTest {};


// The phase for side 0 resets side 1, whose unit loses its used moves, while side 0's unit keeps
// them. Rally penalties are cleared for both sides alike.
TEST_F(EndOfTurnPhaseTest, OnlyTheOtherSideIsResetAndEveryLeadersRallyPointsClear)
{
    Put(0, 10, 10, 0).MovesUsed = 5;
    Put(1, 20, 20, 1).MovesUsed = 5;
    gUnit[0].MoveCount = 3;
    gUnit[1].MoveCount = 3;
    gLeader[0].RallyPenalty = 7;
    // No unit is placed in slot 999, so this shows that the clearing covers the whole leader table
    // and not just the units in play.
    gLeader[999].RallyPenalty = 9;
    ScenarioState.Turn = 4;
    EndOfTurnPhase(0);
    EXPECT_EQ(+gUnit[0].MovesUsed, 5);
    EXPECT_EQ(+gUnit[0].MoveCount, 3);
    EXPECT_EQ(+gUnit[1].MovesUsed, 0);
    EXPECT_EQ(+gUnit[1].MoveCount, 0);
    EXPECT_EQ(+gUnit[1].LastMoveDirection, 9);
    EXPECT_EQ(+gLeader[0].RallyPenalty, 0);
    EXPECT_EQ(+gLeader[999].RallyPenalty, 0);
}

TEST_F(EndOfTurnPhaseTest, SmokeDecaysOnlyFromTurnThree)
{
    for (int turn : {0, 2, 3}) {
        // Without a reset, the smoke and other state of one turn would carry over into the next
        // pass.
        ResetBattle(40, 40);
        Cell(10, 10).SmokeFire = 50;
        ScenarioState.Turn = static_cast<std::uint8_t>(turn);
        EndOfTurnPhase(0);
        if (turn < 3)
            EXPECT_EQ(Cell(10, 10).SmokeFire, 50) << "turn " << turn;
        else
            EXPECT_LT(Cell(10, 10).SmokeFire, 50);
    }
}

TEST_F(EndOfTurnPhaseTest, TurnZeroRunsBothSidesBackToBackEachResettingTheOther)
{
    Put(0, 10, 10, 0).MovesUsed = 5;
    Put(1, 20, 20, 1).MovesUsed = 5;
    ScenarioState.Turn = 0;
    EndOfTurnPhase(0);
    EXPECT_EQ(+gUnit[0].MovesUsed, 5);
    EXPECT_EQ(+gUnit[1].MovesUsed, 0);
    // Gives side 1 moves again, so that the second call would be caught if it reset its own side.
    gUnit[1].MovesUsed = 4;
    EndOfTurnPhase(1);
    EXPECT_EQ(+gUnit[0].MovesUsed, 0);
    EXPECT_EQ(+gUnit[1].MovesUsed, 4);
}

TEST_F(EndOfTurnPhaseTest, CursorIsHiddenWhileThePhaseRunsAndReinforcementsHeldBack)
{
    RecordingDisplay display;
    Put(0, 10, 10, 0).ReinforcementTurn = 6;
    EndOfTurnPhase(0);
    std::vector<std::string> cursor;
    // Keeps only the lines that begin with cursor-hidden; the phase may report other things in
    // between. The cursor must be hidden once and then shown again.
    for (const std::string& l : display.lines)
        if (l.rfind("cursor-hidden", 0) == 0) cursor.push_back(l);
    EXPECT_EQ(cursor, (std::vector<std::string>{"cursor-hidden 1", "cursor-hidden 0"}));
    EXPECT_EQ(+gUnit[0].NotYetArrived, 1);
}

TEST_F(EndOfTurnPhaseTest, ShotCountersHalveAndBombardingUnitsStartAfresh)
{
    Put(0, 10, 10, 1).WeaponShots[0] = 3;
    Put(1, 12, 10, 1, kFieldGun).WeaponShots[0] = 3;
    // A unit bombarding a hex starts its count afresh, so the gun ends at 0 because of its target,
    // while unit 0 ends there because it has no weapon.
    gUnit[1].Target = kTargetBombardHex;
    gUnit[0].ShotsFired = 2;
    CapShotCounters(1);
    // No weapon: a rate of 0 caps the counter at 0.
    EXPECT_EQ(+gUnit[0].WeaponShots[0], 0);
    EXPECT_EQ(+gUnit[1].WeaponShots[0], 0);
    EXPECT_EQ(+gUnit[0].ShotsFired, 0);
}

TEST_F(EndOfTurnPhaseTest, InfantryDigsInWhereItStoodStill)
{
    Put(0, 10, 10, 1);
    SetFlags(10, 10, Terrain::InfantryEntrenchment);
    // Both units stand on ground that allows entrenching, so the two moves alone keep this one
    // from digging in, and the same number goes into DigInBlocked.
    Put(1, 12, 10, 1).MoveCount = 2;
    SetFlags(12, 10, Terrain::InfantryEntrenchment);
    gUnit[1].Experience = 0;
    ResetUnitsForNewTurn(1);
    EXPECT_EQ(+gUnit[0].DugIn, 1);
    EXPECT_EQ(+gUnit[1].DugIn, 0);
    EXPECT_EQ(+gUnit[1].DigInBlocked, 2);
}

// Recovery, one unit alone on open ground unless the case says otherwise.
struct RecoveryCase {
    const char* name;
    int suppression;
    bool broken;
    bool readyFriend;
    bool dugIn;
    // The suppression after one recovery step in which each draw is 9.
    int expected;
};

class RecoveryTable : public EndTurnTest, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(RecoveryTable, Suppression)
{
    const RecoveryCase& c = GetParam();
    ScenarioState.Turn = 5;
    Put(0, 10, 10).Suppression = static_cast<std::uint8_t>(c.suppression);
    gUnit[0].DugIn = c.dugIn;
    if (c.readyFriend) Put(1, 12, 10);
    SideBroken[0] = c.broken;
    // Fifty equal numbers mean that the result does not depend on how many draws the step makes or
    // in which order.
    ScriptedRandom draws(std::vector<std::uint32_t>(50, 9));
    RecoverSuppression(0);
    EXPECT_EQ(+gUnit[0].Suppression, +c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EndOfTurn, RecoveryTable,
    ::testing::Values(
        // 20 - 1 (early turn) + 1 (nobody Ready near it)
        RecoveryCase{"alone", 20, false, false, false, 20},
        // 20 + 9 (broken side) + 1
        RecoveryCase{"broken", 20, true, false, false, 30},
        // 1 - 1 = 0, the friend steadies it no further, and 1 is the floor
        RecoveryCase{"floor", 1, false, true, false, 1},
        // 20 - 1 = 19, x 0.55 = 10, Ready friend: 9 + 5 < 10 fails at draw 9, so - 1
        RecoveryCase{"dug in with a friend", 20, false, true, true, 9},
        RecoveryCase{"none stays none", 0, false, true, false, 0}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the spaces have to go.
        std::string s = info.param.name;
        for (char& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

// The crew climbs back in at distance 0 but not one hex away. When it does, the vehicle is ready
// again with the crew's strength of 3, and the crew's own slot becomes free.
TEST_F(EndOfTurnPhaseTest, CrewRemountsOnlyInItsVehiclesOwnHex)
{
    for (int dx : {0, 1}) {
        ResetBattle(40, 40);
        UnitRecord& v = Put(0, 10, 10, 0, kTank);
        v.Status = StatusAbandoned;
        v.Strength = 0;
        UnitRecord& c = Put(1, 10 + dx, 10);
        c.ObIndex = kCrewObEntry;
        c.Strength = 3;
        // The link runs both ways: the vehicle names its crew's slot and the crew names the
        // vehicle's.
        v.CrewLink = 1;
        c.CrewLink = 0;
        RecoverSuppression(0);
        if (dx == 0) {
            EXPECT_EQ(+gUnit[0].Status, StatusReady);
            EXPECT_EQ(+gUnit[0].Strength, 3);
            EXPECT_EQ(+gUnit[1].InUse, 0);
        } else {
            EXPECT_EQ(+gUnit[0].Status, StatusAbandoned);
            EXPECT_EQ(+gUnit[1].InUse, 1);
        }
    }
}

TEST_F(EndOfTurnPhaseTest, CrewLinksOutsideTheTableAreNotFollowed)
{
    // One number below the table, the first one past its end and one far beyond it. Following any
    // of them would read memory outside gUnit.
    for (std::int16_t link : {std::int16_t{-7}, std::int16_t{1000}, std::int16_t{32000}}) {
        UnitRecord& v = Put(0, 10, 10, 0, kTank);
        v.Status = StatusAbandoned;
        v.CrewLink = link;
        RecoverSuppression(0);
        EXPECT_EQ(+gUnit[0].Status, StatusAbandoned);
    }
}

// The two passes differ only in the terrain under the unit, so the river tile alone must stop the
// roll for a crew.
TEST_F(EndOfTurnPhaseTest, UnitsOnARiverTileNeverBailOut)
{
    for (bool river : {false, true}) {
        ResetBattle(40, 40);
        UnitRecord& f = Put(0, 10, 10, 0, kFortification);
        f.Status = StatusRouted;
        f.Suppression = 255;
        f.Speed = 0;
        gTerId[HexIndex(10, 10)] = river ? 40 : 1;
        ScriptedRandom draws(std::vector<std::uint32_t>(50, 99));
        RecoverSuppression(0);
        bool rolledForCrew = false;
        // The request for Random(6) marks the bail-out roll. Looking for the request, not its
        // result, finds the roll even when it fails.
        for (std::int32_t n : draws.Requests())
            rolledForCrew |= n == 6;
        EXPECT_EQ(rolledForCrew, !river);
    }
}

TEST_F(EndOfTurnPhaseTest, BrokenSideKeepsGainingSuppressionEveryPhase)
{
    ScenarioState.Turn = 5;
    Put(0, 10, 10).Suppression = 10;
    SideBroken[0] = 1;
    RecoverSuppression(0);
    const int first = gUnit[0].Suppression;
    RecoverSuppression(0);
    EXPECT_GT(first, 10);
    EXPECT_GT(+gUnit[0].Suppression, first);
}

// Command contact: the unit's link to its formation's HQ.
struct ContactCase {
    const char* name;
    int distance;      // from the HQ, along the row
    bool hasHq;
    bool commandOn;
    // Both links are 2 when in contact and 0 when cut off.
    int expectedUnit;
    int expectedFormation;
};

class ContactTable : public EndTurnTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTable, Links)
{
    const ContactCase& c = GetParam();
    gPref[PREF_COMMAND] = c.commandOn;
    ScenarioState.Year = 60;
    FormationRecord& f = gForm[0];
    f.InUse = 1;
    f.Side = 0;
    // Unit 0 is both the formation's own HQ and its higher HQ, so the formation link holds at 2 in
    // the far case, where only unit 1 is out of reach. With -1 there is no HQ at all.
    f.HqUnit = c.hasHq ? 0 : -1;
    f.HigherHqUnit = c.hasHq ? 0 : -1;
    Put(0, 5, 10).Formation = 0;
    Put(1, static_cast<std::int16_t>(5 + c.distance), 10).Formation = 0;
    gUnit[1].Experience = 0;
    // No case expects a 9, so a link that was never written would show.
    gUnit[1].ChqLink = 9;
    // Draws that pass no chance: 298 mod 300, 99 and 200 is never at or below 0 nor above 90.
    ScriptedRandom draws(std::vector<std::uint32_t>(50, 298));
    CheckCommandContact(0);
    EXPECT_EQ(+gUnit[1].ChqLink, +c.expectedUnit);
    EXPECT_EQ(+f.CommandLink, +c.expectedFormation);
}

INSTANTIATE_TEST_SUITE_P(
    EndOfTurn, ContactTable,
    ::testing::Values(ContactCase{"near", 3, true, true, 2, 2}, ContactCase{"far", 30, true, true, 0, 2},
                      ContactCase{"far_control_off", 30, true, false, 2, 2},
                      ContactCase{"no_hq", 3, false, true, 0, 0}, ContactCase{"no_hq_control_off", 3, false, false, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndOfTurnPhaseTest, WeakCommunicationNations)
{
    EXPECT_TRUE(NationHasWeakCommunications(8));
    EXPECT_TRUE(NationHasWeakCommunications(90));
    EXPECT_FALSE(NationHasWeakCommunications(0));
}

}  // namespace
