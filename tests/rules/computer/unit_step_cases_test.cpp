// A unit's step in a movement pass in the cases its rules single out: the
// burst of the fire loop, its passes and its bound, the late shot of a
// fighting vehicle that has done nothing all turn, the rows of the contact
// table, and the units that move a single hex a pass.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/records/obstacle_objects.h"
#include "game/data/shell/settings.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/transport.h"
#include "game/rules/computer/unit_step.h"
#include "game/rules/units/weapon_fire.h"

#include "tests/common/computer_fixture.h"

namespace {

constexpr int kRifle = 1;

class StepCasesTest : public ComputerTest {
protected:
    void SetUp() override
    {
        ComputerTest::SetUp();
        Battlefield();
    }
    static void Battlefield()
    {
        Fresh(40, 40);
        CurrentSide = 1;
        gFormCon[5] = gFormCon[6] = 1;
        gPref[PREF_HIT0] = gPref[PREF_HIT0 + 1] = 100;
        ScenarioState.Visibility = 20;
        ForgetFireScores();
    }
    // A weapon of the range in slot 0 with plenty of rounds, six shots a turn.
    static void Armed(UnitRecord& u, int range)
    {
        Weapon(kRifle, 1, 1);
        WeaponCache[kRifle].Accuracy = 60;
        WeaponCache[kRifle].Range = static_cast<std::uint8_t>(range);
        Arm(u, kRifle, 50);
        u.RateOfFire = 12;
    }
    // The rounds of the bursts: each redraws the minimap once.
    int Rounds() const { return display_.Count("minimap"); }
};

// A defender's squad without crew scores a crewed team 11 x (10 - distance):
// 77 at 3 hexes, 11 at 9, 0 at 10. It bursts from a score of 5, in even
// passes only; fire that cannot reach (range 2) uses no shot, and the burst
// then ends after its tenth round.
TEST_F(StepCasesTest, TheBurstFiresInEvenPassesFromAScoreOfFiveAndEndsAfterTenRounds)
{
    struct Case {
        const char* what;
        int distance, range, pass;
        int rounds;  // -1: some, as the fire goes
    };
    const Case cases[] = {
        {"score 11 in pass 0", 9, 12, 0, -1},
        {"score 11 in pass 1", 9, 12, 1, 0},
        {"score 0 in pass 0", 10, 12, 0, 0},
        {"score 77, out of range", 3, 2, 0, 10},
        {"score 11, out of range", 9, 2, 0, 10},
        {"score 77, out of range, pass 3", 3, 2, 3, 0},
    };
    for (const Case& c : cases) {
        Battlefield();
        UnitRecord& u = Unit(0, 30, 10, 1, 1, 5);
        u.Equipment = 0;
        Armed(u, c.range);
        UnitRecord& t = Unit(1, 30 - c.distance, 10, 0, 4, 6);
        t.Equipment = 1;
        t.Size = 2;
        Sees(0, 1);
        display_.lines.clear();
        SeedRandom(5);
        const int shots = WeaponShotsPerTurn(0, 0, false);
        ASSERT_EQ(shots, 6) << c.what;
        const UnitStepResult r = ComputerUnitStep(0, static_cast<std::int16_t>(c.pass), 3);
        if (c.rounds < 0) {
            EXPECT_GT(Rounds(), 0) << c.what;
            EXPECT_TRUE(r.acted) << c.what;
            EXPECT_FALSE(r.moved) << c.what;
        } else {
            EXPECT_EQ(Rounds(), c.rounds) << c.what;
        }
        if (c.range == 2 && c.rounds > 0) {
            EXPECT_EQ(WeaponShotsPerTurn(0, 0, false), shots) << c.what << ": no shot reached";
            EXPECT_TRUE(r.acted) << c.what;
        }
    }
}

// An immobile tank whose only target scores 3 (a squad 5 hexes off, 8 - 5)
// never bursts; from pass 8 on, having done nothing all turn, it fires at
// the nearest enemy it sees and holds. Not in a wide-river battle, not a
// class that waits for its own work, not at an enemy it does not see, and
// not on the strength of no score of its own yet.
TEST_F(StepCasesTest, AnIdleFightingVehicleFiresLateInTheTurnAtTheNearestEnemyItSees)
{
    struct Case {
        const char* what;
        int unitClass;
        bool wideRiver, seen, earlierPasses;
        bool fires;
    };
    const Case cases[] = {
        {"a tank", 13, false, true, true, true},
        {"in a wide-river battle", 13, true, true, true, false},
        {"SP artillery", 21, false, true, true, false},
        {"an enemy it does not see", 13, false, false, true, false},
        {"no score of its own yet", 13, false, true, false, false},
    };
    for (const Case& c : cases) {
        Battlefield();
        gWideRiver = c.wideRiver ? 1 : 0;
        UnitRecord& u = Unit(0, 30, 10, 1, c.unitClass, 5);
        u.Equipment = 1;
        u.Speed = 0;
        gLoc[0].HullFacing = gLoc[0].TurretFacing = 3;  // towards the squad, west
        u.HullFacing = u.TurretFacing = 180;
        Armed(u, 12);
        Unit(1, 25, 10, 0, 1, 6).Size = 2;
        if (c.seen) Sees(0, 1);
        SeedRandom(5);
        if (c.earlierPasses)
            for (int pass = 0; pass < 8; ++pass) {
                ComputerUnitStep(0, static_cast<std::int16_t>(pass), 3);
                ASSERT_EQ(int{u.ShotsFired}, 0) << c.what << ": pass " << pass;
            }
        ShotFiredFlag = 0;
        u.Target = -1;
        ComputerUnitStep(0, 8, 3);
        EXPECT_EQ(int{ShotFiredFlag}, c.fires ? 1 : 0) << c.what;
        EXPECT_EQ(u.ShotsFired > 0, c.fires) << c.what;
        if (c.fires) {
            EXPECT_EQ(int{u.Target}, 1) << c.what;
            EXPECT_EQ(int{u.AiMoved}, 1) << c.what << ": it holds";
        }
        gWideRiver = 0;
    }
}

// The other rows of the contact table, each at the edge of its distance:
// with every draw 0 a unit whose row matches holds, one whose row does not
// goes on free.
TEST_F(StepCasesTest, EachRowOfTheContactTableHoldsAtItsOwnDistance)
{
    struct Case {
        const char* what;
        int unitClass, enemyOff;
        bool target, holds;
    };
    const Case cases[] = {
        {"SP ATGM with a target 25 off", 19, 25, true, true},
        {"SP ATGM without a target", 19, 25, false, false},
        {"truck, enemy 23 off", 27, 23, true, true},
        {"truck, enemy 24 off", 27, 24, true, false},
        {"snow vehicle, enemy 19 off", 167, 19, true, true},
        {"snow vehicle, enemy 20 off", 167, 20, true, false},
        {"machine gun with a target 30 off", 4, 30, true, true},
        {"machine gun without a target", 4, 30, false, false},
        {"attack helicopter, enemy 2 off", 203, 2, false, true},
        {"attack helicopter, enemy 3 off", 203, 3, false, false},
    };
    for (const Case& c : cases) {
        Battlefield();
        UnitRecord& u = Unit(0, 35, 10, 1, c.unitClass, 5);
        u.Speed = 20;
        Armed(u, 40);
        Unit(1, 35 - c.enemyOff, 10, 0, 1, 6);
        if (c.target) {
            Sees(0, 1);
            u.Target = 1;
        }
        ScriptedRandom script(std::vector<std::uint32_t>(200, 0));
        ComputerUnitStep(0, 5, 3);
        EXPECT_EQ(int{u.AiMoved}, c.holds ? 1 : 0) << c.what;
    }
}

// A single decision a pass, where an activation would take several: a human
// side's formation handed to the computer that has a way-point, and an
// attacker's vehicle in a wide-river battle without a crossing aid. The
// activation counts each decision in the unit's shots; a single step does not.
TEST_F(StepCasesTest, SomeUnitsTakeASingleDecisionAPassInsteadOfAnActivation)
{
    struct Case {
        const char* what;
        int unitClass, side, control;
        bool wayPoint, wideRiver;
        int crossingAid;
        bool single;
    };
    const Case cases[] = {
        {"the computer's tank", 13, 1, 1, false, false, 0, false},
        {"a handed-over tank with a way-point", 13, 0, 1, true, false, 0, true},
        {"a handed-over tank without one", 13, 0, 1, false, false, 0, false},
        {"an attacker's tank on a wide river", 13, 0, 0, false, true, 0, true},
        {"the same with a crossing aid", 13, 0, 0, false, true, 1, false},
    };
    for (const Case& c : cases) {
        Battlefield();
        ControlMode = static_cast<std::uint8_t>(c.control);
        CurrentSide = static_cast<std::int16_t>(c.side);
        ScenarioState.Turn = 10;
        gWideRiver = c.wideRiver ? 1 : 0;
        VictoryHex(0, c.side == 0 ? 38 : 2, 10, 1 - c.side);
        const int x = c.side == 0 ? 10 : 30;
        UnitRecord& u = Unit(0, x, 10, c.side, c.unitClass, 5);
        u.Speed = 40;
        u.CarriesBoat = static_cast<std::uint8_t>(c.crossingAid);
        gForm[5].HqUnit = -1;
        gFormCon[5] = 1;
        if (c.wayPoint) {
            gWay[5][0][0] = 30;
            gWay[5][0][1] = 10;
        }
        Unit(1, c.side == 0 ? 39 : 1, 38, 1 - c.side, 1, 6);
        ScriptedRandom script(std::vector<std::uint32_t>(200, 0));
        const UnitStepResult r = ComputerUnitStep(0, 5, 3);
        EXPECT_TRUE(r.moved) << c.what;
        EXPECT_EQ(u.ShotsFired == 0, c.single) << c.what << ": decisions counted " << +u.ShotsFired;
        gWideRiver = 0;
    }
}

// Observers and SP anti-tank vehicles hold while Random(4) + 4 is above the
// turn: on turn 5 a draw of 2 holds them, a draw of 1 does not, and from
// turn 8 on none does.
TEST_F(StepCasesTest, AWatcherHoldsWhileRandomFourPlusFourIsAboveTheTurn)
{
    struct Case {
        int unitClass, turn;
        std::uint32_t draw;
        bool holds;
    };
    const Case cases[] = {{57, 5, 2, true}, {57, 5, 1, false}, {19, 5, 3, true}, {57, 8, 3, false}, {13, 5, 3, false}};
    for (const Case& c : cases) {
        Battlefield();
        ScenarioState.Turn = static_cast<std::uint8_t>(c.turn);
        UnitRecord& u = Unit(0, 30, 10, 1, c.unitClass, 5);
        u.Speed = 20;
        Unit(1, 2, 38, 0, 1, 6);  // far off
        std::vector<std::uint32_t> draws(200, 0);
        draws[0] = c.draw;
        ScriptedRandom script(draws);
        ComputerUnitStep(0, 5, 3);
        EXPECT_EQ(int{u.AiMoved}, c.holds ? 1 : 0) << c.unitClass << " turn " << c.turn << " draw " << c.draw;
    }
}

// A carrier puts its squad down before an obstacle less than 6 hexes ahead
// on its way (a known one counts at half its distance), and holds.
TEST_F(StepCasesTest, ACarrierUnloadsBeforeAnObstacleAhead)
{
    struct Case {
        const char* what;
        int obstacleX, hidden;
        bool unloads;
    };
    const Case cases[] = {
        {"a hidden obstacle 5 hexes ahead", 25, 1, true},
        {"a hidden obstacle 6 hexes ahead", 24, 1, false},
        {"a known obstacle 10 hexes ahead", 20, 0, true},
        {"a known obstacle 12 hexes ahead", 18, 0, false},
        {"a hidden obstacle behind", 35, 1, false},
    };
    for (const Case& c : cases) {
        Battlefield();
        VictoryHex(0, 5, 10, 0);  // the enemy's, to the west
        UnitRecord& apc = Unit(0, 30, 10, 1, 25, 5);
        apc.LiftCapacity = 255;
        apc.Speed = 20;
        Unit(2, 30, 10, 1, 1, 5);
        ASSERT_GE(CanLoadOnto(0, 2), 0);
        Unit(1, 2, 38, 0, 1, 6);  // far off
        MapObjectRecord& obstacle = gLoc[kObstacleFirst];
        obstacle.X = static_cast<std::int16_t>(c.obstacleX);
        obstacle.Y = 10;
        obstacle.Hidden = static_cast<std::uint8_t>(c.hidden);
        ScriptedRandom script(std::vector<std::uint32_t>(200, 99));  // no chance rule holds it first
        ComputerUnitStep(0, 5, 3);
        EXPECT_EQ(gUnit[2].Carrier == -1, c.unloads) << c.what;
        if (c.unloads) {
            EXPECT_EQ(int{apc.AiMoved}, 1) << c.what;
        }
    }
}

// A unit with a support mission, or retreating or worse, does nothing more
// in its step: no burst at the enemy next to it, no move; a Ready one with
// the same enemy fires.
TEST_F(StepCasesTest, AUnitOnASupportMissionOrInRetreatDoesNothingMore)
{
    struct Case {
        const char* what;
        int status, target;
        bool acts;
    };
    const Case cases[] = {
        {"Ready", StatusReady, 1, true},
        {"on a bombardment", StatusReady, kTargetBombardHex, false},
        {"laying smoke", StatusReady, kTargetFireSmoke, false},
        {"retreating", StatusRetreating, 1, false},
        {"routed", StatusRouted, 1, false},
    };
    for (const Case& c : cases) {
        Battlefield();
        UnitRecord& u = Unit(0, 30, 10, 1, 1, 5);
        u.Equipment = 0;
        u.Status = static_cast<std::uint8_t>(c.status);
        Armed(u, 12);
        u.Target = static_cast<std::int16_t>(c.target);
        u.TargetX = 20;
        u.TargetY = 10;
        UnitRecord& t = Unit(1, 27, 10, 0, 4, 6);  // a crewed team 3 hexes off: a score of 77
        t.Equipment = 1;
        t.Size = 2;
        Sees(0, 1);
        display_.lines.clear();
        SeedRandom(5);
        const UnitStepResult r = ComputerUnitStep(0, 0, 3);
        EXPECT_EQ(r.acted, c.acts) << c.what;
        EXPECT_FALSE(r.moved) << c.what;
        EXPECT_EQ(Rounds() > 0, c.acts) << c.what;
        EXPECT_EQ(int{gLoc[0].X}, 30) << c.what;
    }
}

// In contact, with the enemy under 10 hexes, a carrier puts its squad down
// when Random(3) is 0, pulls back towards its home edge (east for side 1)
// and holds; with any other draw the squad stays aboard.
TEST_F(StepCasesTest, ACarrierInContactUnloadsByChanceAndPullsBack)
{
    for (const std::uint32_t draw : {0u, 1u, 2u}) {
        Battlefield();
        UnitRecord& apc = Unit(0, 30, 10, 1, 25, 5);
        apc.LiftCapacity = 255;
        apc.Speed = 40;
        Unit(2, 30, 10, 1, 1, 5);
        ASSERT_GE(CanLoadOnto(0, 2), 0);
        Unit(1, 21, 10, 0, 1, 6);  // 9 hexes off, its target
        Sees(0, 1);
        apc.Target = 1;
        std::vector<std::uint32_t> draws(200, 1);  // the rows aimed at stay the APC's
        draws[0] = draw;
        ScriptedRandom script(draws);
        ComputerUnitStep(0, 5, 3);
        EXPECT_EQ(gUnit[2].Carrier == -1, draw == 0) << draw;
        if (draw == 0) {
            EXPECT_GT(int{gLoc[0].X}, 30) << "towards home";
            EXPECT_EQ(int{apc.AiMoved}, 1);
        }
    }
}

} // namespace
