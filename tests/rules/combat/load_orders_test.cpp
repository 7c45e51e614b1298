// Automatic loading of sides and formations, the mount-up of a hex, and the
// unload order of a carrier.
#include "game/core/numbers/random.h"

#include "game/rules/combat/load_orders.h"
#include "game/rules/combat/transport.h"

#include "game/screens/battle/load_order_menu.h"

#include "tests/common/step_fixture.h"

namespace {

using namespace Terrain;

class LoadOrdersTest : public StepTest {
protected:
    static UnitRecord& Squad(int n, int x, int y, int formation = 0)
    {
        UnitRecord& u = PlaceUnit(n, x, y, 0, 1, 0);
        u.Strength = 6;
        u.LoadCost = 1;
        u.Formation = static_cast<std::int16_t>(formation);
        std::strcpy(u.Name, "Rifles");
        return u;
    }
    static UnitRecord& Apc(int n, int x, int y, int formation = 0)
    {
        UnitRecord& u = PlaceUnit(n, x, y, 0, 23, 2);
        u.LiftCapacity = 12;
        u.Strength = 3;
        u.Speed = 20;
        u.Formation = static_cast<std::int16_t>(formation);
        std::strcpy(u.Name, "BTR-60");
        return u;
    }
};

TEST_F(LoadOrdersTest, AutomaticLoadingTakesTheNearerTransportThatAccepts)
{
    struct Case {
        int nearLift;  // the transport one hex away
        int expected;  // the squad's carrier
    };
    for (const Case& c : {Case{12, 2}, Case{3, 1}}) {
        ResetBattle(40, 40);
        ScenarioState.Mission[0] = 3;  // defending: no formation step
        Squad(0, 10, 10, 5);
        Apc(1, 13, 10, 6);
        Apc(2, 11, 10, 7).LiftCapacity = static_cast<std::uint8_t>(c.nearLift);
        LoadInfantryIntoTransports(0, false, false);
        EXPECT_EQ(+gUnit[0].Carrier, c.expected) << c.nearLift;
    }
}

TEST_F(LoadOrdersTest, OnlyAttackersLoadTheirFormationsFirst)
{
    struct Case {
        int mission;
        int expected;
    };
    // The squad's own platoon transport is far off, another platoon's APC is
    // beside it: the formation step loads it into its own.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 2}}) {
        ResetBattle(40, 40);
        ScenarioState.Mission[0] = static_cast<std::uint8_t>(c.mission);
        gForm[5].InUse = 1;
        gForm[5].Side = 0;
        Squad(0, 10, 10, 5);
        Apc(1, 20, 10, 5);
        Apc(2, 11, 10, 6);
        LoadInfantryIntoTransports(0, false, false);
        EXPECT_EQ(+gUnit[0].Carrier, c.expected) << "mission " << c.mission;
    }
}

TEST_F(LoadOrdersTest, SpecialistsAndMarkedUnitsStayOnFoot)
{
    ScenarioState.Mission[0] = 3;
    Squad(0, 10, 10).UnitClass = 55;  // an HQ
    Squad(1, 10, 10).PickListMark = 1;
    Apc(2, 10, 10).LiftCapacity = 30;
    LoadInfantryIntoTransports(0, true, false);
    EXPECT_EQ(+gUnit[0].Carrier, -1);
    EXPECT_EQ(+gUnit[1].Carrier, -1);
    LoadInfantryIntoTransports(0, false, false);
    EXPECT_EQ(+gUnit[0].Carrier, 2);
    EXPECT_EQ(+gUnit[1].Carrier, -1);
}

TEST_F(LoadOrdersTest, MountingUpAHexLoadsThePlatoonOnItOnly)
{
    Squad(0, 10, 10);
    Squad(1, 10, 10);
    Squad(2, 12, 10);
    Apc(3, 10, 10).LiftCapacity = 20;
    Apc(4, 12, 10, 1);  // another platoon's
    EXPECT_EQ(FindCarrierAtHex(0, 0, 10, 10), 3);
    EXPECT_EQ(+gUnit[0].Carrier, 1);  // loaded before the second squad
    EXPECT_EQ(+gUnit[1].Carrier, 3);
    EXPECT_EQ(+gUnit[2].Carrier, -1);
    EXPECT_EQ(FindCarrierAtHex(0, 0, -1, -1), -1);  // squad 2 has no transport of its platoon
}

// A refused unload keeps the carrier selected, not the refusal's code.
TEST_F(LoadOrdersTest, ARefusedUnloadKeepsTheCarrierSelected)
{
    Apc(0, 10, 10);
    Squad(1, 10, 10);
    ASSERT_EQ(CanLoadOnto(0, 1), 0);
    SetFlags(10, 10, Water);
    Cell(10, 10).Level = -2;
    EXPECT_EQ(LoadOrderMenu(0), 0);
    EXPECT_TRUE(step_test::Shows("<<< BTR-60 CAN'T UNLOAD HERE>>>"));
    SetFlags(10, 10, 0);
    Cell(10, 10).Level = 0;
    ScriptedRandom script(std::vector<std::uint32_t>(10, 299));
    EXPECT_EQ(LoadOrderMenu(0), 1);  // the last one off
}

// Units lost on the border while unloading are nobody's kill: the killer
// passed on is -1, never unit 0.
TEST_F(LoadOrdersTest, UnitsLostUnloadingOnTheBorderAreNobodysKill)
{
    Apc(5, 0, 10);
    Squad(6, 0, 10);
    ASSERT_EQ(CanLoadOnto(5, 6), 5);
    Squad(0, 20, 20);
    ScriptedRandom script(std::vector<std::uint32_t>(10, 299));
    EXPECT_EQ(LoadOrderMenu(5), 6);
    EXPECT_EQ(+gUnit[6].Status, StatusDestroyed);
    EXPECT_EQ(+gUnit[0].Status, StatusReady);
}

TEST_F(LoadOrdersTest, ClickRefusals)
{
    struct Case {
        const char* name;
        int clickedX;
        int clickedClass;
        bool editor;
        int clickedSide;
        const char* message;  // nullptr: loaded
    };
    const Case cases[] = {
        {"an APC on the squad's hex", 10, 23, false, 0, nullptr},
        {"an APC one hex away", 11, 23, false, 0, "<<< BTR-60 IS TOO FAR AWAY>>>"},
        {"an APC one hex away in the editor", 11, 23, true, 0, nullptr},
        {"a landing barge one hex away", 11, 41, false, 0, nullptr},
        {"a landing barge two hexes away", 12, 41, false, 0, "<<< BTR-60 IS TOO FAR AWAY>>>"},
        {"the enemy's APC", 10, 23, false, 1, "<<<WRONG PLAYER>>>"},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        InScenarioEditor = c.editor ? 1 : 0;
        Squad(0, 10, 10);
        UnitRecord& a = Apc(1, c.clickedX, 10);
        a.UnitClass = static_cast<std::uint8_t>(c.clickedClass);
        a.Side = static_cast<std::uint8_t>(c.clickedSide);
        EXPECT_EQ(LoadOntoClickedUnit(0, 1), c.message == nullptr ? 1 : -1) << c.name;
        if (c.message != nullptr) {
            EXPECT_TRUE(step_test::Shows(c.message)) << c.name;
        }
    }
    EXPECT_EQ(LoadOntoClickedUnit(0, 0), -1);
    EXPECT_TRUE(step_test::Shows("<<<CAN'T LOAD SELF>>>"));
}

}  // namespace
