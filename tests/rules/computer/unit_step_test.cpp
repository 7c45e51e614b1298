// A unit's step in a movement pass: the pop-up of attack helicopters and the
// stay rules of guns, fighting vehicles, artillery and attackers in contact.
#include <gtest/gtest.h>

#include <vector>

#include "tests/common/computer_fixture.h"
#include "game/rules/computer/unit_step.h"
#include "game/rules/units/transport.h"

namespace {

class UnitStepTest : public ComputerTest {
protected:
    void SetUp() override
    {
        ComputerTest::SetUp();
        CurrentSide = 1;
        gFormCon[5] = gFormCon[6] = 1;
    }
};

TEST_F(UnitStepTest, AnAttackHelicopterPopsUpInPassZeroWithChanceOneInSix)
{
    for (std::uint32_t draw : {0u, 1u}) {
        Fresh(40, 40);
        Unit(0, 30, 10, 1, 203, 5);
        Unit(1, 5, 30, 0, 1, 6);  // more than 15 hexes off
        ScriptedRandom script({draw});
        ComputerUnitStep(0, 0, 3);
        ASSERT_FALSE(script.Requests().empty());
        EXPECT_EQ(script.Requests()[0], 6);
        EXPECT_EQ(int{gUnit[0].Altitude}, draw == 0 ? 2 : 0) << draw;
    }
}

TEST_F(UnitStepTest, ATowedGunAloneStaysAndOneWithItsPrimeMoverMoves)
{
    Unit(0, 30, 10, 1, 6, 5);
    Unit(2, 2, 30, 0, 1, 6);
    ComputerUnitStep(0, 4, 3);
    EXPECT_EQ(int{gUnit[0].AiMoved}, 1);
    EXPECT_EQ(int{gLoc[0].X}, 30);
    Fresh(40, 40);
    Unit(0, 30, 10, 1, 6, 5);
    Unit(1, 30, 10, 1, 27, 5);  // the truck on the same hex
    Unit(2, 2, 30, 0, 1, 6);
    const UnitStepResult r = ComputerUnitStep(0, 4, 3);
    EXPECT_TRUE(r.moved);
    EXPECT_LT(int{gLoc[0].X}, 30);
}

TEST_F(UnitStepTest, FightingVehiclesStayInTheFirstFourPasses)
{
    for (int pass = 0; pass < 5; ++pass) {
        Fresh(40, 40);
        Unit(0, 30, 10, 1, 13, 5);
        Unit(1, 2, 30, 0, 1, 6);
        const UnitStepResult r = ComputerUnitStep(0, static_cast<std::int16_t>(pass), 3);
        EXPECT_EQ(r.moved, pass > 3) << pass;
        EXPECT_EQ(int{gUnit[0].AiMoved}, pass > 3 ? 0 : 1) << pass;
    }
}

TEST_F(UnitStepTest, AFightingVehicleThatStayedInTheEarlyPassesMovesLaterInTheTurn)
{
    Unit(0, 30, 10, 1, 13, 5);
    Unit(1, 2, 30, 0, 1, 6);
    for (int pass = 0; pass < 4; ++pass) EXPECT_FALSE(ComputerUnitStep(0, static_cast<std::int16_t>(pass), 3).moved) << pass;
    EXPECT_EQ(int{gUnit[0].AiMoved}, 1);
    const UnitStepResult r = ComputerUnitStep(0, 4, 3);
    EXPECT_TRUE(r.moved) << "the stay of the early passes does not hold the tank for the rest of the turn";
    EXPECT_LT(int{gLoc[0].X}, 30);
}

// A fighting vehicle closely engaged, suppressed or immobile ends its step;
// it has acted only when it unloaded its passengers there.
TEST_F(UnitStepTest, AStuckFightingVehicleHasActedOnlyWhenItUnloaded)
{
    struct Case {
        const char* what;
        int enemyX, suppression, speed;
        bool carries;
    };
    const Case cases[] = {
        {"closely engaged", 31, 0, 10, false},
        {"suppressed", 20, 6, 10, false},
        {"immobile", 20, 0, 0, false},
        {"closely engaged with a squad aboard", 31, 0, 10, true},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 1;
        UnitRecord& tank = Unit(0, 30, 10, 1, 13, 5);
        tank.Suppression = static_cast<std::uint8_t>(c.suppression);
        tank.Speed = static_cast<std::uint8_t>(c.speed);
        tank.LiftCapacity = 255;
        Unit(1, c.enemyX, 10, 0, 1, 6);
        Unit(2, 30, 10, 1, 1, 5);
        if (c.carries) {
            ASSERT_GE(CanLoadOnto(0, 2), 0) << c.what;
        }
        const UnitStepResult r = ComputerUnitStep(0, 4, 3);
        EXPECT_EQ(r.acted, c.carries) << c.what;
        EXPECT_FALSE(r.moved) << c.what;
        EXPECT_EQ(int{gUnit[2].Carrier}, -1) << c.what;
    }
}

// An activation moves the unit hex by hex up to the step limit (3 early in
// the battle, 99 late), and no farther than its movement allows.
TEST_F(UnitStepTest, AnActivationStopsAtTheStepLimitOrItsMovement)
{
    struct Case {
        int limit, speed, hexes, decisions;
    };
    // Two movement points a hex here; a decision that finds no movement left ends it.
    const Case cases[] = {{3, 20, 3, 3}, {1, 20, 1, 1}, {99, 20, 10, 11}, {99, 6, 3, 4}};
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 1;
        UnitRecord& tank = Unit(0, 30, 10, 1, 13, 5);
        tank.Speed = static_cast<std::uint8_t>(c.speed);
        Unit(1, 2, 30, 0, 1, 6);
        ActivateUnit(0, static_cast<std::int16_t>(c.limit), true, false);
        EXPECT_EQ(int{tank.MoveCount}, c.hexes) << c.limit << " " << c.speed;
        EXPECT_EQ(int{tank.ShotsFired}, c.decisions) << "one shot counted a decision";
    }
}

// The contact table: an armoured vehicle with a target and an enemy within
// 12 hexes holds when Random(100) is below 70 (the wary classes) or 90 (the
// others); farther off the table does not apply and the vehicle moves on.
TEST_F(UnitStepTest, AVehicleInContactHoldsByItsClassesChance)
{
    struct Case {
        int unitClass, enemyX;
        std::uint32_t draw;
        bool moves;
    };
    const Case cases[] = {
        {13, 19, 69, false}, {13, 19, 70, true},  // a wary class, 11 hexes off
        {12, 19, 89, false}, {12, 19, 90, true},  // another armoured class
        {13, 17, 0, true},                        // 13 hexes off: no contact row
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 1;
        UnitRecord& u = Unit(0, 30, 10, 1, c.unitClass, 5);
        u.Speed = 20;
        Unit(1, c.enemyX, 10, 0, 1, 6);
        Sees(0, 1);
        u.Target = 1;
        std::vector<std::uint32_t> draws(60, 0);
        draws[0] = c.draw;
        ScriptedRandom script(draws);
        const UnitStepResult r = ComputerUnitStep(0, 5, 3);
        EXPECT_EQ(r.moved, c.moves) << c.unitClass << " draw " << c.draw << " enemy at " << c.enemyX;
    }
}

// Carriers put their squads down near the enemy: an armoured carrier when the
// enemy is within 7 hexes, a soft transport within 11; it then holds.
TEST_F(UnitStepTest, ACarrierDismountsItsSquadNearTheEnemy)
{
    struct Case {
        int carrierClass, enemyX;
        bool dismounts;
    };
    const Case cases[] = {{25, 23, true}, {25, 22, false}, {27, 19, true}, {27, 18, false}};
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 1;
        UnitRecord& carrier = Unit(0, 30, 10, 1, c.carrierClass, 5);
        carrier.LiftCapacity = 255;
        Unit(2, 30, 10, 1, 1, 5);
        ASSERT_GE(CanLoadOnto(0, 2), 0);
        Unit(1, c.enemyX, 10, 0, 1, 6);
        ScriptedRandom script(std::vector<std::uint32_t>(80, 99));  // no chance rule holds it first
        const UnitStepResult r = ComputerUnitStep(0, 5, 3);
        EXPECT_EQ(gUnit[2].Carrier == -1, c.dismounts) << c.carrierClass << " enemy at " << c.enemyX;
        if (c.dismounts) {
            EXPECT_TRUE(r.acted);
            EXPECT_EQ(int{carrier.AiMoved}, 1);
        }
    }
}

TEST_F(UnitStepTest, SelfPropelledArtillerySeenByNobodyNeverMovesOnItsOwn)
{
    Unit(0, 30, 10, 1, 21, 5);
    gLoc[0].Hidden = 1;
    Unit(1, 2, 30, 0, 1, 6);
    const UnitStepResult r = ComputerUnitStep(0, 8, 3);
    EXPECT_FALSE(r.moved);
    EXPECT_EQ(int{gUnit[0].AiMoved}, 1);
}

TEST_F(UnitStepTest, HalfOfTheAttackersInContactHoldEachTurn)
{
    ControlMode = 0;
    CurrentSide = 0;
    for (int turn : {4, 5}) {
        Fresh(40, 40);
        ScenarioState.Turn = static_cast<std::uint8_t>(turn);
        Unit(0, 10, 10, 0, 13, 5);  // an even unit number
        Unit(1, 20, 10, 1, 1, 6);
        Sees(0, 1);
        const UnitStepResult r = ComputerUnitStep(0, 4, 3);
        EXPECT_EQ(r.moved, turn == 5) << turn;
        EXPECT_EQ(int{gUnit[0].AiMoved}, turn == 4 ? 1 : 0) << turn;
    }
}

} // namespace
