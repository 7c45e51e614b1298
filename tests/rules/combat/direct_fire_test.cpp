// Direct fire at a unit: the guard, the ammunition, volleys, the bomb run,
// the scatter of a miss, the fire-range limit and the draws of one volley.
#include "game/core/numbers/random.h"

#include "game/data/setup/setup_state.h"

#include "game/rules/combat/direct_fire.h"
#include "game/rules/combat/hit_chance.h"

#include "tests/common/combat_fixture.h"

class DirectFireTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        Weapon(1, 5, 2, 20, 30).Kill[0] = 6;  // a light gun
        WeaponCache[1].Penetration[1] = 10;
        Weapon(2, 1, 1, 20, 8).Kill[0] = 3;   // a rifle
        PlaceUnit(0, 5, 10, 0, 13, 3);        // a tank
        gUnit[0].Experience = 0;
        gUnit[0].Morale = 90;
        Arm(0, 0, 1, 10, 10);
        PlaceUnit(1, 10, 10, 1, 68);          // an enemy rifle squad, 5 hexes away
        gUnit[1].Strength = 9;
        gUnit[1].Size = 1;
        gUnit[1].Morale = 60;
    }
};

TEST_F(DirectFireTest, BadNumbersOrATargetStillToArriveFireNothing)
{
    struct Case {
        std::int16_t firer, slot, target;
    };
    for (const Case& c : {Case{1000, 0, 1}, Case{0, 0, 1000}, Case{0, 4, 1}, Case{0, 1, 1}, Case{-1, 0, 1}}) {
        display_.Clear();
        FireAtUnit(c.firer, c.slot, c.target);
        EXPECT_TRUE(Shown("print 16 16 BAD TARGET")) << c.firer << " " << c.slot << " " << c.target;
        EXPECT_EQ(+gUnit[0].Ammo[0][0], 10);
    }
    gUnit[1].ReinforcementTurn = 4;
    display_.Clear();
    FireAtUnit(0, 0, 1);
    EXPECT_TRUE(Shown("print 16 16 BAD TARGET"));
    EXPECT_EQ(+gUnit[0].WeaponShots[0], 0);
}

TEST_F(DirectFireTest, OneVolleyDrawsInOrder)
{
    // 99 at the roll misses: no near miss, no suppression points.
    ScriptedRandom script({0, 0, 0, 0, 0, 0, 0, 99, 0, 0, 99, 0, 0});
    FireAtUnit(0, 0, 1);
    const std::vector<std::int32_t> expected = {
        90, 100,     // the struck face and part (the ammunition choice)
        300,         // the first suppression of an unsuppressed target
        2, 2, 2, 2,  // the shot's gains of the firer's leader (experience 0: from 2)
        100,         // the hit chance: skill
        55, 55,    // crew quality, twice when the first draw does not cut
        100,       // the volley's roll
        250,       // the scatter test of a miss
        3,         // the smoke of a small warhead
    };
    // The blast at the impact hex draws after these.
    ASSERT_GE(script.Requests().size(), expected.size());
    EXPECT_EQ(std::vector<std::int32_t>(script.Requests().begin(), script.Requests().begin() + 13), expected);
    EXPECT_EQ(+gUnit[0].Ammo[0][0], 9);     // one HE round
    EXPECT_EQ(+gUnit[0].ShotsAtTarget, 1);  // the first shot of the order ranges in
    EXPECT_EQ(ShotFiredFlag, 1);
    EXPECT_EQ(LastShotRange, 5);
    EXPECT_TRUE(Shown("status 8 1 firing Weapon 1 :::::::::::::::::::::::::"));
}

TEST_F(DirectFireTest, AHitSuppressesTheSoftTarget)
{
    ScriptedRandom script({0, 0, 0, 0, 0, 0, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    FireAtUnit(0, 0, 1);
    // roll 0 hits: no scatter test; the smoke draw; suppression for the points
    // (Random(2) + 2) and for the hit.
    // The casualty rolls of the hit follow these (after the leader's gains of the shot).
    ASSERT_GE(script.Requests().size(), 16u);
    const std::vector<std::int32_t> gains(script.Requests().begin() + 3, script.Requests().begin() + 7);
    EXPECT_EQ(gains, (std::vector<std::int32_t>{2, 2, 2, 2}));
    const std::vector<std::int32_t> tail(script.Requests().begin() + 10, script.Requests().begin() + 16);
    EXPECT_EQ(tail, (std::vector<std::int32_t>{100, 3, 300, 2, 300, 300}));
    EXPECT_GT(+gUnit[1].Suppression, 0);
}

TEST_F(DirectFireTest, OneRoundIsCountedPerSlotAndOrder)
{
    FireAtUnit(0, 0, 1);
    FireAtUnit(0, 0, 1);
    EXPECT_EQ(+gUnit[0].Ammo[0][0], 9);
    EXPECT_EQ(+gUnit[0].WeaponShots[0], 2 + 1);  // two shots and the order's first-shot count
    AmmoCountedFlag = 0;
    FireAtUnit(0, 0, 1);
    EXPECT_EQ(+gUnit[0].Ammo[0][0], 8);
}

TEST_F(DirectFireTest, RifleVolleysByMenAndRange)
{
    PlaceUnit(0, 5, 10, 0, 68);
    Arm(0, 0, 2, 50);
    gUnit[0].Strength = 10;
    gUnit[0].Experience = 50;
    struct Case {
        std::int16_t d;
        std::uint32_t roll;
        std::int16_t volleys;
    };
    const Case cases[] = {{4, 80, 2}, {4, 10, 3}, {8, 80, 1}, {8, 10, 2}, {1, 80, 6}, {20, 80, 1}};
    for (const Case& c : cases) {
        ScriptedRandom script({c.roll});
        EXPECT_EQ(VolleyCount(0, 0, 1, c.d), c.volleys) << c.d << " " << c.roll;
    }
    EXPECT_EQ(VolleyCount(0, 1, 1, 4), 0);  // an empty slot
    gUnit[1].IsAircraft = 1;
    EXPECT_EQ(VolleyCount(0, 0, 1, 4), 1);  // a rifle squad fires once at an aircraft
}

TEST_F(DirectFireTest, StrikeAircraftFireTheirWholeLoad)
{
    struct Case {
        int unitClass, rounds, volleys;
    };
    for (const Case& c : {Case{44, 6, 6}, Case{215, 3, 3}, Case{44, 1, 1}, Case{62, 6, 1}}) {
        PlaceUnit(0, 5, 10, 0, c.unitClass, 7);
        Arm(0, 1, 1, 0, c.rounds);
        EXPECT_EQ(VolleyCount(0, 1, 1, 4), c.volleys) << c.unitClass;
    }
}

TEST_F(DirectFireTest, ALevelBomberMovesAheadOnItsFirstShotOnly)
{
    Weapon(3, 11, 6, 10, 1).Kill[0] = 20;
    PlaceUnit(0, 5, 10, 0, 62, 7);
    gLoc[0].HullFacing = 0;
    gUnit[0].Target = 1;
    Arm(0, 0, 3, 4);
    gLoc[1].X = 6;
    FireAtUnit(0, 0, 1);
    EXPECT_EQ(static_cast<int>(gLoc[0].X), 6);
    EXPECT_TRUE(Shown("print 2 2 BOMBING "));
    EXPECT_EQ(static_cast<int>(gUnit[0].Target), 1004);
    EXPECT_EQ(LastShotRange, 6 - 6);
    FireAtUnit(0, 0, 1);
    EXPECT_EQ(static_cast<int>(gLoc[0].X), 6);  // later shots of the order stay
}

TEST_F(DirectFireTest, RoundsThatCannotHurtTheTargetSpendNothing)
{
    // Sabot at a fixed-wing aircraft standing on the ground.
    Weapon(3, 6, 3, 20, 30).Penetration[2] = 40;
    Arm(0, 2, 3, 0, 0, 5);
    PlaceUnit(2, 9, 10, 1, 44, 7);
    gUnit[2].IsVehicle = 1;
    gUnit[2].Equipment = 1;
    gUnit[2].Armour[0][0] = 5;
    gUnit[2].Armour[1][1] = 5;
    FireAtUnit(0, 2, 2);
    EXPECT_EQ(+gUnit[0].Ammo[2][2], 5);
    EXPECT_EQ(+gUnit[0].WeaponShots[2], 0);
    // Plain AP at infantry.
    Arm(0, 3, 3, 0, 5);
    FireAtUnit(0, 3, 1);
    EXPECT_EQ(+gUnit[0].Ammo[3][1], 5);
}

TEST_F(DirectFireTest, AShapedChargeRoundIsFiredAtInfantryOnlyWhenTheSlotMayEngageIt)
{
    Weapon(3, 2, 3, 20, 6).Kill[0] = 6;
    WeaponCache[3].Penetration[1] = 222;
    PlaceUnit(0, 5, 10, 0, 68);
    gLoc[1].X = 7;
    Arm(0, 0, 3, 0, 6);
    FireAtUnit(0, 0, 1);
    EXPECT_EQ(+gUnit[0].Ammo[0][1], 5);
    AmmoCountedFlag = 0;
    gUnit[0].Ammo[0][1] = 4;  // four rounds are kept back for armour
    FireAtUnit(0, 0, 1);
    EXPECT_EQ(+gUnit[0].Ammo[0][1], 4);
}

TEST_F(DirectFireTest, AMissAtLongRangeScattersAndBecomesAreaFire)
{
    gUnit[0].Target = 1;
    WeaponCache[1].Accuracy = 0;  // range accuracy 0: any scatter draw above 0 scatters
    ScriptedRandom script({0, 0, 0, 0, 0, 0, 0, 99, 0, 0, 99, 249, 0, 0, 0, 0, 0, 0});
    FireAtUnit(0, 0, 1);
    EXPECT_TRUE(Shown("shot 5 10 11 10 0 1513")) << (ShownLines().empty() ? "" : ShownLines().back());
}

TEST_F(DirectFireTest, TheFireRangeLimitRisesToTheShotButNotRoundToZero)
{
    ResetBattle(160, 200);
    PlaceUnit(0, 1, 1, 0, 13, 3);
    Arm(0, 0, 1, 10);
    WeaponCache[1].Range = 255;
    PlaceUnit(1, 158, 198, 1, 68);
    gUnit[1].OpFireRange = 30;
    FireAtUnit(0, 0, 1);
    EXPECT_EQ(+gUnit[1].OpFireRange, 255);  // 255 hexes: d + 1 held at 255
    PlaceUnit(1, 20, 1, 1, 68);
    gUnit[1].OpFireRange = 30;
    FireAtUnit(0, 0, 1);
    EXPECT_EQ(+gUnit[1].OpFireRange, 30);
    gUnit[1].OpFireRange = 19;
    FireAtUnit(0, 0, 1);
    EXPECT_EQ(+gUnit[1].OpFireRange, 20);
}

TEST_F(DirectFireTest, AFiredAtFilterTakesInTheFirer)
{
    PlaceUnit(0, 5, 10, 0, 68);
    Arm(0, 0, 2, 50);
    WeaponCache[2].Range = 20;
    gLoc[1].X = 17;  // 12 hexes
    OpFireFilterRecord& f = gExtraBlock.OpFireFilter[1];
    f.FilterFlag = 1;
    f.InfEngagementRange = 9;
    FireAtUnit(0, 0, 1);
    EXPECT_EQ(+f.InfEngagementRange, 13);
}

TEST_F(DirectFireTest, AnArmThatKnocksOutTheRadarRollsNoVolleys)
{
    Weapon(3, 16, 3, 40, 60).Kill[0] = 10;
    Arm(0, 1, 3, 2);
    PlaceUnit(2, 15, 10, 1, 16);
    gUnit[2].FireControl = 120;
    gUnit[2].Experience = 0;
    gLoc[2].Hidden = 0;
    ScriptedRandom script(std::vector<std::uint32_t>(60, 0));
    FireAtUnit(0, 1, 2);
    EXPECT_EQ(+gUnit[2].FireControl, 0);
    EXPECT_TRUE(Shown("status 12 14 Radar Knocked Out"));
    for (const std::string& s : ShownLines()) EXPECT_EQ(s.rfind("shot", 0), std::string::npos) << s;
    gUnit[2].FireControl = 120;
    gLoc[2].Hidden = 1;
    display_.Clear();
    AmmoCountedFlag = 0;
    FireAtUnit(0, 1, 2);
    EXPECT_EQ(+gUnit[2].FireControl, 0);
    EXPECT_FALSE(Shown("status 12 14 Radar Knocked Out"));
}

TEST_F(DirectFireTest, TheShownHitChanceIsClampedAndMarksAPanic)
{
    gLoc[1].X = 6;  // adjacent
    gUnit[0].Morale = 0;
    gUnit[0].Experience = 0;
    ScriptedRandom script(std::vector<std::uint32_t>(40, 200));  // Random(201) 200 > 0: a panic
    FireAtUnit(0, 0, 1);
    bool panicked = false;
    for (const std::string& s : ShownLines())
        if (s.find("* - Firer Panicked") != std::string::npos) panicked = true;
    EXPECT_TRUE(panicked);
}

TEST_F(DirectFireTest, AWeaponOfEveryClassFiresOrHoldsWithoutHarm)
{
    WeaponOfEveryClass();
    PlaceUnit(2, 8, 10, 1, 13, 3);  // a tank beside the squad
    gUnit[2].Equipment = 1;
    gUnit[2].Strength = 4;
    for (int f = 0; f < 9; ++f) gUnit[2].Armour[f][1] = 30;
    gUnit[1].Strength = 9;
    for (int c = 1; c <= 25; ++c) {
        for (std::int16_t target : {std::int16_t{1}, std::int16_t{2}}) {
            SCOPED_TRACE(testing::Message() << "class " << c << " at " << target);
            Arm(0, 1, 100 + c, 5, 5, 5, 5);
            AmmoCountedFlag = 0;
            ShotFiredFlag = 0;
            const std::int16_t chance = HitChance(0, static_cast<std::int16_t>(100 + c), target, 5, 1);
            EXPECT_GE(chance, -30);
            EXPECT_LE(chance, 99);
            FireAtUnit(0, 1, target);
            EXPECT_LE(gUnit[0].Ammo[1][0] + gUnit[0].Ammo[1][1] + gUnit[0].Ammo[1][2] + gUnit[0].Ammo[1][3], 20);
            EXPECT_GE(gUnit[0].Ammo[1][0] + gUnit[0].Ammo[1][1] + gUnit[0].Ammo[1][2] + gUnit[0].Ammo[1][3], 19);
        }
    }
}

// With unlimited ammunition a volley spends no round.
TEST_F(DirectFireTest, UnlimitedAmmunitionSpendsNoRound)
{
    for (const auto& [unlimited, left] : {std::pair{0, 9}, std::pair{1, 10}}) {
        SetUp();
        UnlimitedAmmo = static_cast<std::uint8_t>(unlimited);
        FireAtUnit(0, 0, 1);
        EXPECT_EQ(+gUnit[0].Ammo[0][0], left) << unlimited;
        EXPECT_GT(+gUnit[0].WeaponShots[0], 0) << unlimited;
    }
}
