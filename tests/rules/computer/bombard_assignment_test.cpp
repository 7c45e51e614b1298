// Bombard missions given by the computer: the clamp of the requested hex,
// the units that may fire, the spread over a formation and the aircraft's
// approach and exit directions.
#include <vector>

#include <gtest/gtest.h>

#include "game/rules/combat/air_services.h"
#include "game/rules/computer/bombard_assignment.h"

#include "tests/common/computer_fixture.h"

namespace {

class BombardTest : public ComputerTest {
protected:
    void SetUp() override
    {
        ComputerTest::SetUp();
        ScenarioState.Turn = 5;
        ComputerSide[1] = 1;
        gFormCon[5] = gFormCon[6] = 1;
        Unit(0, 30, 10, 1, 55, 5);  // the HQ that calls
    }
    void TearDown() override
    {
        ComputerSide[1] = 0;
        ComputerTest::TearDown();
    }
    // A firer of the class with a first weapon of the range and HE rounds.
    static UnitRecord& Firer(int n, int x, int y, int unitClass, int range, int formation = 6)
    {
        UnitRecord& u = Unit(n, x, y, 1, unitClass, formation);
        Weapon(n + 10, 1, 3, 20);
        WeaponCache[n + 10].Range = static_cast<std::uint8_t>(range);
        Arm(u, n + 10, 10);
        return u;
    }
};

TEST_F(BombardTest, TheRequestedHexIsPulledInsideTheMap)
{
    AssignBombardTarget(0, 0, 0);
    EXPECT_EQ(int{gUnit[0].TargetX}, 2);
    EXPECT_EQ(int{gUnit[0].TargetY}, 2);
    Fresh(160, 100);
    gFormCon[5] = 1;
    Unit(0, 30, 10, 1, 55, 5);
    AssignBombardTarget(0, 170, 120);
    EXPECT_EQ(int{gUnit[0].TargetX}, 156);
    EXPECT_EQ(int{gUnit[0].TargetY}, 98);
}

TEST_F(BombardTest, WhoFiresByClassRangeAndState)
{
    struct Case {
        const char* what;
        int unitClass, range, distance;
        bool damaged;
        std::int16_t target;  // after the request; -1 not tasked
    };
    const Case cases[] = {
        {"a field gun 15 hexes off: not a mortar", 9, 30, 15, false, -1},
        {"a heavy mortar 15 hexes off, in range", 152, 30, 15, false, kTargetBombardHex},
        {"a heavy mortar out of range", 152, 10, 15, false, -1},
        {"a fighter-bomber out of range", 44, 5, 15, false, kTargetBombardHex},
        {"a damaged fighter-bomber out of range", 44, 5, 15, true, -1},
        {"a field gun 25 hexes off", 9, 30, 25, false, kTargetBombardHex},
        {"infantry", 1, 30, 25, false, -1},
    };
    for (const Case& c : cases) {
        Fresh(60, 30);
        gFormCon[5] = gFormCon[6] = 1;
        Unit(0, 50, 10, 1, 55, 5);
        UnitRecord& f = Firer(1, 10 + c.distance, 10, c.unitClass, c.range);
        f.Damage = c.damaged ? 5 : 0;
        ScriptedRandom script({99});  // every eligible unit
        AssignBombardTarget(0, 10, 10);
        EXPECT_EQ(+f.Target, c.target) << c.what;
    }
}

TEST_F(BombardTest, CountdownAttentionClusterMissionsAndTheFormationSpread)
{
    Unit(9, 10, 10, 0, 13, 7);  // the enemy on the hex
    UnitRecord& mortar = Firer(1, 25, 10, 152, 30);
    mortar.TargetX = 10;
    mortar.TargetY = 10;  // aims there already
    UnitRecord& second = Firer(2, 25, 12, 5, 30);
    second.FormationSlot = 1;
    ScriptedRandom script({10, 10});  // one unit only
    AssignBombardTarget(0, 10, 10);
    EXPECT_EQ(+mortar.Target, kTargetBombardHex);
    EXPECT_EQ(int{mortar.ArtilleryDelay}, 1);
    EXPECT_EQ(+mortar.Spotter, 0);
    EXPECT_EQ(int{gUnit[9].AiMode}, 1);
    // Its formation follows: the second mortar one hex off in the direction of its number.
    EXPECT_EQ(+second.Target, kTargetBombardHex);
    EXPECT_EQ(int{second.TargetX}, 10);  // direction 1 from an even row keeps the column
    EXPECT_EQ(int{second.TargetY}, 11);
    EXPECT_EQ(int{second.ArtilleryDelay}, 1);

    Fresh(40, 30);
    gFormCon[5] = gFormCon[6] = 1;
    Unit(0, 30, 10, 1, 55, 5);
    UnitRecord& gun = Firer(1, 35, 10, 5, 30);
    gun.IndirectFire = 1;
    gun.Ammo[0][AmmoAP] = 2;
    ScriptedRandom again({99});
    AssignBombardTarget(0, 10, 10);
    EXPECT_EQ(+gun.Target, kTargetClusterHex);
}

TEST_F(BombardTest, ALoadedAntiRadiationMissileWaitsForARadarOnTheHex)
{
    UnitRecord& sead = Firer(1, 35, 10, 214, 30);
    Weapon(30, 16, 3);
    sead.WeaponSlot[1] = 30;
    sead.WeaponActive[1] = 1;
    sead.Ammo[1][AmmoHE] = 2;
    ScriptedRandom script({99});
    AssignBombardTarget(0, 10, 10);
    EXPECT_EQ(+sead.Target, -1);
    Unit(9, 10, 10, 0, 30, 7).FireControl = 100;  // a radar
    ScriptedRandom again({99});
    AssignBombardTarget(0, 10, 10);
    EXPECT_EQ(+sead.Target, kTargetBombardHex);
}

TEST_F(BombardTest, TheRequestDrawsTheNumberOfUnitsFirst)
{
    Firer(1, 25, 10, 152, 30);
    ScriptedRandom script({60, 70, 2});
    AssignBombardTarget(0, 10, 10);
    const std::vector<std::int32_t>& r = script.Requests();
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ((std::vector<std::int32_t>(r.begin(), r.begin() + 3)), (std::vector<std::int32_t>{99, 99, 4}));
}

TEST_F(BombardTest, ApproachDirectionsOnA40By30MapWithA300RoundLoad)
{
    UnitRecord& jet = Unit(1, 30, 10, 1, 44, 6);
    jet.MoveClass = 7;
    Weapon(40, 14, 3);
    jet.WeaponSlot[0] = 40;
    jet.Ammo[0][AmmoHE] = 150;  // class 14 counts twice: 300
    EXPECT_EQ(GroundAttackLoad(1), 300);
    jet.TargetX = 20;
    jet.TargetY = 15;
    EXPECT_EQ(ChooseAirApproachDirection(1), -1);  // nobody on the map to weigh
    // Enemies west of the target, in line with direction 0's far side (the walk stops at the edge).
    Unit(10, 5, 15, 0, 1, 8);
    Unit(11, 2, 15, 0, 1, 8);
    EXPECT_EQ(ChooseAirApproachDirection(1), 0);
    SetAircraftFlightDirections(1);
    EXPECT_EQ(int{jet.FlightPath[0]}, 0);
    EXPECT_EQ(int{jet.FlightPath[1]}, 3);
    // A side of home edge 0 with nothing to weigh, on a low row, enters from 3 and leaves by 5.
    ScenarioState.HomeEdge[1] = 0;
    jet.TargetY = 8;
    SetAircraftFlightDirections(1);
    EXPECT_EQ(int{jet.FlightPath[0]}, 3);
    EXPECT_EQ(int{jet.FlightPath[1]}, 5);
}

TEST_F(BombardTest, SmallTests)
{
    UnitRecord& u = Unit(1, 30, 10, 1, 44, 6);
    EXPECT_FALSE(HasClass15Weapon(1));
    Weapon(41, 15, 3);
    u.WeaponSlot[3] = 41;
    EXPECT_TRUE(HasClass15Weapon(1));
    VictoryHex(0, 10, 10, 1);
    VictoryHex(1, 20, 10, 2);
    EXPECT_FALSE(IsNearForeignVictoryHex(12, 10, 1));
    EXPECT_TRUE(IsNearForeignVictoryHex(16, 10, 1));   // a neutral hex counts as foreign
    EXPECT_FALSE(IsNearForeignVictoryHex(14, 10, 1));  // 6 hexes from the neutral one
}

} // namespace

namespace {

// A formation's other guns follow its first tasked member until a damaged
// strike aircraft among them, in slot order, ends the spread.
TEST_F(BombardTest, ADamagedStrikeAircraftEndsTheFormationsSpread)
{
    for (bool damaged : {false, true}) {
        SCOPED_TRACE(damaged);
        Fresh(40, 30);
        gFormCon[5] = gFormCon[6] = 1;
        UnitRecord& first = Firer(1, 30, 10, 152, 30);
        first.Target = kTargetBombardHex;
        first.TargetX = first.TargetY = 10;
        first.ArtilleryDelay = 2;
        UnitRecord& jet = Firer(2, 30, 12, 44, 30);
        jet.Damage = damaged ? 3 : 0;
        jet.FormationSlot = 1;
        UnitRecord& mortar = Firer(3, 30, 14, 5, 30);
        mortar.FormationSlot = 2;
        AssignFormationToBombard(1);
        EXPECT_EQ(+jet.Target, damaged ? -1 : kTargetBombardHex);
        EXPECT_EQ(+mortar.Target, damaged ? -1 : kTargetBombardHex);
        if (!damaged) {
            EXPECT_EQ(int{mortar.ArtilleryDelay}, 2);
        }
    }
}

// AP rounds in the first slot make a cluster mission of a gun's, never of an aircraft's.
TEST_F(BombardTest, AnAircraftNeverFliesAClusterMission)
{
    for (int unitClass : {5, 44, 214, 223}) {
        SCOPED_TRACE(unitClass);
        Fresh(40, 30);
        gFormCon[5] = gFormCon[6] = 1;
        Unit(0, 30, 10, 1, 55, 5);
        UnitRecord& f = Firer(1, 35, 10, unitClass, 30);
        f.IndirectFire = unitClass == 5 ? 1 : 0;
        f.Ammo[0][AmmoAP] = 2;
        ScriptedRandom script({99});
        AssignBombardTarget(0, 10, 10);
        EXPECT_EQ(+f.Target, unitClass == 5 ? kTargetClusterHex : kTargetBombardHex);
    }
}

} // namespace
