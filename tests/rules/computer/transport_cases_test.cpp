// The transport orders in the cases their rules single out: a pinned
// carrier's partner, an APC that unloads near the enemy and pulls back, the
// choice between barges, and the landing zone of a helicopter whose side has
// no objective yet.
#include <vector>

#include <gtest/gtest.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/rules/combat/transport.h"
#include "game/rules/computer/transport_orders.h"
#include "game/rules/map/terrain_flags.h"

#include "tests/common/computer_fixture.h"

namespace {

class TransportCasesTest : public ComputerTest {
protected:
    void SetUp() override
    {
        ComputerTest::SetUp();
        ControlMode = 0;  // the computer plays the attacking side 0
        CurrentSide = 0;
    }
};

// A pinned carrier still takes part in the pairing, but keeps its squad only
// while the squad is Ready; a pinned squad on foot takes no part at all.
TEST_F(TransportCasesTest, APinnedCarrierKeepsItsSquadOnlyWhileTheSquadIsReady)
{
    struct Case {
        const char* what;
        int carrierStatus, squadStatus;
        int carrierPartner, squadPartner;
    };
    const Case cases[] = {
        {"both Ready", StatusReady, StatusReady, 1, 0},
        {"the carrier pinned", StatusPinned, StatusReady, 1, 0},
        {"the squad pinned", StatusReady, StatusPinned, -1, -1},
        {"the carrier retreating", StatusRetreating, StatusReady, -1, -1},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 0;
        ControlMode = 0;
        UnitRecord& apc = Unit(0, 12, 10, 0, 25, 5);
        UnitRecord& squad = Unit(1, 10, 10, 0, 1, 5);
        apc.AiTarget = 1;
        squad.AiTarget = 0;
        apc.Status = static_cast<std::uint8_t>(c.carrierStatus);
        squad.Status = static_cast<std::uint8_t>(c.squadStatus);
        PairAttackTransports(0);
        EXPECT_EQ(int{apc.AiTarget}, c.carrierPartner) << c.what;
        EXPECT_EQ(int{squad.AiTarget}, c.squadPartner) << c.what;
    }
}

// An APC of the defending side 1 with its squad aboard 10 hexes from the
// enemy unloads when Random(9) + 4 is above 10 and then drives up to 6 hexes
// towards its home edge (east); otherwise the squad stays aboard.
TEST_F(TransportCasesTest, AnApcUnloadsTenHexesFromTheEnemyByChanceAndPullsBack)
{
    for (const std::uint32_t draw : {6u, 7u, 8u}) {
        Fresh(60, 40);
        CurrentSide = 1;
        ControlMode = 1;
        ScenarioState.Turn = 10;
        UnitRecord& apc = Unit(0, 30, 20, 1, 25, 5);
        apc.Speed = 40;
        apc.LiftCapacity = 20;
        UnitRecord& squad = Unit(1, 30, 20, 1, 1, 5);
        squad.LoadCost = 3;
        ASSERT_GE(CanLoadOnto(0, 1), 0);
        apc.AiTarget = 1;
        squad.AiTarget = 0;
        Unit(2, 20, 20, 0, 1, 6);
        std::vector<std::uint32_t> draws(80, 1);  // the rows aimed at stay the APC's
        draws[0] = draw;
        ScriptedRandom script(draws);
        OrderTransportPair(0);
        const bool unloads = draw + 4 > 10;
        EXPECT_EQ(int{squad.Carrier}, unloads ? -1 : 0) << draw;
        if (unloads) {
            EXPECT_EQ(int{gLoc[1].X}, 30) << draw << ": the squad is set down where the APC stood";
            EXPECT_EQ(int{gLoc[0].X}, 30 + 6) << draw << ": six hexes towards home";
        }
    }
}

// Out of reach of any barge, a unit waiting to cross chooses the one with
// the smallest distance plus the units that have chosen it already; a
// barge-carrier counts 25 more.
TEST_F(TransportCasesTest, AWaitingUnitChoosesTheBargeWithTheFewestChoosersForItsDistance)
{
    struct Case {
        const char* what;
        int nearChoosers, farChoosers;
        int chosen;
    };
    const Case cases[] = {
        {"the near barge chosen by three", 3, 0, 2},
        {"the far barge chosen by three", 0, 3, 1},
        {"both chosen by three", 3, 3, 1},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        UnitRecord& tank = Unit(0, 10, 10, 0, 13, 5);
        UnitRecord& nearBarge = Unit(1, 14, 10, 0, 41, 6);  // 4 hexes
        nearBarge.Speed = 4;
        nearBarge.AiCounter = static_cast<std::uint8_t>(c.nearChoosers);
        UnitRecord& farBarge = Unit(2, 16, 10, 0, 41, 7);  // 6 hexes
        farBarge.Speed = 4;
        farBarge.AiCounter = static_cast<std::uint8_t>(c.farChoosers);
        UnitRecord& carrier = Unit(3, 12, 10, 0, 48, 8);  // 2 hexes, but 25 more
        carrier.Speed = 4;
        carrier.CarriesBoat = 1;
        EXPECT_EQ(LoadOntoBarge(0), c.chosen) << c.what;
        EXPECT_EQ(ChosenBarge(0), c.chosen) << c.what;
        EXPECT_EQ(int{tank.Carrier}, -1) << c.what;
        EXPECT_EQ(int{gUnit[c.chosen].AiCounter}, (c.chosen == 1 ? c.nearChoosers : c.farChoosers) + 1) << c.what;
    }
}

// A loaded transport helicopter of a side without an objective chooses the
// objective first; its landing zone keeps 5 hexes from every map edge, even
// round an objective in the map's corner.
TEST_F(TransportCasesTest, AHelicopterWithoutAnObjectiveChoosesOneAndLandsAwayFromTheEdges)
{
    Fresh(60, 40);
    ControlMode = 1;
    CurrentSide = 1;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 40; ++y) SetFlags(x, y, Terrain::Field);
    UnitRecord& helicopter = Unit(0, 30, 20, 1, 53, 5);
    helicopter.Speed = 120;
    helicopter.LiftCapacity = 255;
    Unit(2, 30, 20, 1, 1, 5);
    ASSERT_GE(CanLoadOnto(0, 2), 0);
    Unit(1, 55, 35, 0, 1, 6);
    ASSERT_LT(SideObjective[1].X, 1);
    HelicopterTransportMove(0);
    EXPECT_GT(SideObjective[1].X, 0) << "chosen first";
    EXPECT_GT(SideObjective[1].Y, 0);
    EXPECT_EQ(int{gUnit[2].Carrier}, -1) << "the squad is down";

    // An objective in the corner: every draw pulls the zone towards it.
    Fresh(60, 40);
    ControlMode = 1;
    CurrentSide = 1;
    SideObjective[1] = {2, 2};
    UnitRecord& second = Unit(0, 30, 20, 1, 53, 5);
    second.Speed = 120;
    second.LiftCapacity = 255;
    Unit(2, 30, 20, 1, 1, 5);
    ASSERT_GE(CanLoadOnto(0, 2), 0);
    Unit(1, 55, 35, 0, 1, 6);
    std::vector<std::uint32_t> draws(400, 0);
    for (std::size_t i = 1; i < draws.size(); i += 2) draws[i] = 5;  // Random(6) - Random(6) = -5
    ScriptedRandom script(draws);
    HelicopterTransportMove(0);
    ASSERT_EQ(int{gUnit[2].Carrier}, -1) << "the squad is down";
    EXPECT_LT(HexDistance(gLoc[2].X, gLoc[2].Y, 5, 5), 3) << "set down by the zone at (5, 5)";
    EXPECT_GE(int{gLoc[2].X}, 3);
    EXPECT_GE(int{gLoc[2].Y}, 3);
}

} // namespace
