// A unit's step in a movement pass: the pop-up of attack helicopters and the
// stay rules of guns, fighting vehicles, artillery and attackers in contact.
#include <gtest/gtest.h>

#include <vector>

#include "computer_fixture.h"
#include "game/rules/computer/unit_step.h"
#include "game/rules/units/transport.h"

namespace {

// Units here are placed with Unit(n, x, y, side, class, formation). The fixture makes side 1 the
// moving side; a test that steps a unit of side 0 has to set CurrentSide again itself.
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
    // The script supplies the random draw and Requests() lists the bounds asked for. A first bound
    // of 6 with draw 0 raising the helicopter to altitude 2, and draw 1 leaving it at 0, pins the
    // chance at one in six.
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
    // Pass 4 lies beyond the early passes in which fighting vehicles stay, so the gun's stay here
    // is due to its missing truck.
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
    // The limit lies between pass 3 and pass 4. AiMoved ends as 1 for the tank that stayed and 0
    // for the one that moved, so it can't be read as a record of movement.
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
    // Fresh is left out between these passes on purpose: the AiMoved of 1 set by the early stay is
    // still there when pass 4 runs, and must not block it.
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
    // With the tank at x 30, an enemy at 31 is in contact and one at 20 is ten hexes off, so each
    // of the first three rows has a single reason to be stuck.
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
            // The last row differs from the first only by this call, so the call itself puts the
            // squad aboard rather than just answering.
            ASSERT_GE(CanLoadOnto(0, 2), 0) << c.what;
        }
        const UnitStepResult r = ComputerUnitStep(0, 4, 3);
        EXPECT_EQ(r.acted, c.carries) << c.what;
        EXPECT_FALSE(r.moved) << c.what;
        // With a squad aboard, -1 shows that the step unloaded it; in the other rows the squad was
        // never loaded.
        EXPECT_EQ(int{gUnit[2].Carrier}, -1) << c.what;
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
    // Only the turn differs between the two rounds: unit 0, in sight of its enemy, holds in turn 4
    // and moves in turn 5.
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
