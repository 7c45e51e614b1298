// A unit's step in a movement pass: the pop-up of attack helicopters and the
// stay rules of guns, fighting vehicles, artillery and attackers in contact.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/rules/combat/transport.h"
#include "game/rules/computer/unit_step.h"

#include "tests/common/computer_fixture.h"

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
        Sees(0, 1);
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

// Within 3 hexes of the nearest enemy a fighting vehicle stops to fight only
// when it has a target; beside one it cannot see (hidden, or behind a wood) it
// drives on instead of standing there for the rest of the battle.
TEST_F(UnitStepTest, AFightingVehicleBesideAnEnemyItDoesNotSeeDrivesOn)
{
    struct Case {
        const char* what;
        bool seesRifles, seesCrew, drivesOn;
    };
    const Case cases[] = {
        {"sees the rifles 2 hexes off", true, false, false},
        {"the rifles hidden", false, false, true},
        {"the rifles hidden, a crew seen 5 hexes off", false, true, true},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 1;
        UnitRecord& tank = Unit(0, 30, 10, 1, 13, 5);
        Weapon(1, 1, 2, 6);
        WeaponCache[1].Range = 20;
        Arm(tank, 1, 10);
        Unit(1, 30, 12, 0, 1, 6);
        Unit(2, 35, 10, 0, 54, 6);  // a crew is no target beyond 2 hexes
        gLoc[1].Hidden = c.seesRifles ? 0 : 1;
        if (c.seesRifles) Sees(0, 1);
        if (c.seesCrew) Sees(0, 2);
        const UnitStepResult r = ComputerUnitStep(0, 4, 3);
        EXPECT_EQ(r.moved, c.drivesOn) << c.what;
        EXPECT_EQ(int{gLoc[0].X} < 30, c.drivesOn) << c.what;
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

namespace {

// A vehicle that has come more than 5 hexes this turn stays, without having
// acted, when the enemy is within Random(6) + 20 hexes and Random(10) is above
// 3; the second chance is drawn only when the first matched.
TEST_F(UnitStepTest, AVehicleFarOnItsWayStaysNearTheEnemyByChance)
{
    struct Case {
        int moved, enemyOff;
        std::vector<std::uint32_t> draws;
        std::vector<std::int32_t> asked;  // the first chances drawn
        bool stays;
    };
    const Case cases[] = {
        {6, 19, {0, 4}, {6, 10}, true},
        {6, 19, {0, 3}, {6, 10}, false},
        {6, 24, {5, 9}, {6, 10}, true},
        {6, 25, {5, 9}, {6, 4}, false},  // not within 25: no second chance
        {5, 19, {0, 9}, {4}, false},     // 5 hexes come: no chance drawn
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 1;
        UnitRecord& u = Unit(0, 30, 10, 1, 13, 5);
        u.Speed = 20;
        u.MoveCount = static_cast<std::uint8_t>(c.moved);
        Unit(1, 30 - c.enemyOff, 10, 0, 1, 6);
        std::vector<std::uint32_t> draws = c.draws;
        draws.resize(60, 99);
        ScriptedRandom script(draws);
        const UnitStepResult r = ComputerUnitStep(0, 5, 3);
        const std::string what = std::to_string(c.moved) + " hexes come, enemy " + std::to_string(c.enemyOff) + " off";
        EXPECT_EQ(r.moved, !c.stays) << what;
        EXPECT_EQ(r.acted, !c.stays) << what << ": a stay is no action";
        EXPECT_EQ(int{u.AiMoved}, c.stays ? 1 : 0) << what;
        ASSERT_GE(script.Requests().size(), c.asked.size()) << what;
        EXPECT_EQ(std::vector<std::int32_t>(script.Requests().begin(), script.Requests().begin() + static_cast<std::ptrdiff_t>(c.asked.size())), c.asked) << what;
    }
}

// An attacker's Ready infantry takes a single step a pass; a defender's is
// activated up to the step limit; pinned infantry goes nowhere.
TEST_F(UnitStepTest, AnAttackersInfantryTakesOneStepADefendersUpToTheStepLimit)
{
    struct Case {
        int side, status, hexes;
    };
    const Case cases[] = {{0, StatusReady, 1}, {1, StatusReady, 3}, {0, StatusPinned, 0}, {1, StatusPinned, 0}};
    for (const Case& c : cases) {
        Fresh(40, 40);
        ControlMode = static_cast<std::uint8_t>(c.side);
        CurrentSide = static_cast<std::int16_t>(c.side);
        UnitRecord& u = Unit(0, c.side == 0 ? 10 : 30, 10, c.side, 1, 5);
        u.Speed = 20;
        u.Status = static_cast<std::uint8_t>(c.status);
        Unit(1, c.side == 0 ? 38 : 2, 30, 1 - c.side, 1, 6);
        ScriptedRandom script(std::vector<std::uint32_t>(60, 99));
        const UnitStepResult r = ComputerUnitStep(0, 8, 3);
        EXPECT_EQ(int{u.MoveCount}, c.hexes) << "side " << c.side << " status " << c.status;
        EXPECT_EQ(r.moved, c.hexes > 0) << "side " << c.side << " status " << c.status;
    }
}

}

namespace {

// Empty carriers: one without a weapon holds with the enemy within 20 hexes;
// an armoured carrier also holds when Random(99) is above 66 or it has come 3
// hexes this turn, a chance drawn whether or not it already holds.
TEST_F(UnitStepTest, AnEmptyCarrierHoldsWeaponlessNearTheEnemyOrByChance)
{
    struct Case {
        const char* what;
        int unitClass;
        bool armed;
        int enemyOff;
        std::uint32_t draw;
        int moved;
        bool holds;
    };
    const Case cases[] = {
        {"weaponless carrier, enemy 20 off", 25, false, 20, 0, 0, true},
        {"weaponless carrier, enemy 21 off", 25, false, 21, 0, 0, false},
        {"weaponless truck, enemy 20 off", 27, false, 20, 0, 0, true},
        {"weaponless truck, enemy 21 off", 27, false, 21, 0, 0, false},
        {"armed truck, enemy 20 off", 27, true, 20, 0, 0, false},
        {"armed carrier, draw 67", 25, true, 21, 67, 0, true},
        {"armed carrier, draw 66", 25, true, 21, 66, 0, false},
        {"armed carrier, 3 hexes come", 25, true, 21, 0, 3, true},
        {"armed truck, 3 hexes come", 27, true, 21, 0, 3, false},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 1;
        UnitRecord& u = Unit(0, 30, 10, 1, c.unitClass, 5);
        u.Speed = 20;
        u.MoveCount = static_cast<std::uint8_t>(c.moved);
        if (c.armed) {
            Weapon(1, 1, 2, 6);
            Arm(u, 1, 10);
        }
        Unit(1, 30 - c.enemyOff, 10, 0, 1, 6);
        std::vector<std::uint32_t> draws(60, 99);
        draws[0] = c.draw;
        ScriptedRandom script(draws);
        const UnitStepResult r = ComputerUnitStep(0, 5, 3);
        EXPECT_EQ(r.moved, !c.holds) << c.what;
        EXPECT_EQ(int{u.AiMoved}, c.holds ? 1 : 0) << c.what;
        if (c.unitClass == 25) {
            ASSERT_FALSE(script.Requests().empty()) << c.what;
            EXPECT_EQ(script.Requests()[0], 99) << c.what;
        }
    }
}

}

namespace {

// A fighting vehicle that stayed in the early passes with a target it would
// not fire at (its fire score below the burst's 5) is free to move on: only a
// target it engages keeps it in contact for the rest of the turn.
TEST_F(UnitStepTest, AVehicleHoldsForATargetItEngagesNotForOneItCannotHit)
{
    struct Case {
        int unitClass;
        int enemyOff;  // a crewed team scores 11 x (10 - distance) against it
        bool moves;
    };
    // A tank, and an attack helicopter, whose contact row asks for no distance.
    const Case cases[] = {{13, 10, true}, {13, 8, false}, {203, 10, true}, {203, 8, false}};
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 1;
        UnitRecord& u = Unit(0, 30, 10, 1, c.unitClass, 5);
        u.Speed = 20;
        Unit(1, 30 - c.enemyOff, 10, 0, 4, 6).Equipment = 1;
        Sees(0, 1);
        for (int pass = 0; pass < 4; ++pass) EXPECT_FALSE(ComputerUnitStep(0, static_cast<std::int16_t>(pass), 3).moved);
        EXPECT_EQ(int{u.Target}, 1) << "the team is its target from pass 3 on";
        const UnitStepResult r = ComputerUnitStep(0, 4, 3);
        EXPECT_EQ(r.moved, c.moves) << c.unitClass << ", enemy " << c.enemyOff << " off";
        EXPECT_EQ(gLoc[0].X < 30, c.moves) << c.unitClass << ", enemy " << c.enemyOff << " off";
    }
}

}
