// Destruction: chains go down with their carrier, ammunition carriers and
// helicopters explode, and carried charges blast the units around them.
#include "game/core/numbers/random.h"

#include "game/rules/combat/destruction.h"
#include "game/rules/combat/transport.h"

#include "tests/common/step_fixture.h"

namespace {

using namespace Terrain;

class DestructionTest : public StepTest {
protected:
    static UnitRecord& Apc(int n, int x, int y)
    {
        UnitRecord& u = PlaceUnit(n, x, y, 0, 23, 2);
        u.LiftCapacity = 20;
        u.Strength = 3;
        u.Cost = 90;
        u.Equipment = 1;
        return u;
    }
    static UnitRecord& Squad(int n, int x, int y, int side = 0)
    {
        UnitRecord& u = PlaceUnit(n, x, y, side, 1, 0);
        u.Strength = 6;
        u.LoadCost = 1;
        u.Cost = 30;
        return u;
    }
    // An engineer squad with a satchel charge of one round in slot 0.
    static UnitRecord& Sappers(int n, int x, int y)
    {
        UnitRecord& u = Squad(n, x, y);
        u.UnitClass = 20;
        Weapon(5, 25, 10, 12);
        Arm(u, 5, 1);
        return u;
    }
};

TEST_F(DestructionTest, AnApcTakesItsSquadsWithItAndStaysAsAWreck)
{
    Apc(0, 10, 10);
    Squad(1, 10, 10);
    Squad(2, 10, 10);
    ASSERT_EQ(CanLoadOnto(0, 1), 0);
    ASSERT_EQ(CanLoadOnto(0, 2), 0);
    DestroyUnit(0, true, -1);
    for (int n = 0; n <= 2; ++n) {
        EXPECT_EQ(+gUnit[n].Status, StatusDestroyed) << n;
        EXPECT_EQ(+gUnit[n].Strength, 0) << n;
        EXPECT_EQ(+gUnit[n].Damage, +gUnit[n].Cost) << n;
        EXPECT_EQ(+gUnit[n].Passenger, -1) << n;
        EXPECT_EQ(+gUnit[n].Carrier, -1) << n;
    }
    EXPECT_EQ(+gUnit[1].MenLost, 6);
    EXPECT_EQ(+gLoc[0].X, 10);   // the wreck stays
    EXPECT_EQ(+gLoc[1].X, -1);   // the squads leave nothing
    EXPECT_EQ(+gLoc[2].X, -1);
    EXPECT_EQ(DestroyInProgress, 0);
}

TEST_F(DestructionTest, WhenAnAmmoCarrierExplodes)
{
    struct Case {
        const char* name;
        int x;
        int status;
        bool explodes;
    };
    const Case cases[] = {
        {"in the field", 10, StatusReady, true},
        {"on the border", 0, StatusReady, false},
        {"already abandoned", 10, StatusAbandoned, false},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        step_test::Printed().clear();
        UnitRecord& a = PlaceUnit(0, c.x, 10, 0, 56, 1);
        a.Status = static_cast<std::uint8_t>(c.status);
        a.Equipment = 1;
        ScriptedRandom script(std::vector<std::uint32_t>(40, 1));
        DestroyUnit(0, true, -1);
        EXPECT_EQ(step_test::Shows(c.x == 10 ? "Ammo Explosion at 10,10!" : "Ammo Explosion at 0,10!"), c.explodes)
            << c.name;
        EXPECT_EQ(Cell(c.x, 10).SmokeFire >= 75, c.explodes) << c.name;
    }
}

TEST_F(DestructionTest, AHelicopterOnTheMapAlwaysLeavesIt)
{
    UnitRecord& h = PlaceUnit(0, 10, 10, 0, 53, 7);
    h.IsAircraft = 1;
    h.Equipment = 1;
    DestroyUnit(0, true, -1);
    EXPECT_EQ(+gLoc[0].X, -1);
    EXPECT_EQ(+gUnit[0].Status, StatusDestroyed);
}

// Blast rolls of a satchel charge of warhead 10 (radius 2) against a dug-in
// vehicle of size 4 two hexes away: p = (70 + 8) x 0.6 = 46.
TEST_F(DestructionTest, ADugInVehicleTwoHexesFromACharge)
{
    struct Case {
        std::uint32_t roll;
        bool hit;
    };
    for (const Case& c : {Case{46, true}, Case{47, false}, Case{0, true}}) {
        ResetBattle(40, 40);
        InScenarioEditor = 1;          // no terrain roll
        SetFlags(10, 10, Stream);      // and no debris in a stream
        Sappers(0, 10, 10);
        UnitRecord& v = PlaceUnit(1, 12, 10, 1, 12, 3);
        v.Size = 4;
        v.DugIn = 1;
        v.Armour[1][1] = 10;           // side armour: a hard target
        ScriptedRandom script({0, 299, c.roll, 299});
        ASSERT_TRUE(DetonateSlot(0, 0));
        // 3 from every blast; a hit adds s / 2 = 1, and the armour hit that follows may add more.
        if (c.hit) {
            EXPECT_GE(+v.Suppression, 4) << c.roll;
        } else {
            EXPECT_EQ(+v.Suppression, 3) << c.roll;
        }
        EXPECT_EQ(script.Requests()[0], 5);    // the radius roll
        EXPECT_EQ(script.Requests()[2], 100);  // the hit roll
    }
}

// A Demolition team's charge may immobilise a vehicle in its own hex that has been driving; a
// sapper's charge, or a vehicle that has not moved, never is.
TEST_F(DestructionTest, ADemolitionChargeImmobilisesADrivingVehicleInItsHex)
{
    struct Case {
        const char* what;
        int detonatorClass, movesUsed;
        bool immobilised;
    } cases[] = {{"demolition, vehicle driving", 134, 2, true},
                 {"sappers, vehicle driving", 20, 2, false},
                 {"demolition, vehicle still", 134, 0, false}};
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        InScenarioEditor = 1;
        SetFlags(10, 10, Stream);
        Sappers(0, 10, 10).UnitClass = static_cast<std::uint8_t>(c.detonatorClass);
        UnitRecord& v = PlaceUnit(1, 10, 10, 1, 12, 3);
        v.Speed = 20;
        v.MovesUsed = static_cast<std::uint8_t>(c.movesUsed);
        std::memset(v.Armour, 250, sizeof v.Armour);  // hard, and proof against the blast itself
        // Every roll 50: the blast strikes (50 is within 80) and the immobilising roll tops W + 2 + 5 x moves.
        ScriptedRandom script(std::vector<std::uint32_t>(400, 50));
        ASSERT_TRUE(DetonateSlot(0, 0));
        EXPECT_EQ(v.Speed == 0, c.immobilised) << c.what;
    }
}

// Burning napalm shakes every unit within two hexes far more than an explosive charge does.
TEST_F(DestructionTest, NapalmShakesTheUnitsNearItsFire)
{
    int shaken[2] = {0, 0};
    for (int weaponClass : {25, 18}) {
        ResetBattle(40, 40);
        InScenarioEditor = 1;
        SetFlags(10, 10, Stream);
        Sappers(0, 10, 10);
        Weapon(5, weaponClass, 10, 12);
        UnitRecord& squad = Squad(1, 11, 10, 1);
        ScriptedRandom script(std::vector<std::uint32_t>(400, 99));  // no blast roll strikes
        ASSERT_TRUE(DetonateSlot(0, 0));
        shaken[weaponClass == 18] = squad.Suppression;
    }
    EXPECT_LT(shaken[0], 15) << "the charge";
    EXPECT_GE(shaken[1], 15) << "the napalm";
}

TEST_F(DestructionTest, AChargeOfWarheadThreeReachesNobody)
{
    InScenarioEditor = 1;
    SetFlags(10, 10, Stream);
    UnitRecord& s = Sappers(0, 10, 10);
    Weapon(5, 25, 3);
    Squad(1, 10, 10, 1);
    ScriptedRandom script(std::vector<std::uint32_t>(10, 0));
    ASSERT_TRUE(DetonateSlot(0, 0));
    EXPECT_EQ(+gUnit[1].Suppression, 0);
    EXPECT_EQ(+s.Ammo[0][0], 1);  // rounds are used only when ammunition is limited
    ClusterRoundFlag = 1;        // a cluster strike keeps radius 1
    ASSERT_TRUE(DetonateSlot(0, 0));
    EXPECT_GT(+gUnit[1].Suppression, 0);
}

TEST_F(DestructionTest, ExplosionHitsHexHitsArmourWithinThreeHexes)
{
    struct Case {
        int x;
        std::uint32_t roll;
        int suppression;
    };
    // Hard targets: a roll above 66 suppresses by s / 2 (s = 4 beside, 1 two away).
    const Case cases[] = {{11, 67, 2}, {11, 66, 0}, {12, 98, 0}, {14, 98, 0}};
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        PlaceUnit(0, 10, 10, 0, 56, 1);
        UnitRecord& t = PlaceUnit(1, static_cast<std::int16_t>(c.x), 10, 1, 12, 3);
        t.Armour[1][1] = 10;  // side armour: a hard target
        ScriptedRandom script({c.roll, 299});
        ExplosionHitsHex(10, 10, 0);
        // A struck unit then takes the armour hit, with rolls and suppression of its own.
        if (c.x <= 13 && c.roll > 66) {
            EXPECT_GE(+t.Suppression, c.suppression) << c.x << " roll " << c.roll;
        } else {
            EXPECT_EQ(+t.Suppression, c.suppression) << c.x << " roll " << c.roll;
        }
        EXPECT_EQ(script.Used(), c.x <= 13 ? (c.roll > 66 ? 2u : 1u) : 0u) << c.x;
    }
}

// Soldiers (no armour: soft) on the carrier's own hex count as one hex away:
// s = 3 - 1 + 2 = 4 and infantry damage; two hexes away only s = 1.
TEST_F(DestructionTest, ExplosionHitsHexSuppressesSoldiersByDistance)
{
    struct Case {
        int x;
        std::uint32_t roll;
        int suppression;
    };
    for (const Case& c : {Case{10, 34, 4}, Case{11, 34, 4}, Case{12, 34, 1}, Case{10, 33, 0}}) {
        ResetBattle(40, 40);
        PlaceUnit(0, 10, 10, 0, 56, 1);
        UnitRecord& s = Squad(1, static_cast<std::int16_t>(c.x), 10, 1);
        ScriptedRandom script({c.roll, 299, 299});
        ExplosionHitsHex(10, 10, 0);
        // A struck squad then takes infantry damage, which suppresses it further.
        if (c.suppression == 0) {
            EXPECT_EQ(+s.Suppression, 0) << c.x << " roll " << c.roll;
        } else {
            EXPECT_GE(+s.Suppression, c.suppression) << c.x << " roll " << c.roll;
        }
    }
}

// An engineer with a live satchel charge and a passenger: the charge goes off
// once, and the engineer and its passenger are finished like any others.
TEST_F(DestructionTest, AnExplosivesCarrierAndItsPassengerAreFinished)
{
    InScenarioEditor = 1;
    SetFlags(10, 10, Stream);
    UnitRecord& e = Sappers(0, 10, 10);
    e.LiftCapacity = 10;
    Squad(1, 10, 10);
    gUnit[1].LoadCost = 0;
    gUnit[1].Strength = 2;
    ASSERT_EQ(CanLoadOnto(0, 1), 0);
    Squad(2, 11, 10, 1);
    ScriptedRandom script(std::vector<std::uint32_t>(20, 299));
    DestroyUnit(0, true, -1);
    for (int n = 0; n <= 1; ++n) {
        EXPECT_EQ(+gUnit[n].Status, StatusDestroyed) << n;
        EXPECT_EQ(+gUnit[n].Strength, 0) << n;
        EXPECT_EQ(+gUnit[n].Carrier, -1) << n;
        EXPECT_EQ(+gUnit[n].Passenger, -1) << n;
    }
    EXPECT_EQ(+gUnit[1].MenLost, 2);
    // One blast: the neighbour took 3 from it, and one hit roll was drawn.
    int hitRolls = 0;
    for (std::int32_t n : script.Requests())
        hitRolls += n == 100;
    EXPECT_EQ(hitRolls, 1);
    EXPECT_EQ(DestroyInProgress, 0);
}

TEST_F(DestructionTest, NestedDestructionsLeaveTheFlagAsTheyFoundIt)
{
    Squad(0, 10, 10);
    DestroyInProgress = 1;
    DestroyUnit(0, true, -1);
    EXPECT_EQ(DestroyInProgress, 1);
    EXPECT_EQ(+gUnit[0].Status, StatusDestroyed);
}

}  // namespace
