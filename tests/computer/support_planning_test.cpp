// The computer's smoke and support planning: mortar smoke by turn, the
// defence of big victory hexes, who fires a smoke mission, smoke screens,
// support-fire targets and the review of missions at the turn's end.
#include <gtest/gtest.h>

#include "computer_fixture.h"
#include "game/rules/computer/support_planning.h"

#include <vector>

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
        EXPECT_EQ(mortar.Target, turn % 2 == 1 && turn <= 9 ? kTargetFireSmoke : -1) << turn;
    }
    // Turn 5: an enemy 3 hexes from a victory hex worth 50 draws the fire instead of smoke.
    ScenarioState.Turn = 5;
    mortar.Target = -1;
    VictoryHex(0, 20, 10, 1, 50);
    Unit(2, 23, 10, 0, 1, 7);
    Unit(3, 21, 10, 0, 1, 7);  // the nearer one, in a later slot: engaged all the same
    PlanMortarSmoke(1);
    EXPECT_EQ(mortar.Target, kTargetBombardHex);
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
    EXPECT_EQ(gun.Target, -1);
    EXPECT_EQ(heavy.Target, kTargetFireSmoke);
    EXPECT_EQ(heavy.Spotter, 0);
    EXPECT_EQ(other.Target, -1);  // one unit fires the smoke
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
    EXPECT_EQ(mortar.Target, -1);
    UnitRecord& far = Armed(3, 10, 10, 0, 13, 30, 7);
    far.Cost = 50;
    Sees(0, 3);
    ScriptedRandom script({0, 0, 0, 0});
    PlanSmokeScreen(0);
    EXPECT_EQ(mortar.Target, kTargetFireSmoke);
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
    EXPECT_EQ(battery.Target, -1);
    target.AiMode = 0;
    target.MoveCount = 5;
    CallSupportFire(0);
    EXPECT_EQ(battery.Target, -1);
    target.MoveCount = 0;
    ScriptedRandom script({99});
    CallSupportFire(0);
    EXPECT_EQ(battery.Target, kTargetBombardHex);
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
    EXPECT_EQ(battery.Target, kTargetFireSmoke);
    battery.Target = kTargetBombardHex;
    battery.ArtilleryDelay = 6;
    ShiftBombardTargets(1);
    EXPECT_EQ(battery.Target, kTargetBombardHex);  // a countdown of 6 or more is never called off
    battery.ArtilleryDelay = 2;
    ShiftBombardTargets(1);
    EXPECT_EQ(battery.Target, -1);  // called off over own troops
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
    EXPECT_EQ(mortar.Target, kTargetFireSmoke);
    // Home edge 1 on 40 columns: 0.55 x 40 - (Random(4) + turn) = 22 - 4.
    EXPECT_EQ(int{mortar.TargetX}, 18);
}

} // namespace
