// The hit-chance estimate: its codes, range accuracy, apparent size, the
// clamps, and which random draws it makes in which order.
#include "game/core/numbers/random.h"

#include "game/rules/combat/hit_chance.h"

#include "tests/common/combat_fixture.h"

class HitChanceTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        Weapon(1, 5, 2, 20, 30);          // a light gun
        Weapon(2, 13, 3, 40, 40).SabotRange = 2;  // an ATGM
        PlaceUnit(0, 5, 10, 0, 13, 3);    // a tank
        gUnit[0].Experience = 65;
        gUnit[0].LeaderLink = 0;
        gLeader[0].Command[2] = 60;
        Arm(0, 0, 1, 10, 10);
        Arm(0, 1, 2, 0, 0, 0, 4);
        PlaceUnit(1, 10, 10, 1, 13, 3);   // an enemy tank 5 hexes away
        gUnit[1].Size = 2;
        gUnit[1].Equipment = 1;
        gUnit[1].Armour[0][1] = 20;
        gUnit[1].Armour[1][1] = 10;
    }
};

TEST_F(HitChanceTest, RangeAccuracyTable)
{
    Weapon(3, 5, 2, 10, 30);   // accuracy 10: a = 100
    Weapon(4, 5, 1, 10, 30);   // warhead 1: x 0.8 beyond 4, again beyond 8
    Weapon(5, 13, 3, 20, 40).SabotRange = 3;  // missile: a = 200
    Weapon(6, 11, 5, 12, 1);   // aircraft weapon of range 1: a itself
    Weapon(7, 5, 2, 0, 30);    // no accuracy
    Weapon(8, 5, 2, 40, 3);    // accurate beyond its range: still above 250 at full range
    struct Case {
        int weapon, d;
        std::int32_t accuracy;
    };
    const Case cases[] = {
        {3, 0, 490}, {3, 5, 370}, {3, 10, 250}, {3, 30, 10}, {3, 31, -2}, {3, 20, 250 - 100 * 240 / 200},
        {4, 4, 250 + 60 * 240 / 100}, {4, 5, 250 + 30 * 240 / 80}, {4, 9, 250 - 26 * 240 / 236},
        {5, 2, -3}, {5, 3, 50}, {5, 5, 50}, {5, 6, 100}, {5, 40, 100},
        {6, 1, 120}, {7, 3, 0}, {8, 3, 250 + 370 * 240 / 400},
        {500, 1, -4}, {-1, 1, -4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangeAccuracy(static_cast<std::int16_t>(c.weapon), static_cast<std::int16_t>(c.d)), c.accuracy)
            << c.weapon << " at " << c.d;
}

TEST_F(HitChanceTest, StandOffMissilesAreRatedAtTheirFullRange)
{
    Weapon(3, 17, 3, 20, 60).SabotRange = 10;
    StandOffAttackFlag = 1;
    // rated at d = 60 with no minimum range: (200 + 15) / 2
    EXPECT_EQ(RangeAccuracy(3, 2), 107);
    EXPECT_EQ(RangeAccuracy(3, 99), 107);
}

TEST_F(HitChanceTest, TargetSizeFactorTable)
{
    PlaceUnit(2, 12, 10, 1, 68);  // infantry
    const std::int16_t sizes[] = {-9, -7, -6, -5, -4, -3, -2, -1, 0, 2, 3, 5};
    const std::int32_t factors[] = {3, 3, 4, 5, 6, 10, 15, 25, 50, 125, 180, 240};
    for (std::size_t i = 0; i < std::size(sizes); ++i) EXPECT_EQ(TargetSizeFactor(sizes[i], 2), factors[i]);
    EXPECT_EQ(TargetSizeFactor(1, 1), 100);  // a vehicle
    EXPECT_EQ(TargetSizeFactor(1, 2), 75);   // infantry
}

TEST_F(HitChanceTest, ClampThreeQuartersInPoorVisibility)
{
    ScenarioState.Visibility = 6;
    EXPECT_EQ(ClampHitChance(40), 30);
    EXPECT_EQ(ClampHitChance(1), 1);
    EXPECT_EQ(ClampHitChance(200), 99);
    ScenarioState.Visibility = 7;
    EXPECT_EQ(ClampHitChance(40), 40);
    EXPECT_EQ(ClampHitChance(-5), 1);
}

TEST_F(HitChanceTest, CodesWhenNoEstimateExists)
{
    struct Case {
        int firer, weapon, target, firerStatus;
        std::int16_t code;
    };
    const Case cases[] = {
        {1000, 1, 1, 0, kHitChanceInvalid}, {0, 500, 1, 0, kHitChanceInvalid}, {0, 1, 1000, 0, kHitChanceInvalid},
        {-1, 1, 1, 0, kHitChanceInvalid},   {0, -1, 1, 0, kHitChanceInvalid},  {0, 1, 1, 2, kHitChanceInvalid},
        {0, 1, 1, 3, kHitChanceInvalid},
    };
    for (const Case& c : cases) {
        gUnit[0].Status = static_cast<std::uint8_t>(c.firerStatus);
        EXPECT_EQ(HitChance(static_cast<std::int16_t>(c.firer), static_cast<std::int16_t>(c.weapon),
                            static_cast<std::int16_t>(c.target), 5, 0),
                  c.code);
    }
    gUnit[0].Status = 0;
    gLoc[1].X = 0;  // the outer ring counts as off the map
    EXPECT_EQ(HitChance(0, 1, 1, 5, 0), kHitChanceOffMap);
    StandOffAttackFlag = 1;
    EXPECT_GT(HitChance(0, 1, 1, 5, 0), 0);
    StandOffAttackFlag = 0;
    gLoc[1].X = 10;
    EXPECT_EQ(HitChance(0, 1, 1, 31, 0), kHitChanceHeOutOfRange);
    SelectedAmmoKind = 1;
    EXPECT_EQ(HitChance(0, 1, 1, 31, 0), kHitChancePenetratorOutOfRange);
}

TEST_F(HitChanceTest, PreviewFixesTheDrawsOfSkillNervesAndCrewQuality)
{
    // Without the preview: skill, then crew quality (a second draw when the first does not cut).
    {
        ScriptedRandom script({10, 99, 0});
        HitChance(0, 1, 1, 5, 0);
        EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{100, 55, 55}));
    }
    // A missile adds its nerve draws between them.
    {
        ScriptedRandom script({10, 154, 50, 154, 0, 0});
        SelectedAmmoKind = 3;
        HitChance(0, 2, 1, 10, 1);
        EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{100, 2 * 0 + 155, 100, 155, 60, 60}));
    }
    HitChancePreviewFlag = 1;
    {
        ScriptedRandom script;
        HitChance(0, 1, 1, 5, 0);
        HitChance(0, 2, 1, 10, 1);
        EXPECT_TRUE(script.Requests().empty());
    }
}

TEST_F(HitChanceTest, PointBlankSkillStillDrawsUnderThePreview)
{
    HitChancePreviewFlag = 1;
    gUnit[0].Experience = 1;       // the estimate itself comes out tiny
    gLeader[0].Command[2] = 200;   // X = 200: X / 3 = 66 beats it
    ScriptedRandom script({3});
    EXPECT_EQ(HitChance(0, 1, 1, 1, 0), 3 + 66 > 99 ? 99 : 69 - 0);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{4}));
}

TEST_F(HitChanceTest, TheRangingCountFloorsTheChanceBeforeTheLaterCaps)
{
    HitChancePreviewFlag = 1;
    gUnit[0].Experience = 1;
    gUnit[0].Target = 1;
    gUnit[0].ShotsAtTarget = 20;
    // P = at least 22 before the caps; 100 - 25 / 5 = 95 does not cut it.
    EXPECT_EQ(HitChance(0, 1, 1, 25, 0), 22);
    gUnit[0].ShotsAtTarget = 255;
    EXPECT_EQ(HitChance(0, 1, 1, 25, 0), 95);  // 257 cut to 100 - d / 5
}

TEST_F(HitChanceTest, HitPreferenceScalesBySide)
{
    HitChancePreviewFlag = 1;
    const std::int16_t normal = HitChance(0, 1, 1, 8, 0);
    gPref[PREF_HIT0] = 50;
    const std::int16_t half = HitChance(0, 1, 1, 8, 0);
    EXPECT_LT(half, normal);
    gPref[PREF_HIT0] = 100;
    gPref[PREF_HIT1] = 10;
    EXPECT_EQ(HitChance(0, 1, 1, 8, 0), normal);  // side 1's setting does not touch side 0
}

TEST_F(HitChanceTest, VisibilityClampsAndFastAircraft)
{
    HitChancePreviewFlag = 1;
    gUnit[0].Experience = 200;
    gUnit[0].FireControl = 30;
    gUnit[0].RangeFinder = 10;
    const std::int16_t clear = HitChance(0, 1, 1, 3, 0);
    ScenarioState.Visibility = 6;
    const std::int16_t poor = HitChance(0, 1, 1, 3, 0);
    EXPECT_EQ(poor, static_cast<std::int16_t>(clear * 0.75));
    StandOffAttackFlag = 1;
    ScenarioState.Visibility = 20;
    EXPECT_LE(HitChance(0, 1, 1, 3, 0), 90);
}

TEST_F(HitChanceTest, ALargeHeRoundGetsItsBlastBonusWithinBounds)
{
    HitChancePreviewFlag = 1;
    Weapon(3, 7, 8, 1, 40).Kill[0] = 30;  // a big shell with little accuracy
    Arm(0, 2, 3, 10);
    gUnit[0].Experience = 1;
    for (int i = 0; i < 20; ++i) {
        const std::int16_t p = HitChance(0, 3, 1, 2, 2);
        EXPECT_GE(p, 5);
        EXPECT_LE(p, 2 * 8 + 10);
    }
    gUnit[0].MoveCount = 1;  // a firer that moved gets no bonus
    EXPECT_LT(HitChance(0, 3, 1, 2, 2), 5);
}

TEST_F(HitChanceTest, RangingStartsLowAndRisesWithShotsAtTheSameTarget)
{
    HitChancePreviewFlag = 1;
    gUnit[0].Target = 1;
    gUnit[0].Experience = 120;
    std::int16_t previous = 0;
    for (std::uint8_t shots : {0, 2, 3}) {
        gUnit[0].ShotsAtTarget = shots;
        const std::int16_t p = HitChance(0, 1, 1, 12, 0);
        EXPECT_GT(p, previous) << int(shots);
        previous = p;
    }
    gUnit[0].Target = 5;  // another target: the count does not range this one in
    gUnit[0].ShotsAtTarget = 3;
    EXPECT_LT(HitChance(0, 1, 1, 12, 0), previous);
}

TEST_F(HitChanceTest, PoorVisibilityHalvesTheChanceAtAFastFlyingTarget)
{
    HitChancePreviewFlag = 1;
    Weapon(3, 4, 2, 40, 20);  // an anti-aircraft gun
    Arm(0, 2, 3, 20);
    gUnit[0].Experience = 200;
    PlaceUnit(2, 8, 10, 1, 53, 7);  // a helicopter 3 hexes away, low
    gUnit[2].IsAircraft = 1;
    gUnit[2].Altitude = 1;
    gUnit[2].Size = 3;
    gUnit[2].MoveCount = 4;
    ScenarioState.Visibility = 31;
    const std::int16_t clear = HitChance(0, 3, 2, 3, 2);
    ASSERT_GT(clear, 2);
    ScenarioState.Visibility = 30;
    EXPECT_EQ(HitChance(0, 3, 2, 3, 2), std::max<std::int16_t>(static_cast<std::int16_t>(clear / 2), 1));
    gUnit[2].MoveCount = 3;  // three hexes is not fast
    const std::int16_t slow = HitChance(0, 3, 2, 3, 2);
    ScenarioState.Visibility = 31;
    EXPECT_EQ(HitChance(0, 3, 2, 3, 2), slow);
}
