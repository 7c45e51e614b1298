// The computer's half-turn as a whole: how far one activation goes early and
// late in the battle, the cap on the number of passes, a move that fire cuts
// short, the units still to come and the formations the computer takes.
#include <string>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/shell/settings.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/computer/computer_turn.h"

#include "tests/common/computer_fixture.h"

namespace {

class TurnPassesTest : public ComputerTest {
protected:
    void TearDown() override
    {
        gWideRiver = 0;
        ComputerTest::TearDown();
    }
    // A defender's rifle squad far east of the enemy on an 80 x 40 map,
    // heading west for the side's objective with movement for 20 hexes;
    // it is not its formation's HQ, so it lays no way-points of its own.
    static UnitRecord& Walker()
    {
        Fresh(80, 40);
        ScenarioState.GameLength = 40;
        SideObjective[1] = {10, 20};
        UnitRecord& u = Unit(0, 70, 20, 1, 1, 3);
        u.Speed = 40;
        u.Size = 2;
        gForm[3].HqUnit = -1;
        return u;
    }
};

// A defender moves once a half-turn: the step limit of that one activation
// is 3 hexes up to turn 19, and no limit from turn 20 on, in a wide-river
// battle or in winter.
TEST_F(TurnPassesTest, OneActivationGoesThreeHexesUntilTurnTwentyUnlessTheRiverIsWideOrItIsWinter)
{
    struct Case {
        const char* what;
        int turn, wideRiver, season;
        bool limited;
    };
    const Case cases[] = {
        {"turn 19", 19, 0, 1, true},
        {"turn 5", 5, 0, 0, true},
        {"turn 20", 20, 0, 1, false},
        {"a wide river on turn 5", 5, 1, 1, false},
        {"winter on turn 5", 5, 0, 2, false},
    };
    for (const Case& c : cases) {
        UnitRecord& u = Walker();
        Unit(1, 5, 20, 0, 1, 4);
        ScenarioState.Turn = static_cast<std::uint8_t>(c.turn);
        ScenarioState.Season = static_cast<std::uint8_t>(c.season);
        gWideRiver = static_cast<std::uint8_t>(c.wideRiver);
        SeedRandom(3);
        RunComputerTurn(1);
        if (c.limited)
            EXPECT_EQ(int{u.MoveCount}, 3) << c.what;
        else
            EXPECT_GT(int{u.MoveCount}, 3) << c.what;
        EXPECT_EQ(int{gLoc[0].X}, 70 - u.MoveCount) << c.what;
        gWideRiver = 0;
    }
}

// An attacker's Ready infantry takes one step in every pass, so every pass
// is active; the half-turn still ends after the fiftieth, with the squad's
// movement far from spent.
TEST_F(TurnPassesTest, AHalfTurnEndsAfterFiftyPassesThoughAUnitMovesInEveryOne)
{
    Fresh(160, 40);
    ControlMode = 0;
    SideObjective[0] = {150, 20};
    VictoryHex(0, 150, 20, 1);
    UnitRecord& u = Unit(0, 5, 20, 0, 1, 3);
    u.Speed = 255;
    gForm[3].HqUnit = -1;
    Unit(1, 155, 20, 1, 1, 4);
    SeedRandom(3);
    RunComputerTurn(0);
    EXPECT_EQ(gComputerTurnWork.passes, 50);
    EXPECT_EQ(int{u.MoveCount}, 50);
    EXPECT_EQ(int{gLoc[0].X}, 55);
    EXPECT_LT(u.MovesUsed + 1, int{u.Speed});
}

// Fire at a moving unit stops its activation on the hex where it was fired
// on, even when the fire does it no harm: without the enemy the same squad
// walks all 20 hexes.
TEST_F(TurnPassesTest, AUnitFiredOnWhileMovingStopsAtOnce)
{
    for (const bool enemyOnTheWay : {false, true}) {
        UnitRecord& u = Walker();
        ScenarioState.Turn = 20;
        ScenarioState.Visibility = 20;
        gPref[PREF_HIT0] = gPref[PREF_HIT0 + 1] = 100;
        gPref[PREF_SPOT0] = gPref[PREF_SPOT1] = 100;
        // A squad whose rifle reaches 10 hexes and harms nobody: west of the
        // walker's path, or far off it.
        UnitRecord& e = Unit(1, enemyOnTheWay ? 55 : 20, 20, 0, 1, 4);
        e.Size = 2;
        e.Experience = 60;
        e.OpFireRange = 40;
        e.RateOfFire = 6;
        Weapon(1, 1, 1);
        WeaponCache[1].Accuracy = 60;
        WeaponCache[1].Range = 10;
        Arm(e, 1, 50);
        MoveInterruptedFlag = 0;
        display_.lines.clear();
        SeedRandom(3);
        RunComputerTurn(1);
        EXPECT_EQ(int{u.Strength}, 10);
        if (!enemyOnTheWay) {
            EXPECT_EQ(int{gLoc[0].X}, 50);
            EXPECT_EQ(display_.Count("shot"), 0);
            continue;
        }
        // Fired on as it entered the rifle's range, 10 hexes from the squad.
        EXPECT_EQ(int{MoveInterruptedFlag}, 1);
        EXPECT_EQ(display_.Count("shot"), 1);
        bool atTheHex = false;
        for (const std::string& l : display_.lines) atTheHex = atTheHex || l.rfind("shot 55 20 65 20 ", 0) == 0;
        EXPECT_TRUE(atTheHex);
        EXPECT_EQ(int{gLoc[0].X}, 65);
        EXPECT_EQ(int{u.MoveCount}, 5);
    }
}

// At the start of a half-turn every unit still to come (a reinforcement
// turn set), Ready or Pinned and with men left, is marked as not yet
// arrived, on either side; a broken or empty one is left as it is.
TEST_F(TurnPassesTest, UnitsStillToComeAreMarkedNotYetArrived)
{
    struct Case {
        const char* what;
        int side, status, strength, turn;
        bool marked;
    };
    const Case cases[] = {
        {"a Ready reinforcement of the computer's enemy", 0, StatusReady, 10, 9, true},
        {"a Pinned reinforcement", 0, StatusPinned, 10, 9, true},
        {"a retreating one", 0, StatusRetreating, 10, 9, false},
        {"one without men", 0, StatusReady, 0, 9, false},
        {"a unit already here", 0, StatusReady, 10, 0, false},
        {"one of the computer's own side, due later", 1, StatusReady, 10, 9, true},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        SideObjective[1] = {20, 20};
        UnitRecord& u = Unit(0, 10, 10, c.side, 1, 3);
        u.Status = static_cast<std::uint8_t>(c.status);
        u.Strength = static_cast<std::uint8_t>(c.strength);
        u.ReinforcementTurn = static_cast<std::uint8_t>(c.turn);
        SeedRandom(3);
        RunComputerTurn(1);
        EXPECT_EQ(int{u.NotYetArrived}, c.marked ? 1 : 0) << c.what;
    }
}

// Each half-turn hands the formations of the sides the computer plays to it:
// side 0's in control mode 0, side 1's in mode 1, both in mode 3, none in 2.
TEST_F(TurnPassesTest, TheComputerTakesTheFormationsOfTheSidesItPlays)
{
    struct Case {
        int control;
        bool side0, side1;
    };
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {3, true, true}};
    for (const Case& c : cases) {
        Fresh(40, 40);
        ControlMode = static_cast<std::uint8_t>(c.control);
        SideObjective[0] = SideObjective[1] = {20, 20};
        Unit(0, 10, 10, 0, 1, 3);
        Unit(1, 30, 30, 1, 1, 4);
        SeedRandom(3);
        RunComputerTurn(1);
        EXPECT_EQ(int{gFormCon[3]}, c.side0 ? 1 : 0) << "control mode " << c.control;
        EXPECT_EQ(int{gFormCon[4]}, c.side1 ? 1 : 0) << "control mode " << c.control;
    }
}

} // namespace
