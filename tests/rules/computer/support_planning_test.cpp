// The computer's smoke and support planning: mortar smoke by turn, the
// defence of big victory hexes, who fires a smoke mission, smoke screens,
// support-fire targets and the review of missions at the turn's end.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/rules/computer/support_planning.h"

#include "tests/common/computer_fixture.h"

namespace {

class SupportTest : public ComputerTest {
protected:
    void SetUp() override
    {
        ComputerTest::SetUp();
        gFormCon[5] = gFormCon[6] = 1;
        Unit(0, 30, 10, 1, 55, 5);  // the calling HQ of side 1
    }
    static UnitRecord& Armed(int n, int x, int y, int side, int unitClass, int range, int formation = 6)
    {
        UnitRecord& u = Unit(n, x, y, side, unitClass, formation);
        Weapon(n + 10, 1, 3, 20);
        WeaponCache[n + 10].Range = static_cast<std::uint8_t>(range);
        Arm(u, n + 10, 10);
        return u;
    }
};

TEST_F(SupportTest, MortarSmokeOnOddTurnsUpToNineAndTheDefenceOfBigVictoryHexesFirst)
{
    UnitRecord& mortar = Armed(1, 30, 14, 1, 5, 30);
    mortar.SmokeAmmo = 4;
    for (int turn : {1, 2, 9, 10, 11}) {
        ScenarioState.Turn = static_cast<std::uint8_t>(turn);
        mortar.Target = -1;
        ScriptedRandom script({60, 0, 0, 0});  // above 50: it smokes, near the map's middle
        PlanMortarSmoke(1);
        EXPECT_EQ(+mortar.Target, turn % 2 == 1 && turn <= 9 ? kTargetFireSmoke : -1) << turn;
    }
    // Turn 5: an enemy 3 hexes from a victory hex worth 50 draws the fire instead of smoke.
    ScenarioState.Turn = 5;
    mortar.Target = -1;
    VictoryHex(0, 20, 10, 1, 50);
    Unit(2, 23, 10, 0, 1, 7);
    Unit(3, 21, 10, 0, 1, 7);  // the nearer one, in a later slot: engaged all the same
    PlanMortarSmoke(1);
    EXPECT_EQ(+mortar.Target, kTargetBombardHex);
    EXPECT_EQ(int{mortar.TargetX}, 21);
}

TEST_F(SupportTest, ASmokeMissionGoesToTheFirstFirerThatMayFireIt)
{
    UnitRecord& gun = Armed(1, 22, 10, 1, 9, 30);  // a field gun 12 hexes off: never
    gun.SmokeAmmo = 4;
    UnitRecord& heavy = Armed(2, 22, 12, 1, 152, 30);  // a heavy mortar at the same distance may
    heavy.SmokeAmmo = 4;
    UnitRecord& other = Armed(3, 22, 14, 1, 152, 30);
    other.SmokeAmmo = 4;
    ScriptedRandom script({0, 0, 0, 0, 0, 0});  // RandomRange1(3) = 1 for each
    AssignSmokeMission(0, 10, 10);
    EXPECT_EQ(+gun.Target, -1);
    EXPECT_EQ(+heavy.Target, kTargetFireSmoke);
    EXPECT_EQ(+heavy.Spotter, 0);
    EXPECT_EQ(+other.Target, -1);  // one unit fires the smoke
}

TEST_F(SupportTest, ASmokeScreenFacesTheMostValuableEnemyBeyondNineHexes)
{
    ScenarioState.Mission[1] = 0;
    UnitRecord& mortar = Armed(1, 32, 10, 1, 152, 40);
    mortar.SmokeAmmo = 4;
    UnitRecord& near = Armed(2, 24, 10, 0, 13, 30, 7);  // 6 hexes: never chosen
    near.Cost = 500;
    Sees(0, 2);
    ScriptedRandom none({0, 0, 0, 0});
    PlanSmokeScreen(0);
    EXPECT_EQ(+mortar.Target, -1);
    UnitRecord& far = Armed(3, 10, 10, 0, 13, 30, 7);
    far.Cost = 50;
    Sees(0, 3);
    ScriptedRandom script({0, 0, 0, 0});
    PlanSmokeScreen(0);
    EXPECT_EQ(+mortar.Target, kTargetFireSmoke);
    EXPECT_EQ(int{mortar.TargetX}, 15);  // a quarter of the way from the enemy towards the spotter
}

TEST_F(SupportTest, SupportFireSkipsTargetsAlreadyShelledOrOnTheMove)
{
    UnitRecord& battery = Armed(1, 35, 12, 1, 9, 60);
    UnitRecord& target = Armed(2, 5, 10, 0, 1, 30, 7);
    Sees(0, 2);
    target.AiMode = 1;  // drew artillery lately
    ScriptedRandom quiet(std::vector<std::uint32_t>(40, 5));
    CallSupportFire(0);
    EXPECT_EQ(+battery.Target, -1);
    target.AiMode = 0;
    target.MoveCount = 5;
    CallSupportFire(0);
    EXPECT_EQ(+battery.Target, -1);
    target.MoveCount = 0;
    ScriptedRandom script({99});
    CallSupportFire(0);
    EXPECT_EQ(+battery.Target, kTargetBombardHex);
    EXPECT_EQ(int{target.AiMode}, 3);  // 2 for being chosen, 1 more from the mission on its hex
}

TEST_F(SupportTest, TheReviewLeavesSmokeLateMissionsAndAntiRadiationLoadsAlone)
{
    ControlMode = 1;
    UnitRecord& battery = Armed(1, 35, 12, 1, 9, 60);
    Unit(2, 10, 10, 1, 1, 5);
    Unit(3, 10, 11, 1, 1, 5);
    Unit(4, 11, 10, 1, 1, 5);  // own troops round the target hex, no enemy
    for (int n = 2; n <= 4; ++n) gUnit[n].Strength = 8;
    battery.Target = kTargetFireSmoke;
    battery.TargetX = battery.TargetY = 10;
    ShiftBombardTargets(1);
    EXPECT_EQ(+battery.Target, kTargetFireSmoke);
    battery.Target = kTargetBombardHex;
    battery.ArtilleryDelay = 6;
    ShiftBombardTargets(1);
    EXPECT_EQ(+battery.Target, kTargetBombardHex);  // a countdown of 6 or more is never called off
    battery.ArtilleryDelay = 2;
    ShiftBombardTargets(1);
    EXPECT_EQ(+battery.Target, -1);  // called off over own troops
}

// Own troops have closed on the mission's hex and the only enemy in the
// review's reach is 7 hexes off: the mission is not moved, and it is called
// off rather than fired onto them.
TEST_F(SupportTest, TheReviewCallsOffAMissionOverOwnTroopsWhenTheEnemyIsFarFromIt)
{
    ControlMode = 1;
    UnitRecord& battery = Armed(1, 35, 12, 1, 9, 60);
    battery.Target = kTargetBombardHex;
    battery.TargetX = battery.TargetY = 10;
    battery.ArtilleryDelay = 2;
    for (int n = 2; n <= 4; ++n) Unit(n, 10 + (n == 4), 10 + (n == 3), 1, 1, 5).Strength = 8;
    Unit(5, 17, 10, 0, 1, 7).Strength = 8;  // the enemy squad, 7 hexes from the target
    ShiftBombardTargets(1);
    EXPECT_EQ(+battery.Target, -1);
}

} // namespace

namespace {

TEST_F(SupportTest, PreparatoryFireOnlyForAnAssaultBeforeTurnTen)
{
    for (int mission : {1, 3}) {
        ScenarioState.Mission[1] = static_cast<std::uint8_t>(mission);
        ScriptedRandom script({1, 9, 9});
        ChooseAiBombardTarget(0);
        EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{2})) << mission;
    }
    ScenarioState.Mission[1] = 0;
    ScenarioState.Turn = 10;
    ScriptedRandom late({1, 9, 9});
    ChooseAiBombardTarget(0);
    EXPECT_EQ(late.Requests(), (std::vector<std::int32_t>{2}));
    // Turn 3 of an assault: smoke from the middle of the map forward, laid by a mortar.
    ScenarioState.Turn = 3;
    UnitRecord& mortar = Armed(1, 35, 12, 1, 152, 40);
    mortar.SmokeAmmo = 4;
    ScriptedRandom smoke({1, 10, 1, 9, 0, 0});
    ChooseAiBombardTarget(0);
    EXPECT_EQ(+mortar.Target, kTargetFireSmoke);
    // Home edge 1 on 40 columns: 0.55 x 40 - (Random(4) + turn) = 22 - 4.
    EXPECT_EQ(int{mortar.TargetX}, 18);
}

} // namespace

namespace {

// The review of a mission 3 hexes from an enemy squad: a battery's mission
// moves onto the squad; a strike aircraft's mission on a bridge stays, and so
// does the mission of a unit with a loaded anti-radiation missile, which is
// not called off over its own troops either.
TEST_F(SupportTest, TheReviewMovesNeitherABridgeStrikeNorAnAntiRadiationMission)
{
    struct Case {
        const char* name;
        int unitClass;
        bool bridge, antiRadiation, ownTroops;
        int x, y, delay;  // the mission after the review (x -1: called off)
    };
    const Case cases[] = {
        {"a battery follows the squad", 9, false, false, false, 13, 10, 3},
        {"a battery on a bridge follows it too", 9, true, false, false, 13, 10, 3},
        {"a strike aircraft on a bridge stays", 44, true, false, false, 10, 10, 2},
        {"a strike aircraft off a bridge follows", 44, false, false, false, 13, 10, 3},
        {"an anti-radiation load stays", 44, false, true, false, 10, 10, 2},
        {"a battery over its own troops is called off", 9, false, false, true, -1, 0, 0},
        {"an anti-radiation load over its own troops stays", 44, false, true, true, 10, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(40, 30);
        ControlMode = 1;
        gFormCon[5] = gFormCon[6] = 1;
        UnitRecord& firer = Armed(1, 35, 12, 1, c.unitClass, 60);
        firer.Target = kTargetBombardHex;
        firer.TargetX = firer.TargetY = 10;
        firer.ArtilleryDelay = 2;
        if (c.antiRadiation) {
            Weapon(30, 16, 3);
            firer.WeaponSlot[1] = 30;
            firer.WeaponActive[1] = 1;
            firer.Ammo[1][AmmoHE] = 2;
        }
        if (c.bridge) gBlock[HexIndex(10, 10)].TerrainFlags |= Terrain::StoneBridge;
        if (c.ownTroops) {
            for (int n = 2; n <= 4; ++n) Unit(n, 10 + (n == 4), 10 + (n == 3), 1, 1, 5).Strength = 8;
        } else {
            Unit(2, 13, 10, 0, 1, 7).Strength = 8;  // the squad
        }
        ShiftBombardTargets(1);
        if (c.x < 0) {
            EXPECT_EQ(+firer.Target, -1);
            continue;
        }
        EXPECT_EQ(+firer.Target, kTargetBombardHex);
        EXPECT_EQ(int{firer.TargetX}, c.x);
        EXPECT_EQ(int{firer.TargetY}, c.y);
        EXPECT_EQ(int{firer.ArtilleryDelay}, c.delay);
    }
}

} // namespace

namespace {

// An off-map battery stands at no distance: it fires smoke when its range
// reaches beyond the map, and a gun's 20-hex floor does not hold it back.
// An HQ by the map's edge asking for smoke 20 columns beyond it gives no mission.
TEST_F(SupportTest, SmokeOffTheMapIsNoMission)
{
    UnitRecord& heavy = Armed(2, 22, 12, 1, 152, 30);
    heavy.SmokeAmmo = 4;
    for (const auto& [x, y] : {std::pair{-8, 10}, std::pair{45, 10}, std::pair{10, -1}}) {
        ScriptedRandom script({0, 0, 0, 0, 0, 0});
        AssignSmokeMission(0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        EXPECT_EQ(+heavy.Target, -1) << x << "," << y;
    }
    ScriptedRandom script({0, 0, 0, 0, 0, 0});
    AssignSmokeMission(0, 10, 10);
    EXPECT_EQ(+heavy.Target, kTargetFireSmoke);
}

TEST_F(SupportTest, AnOffMapBatteryFiresSmokeAtAnyDistanceWithinItsRange)
{
    for (int range : {60, 225}) {
        SCOPED_TRACE(range);
        UnitRecord& battery = Armed(1, 0, 0, 1, 155, range);
        battery.SmokeAmmo = 4;
        battery.OffMap = battery.NotYetArrived = 1;
        gLoc[1].X = gLoc[1].Y = -1;
        ScriptedRandom script({0, 0, 0, 0});
        AssignSmokeMission(0, 25, 10);
        EXPECT_EQ(+battery.Target, range > 99 ? kTargetFireSmoke : -1);
    }
}

// What a smoke screen faces, seen from a soft HQ: an enemy's worth is its
// cost when its weapon kills nothing, a weaponless enemy is worth nothing,
// and a best worth below 8 lays no smoke.
TEST_F(SupportTest, ASmokeScreenNeedsAnEnemyWorthEight)
{
    ScenarioState.Mission[1] = 0;
    struct Case {
        const char* name;
        bool armed;
        int cost;
        bool smoke;
    };
    const Case cases[] = {
        {"a weaponless enemy", false, 500, false},
        {"worth 7", true, 7, false},
        {"worth 8", true, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitRecord& mortar = Armed(1, 32, 10, 1, 152, 40);
        mortar.SmokeAmmo = 4;
        UnitRecord& enemy = Unit(3, 10, 10, 0, 13, 7);
        if (c.armed) {
            Weapon(13, 1, 3, 0);
            Arm(enemy, 13, 10);
        }
        enemy.Cost = static_cast<std::uint16_t>(c.cost);
        Sees(0, 3);
        ScriptedRandom script({0, 0, 0, 0});
        PlanSmokeScreen(0);
        EXPECT_EQ(+mortar.Target, c.smoke ? kTargetFireSmoke : -1);
    }
}

} // namespace
