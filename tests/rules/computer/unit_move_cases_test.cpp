// One decision of a computer unit in the cases its rules single out: a unit
// without land speed on water, the shot at armour and the smoke that covers
// it, area fire at close range, the far column when every victory hex is
// held, and the two movement orders of the pass (the scouts' advance, the charge).
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/direct_fire.h"
#include "game/rules/combat/hit_resolution.h"
#include "game/rules/computer/unit_move.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/units/weapon_fire.h"

#include "tests/common/computer_fixture.h"

namespace {

constexpr int kGunWeapon = 1, kMortarWeapon = 2, kRifle = 3;

class MoveCasesTest : public ComputerTest {
protected:
    void SetUp() override
    {
        ComputerTest::SetUp();
        CurrentSide = 1;
    }
    // Every draw 0: no hold by chance, and the smoke firer's chance taken.
    static std::vector<std::uint32_t> Zeros() { return std::vector<std::uint32_t>(400, 0); }
    // A gun of range 30 with AP rounds in slot 0 of the unit.
    static void Gun(UnitRecord& u)
    {
        Weapon(kGunWeapon, 5, 2);
        WeaponCache[kGunWeapon].Accuracy = 40;
        WeaponCache[kGunWeapon].Range = 30;
        WeaponCache[kGunWeapon].Penetration[AmmoAP] = 60;
        WeaponCache[kGunWeapon].Kill[AmmoAP] = 20;
        Arm(u, kGunWeapon, 10);
        u.Ammo[0][AmmoAP] = 10;
    }
    // A rifle of range 10 with HE rounds in slot 0 of the unit.
    static void Rifle(UnitRecord& u)
    {
        Weapon(kRifle, 1, 1);
        WeaponCache[kRifle].Accuracy = 60;
        WeaponCache[kRifle].Range = 10;
        Arm(u, kRifle, 20);
        u.RateOfFire = 6;
    }
};

// Without land speed a unit decides only where it swims: on deep water it
// heads for its far column, on land the call ends before any draw.
TEST_F(MoveCasesTest, AUnitWithoutLandSpeedDecidesOnlyOnWater)
{
    for (const bool water : {false, true}) {
        Fresh(40, 40);
        CurrentSide = 1;
        UnitRecord& u = Unit(0, 20, 10, 1, 1, 5);
        u.Speed = 0;
        u.SwimSpeed = 6;
        if (water)
            for (int x = 10; x <= 20; ++x) {
                SetFlags(x, 10, Terrain::Water);
                Cell(x, 10).Level = -2;
            }
        Unit(1, 2, 30, 0, 1, 6);
        ScriptedRandom script(Zeros());
        EXPECT_EQ(PlanComputerUnitMove(0), water ? 1 : 0) << water;
        EXPECT_EQ(int{gLoc[0].X}, water ? 19 : 20) << "side 1 swims west, towards column 1";
        if (!water) {
            EXPECT_TRUE(script.Requests().empty());
        }
    }
}

// A tank with an armoured target within 3 x fire control + 10 hexes fires
// when the armour of the face it sees is below the penetration plus
// Random(5); a target more than 9 hexes off is first screened by smoke on the
// midpoint, fired by a mortar of the side.
TEST_F(MoveCasesTest, ATankFiresAtArmourByTheFaceItSeesAndCallsSmokeOverALongShot)
{
    struct Case {
        const char* what;
        int distance, facing, seenRow, below;
        bool fires, smoke;
    };
    // Rows of the armour table: hull front, hull side, hull rear (its row 2,
    // the second hull side, is no face of this shot). The target stands west
    // of the tank; its hull direction 0 faces the tank, 3 turns its back.
    const Case cases[] = {
        {"front below", 12, 0, FacingHullFront, 1, true, true},
        {"front equal", 12, 0, FacingHullFront, 0, false, true},
        {"rear below", 12, 3, FacingHullRear, 1, true, true},
        {"rear equal", 12, 3, FacingHullRear, 0, false, true},
        {"side below", 12, 1, FacingHullSide1, 1, true, true},
        {"side equal", 12, 5, FacingHullSide1, 0, false, true},
        {"nine hexes: no smoke", 9, 3, FacingHullRear, 1, true, false},
        {"thirteen hexes: out of reach", 13, 3, FacingHullRear, 1, false, false},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 1;
        UnitRecord& u = Unit(0, 30, 10, 1, 13, 5);
        u.FireControl = 1;
        u.Equipment = 1;
        Gun(u);
        UnitRecord& mortar = Unit(2, 34, 14, 1, 152, 7);
        Weapon(kMortarWeapon, 1, 3, 20);
        WeaponCache[kMortarWeapon].Range = 40;
        Arm(mortar, kMortarWeapon, 10);
        mortar.SmokeAmmo = 4;
        gFormCon[7] = 1;
        UnitRecord& t = Unit(1, 30 - c.distance, 10, 0, 13, 6);
        t.Equipment = 1;
        gLoc[1].HullFacing = static_cast<std::int16_t>(c.facing);
        std::int16_t pen = 0;
        {
            ScriptedRandom zeros(Zeros());
            pen = WeaponPenetration(kGunWeapon, static_cast<std::int16_t>(c.distance), 1);
        }
        ASSERT_GT(pen, 2) << c.what;
        // Only the face it sees counts: the others would decide the other way.
        for (int row = FacingHullFront; row <= FacingHullRear; ++row)
            for (int kind = 0; kind < 2; ++kind)
                t.Armour[row][kind] = static_cast<std::uint8_t>(row == c.seenRow ? pen - c.below : c.fires ? 255 : 0);
        Sees(0, 1);
        u.Target = 1;
        ASSERT_EQ(BestWeaponAgainst(0, static_cast<std::int16_t>(c.distance), 1), kGunWeapon) << c.what;
        ShotFiredFlag = 0;
        ScriptedRandom script(Zeros());
        PlanComputerUnitMove(0);
        EXPECT_EQ(int{u.AiMoved}, c.fires ? 1 : 0) << c.what << ": the shot holds the tank";
        EXPECT_EQ(int{ShotFiredFlag}, c.fires ? 1 : 0) << c.what;
        EXPECT_EQ(int{mortar.Target}, c.smoke ? kTargetFireSmoke : -1) << c.what;
        if (c.smoke) {
            EXPECT_EQ(int{mortar.TargetX}, (30 + 30 - c.distance) / 2) << c.what;
            EXPECT_EQ(int{mortar.TargetY}, 10) << c.what;
        }
    }
}

// Area fire at close range: infantry at a gun or softer target under 4
// hexes, any other unit at infantry or softer within 3; the call then ends
// without a move.
TEST_F(MoveCasesTest, AreaFireAtCloseRangeEndsTheDecisionWithoutAMove)
{
    struct Case {
        const char* what;
        int firerClass, targetClass, distance;
        bool fires;
    };
    const Case cases[] = {
        {"machine gun at a squad 2 hexes off", 4, 1, 2, true},
        {"machine gun at a squad 3 hexes off", 4, 1, 3, true},
        {"machine gun at a squad 4 hexes off", 4, 1, 4, false},
        {"machine gun at a gun 2 hexes off", 4, 16, 2, false},
        {"squad at a gun 3 hexes off", 1, 16, 3, true},
        {"squad at a gun 4 hexes off", 1, 16, 4, false},
        {"squad at a tank 2 hexes off", 1, 13, 2, false},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 1;
        UnitRecord& u = Unit(0, 30, 10, 1, c.firerClass, 5);
        Rifle(u);
        Unit(1, 30 - c.distance, 10, 0, c.targetClass, 6).Equipment = c.targetClass == 1 ? 0 : 1;
        Sees(0, 1);
        u.Target = 1;
        ASSERT_GE(WeaponShotsPerTurn(0, 0, false), 1) << c.what;
        ShotFiredFlag = 0;
        ScriptedRandom script(Zeros());
        const int r = PlanComputerUnitMove(0);
        EXPECT_EQ(int{ShotFiredFlag}, c.fires ? 1 : 0) << c.what;
        if (c.fires) {
            EXPECT_EQ(r, 0) << c.what;
            EXPECT_EQ(int{gLoc[0].X}, 30) << c.what;
        }
    }
}

// With every victory hex held, a unit of the side whose home is the left
// edge heads for column 97: while farther than 10 columns along its own row
// (half the way at a time), within 10 towards its flank row.
TEST_F(MoveCasesTest, WithEveryVictoryHexHeldAUnitHeadsForColumn97AlongItsRowThenToItsFlankRow)
{
    struct Case {
        int x, flankRow;
        bool alongTheRow;
    };
    const Case cases[] = {{40, 2, true}, {40, 38, true}, {88, 2, false}, {88, 38, false}};
    for (const Case& c : cases) {
        Fresh(100, 40);
        ControlMode = 0;
        CurrentSide = 0;
        ScenarioState.Turn = 10;
        VictoryHex(0, 20, 30, 0);
        UnitRecord& u = Unit(0, c.x, 20, 0, 1, 5);
        u.Speed = 60;
        gForm[5].HqUnit = -1;
        u.AiGoalY = static_cast<std::uint8_t>(c.flankRow);
        Unit(1, 5, 5, 1, 1, 6);
        ScriptedRandom script(Zeros());
        for (int step = 0; step < 6; ++step) EXPECT_EQ(PlanComputerUnitMove(0), 1) << c.x << " step " << step;
        EXPECT_GT(int{gLoc[0].X}, c.x) << c.x << ": eastwards";
        const int off = std::abs(gLoc[0].Y - 20);
        if (c.alongTheRow)
            EXPECT_LE(off, 1) << c.x << ", flank row " << c.flankRow;
        else
            EXPECT_LT(std::abs(gLoc[0].Y - c.flankRow), 18 - 3) << c.x << ", flank row " << c.flankRow;
    }
}

// The scouts' advance: up to three forced hexes towards the target it has,
// else towards the nearest victory hex it does not hold; then it holds. A
// pinned unit, or one with nowhere to go, does nothing.
TEST_F(MoveCasesTest, AScoutAdvancesThreeHexesTowardsItsTargetOrTheVictoryHexAndHolds)
{
    struct Case {
        const char* what;
        bool target, victoryHex;
        int status;
        int x, y;  // where it heads, 10 hexes off; -1 nowhere
        bool holds;
    };
    const Case cases[] = {
        {"towards its target", true, true, StatusReady, 20, 10, true},
        {"towards the victory hex", false, true, StatusReady, 30, 20, true},
        {"nowhere to go", false, false, StatusReady, -1, -1, false},
        {"pinned", true, true, StatusPinned, -1, -1, false},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        ControlMode = 0;
        CurrentSide = 0;
        ScenarioState.Turn = 10;
        if (c.victoryHex) VictoryHex(0, 30, 20, 1);
        UnitRecord& u = Unit(0, 30, 10, 0, 11, 5);
        u.Speed = 30;
        gLoc[0].HullFacing = 3;  // facing west: no turn before the first hex
        u.Status = static_cast<std::uint8_t>(c.status);
        Unit(1, 20, 10, 1, 1, 6);
        if (c.target) u.Target = 1;
        ScriptedRandom script(Zeros());
        AdvanceTowardsTarget(0);
        // Three hexes nearer where it heads, or still on its own hex.
        if (c.x < 0) {
            EXPECT_EQ(int{gLoc[0].X}, 30) << c.what;
            EXPECT_EQ(int{gLoc[0].Y}, 10) << c.what;
        } else {
            EXPECT_EQ(int{u.MoveCount}, 3) << c.what;
            EXPECT_LT(HexDistance(gLoc[0].X, gLoc[0].Y, c.x, c.y), 10 - 1) << c.what;
        }
        EXPECT_EQ(int{u.AiMoved}, c.holds ? 1 : 0) << c.what;
    }
}

// The charge asks for more than 98 shots a turn, more than any unit fires:
// even the fastest-firing squad, next to an enemy that cannot shoot back,
// stays where it is.
TEST_F(MoveCasesTest, NoSquadFiresFastEnoughToCharge)
{
    UnitRecord& u = Unit(0, 30, 10, 1, 1, 5);
    Rifle(u);
    u.RateOfFire = 255;
    u.Experience = 255;
    UnitRecord& e = Unit(1, 27, 10, 0, 1, 6);
    e.WeaponSlot[0] = -1;
    Sees(0, 1);
    EXPECT_LE(WeaponShotsPerTurn(0, 0, false), 98);
    ChargeTarget(0);
    EXPECT_EQ(int{gLoc[0].X}, 30);
    EXPECT_EQ(int{u.AiMoved}, 0);
}

} // namespace
