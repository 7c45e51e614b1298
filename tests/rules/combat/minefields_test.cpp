// Minefields, demolition charges and wire casualties.
#include "game/core/numbers/random.h"

#include "game/data/records/class_sets.h"

#include "game/rules/combat/minefields.h"

#include "tests/common/step_fixture.h"

namespace {

using namespace Terrain;

class MinefieldTest : public StepTest {
protected:
    // A minefield of the strength on the hex, with its obstacle object.
    static void Mines(int x, int y, int strength, bool known = false, int object = kObstacleFirst)
    {
        gMine[HexIndex(x, y)] = 1;
        gMineDetect[HexIndex(x, y)] = known ? 1 : 0;
        MapObjectRecord& o = gLoc[object];
        o.X = static_cast<std::int16_t>(x);
        o.Y = static_cast<std::int16_t>(y);
        o.TurretFacing = static_cast<std::int16_t>(strength);
        o.Hidden = 1;
    }
    static void Wire(int x, int y, int strands, int object)
    {
        gWire[HexIndex(x, y)] = 1;
        gLoc[object].X = static_cast<std::int16_t>(x);
        gLoc[object].Y = static_cast<std::int16_t>(y);
        gLoc[object].TurretFacing = static_cast<std::int16_t>(kWireBase + strands);
    }
    static UnitRecord& Infantry(int n, int x, int y)
    {
        UnitRecord& u = PlaceUnit(n, x, y, 0, 1, 0);
        u.Strength = 8;
        u.Experience = 60;
        return u;
    }
};

TEST_F(MinefieldTest, AMineFlagWithoutItsObjectIsCleared)
{
    gMine[HexIndex(10, 10)] = 1;
    gMineDetect[HexIndex(10, 10)] = 1;
    UnitRecord& u = Infantry(0, 10, 10);
    ScriptedRandom script;
    ResolveMinefieldEntry(10, 10, 0);
    EXPECT_EQ(gMine[HexIndex(10, 10)], 0);
    EXPECT_EQ(gMineDetect[HexIndex(10, 10)], 0);
    EXPECT_EQ(+u.Strength, 8);
    EXPECT_EQ(script.Used(), 0u);
}

// Mines laid under wire are still mines: the wire object on the hex does not
// stand in for the field.
TEST_F(MinefieldTest, MinesUnderWireStillGoOff)
{
    Wire(10, 10, 3, kObstacleFirst);
    Mines(10, 10, 20, false, kObstacleFirst + 1);
    UnitRecord& u = Infantry(0, 10, 10);
    ScriptedRandom script({0, 4, 1, 299});  // blast, field kept, 2 men lost
    ResolveMinefieldEntry(10, 10, 0);
    EXPECT_EQ(gMine[HexIndex(10, 10)], 1);
    EXPECT_EQ(+gLoc[kObstacleFirst + 1].TurretFacing, 19);
    EXPECT_EQ(+gLoc[kObstacleFirst].TurretFacing, kWireBase + 3);
    EXPECT_EQ(+u.Strength, 6);
    EXPECT_TRUE(step_test::Shows(" 2 CASUALTIES in MINEFIELD"));
}

TEST_F(MinefieldTest, WhoSetsOffAField)
{
    struct Case {
        const char* name;
        int unitClass;
        int moveClass;
        int movesUsed;
        bool known;
        std::uint32_t roll;  // Random(50) above the danger passes
        bool blast;
    };
    // A strength-20 field: danger 20 + moves; a fresh infantry unit in a known
    // field divides by 10 and then takes 5 off (at least 1).
    const Case cases[] = {
        {"fresh infantry in a known field, roll 2", 1, 0, 0, true, 2, false},
        {"fresh infantry in a known field, roll 1", 1, 0, 0, true, 1, true},
        {"infantry that has moved, known field", 1, 0, 3, true, 16, false},
        {"infantry that has moved, known field, roll 15", 1, 0, 3, true, 15, true},
        {"infantry in an unknown field, roll 20", 1, 0, 3, false, 20, true},
        {"an engineer in an unknown field, roll 5", 20, 0, 3, false, 5, false},
        {"the hovercraft", 239, 6, 3, false, 0, false},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        Mines(10, 10, 20, c.known);
        UnitRecord& u = Infantry(0, 10, 10);
        u.UnitClass = static_cast<std::uint8_t>(c.unitClass);
        u.MoveClass = static_cast<std::uint8_t>(c.moveClass);
        u.MovesUsed = static_cast<std::uint8_t>(c.movesUsed);
        // Class 1 counts as infantry (kind 4) in the class table of the starter.
        ScriptedRandom script({c.roll, 4, 0, 299});
        ResolveMinefieldEntry(10, 10, 0);
        EXPECT_EQ(u.Strength < 8, +c.blast) << c.name;
        if (c.unitClass == 20 && !c.blast) {
            EXPECT_EQ(gMineDetect[HexIndex(10, 10)], 1) << c.name;
            EXPECT_TRUE(step_test::Shows("%.15s detects MINEFIELD") || step_test::Shows(" detects MINEFIELD"));
        }
    }
}

TEST_F(MinefieldTest, ATankOfSizeSixIsImmobilisedOrDestroyedByTheBlastRoll)
{
    for (std::uint32_t roll = 0; roll < 9; ++roll) {
        ResetBattle(40, 40);
        step_test::Printed().clear();
        Mines(10, 10, 20);
        UnitRecord& t = PlaceUnit(0, 10, 10, 0, 12, 3);
        t.Size = 6;
        t.Strength = 4;
        t.Equipment = 1;
        t.MoveCount = 3;
        std::strcpy(t.Name, "T-72");
        ScriptedRandom script({0, 4, roll, 109, 0, 0, 299});
        ResolveMinefieldEntry(10, 10, 0);
        if (roll <= 6) {
            EXPECT_EQ(t.Status < StatusDestroyed, true) << roll;
            EXPECT_EQ(+t.Speed, 0) << roll;
            EXPECT_TRUE(step_test::Shows("T-72 IMMOBILISED by MINE")) << roll;
        } else {
            EXPECT_EQ(+t.Status, StatusDestroyed) << roll;
            EXPECT_TRUE(step_test::Shows("T-72 DESTROYED by MINE")) << roll;
            EXPECT_EQ(Cell(10, 10).SmokeFire, 101);
        }
        EXPECT_EQ(+gLoc[kWreckObject].X, 10) << roll;
    }
}

// A carrier blown up in deep water cannot put its passengers off; the
// refusal is no unit to take losses from.
TEST_F(MinefieldTest, ABlastOnACarrierThatCannotUnloadHurtsNoPassenger)
{
    SetFlags(10, 10, Water);
    Cell(10, 10).Level = -2;
    Mines(10, 10, 20);
    UnitRecord& c = PlaceUnit(0, 10, 10, 0, 33, 6);
    c.Size = 9;
    c.Passenger = 1;
    UnitRecord& p = Infantry(1, -1, -1);
    p.Carrier = 0;
    ScriptedRandom script({0, 4, 0, 299});
    ResolveMinefieldEntry(10, 10, 0);
    EXPECT_EQ(+p.Strength, 8);
    EXPECT_EQ(+p.Carrier, 0);
}

TEST_F(MinefieldTest, WireHurtsOnlyInfantryAndAlwaysSuppressesIt)
{
    struct Case {
        int unitClass;
        bool hurt;
    };
    // Class 1 is infantry; class 12 a tank; class 5 a gun.
    for (const Case& c : {Case{1, true}, Case{12, false}, Case{5, false}}) {
        ResetBattle(40, 40);
        UnitRecord& u = Infantry(0, 10, 10);
        u.UnitClass = static_cast<std::uint8_t>(c.unitClass);
        ScriptedRandom script({0, 299, 0, 0, 0, 249, 299, 0});
        WireCasualties(12, 0);
        EXPECT_EQ(u.Strength < 8, +c.hurt) << c.unitClass;
        EXPECT_EQ(u.Suppression > 0, +c.hurt) << c.unitClass;
    }
    WireCasualties(12, 1000);  // a unit number outside the table is never looked at
    WireCasualties(12, -1);
}

// Each enemy charge on the mover's hex gets its roll, in unit order, wherever
// it stands in the table; charges of its own side or on other hexes none.
TEST_F(MinefieldTest, EveryEnemyChargeOnTheMoversHexRollsInUnitOrder)
{
    UnitRecord& m = Infantry(5, 10, 10);
    m.MoveCount = 3;
    struct Case {
        int unit, x, side;
        bool hidden;
    };
    const Case charges[] = {{0, 10, 1, true},  {3, 10, 1, false}, {4, 11, 1, true}, {6, 10, 0, true},
                            {7, 10, 1, true},  {8, 10, 1, false}, {11, 9, 1, true}, {12, 10, 1, true},
                            {14, 10, 1, true}};
    for (const Case& c : charges) {
        PlaceUnit(c.unit, c.x, 10, c.side, kDemolitionClass, 0);
        gLoc[c.unit].Hidden = c.hidden;
    }
    for (int n = 15; n < 23; ++n) PlaceUnit(n, 12, 12);
    ScriptedRandom rolls(std::vector<std::uint32_t>(20, 99));  // every roll fails
    EXPECT_EQ(TriggerDemolition(10, 10, 5), 0);
    // Hidden charges go off at 88 in a hundred (6 x 3 + 70), seen ones at half that; the rolls' ranges
    // are the same, so their number tells the charges rolled for: 0, 3, 7, 8, 12 and 14.
    EXPECT_EQ(rolls.Requests(), std::vector<std::int32_t>(6, 100));
}

TEST_F(MinefieldTest, ACarefulEngineerSetsOffAChargeTwoTimesInAHundred)
{
    UnitRecord& e = Infantry(0, 10, 10);
    e.UnitClass = 20;
    e.MoveCount = 1;
    UnitRecord& charge = PlaceUnit(1, 10, 10, 1, 134, 0);
    Weapon(5, 25, 10);
    Arm(charge, 5, 1);
    {
        ScriptedRandom script({2});
        EXPECT_EQ(TriggerDemolition(10, 10, 0), 0);
    }
    InScenarioEditor = 1;
    SetFlags(10, 10, Stream);
    ScriptedRandom script(std::vector<std::uint32_t>(30, 1));
    EXPECT_EQ(TriggerDemolition(10, 10, 0), 1);
    EXPECT_EQ(+charge.Status, StatusDestroyed);
    EXPECT_EQ(+gLoc[1].X, -1);
}

}  // namespace
