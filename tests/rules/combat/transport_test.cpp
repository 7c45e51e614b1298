// Carrying chains: what a carrier can take, loading and unloading whole chains.
#include "game/core/numbers/random.h"

#include "game/rules/combat/transport.h"

#include "tests/common/step_fixture.h"

namespace {

using namespace Terrain;

class TransportTest : public StepTest {
protected:
    // The carry cost is men plus load cost, so the default squad weighs 4 + 2 = 6.
    static UnitRecord& Squad(int n, int x, int y, int men = 4, int loadCost = 2)
    {
        UnitRecord& u = PlaceUnit(n, x, y, 0, 1, 0);
        u.Strength = static_cast<std::uint8_t>(men);
        u.LoadCost = static_cast<std::uint8_t>(loadCost);
        return u;
    }
    // LiftCapacity packs two numbers: the hundreds are the lift class and the remainder is the
    // room. A lift of 112 is class 1 with room for 12, and 15 is class 0 with room for 15.
    static UnitRecord& Truck(int n, int x, int y, int lift)
    {
        UnitRecord& u = PlaceUnit(n, x, y, 0, 26, 1);
        u.LiftCapacity = static_cast<std::uint8_t>(lift);
        u.Speed = 20;
        u.Strength = 1;
        return u;
    }
};

// CanLoadOnto does more than ask: on success it links the passenger to the carrier and returns the
// carrier's number, so 0 here means loaded onto unit 0. Refusals are the kLoad codes.
TEST_F(TransportTest, LoadRefusalsAndCapacity)
{
    struct Case {
        const char* name;
        int lift;             // the carrier's LiftCapacity
        bool passengerVehicle;
        int status;           // the passenger's
        bool passengerCarries;
        std::int16_t expected;
    };
    const Case cases[] = {
        {"a squad in an APC", 15, false, 0, false, 0},
        {"a vehicle onto a lift class 0 APC", 15, true, 0, false, kLoadTooHeavy},
        {"a passenger that carries", 15, false, 0, true, kLoadInChain},
        {"a routed passenger", 15, false, StatusRouted, false, kLoadFleeing},
        {"a jeep onto a lift class 2 carrier", 215, true, 0, false, 0},
    };
    for (const Case& c : cases) {
        // A successful row leaves units linked, so each row needs an empty battle.
        ResetBattle(40, 40);
        Truck(0, 10, 10, c.lift);
        UnitRecord& p = Squad(1, 10, 10);
        if (c.passengerVehicle) {
            p.IsVehicle = 1;
            p.MoveClass = 1;
            p.LoadCost = 4;
        }
        p.Status = static_cast<std::uint8_t>(c.status);
        if (c.passengerCarries) {
            p.LiftCapacity = 10;
            Squad(2, 10, 10);
            // The answer is 1 because unit 1 is the carrier in this call. Its lift of 10 has room
            // for the squad's 6.
            ASSERT_EQ(CanLoadOnto(1, 2), 1);
        }
        EXPECT_EQ(CanLoadOnto(0, 1), c.expected) << c.name;
    }
}

// Gun and squad cost 6 each and fill the room of 12 exactly, so even a lone man with no load cost,
// 1 point, is refused.
TEST_F(TransportTest, ATruckTakesAGunAndASquadAndRefusesAThird)
{
    Truck(0, 10, 10, 112);
    UnitRecord& gun = Squad(1, 10, 10, 2, 4);
    gun.Equipment = 1;
    Squad(2, 10, 10, 4, 2);
    Squad(3, 10, 10, 1, 0);
    EXPECT_EQ(UnitCarryCost(1), 6);
    EXPECT_EQ(CanLoadOnto(0, 1), 0);
    EXPECT_EQ(CanLoadOnto(0, 2), 0);
    EXPECT_EQ(CarriedLoadTotal(0), 12);
    EXPECT_EQ(CanLoadOnto(0, 3), kLoadTooHeavy);
    // The chain: the squad loaded last hangs from the truck, the gun below it.
    EXPECT_EQ(+gUnit[0].Passenger, 2);
    EXPECT_EQ(+gUnit[2].Passenger, 1);
    EXPECT_EQ(+gUnit[1].Carrier, 2);
    EXPECT_EQ(TopCarrier(1), 0);
    // A carried unit is off the map, with column -1 and hidden set, until it is unloaded.
    EXPECT_EQ(+gLoc[1].X, -1);
    EXPECT_EQ(+gLoc[1].Hidden, 1);
}

// MovesUsed is held in one byte, so the sum has to stop at 255. A wrapped value would hand the
// truck nearly all its moves back.
TEST_F(TransportTest, LoadingLateInATurnStopsMovesUsedAt255)
{
    UnitRecord& t = Truck(0, 10, 10, 30);
    t.Speed = 255;
    t.MovesUsed = 250;
    Squad(1, 10, 10, 9, 9);
    ASSERT_EQ(CanLoadOnto(0, 1), 0);
    EXPECT_EQ(+gUnit[0].MovesUsed, 255);  // 250 + 18 would wrap to 12
}

TEST_F(TransportTest, UnloadingAChainOfThreePlacesEveryoneWithMovesSpent)
{
    Truck(0, 10, 10, 30);
    for (int n = 1; n <= 3; ++n) {
        Squad(n, 10, 10, 3, 1);
        ASSERT_EQ(CanLoadOnto(0, static_cast<std::int16_t>(n)), 0);
    }
    // Loading three squads has spent the truck's moves, so they are given back before the
    // unloading is tested.
    gUnit[0].MovesUsed = 0;
    ScriptedRandom script(std::vector<std::uint32_t>(10, 299));
    // The chain comes off from the top, so unit 3 leaves first and unit 1, the deepest link, is
    // the number returned.
    EXPECT_EQ(LoadUnloadUnit(0, false, 0, 0, -1), 1);  // the last one off is the first loaded
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(+gLoc[n].X, 10) << n;
        EXPECT_EQ(+gLoc[n].Y, 10) << n;
        EXPECT_GE(+gUnit[n].MovesUsed, 1) << n;
        EXPECT_EQ(+gUnit[n].Carrier, -1) << n;
        EXPECT_EQ(+gUnit[n].Passenger, -1) << n;
        EXPECT_EQ(+gUnit[n].Unloaded, 1) << n;
    }
    EXPECT_EQ(+gUnit[0].Passenger, -1);
}

// Refusals are negative and leave the passenger aboard; a success returns the number of the last
// unit off. On turn 0 the landing check for helicopters does not apply.
TEST_F(TransportTest, UnloadRefusals)
{
    struct Case {
        const char* name;
        int carrierClass;
        std::uint32_t flags;
        std::int16_t level;
        int turn;
        std::int16_t expected;
    };
    const Case cases[] = {
        {"a helicopter over trees", 53, Trees, 0, 3, kUnloadNoLanding},
        {"a helicopter over trees on turn 0", 53, Trees, 0, 0, 1},
        {"a boat in deep water", 41, Water, -2, 3, kUnloadDeepWater},
        {"a boat in deep water under a bridge", 41, Water | WoodBridge, -2, 3, 1},
        {"a boat in shallow water", 41, Water, -1, 3, 1},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        ScenarioState.Turn = static_cast<std::uint8_t>(c.turn);
        UnitRecord& t = Truck(0, 10, 10, 30);
        t.UnitClass = static_cast<std::uint8_t>(c.carrierClass);
        Squad(1, 10, 10);
        // The loading is done on plain ground before the row's terrain is set, so that only the
        // unloading meets the trees or the water.
        ASSERT_EQ(CanLoadOnto(0, 1), 0);
        SetFlags(10, 10, c.flags);
        Cell(10, 10).Level = c.level;
        ScriptedRandom script(std::vector<std::uint32_t>(10, 299));
        EXPECT_EQ(LoadUnloadUnit(0, false, 0, 0, -1), c.expected) << c.name;
        EXPECT_EQ(+gUnit[0].Passenger == -1, c.expected >= 0) << c.name;
    }
}

// Column 0 is the edge of the map. Both squads are destroyed there, which shows that the rule
// reaches the whole chain and not just its top unit.
TEST_F(TransportTest, AChainUnloadedOnTheBorderIsDestroyed)
{
    Truck(0, 0, 10, 30);
    Squad(1, 0, 10);
    Squad(2, 0, 10);
    ASSERT_EQ(CanLoadOnto(0, 1), 0);
    ASSERT_EQ(CanLoadOnto(0, 2), 0);
    ScriptedRandom script(std::vector<std::uint32_t>(10, 299));
    LoadUnloadUnit(0, false, 0, 0, -1);
    EXPECT_EQ(+gUnit[1].Status, StatusDestroyed);
    EXPECT_EQ(+gUnit[2].Status, StatusDestroyed);
    EXPECT_EQ(+gUnit[1].Strength, 0);
    EXPECT_EQ(+gLoc[1].X, -1);  // soldiers leave no wreck
}

// Bad links must end in an answer, not in an endless walk. Carrier and Passenger are followed by
// different functions, so each direction gets its own loop.
TEST_F(TransportTest, ChainQueriesStopAtTheirLimits)
{
    // A loop of bad links: 0 carried by 1, 1 carried by 0.
    PlaceUnit(0, 5, 5).Carrier = 1;
    PlaceUnit(1, 5, 5).Carrier = 0;
    EXPECT_EQ(TopCarrier(0), -1);
    // Any non-negative answer will do, since the point is that the walk ends.
    EXPECT_GE(FollowCarrierChain(0), 0);
    gUnit[0].Passenger = 1;
    gUnit[1].Passenger = 0;
    // 9999 is more than a one-byte LiftCapacity can hold, so a looped chain never looks light
    // enough to carry.
    EXPECT_EQ(CarriedLoadTotal(0), 9999);
    EXPECT_EQ(TopCarrier(-1), -1);
    EXPECT_EQ(CanLoadOnto(-1, 0), kLoadBadUnits);
    EXPECT_EQ(LoadUnloadUnit(1000, false, 0, 0, -1), kUnloadNothing);
}

// Men plus load cost would make this unit 1 + 0 = 1, so the 6 comes from its class. Class 1 lift
// with room for 10 then takes it.
TEST_F(TransportTest, TheSpecialAmmoCarrierRidesAsSixPointsOfTowedLoad)
{
    UnitRecord& a = PlaceUnit(0, 5, 5, 0, 56, 1);
    a.Strength = 1;
    a.Speed = 0;
    a.LoadCost = 0;
    EXPECT_EQ(UnitCarryCost(0), 6);
    Truck(1, 5, 5, 110);  // lift class 1: towed weapons
    EXPECT_EQ(CanLoadOnto(1, 0), 1);
}

// A hit carrier passes its damage to every unit of a 20-link chain, the
// last one included (an open carrier marks each one for the casualty roll
// and clears the mark afterwards).
TEST_F(TransportTest, EveryUnitOfATwentyLinkChainTakesTheCarriersDamage)
{
    Truck(0, 10, 10, 99);
    std::int16_t above = 0;
    for (std::int16_t n = 1; n <= 20; ++n) {
        UnitRecord& p = Squad(n, -1, -1, 1, 0);
        // Starts the mark at a value other than 0, so that the final check can tell a cleared mark
        // from one never touched.
        p.ListMark = 5;
        // The chain is linked by hand, and both directions have to agree: each unit names the one
        // above as Carrier, and that one names it as Passenger.
        p.Carrier = above;
        gUnit[above].Passenger = n;
        above = n;
    }
    ScriptedRandom script(std::vector<std::uint32_t>(60, 299));
    // Unit 20 is the deepest link, so getting its number back shows that the walk reached the end
    // of the chain.
    EXPECT_EQ(LoadUnloadUnit(0, false, 10, 5, -1), 20);
    for (int n = 1; n <= 20; ++n) {
        EXPECT_EQ(+gUnit[n].ListMark, 0) << n;
        // Unloaded onto the carrier's hex, unless the damage it took there finished it.
        if (gUnit[n].Status < StatusDestroyed) {
            EXPECT_EQ(+gLoc[n].X, 10) << n;
        }
    }
}

}  // namespace
