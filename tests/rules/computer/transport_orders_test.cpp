// The computer's transport orders: the pairing of an attacking side (and of
// a pinned carrier), the mount of a pair on one hex, the unload of a loaded
// pair near the enemy, the passengers a carrier fetches, the barge a waiting
// vehicle chooses and the helicopter's landing zone.
#include <vector>

#include <gtest/gtest.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/rules/combat/transport.h"
#include "game/rules/computer/transport_orders.h"
#include "game/rules/map/terrain_flags.h"

#include "tests/common/computer_fixture.h"

namespace {

class TransportTest : public ComputerTest {
protected:
    void SetUp() override
    {
        ComputerTest::SetUp();
        ControlMode = 0;  // the computer plays the attacking side 0
        CurrentSide = 0;
    }
};

TEST_F(TransportTest, AnAttackerPairsItsInfantryWithTheNearestCarrierBothWays)
{
    Unit(0, 10, 10, 0, 1, 5);
    Unit(1, 14, 10, 0, 25, 5);
    Unit(2, 12, 10, 0, 25, 5);
    PairAttackTransports(0);
    EXPECT_EQ(+gUnit[0].AiTarget, 2);
    EXPECT_EQ(+gUnit[2].AiTarget, 0);
    EXPECT_EQ(+gUnit[1].AiTarget, -1);
    // Pinned infantry on foot takes no part and loses its partner.
    gUnit[0].Status = StatusPinned;
    PairAttackTransports(0);
    EXPECT_EQ(+gUnit[0].AiTarget, -1);
}

TEST_F(TransportTest, ADefendingSideGetsNoNewPairsAndKeepsItsLinks)
{
    ScenarioState.Mission[0] = 3;
    Unit(0, 10, 10, 0, 1, 5).AiTarget = 7;
    Unit(1, 12, 10, 0, 25, 5);
    PairAttackTransports(0);
    EXPECT_EQ(+gUnit[0].AiTarget, 7);
    EXPECT_EQ(+gUnit[1].AiTarget, -1);
}

TEST_F(TransportTest, ACarrierFetchesOnlyPassengersTwentyHexesFromTheEnemy)
{
    UnitRecord& apc = Unit(0, 10, 10, 0, 25, 5);
    apc.LiftCapacity = 20;
    Unit(1, 12, 10, 0, 1, 5).LoadCost = 3;
    Unit(2, 32, 10, 1, 1, 6);  // 20 hexes from the passenger
    EXPECT_EQ(FindPassengerForCarrier(0, 5), 1);
    gLoc[2].X = 31;             // 19 hexes: the passenger is too close to the enemy
    EXPECT_EQ(FindPassengerForCarrier(0, 5), -1);
    // The nearest wins; on a tie the carrier's own formation.
    gLoc[2].X = 39;
    gLoc[2].Y = 39;
    Unit(3, 10, 12, 0, 1, 6).LoadCost = 3;
    EXPECT_EQ(FindPassengerForCarrier(0, 5), 1);
    gLoc[3].Y = 11;
    EXPECT_EQ(FindPassengerForCarrier(0, 5), 3);
}

// The loading run of an attacking computer side: an empty carrier of a
// formation the computer runs drives to the squad it fetches and takes it
// aboard; one of a formation left to the player, or near the enemy, does not.
TEST_F(TransportTest, AnEmptyCarrierDrivesToItsSquadAndLoadsIt)
{
    struct Case {
        const char* what;
        int marked, enemyX;
        bool loads;
    };
    const Case cases[] = {
        {"the computer's, far from the enemy", 1, 38, true},
        {"the player's formation", 0, 38, false},
        {"the enemy 19 hexes off", 1, 29, false},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        CurrentSide = 0;
        ControlMode = 0;
        UnitRecord& apc = Unit(0, 6, 10, 0, 25, 5);
        apc.LiftCapacity = 20;
        apc.Speed = 20;
        UnitRecord& squad = Unit(1, 10, 10, 0, 1, 5);
        squad.LoadCost = 3;
        Unit(2, c.enemyX, 10, 1, 1, 6);
        gFormCon[5] = static_cast<std::uint8_t>(c.marked);
        LoadComputerTransports(0, 0);
        EXPECT_EQ(squad.Carrier == 0, c.loads) << c.what;
        if (c.loads) {
            EXPECT_EQ(int{gLoc[0].X}, 10) << "the carrier drove to the squad";
        }
    }
}

TEST_F(TransportTest, APairOnOneHexFarFromTheEnemyMounts)
{
    UnitRecord& apc = Unit(0, 10, 10, 0, 25, 5);
    apc.LiftCapacity = 20;
    UnitRecord& squad = Unit(1, 10, 10, 0, 1, 5);
    apc.AiTarget = 1;
    squad.AiTarget = 0;
    Unit(2, 30, 10, 1, 1, 6);  // 20 hexes off
    OrderTransportPair(0);
    EXPECT_EQ(+squad.Carrier, 0);
    EXPECT_EQ(+apc.Passenger, 1);
}

TEST_F(TransportTest, AnArmouredCarRunsForwardToTheNearestUnheldVictoryHexAndHolds)
{
    ScenarioState.Turn = 10;  // past the attackers' first-turn wait
    VictoryHex(0, 30, 10, 1);
    UnitRecord& car = Unit(0, 10, 10, 0, 11, 5);
    car.Speed = 8;
    Unit(1, 5, 5, 0, 1, 5);
    car.AiTarget = 1;
    OrderTransportPair(0);
    EXPECT_GT(int{gLoc[0].X}, 12);
    EXPECT_EQ(int{car.AiMoved}, 1);
}

// Next to a free barge the unit boards it; when the barge refuses the load
// (too heavy for it) the unit gets no crossing aid and keeps the barge as its choice.
TEST_F(TransportTest, AUnitBoardsABargeOnlyWhenTheLoadIsTaken)
{
    for (bool refused : {true, false}) {
        Fresh(40, 40);
        UnitRecord& tank = Unit(0, 10, 10, 0, 13, 5);
        UnitRecord& barge = Unit(1, 11, 10, 0, 41, 6);
        barge.Speed = 4;
        barge.LiftCapacity = refused ? 0 : 255;
        const std::int16_t r = LoadOntoBarge(0);
        EXPECT_EQ(int{r}, refused ? 1 : -1) << refused;
        EXPECT_EQ(int{tank.CarriesBoat}, refused ? 0 : 2) << refused;
        EXPECT_EQ(int{tank.Carrier}, refused ? -1 : 1) << refused;
    }
}

TEST_F(TransportTest, ABargeNumberedAbove255IsRememberedInFull)
{
    Unit(0, 10, 10, 0, 13, 5);
    UnitRecord& barge = Unit(300, 14, 10, 0, 41, 6);
    barge.Speed = 4;
    EXPECT_EQ(LoadOntoBarge(0), 300);
    EXPECT_EQ(int{gUnit[0].AiCounter}, 300 & 0xFF);  // the saved byte, as it always was
    EXPECT_EQ(ChosenBarge(0), 300);
    EXPECT_EQ(int{barge.AiCounter}, 1);
    EXPECT_EQ(LoadOntoBarge(0), 300);  // chosen already: no second count
    EXPECT_EQ(int{barge.AiCounter}, 1);
}

} // namespace

namespace {

// An empty carrier pulls back to its home edge (east for side 1) and turns to
// face the enemy's edge: a weaponless one with the enemy within 20 hexes as
// far as its movement goes, one that has just unloaded 6 hexes at most, or a
// single hex in reverse when the enemy is within 5 and it has more than 8
// movement points left.
TEST_F(TransportTest, AnEmptyCarrierPullsBackToItsHomeEdge)
{
    struct Case {
        const char* what;
        int afterUnload;
        bool armed;
        int enemyOff, speed;
        int hexes;    // moved towards home
        bool facesEnemyEdge;
    };
    const Case cases[] = {
        {"weaponless, enemy 10 off", 0, false, 10, 40, 20, true},
        {"armed", 0, true, 10, 40, 0, false},
        {"weaponless, enemy 21 off", 0, false, 21, 40, 0, false},
        {"unloaded, enemy 10 off", 1, true, 10, 40, 6, true},
        {"unloaded, enemy 5 off", 1, true, 5, 40, 1, false},
        {"unloaded, enemy 5 off, 8 points left", 1, true, 5, 8, 4, true},
        {"unloaded, enemy 21 off", 1, true, 21, 40, 0, false},
    };
    for (const Case& c : cases) {
        Fresh(60, 40);
        CurrentSide = 1;
        UnitRecord& u = Unit(0, 30, 20, 1, 25, 5);
        u.Speed = static_cast<std::uint8_t>(c.speed);
        // It faces the enemy before a reverse, away from it otherwise, so that the turn shows.
        const bool reverses = c.afterUnload != 0 && c.enemyOff < 6 && c.speed > 8;
        gLoc[0].HullFacing = reverses ? 3 : 1;
        if (c.armed) {
            Weapon(1, 1, 2, 6);
            Arm(u, 1, 10);
        }
        Unit(1, 30 - c.enemyOff, 20, 0, 1, 6);
        ScriptedRandom script(std::vector<std::uint32_t>(80, 1));  // the rows aimed at stay the unit's
        WithdrawEmptyCarrier(0, static_cast<std::int16_t>(c.afterUnload));
        EXPECT_EQ(gLoc[0].X - 30, c.hexes) << c.what;
        EXPECT_EQ(int{gLoc[0].HullFacing}, c.facesEnemyEdge || reverses ? 3 : 1) << c.what;
    }
}

}

namespace {

// A transport helicopter with its squad flies to a landing zone by the side's
// objective (a hex without trees, tried again up to 50 times), sets the squad
// down within 2 hexes of it and flies off; an unarmed one takes 1 damage, the
// mark of a helicopter that has landed. An empty one flies home to column
// MapWidth - 5 at row 5 + Random(MapHeight - 10).
TEST_F(TransportTest, ATransportHelicopterLandsItsSquadByTheObjectiveAndFliesOff)
{
    struct Case {
        const char* what;
        bool loaded, treesOnTheObjective;
    };
    const Case cases[] = {{"loaded", true, false}, {"loaded, trees on the objective", true, true}, {"empty", false, false}};
    for (const Case& c : cases) {
        Fresh(60, 40);
        ControlMode = 1;
        CurrentSide = 1;
        SideObjective[1] = {20, 20};
        if (c.treesOnTheObjective) gBlock[HexIndex(20, 20)].TerrainFlags |= static_cast<std::int32_t>(Terrain::Trees);
        UnitRecord& helicopter = Unit(0, 50, 20, 1, 53, 5);
        helicopter.Speed = 80;
        helicopter.LiftCapacity = 255;
        Unit(2, 50, 20, 1, 1, 5);
        if (c.loaded) {
            ASSERT_GE(CanLoadOnto(0, 2), 0) << c.what;
        }
        Unit(1, 2, 5, 0, 1, 6);
        // Every spread draw is 3: the zone is the objective itself until a
        // draw of 5 moves the second try two columns east.
        std::vector<std::uint32_t> draws(200, 3);
        draws[4] = 5;
        ScriptedRandom script(draws);
        HelicopterTransportMove(0);
        if (c.loaded) {
            const int zoneX = c.treesOnTheObjective ? 22 : 20;
            EXPECT_EQ(int{gUnit[2].Carrier}, -1) << c.what;
            EXPECT_LT(HexDistance(gLoc[2].X, gLoc[2].Y, zoneX, 20), 3) << c.what;
            EXPECT_FALSE(HexHasFlag(gLoc[2].X, gLoc[2].Y, Terrain::Trees)) << c.what;
            EXPECT_EQ(int{helicopter.Damage}, 1) << c.what;
            EXPECT_GE(HexDistance(gLoc[0].X, gLoc[0].Y, zoneX, 20), 3) << c.what << ": it flew off";
        } else {
            EXPECT_EQ(int{gLoc[0].X}, 55) << c.what;
            EXPECT_EQ(int{gLoc[0].Y}, 8) << c.what;
            EXPECT_EQ(int{helicopter.Damage}, 0) << c.what;
        }
    }
}

}

namespace {

// A pinned carrier still takes part in the pairing, but keeps its squad only
// while the squad is Ready; a pinned squad on foot takes no part at all.
TEST_F(TransportTest, APinnedCarrierKeepsItsSquadOnlyWhileTheSquadIsReady)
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
TEST_F(TransportTest, AnApcUnloadsTenHexesFromTheEnemyByChanceAndPullsBack)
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
TEST_F(TransportTest, AWaitingUnitChoosesTheBargeWithTheFewestChoosersForItsDistance)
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

// Next to two barges, the first already loaded, the unit boards the free one
// at once, however many units have chosen it.
TEST_F(TransportTest, NextToTwoBargesAUnitBoardsTheFreeOneAtOnce)
{
    UnitRecord& tank = Unit(0, 10, 10, 0, 13, 5);
    UnitRecord& loaded = Unit(1, 11, 10, 0, 41, 6);
    loaded.Speed = 4;
    loaded.LiftCapacity = 255;
    Unit(3, 11, 10, 0, 1, 6);
    ASSERT_GE(CanLoadOnto(1, 3), 0);
    UnitRecord& free = Unit(2, 10, 11, 0, 41, 7);
    free.Speed = 4;
    free.LiftCapacity = 255;
    free.AiCounter = 3;
    EXPECT_EQ(LoadOntoBarge(0), -1) << "aboard";
    EXPECT_EQ(int{tank.Carrier}, 2);
    EXPECT_EQ(int{tank.CarriesBoat}, 2);
}

// A loaded transport helicopter of a side without an objective chooses the
// objective first; its landing zone keeps 5 hexes from every map edge, even
// round an objective in the map's corner.
TEST_F(TransportTest, AHelicopterWithoutAnObjectiveChoosesOneAndLandsAwayFromTheEdges)
{
    // A loaded helicopter of side 1 in the middle of a 60 x 40 field.
    const auto loaded = [] {
        Fresh(60, 40);
        ControlMode = 1;
        CurrentSide = 1;
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 40; ++y) SetFlags(x, y, Terrain::Field);
        UnitRecord& helicopter = Unit(0, 30, 20, 1, 53, 5);
        helicopter.Speed = 120;
        helicopter.LiftCapacity = 255;
        Unit(2, 30, 20, 1, 1, 5);
        Unit(1, 55, 35, 0, 1, 6);
        return CanLoadOnto(0, 2) >= 0;
    };
    ASSERT_TRUE(loaded());
    ASSERT_LT(SideObjective[1].X, 1);
    HelicopterTransportMove(0);
    EXPECT_GT(SideObjective[1].X, 0) << "chosen first";
    EXPECT_GT(SideObjective[1].Y, 0);
    EXPECT_EQ(int{gUnit[2].Carrier}, -1) << "the squad is down";

    // An objective in the corner: every draw pulls the zone towards it.
    ASSERT_TRUE(loaded());
    SideObjective[1] = {2, 2};
    std::vector<std::uint32_t> draws(400, 0);
    for (std::size_t i = 1; i < draws.size(); i += 2) draws[i] = 5;  // Random(6) - Random(6) = -5
    ScriptedRandom script(draws);
    HelicopterTransportMove(0);
    ASSERT_EQ(int{gUnit[2].Carrier}, -1) << "the squad is down";
    EXPECT_LT(HexDistance(gLoc[2].X, gLoc[2].Y, 5, 5), 3) << "set down by the zone at (5, 5)";
    EXPECT_GE(int{gLoc[2].X}, 3);
    EXPECT_GE(int{gLoc[2].Y}, 3);
}

// The landing spends the helicopter's movement; the evasive flight after it
// gives none back, even at the highest speed a byte holds.
TEST_F(TransportTest, AHelicopterThatHasLandedHasNoMovementLeft)
{
    for (const int speed : {120, 255}) {
        Fresh(60, 40);
        ControlMode = 1;
        CurrentSide = 1;
        SideObjective[1] = {20, 20};
        UnitRecord& helicopter = Unit(0, 24, 20, 1, 53, 5);
        helicopter.Speed = static_cast<std::uint8_t>(speed);
        helicopter.LiftCapacity = 255;
        Unit(2, 24, 20, 1, 1, 5);
        ASSERT_GE(CanLoadOnto(0, 2), 0);
        Unit(1, 2, 5, 0, 1, 6);
        ScriptedRandom script(std::vector<std::uint32_t>(400, 3));
        HelicopterTransportMove(0);
        ASSERT_EQ(int{gUnit[2].Carrier}, -1) << speed;
        EXPECT_GE(int{helicopter.MovesUsed}, speed) << speed;
    }
}

} // namespace
