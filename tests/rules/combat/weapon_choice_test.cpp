// The weapon choices: ammunition kind, best weapon and slot, reaction and
// anti-aircraft slots, the best hit chance and the op-fire filter.
#include "game/core/numbers/random.h"

#include "game/rules/combat/direct_fire.h"

#include "tests/common/combat_fixture.h"

class WeaponChoiceTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        WeaponRecord& gun = Weapon(1, 6, 4, 30, 40);
        gun.Penetration[0] = 10;
        gun.Penetration[1] = 60;
        gun.Penetration[3] = 40;
        PlaceUnit(0, 5, 10, 0, 13, 3);
        Arm(0, 0, 1, 5, 5, 0, 5);
        PlaceUnit(1, 10, 10, 1, 13, 3);  // an enemy tank
        UnitRecord& t = gUnit[1];
        t.Equipment = 1;
        for (int f = 0; f < 9; ++f)
            for (int k = 0; k < 4; ++k) t.Armour[f][k] = 30;
    }
    // Unit 0 becomes a rifle-armed unit of the class next to the tank, under a filter that engages at 1 hex.
    static void NextToTheTank(int unitClass)
    {
        PlaceUnit(0, 9, 10, 0, unitClass);
        Weapon(5, 1, 1, 20, 8);
        Arm(0, 0, 5, 20);
        gUnit[0].RateOfFire = 6;
        gUnit[0].Experience = 70;
        gExtraBlock.OpFireFilter[0].AFVEngagementRange = 1;
    }
};

TEST_F(WeaponChoiceTest, AtAHexTheKindIsHeWhateverTheWeapon)
{
    EXPECT_EQ(WeaponVersusTargetClass(0, 0, 1004), 0);
    gUnit[0].Ammo[0][0] = 0;
    EXPECT_EQ(WeaponVersusTargetClass(0, 0, 1004), 9);
    gUnit[0].WeaponSlot[0] = -1;  // not even a weapon: still only the rounds count
    gUnit[0].Ammo[0][0] = 1;
    EXPECT_EQ(WeaponVersusTargetClass(0, 0, 1004), 0);
}

TEST_F(WeaponChoiceTest, AgainstArmourTheBestRatedKindWins)
{
    ScriptedRandom script(std::vector<std::uint32_t>(20, 0));
    std::uint8_t defeat = 9;
    // AP 60 x 100 / 31 = 193 beats HEAT 40 x 100 / 31 = 129 and HE 10 x 100 / 31 = 32.
    EXPECT_EQ(WeaponVersusTargetClass(0, 0, 1, &defeat), 1);
    EXPECT_EQ(defeat, 1);
    WeaponCache[1].Penetration[1] = 20;  // now HEAT rates best: 129
    EXPECT_EQ(WeaponVersusTargetClass(0, 0, 1, &defeat), 3);
    WeaponCache[1].Penetration[3] = 25;  // the best rating falls to 80: no defeat
    EXPECT_EQ(WeaponVersusTargetClass(0, 0, 1, &defeat), 3);
    EXPECT_EQ(defeat, 0);
}

TEST_F(WeaponChoiceTest, AShapedChargeApRoundMeetsTheHeatArmour)
{
    ScriptedRandom script(std::vector<std::uint32_t>(20, 0));
    WeaponCache[1].Penetration[1] = 222;
    WeaponCache[1].Penetration[3] = 0;
    gUnit[0].Ammo[0][0] = 0;
    gUnit[0].Ammo[0][3] = 0;
    for (int f = 0; f < 9; ++f) gUnit[1].Armour[f][3] = 250;  // thick against HEAT, thin against AP
    std::uint8_t defeat = 9;
    EXPECT_EQ(WeaponVersusTargetClass(0, 0, 1, &defeat), 1);
    EXPECT_EQ(defeat, 0);  // 222 x 100 / 251: rated against the HEAT column
}

TEST_F(WeaponChoiceTest, SoftTargetsTakeHe)
{
    PlaceUnit(2, 9, 10, 1, 68);
    EXPECT_EQ(WeaponVersusTargetClass(0, 0, 2), 0);
    Weapon(3, 12, 3, 30, 40);  // a SAM without HEAT penetration is no weapon for the ground
    Arm(0, 1, 3, 5);
    EXPECT_EQ(WeaponVersusTargetClass(0, 1, 2), 9);
}

TEST_F(WeaponChoiceTest, BestWeaponAgainstGivesNoneForABadUnit)
{
    ScriptedRandom script(std::vector<std::uint32_t>(40, 0));
    EXPECT_EQ(BestWeaponAgainst(-1, 5, 1), -1);  // not cache slot 0
    EXPECT_EQ(BestWeaponAgainst(1000, 5, 1), -1);
    EXPECT_EQ(BestWeaponAgainst(0, 5, 1), 1);
    EXPECT_EQ(BestWeaponSlotAgainst(0, 5, 1), 0);
    EXPECT_EQ(BestWeaponAgainst(0, 41, 1), -1);  // beyond the gun's range
    Weapon(4, 6, 4, 30, 40).Penetration[1] = 90;
    Arm(0, 2, 4, 0, 3);
    EXPECT_EQ(BestWeaponAgainst(0, 5, 1), 4);
    EXPECT_EQ(BestWeaponSlotAgainst(0, 5, 1), 2);
}

TEST_F(WeaponChoiceTest, AntiAircraftSlotByClassAndRange)
{
    Weapon(3, 1, 1, 20, 8);
    Weapon(4, 4, 2, 20, 15);
    PlaceUnit(2, 9, 10, 1, 53, 7);  // a helicopter 4 hexes away
    gUnit[0].WeaponSlot[0] = -1;
    Arm(0, 1, 3, 10);
    EXPECT_EQ(ChooseAntiAircraftSlot(0, 2), 1);
    Arm(0, 3, 4, 10);
    EXPECT_EQ(ChooseAntiAircraftSlot(0, 2), 3);
    gUnit[0].WeaponSlot[3] = -1;
    gUnit[2].UnitClass = 44;  // rifles do not count against a fighter-bomber
    EXPECT_EQ(ChooseAntiAircraftSlot(0, 2), -1);
}

TEST_F(WeaponChoiceTest, BestHitChanceIsZeroForABadTargetAndNeverNegative)
{
    HitChancePreviewFlag = 1;
    EXPECT_EQ(BestHitChanceAgainst(0, 5), 0);
    EXPECT_EQ(BestHitChanceAgainst(0, -1), 0);
    EXPECT_GT(BestHitChanceAgainst(0, 1), 0);
    gLoc[1].X = 39;  // the outer ring: no estimate (-8) counts as none
    EXPECT_EQ(BestHitChanceAgainst(0, 1), 0);
}

TEST_F(WeaponChoiceTest, FilteredReactionFireHoldsAtAircraft)
{
    PlaceUnit(2, 7, 10, 1, 53, 7);
    gUnit[2].Altitude = 0;
    gExtraBlock.OpFireFilter[0].FilterFlag = 1;
    gExtraBlock.OpFireFilter[0].AFVEngagementRange = 66;
    EXPECT_EQ(FilteredReactionFire(0, 2), 0);
    EXPECT_EQ(static_cast<int>(gUnit[0].Target), -1);
}

TEST_F(WeaponChoiceTest, AnAdjacentTankIsAssaultedNotFiredAt)
{
    NextToTheTank(68);
    ScriptedRandom script(std::vector<std::uint32_t>(20, 5));
    EXPECT_EQ(FilteredReactionFire(0, 1), 1);
    EXPECT_EQ(static_cast<int>(gUnit[0].Target), -1);  // an assault, not a fire order
    gExtraBlock.OpFireFilter[0].AFVEngagementRange = 0;
    EXPECT_EQ(FilteredReactionFire(0, 1), 0);
}

// Under the filter the anti-tank teams close in on an adjacent tank, all but the ski team.
TEST_F(WeaponChoiceTest, ASkiAntiTankTeamFiresRatherThanAssaults)
{
    struct Case {
        int unitClass;
        bool assaults;
    } cases[] = {{2, true}, {142, true}, {146, true}, {244, true}, {165, false}};
    for (const Case& c : cases) {
        SetUp();
        NextToTheTank(c.unitClass);
        ScriptedRandom script(std::vector<std::uint32_t>(400, 5));
        const std::int16_t acted = FilteredReactionFire(0, 1);
        // an assault acts without a fire order at the tank
        EXPECT_EQ(acted == 1 && gUnit[0].Target == -1, c.assaults) << c.unitClass;
    }
}

TEST_F(WeaponChoiceTest, WideningTheFilterAgainstAnArmouredFirer)
{
    OpFireFilterRecord& f = gExtraBlock.OpFireFilter[1];
    f.FilterFlag = 1;
    f.AFVEngagementRange = 5;
    f.AFVArmourMin = 40;
    f.AFVArmourMax = 50;
    gUnit[0].Equipment = 1;
    gUnit[0].Armour[1][1] = 20;
    gUnit[0].Armour[0][1] = 70;
    for (int face = 0; face < 9; ++face) gUnit[1].Armour[face][1] = 30;
    SelectedAmmoKind = 1;
    WidenOpFireFilter(1, 0, 8, 1);  // 60 x 1.15 = 69 gets through 30
    EXPECT_EQ(+f.AFVEngagementRange, 9);
    EXPECT_EQ(+f.AFVArmourMax, 70);
    EXPECT_EQ(+f.AFVArmourMin, 40);
    WidenOpFireFilter(1, 0, 255, 1);  // far beyond the gun's reach: no threat, no widening
    EXPECT_EQ(+f.AFVEngagementRange, 9);
    WidenOpFireFilter(1, 0, 20, 1);
    EXPECT_EQ(+f.AFVEngagementRange, 21);
    f.FilterFlag = 0;
    f.AFVEngagementRange = 5;
    WidenOpFireFilter(1, 0, 8, 1);
    EXPECT_EQ(+f.AFVEngagementRange, 5);
}

TEST_F(WeaponChoiceTest, ThreatToTheWeakestFacingAndTheTopFromHighGround)
{
    gUnit[1].Armour[6][1] = 50;
    for (int face = 0; face < 8; ++face) gUnit[1].Armour[face][1] = 80;
    gUnit[1].Armour[8][1] = 10;
    EXPECT_FALSE(WeaponThreatensArmour(1, 5, 1, 0, 1));  // 69 below 80
    Cell(5, 10).Level = 10;
    EXPECT_TRUE(WeaponThreatensArmour(1, 5, 1, 0, 1));   // the top counts from 10 levels up
    EXPECT_FALSE(WeaponThreatensArmour(-1, 5, 1, 0, 1));
}
