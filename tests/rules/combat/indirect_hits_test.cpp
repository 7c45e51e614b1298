// One shell of indirect fire on the units of a hex: the artillery-effect
// percentage, hard targets' near and direct hits, dug-in vehicles, carriers
// on water and helicopters in the air.
#include "game/core/numbers/random.h"

#include "game/rules/combat/indirect_hits.h"
#include "game/rules/map/terrain_flags.h"

#include "tests/common/combat_fixture.h"

class IndirectHitsTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        gPref[PREF_ARTY_EFFECT] = 100;
        gPref[PREF_MORALE] = 0;  // suppression leaves every unit Ready: one morale draw per suppression
        Weapon(3, 7, 2, 20, 150);  // a light howitzer: warhead 2, no penetration
        WeaponCache[3].Kill[0] = 6;
        PlaceUnit(0, 5, 20, 0, 6);  // the battery
        gUnit[0].Target = kTargetBombardHex;
        Tank(1, 30, 20);
    }
    static void Tank(int n, int x, int y)
    {
        PlaceUnit(n, x, y, 1, 13, 3);
        gUnit[n].Armour[FacingHullSide1][AmmoAP] = 50;
        gUnit[n].Size = 3;
        gUnit[n].Strength = 4;
    }
    static void Shell(int x = 30, int y = 20)
    {
        IndirectHitUnitsAtHex(0, 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 6, 3, 2, 7, 0, 6,
                              0);
    }
    // Draws: the Ready unit's suppression (RandomRange1(3), its morale roll
    // Random(300)), then the hit roll RandomRange1(100); a near hit draws more.
    static bool NearHit(const ScriptedRandom& r) { return r.Requests().size() > 3; }
};

TEST_F(IndirectHitsTest, TheArtilleryEffectIsAPercentage)
{
    struct Case {
        int percent, chance, scaled;
    } cases[] = {
        {10, 40, 4}, {50, 40, 20}, {99, 40, 39}, {100, 40, 40}, {150, 40, 60}, {1000, 40, 400}, {10, 5, 0},
    };
    for (const Case& c : cases) {
        gPref[PREF_ARTY_EFFECT] = static_cast<std::int16_t>(c.percent);
        EXPECT_EQ(ScaleByArtilleryEffect(c.chance), c.scaled) << c.percent << " %";
    }
}

// A tank in the open against warhead 2: chance 75 at 100 %, scaled by the
// percentage, at least 1. The draw is RandomRange1(100) (script value + 1).
TEST_F(IndirectHitsTest, HardTargetChanceFollowsThePercentageWithAFloorOfOne)
{
    struct Case {
        int percent;
        std::uint32_t draw;
        bool hit;
    } cases[] = {
        {100, 73, true}, {100, 74, false}, {10, 5, true},  {10, 6, false},  {50, 35, true},
        {50, 36, false}, {150, 99, true},  {1, 0, false},  {0, 0, false},
    };
    for (const Case& c : cases) {
        gPref[PREF_ARTY_EFFECT] = static_cast<std::int16_t>(c.percent);
        gUnit[1].Status = StatusReady;
        gUnit[1].Suppression = 0;
        ScriptedRandom r({0, 0, c.draw, 0, 0, 99, 99, 99});
        Shell();
        ASSERT_GE(r.Requests().size(), 3u);
        EXPECT_EQ(r.Requests()[0], 3);
        EXPECT_EQ(r.Requests()[2], 100);
        EXPECT_EQ(NearHit(r), c.hit) << c.percent << " % draw " << c.draw;
    }
}

TEST_F(IndirectHitsTest, ADugInTankShrugsOffADirectHit39TimesIn100)
{
    struct Case {
        std::uint32_t draw;
        bool absorbed;
    } cases[] = {{61, true}, {99, true}, {60, false}, {0, false}};
    for (const Case& c : cases) {
        Tank(1, 30, 20);
        gUnit[1].DugIn = 1;
        LastShotRange = 0;
        // ready suppression and its morale roll, the near hit, its suppression and
        // morale roll, the direct hit, the dug-in roll
        ScriptedRandom r({0, 0, 0, 0, 0, 0, c.draw});
        Shell();
        ASSERT_GE(r.Requests().size(), 7u);
        EXPECT_EQ(r.Requests()[5], 100);
        EXPECT_EQ(r.Requests()[6], 100);
        EXPECT_EQ(LastShotRange == 0, c.absorbed) << "draw " << c.draw;
    }
}

TEST_F(IndirectHitsTest, ALoadedCarrierOnWaterKeepsItsPassengers)
{
    for (bool water : {true, false}) {
        SCOPED_TRACE(water ? "water" : "land");
        Tank(1, 30, 20);
        PlaceUnit(2, -1, -1, 1, 68);  // a squad aboard
        gUnit[1].Passenger = 2;
        gUnit[2].Carrier = 1;
        gUnit[2].Strength = 9;
        SetFlags(30, 20, water ? 2048u : 0u);
        ScriptedRandom r(std::vector<std::uint32_t>(100, 0));  // every roll hits
        Shell();
        EXPECT_EQ(gUnit[2].Carrier == 1, water);
    }
}

TEST_F(IndirectHitsTest, AnArmouredCarrierKeepsItsPassengersUnderShellfire)
{
    for (bool enclosed : {true, false}) {
        SCOPED_TRACE(enclosed ? "armoured carrier" : "riders on top");
        Tank(1, 30, 20);
        gUnit[1].Enclosed = enclosed ? 1 : 0;
        PlaceUnit(2, -1, -1, 1, 68);  // a squad aboard
        gUnit[1].Passenger = 2;
        gUnit[2].Carrier = 1;
        gUnit[2].Strength = 9;
        ScriptedRandom r(std::vector<std::uint32_t>(100, 0));  // every roll hits
        Shell();
        EXPECT_EQ(gUnit[2].Carrier == 1, enclosed);
    }
}

TEST_F(IndirectHitsTest, AHelicopterInTheAirIsHitAQuarterAsOften)
{
    struct Case {
        int height;
        std::uint32_t draw;
        bool hit;
    } cases[] = {{2, 16, true}, {2, 17, false}, {0, 17, true}, {0, 73, true}, {0, 74, false}};
    for (const Case& c : cases) {
        PlaceUnit(1, 30, 20, 1, 53, 5);  // a helicopter
        gUnit[1].IsAircraft = 1;
        gLoc[1].Height = static_cast<std::int16_t>(c.height);
        ScriptedRandom r({0, 0, c.draw, 0, 0, 99, 99, 99});
        Shell();
        EXPECT_EQ(NearHit(r), c.hit) << "height " << c.height << " draw " << c.draw;
    }
}

TEST_F(IndirectHitsTest, OnlyUnitsInPlayInTheHexAreStruck)
{
    Tank(2, 31, 20);
    Tank(3, 30, 20);
    gUnit[3].Status = StatusAbandoned;
    Tank(4, 30, 20);
    gUnit[4].InUse = 0;
    ScriptedRandom r(std::vector<std::uint32_t>(100, 99));  // every roll misses
    Shell();
    EXPECT_EQ(r.Requests(), (std::vector<std::int32_t>{3, 300, 100}));  // unit 1 alone
}

// "Hexes moved" is the hexes a unit moved this turn, not the movement points it spent: a squad that
// only fired draws no movement roll, and one that moved three hexes draws Random(3).
TEST_F(IndirectHitsTest, HexesMovedAreHexesNotMovementPoints)
{
    gUnit[1].InUse = 0;
    for (int moved : {0, 3}) {
        UnitRecord& squad = PlaceUnit(2, 30, 20, 1, 1, 0);
        squad.Strength = 8;
        squad.Morale = 99;
        squad.MovesUsed = 7;  // firing spent movement points
        squad.MoveCount = static_cast<std::uint8_t>(moved);
        ScriptedRandom r(std::vector<std::uint32_t>(100, 0));
        Shell();
        ASSERT_GE(r.Requests().size(), 2u);
        EXPECT_EQ(r.Requests()[0], 3);
        if (moved == 0) EXPECT_EQ(r.Requests()[1], 300) << "a still squad draws a movement roll";
        else EXPECT_EQ(r.Requests()[1], 3);
    }
}
