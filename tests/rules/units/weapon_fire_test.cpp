/*
 * Checks how many shots a weapon has in a turn and whether it may engage a given target. The shot
 * tests build unit 0 with one helper, then change a field or two and ask again, so each step
 * starts from what the previous ones left. The engagement tests keep unit 0 as the shooter and put
 * different targets in unit slot 1. Both groups work through weapon cache slot 7, whose class,
 * warhead and range they set directly.
 */
#include "game/rules/units/weapon_fire.h"

#include "tests/common/small_battle.h"

namespace {

class WeaponFireTest : public RulesTest {
protected:
    // Unit 0 with weapon cache slot 7 in its slot 0 and some ammunition.
    static UnitRecord& Shooter(int rate, int warhead, int experience, int weaponClass = 2)
    {
        // Places unit 0 afresh, so fields a test needs beyond these have to be set after the call.
        UnitRecord& u = PlaceUnit(0, 5, 5);
        u.WeaponSlot[0] = 7;
        u.Ammo[0][0] = 10;
        u.RateOfFire = static_cast<std::uint8_t>(rate);
        u.Experience = static_cast<std::uint8_t>(experience);
        WeaponCache[7].WeaponClass = static_cast<std::uint8_t>(weaponClass);
        WeaponCache[7].Warhead = static_cast<std::uint8_t>(warhead);
        WeaponCache[7].Range = 20;
        return u;
    }
    static int Shots(bool ignoreMovement = false) { return WeaponShotsPerTurn(0, 0, ignoreMovement); }
};

TEST_F(WeaponFireTest, BaseRateFromRateWarheadAndExperience)
{
    struct Case {
        int rate, warhead, experience, shots;
    };
    // The rate is divided by the warhead, or by 2 if that is larger, and experience adds up to 3
    // before the cap of 6. The steps at 100, 125 and 150 come on top of the cap, which is how 9 is
    // reached.
    const Case cases[] = {
        {10, 1, 70, 6},    // 10 / 2 + 2 = 7, capped to 6
        {1, 8, 0, 2},      // 0.125 becomes 1, then at least 2
        {60, 2, 150, 9},   // 6 and three experience steps
        {60, 2, 125, 8},
        {60, 2, 100, 7},
        {8, 4, 30, 3},     // 2 + 1
        {9, 2, 0, 4},      // 4.5 truncated
        {3, 2, 99, 4},     // 1.5 + 3, truncated
    };
    for (const Case& c : cases) {
        Shooter(c.rate, c.warhead, c.experience);
        EXPECT_EQ(Shots(), c.shots) << c.rate << "/" << c.warhead << " exp " << c.experience;
    }
}

TEST_F(WeaponFireTest, SuppressionDamageAndShotsFired)
{
    UnitRecord& u = Shooter(10, 1, 70);
    u.Suppression = 12;
    EXPECT_EQ(Shots(), 4);
    u.Suppression = 4;
    EXPECT_EQ(Shots(), 6);
    u.Suppression = 0;
    u.ShotsFired = 9;
    EXPECT_EQ(Shots(), 0);
    u.ShotsFired = 2;
    EXPECT_EQ(Shots(), 4);
    u.ShotsFired = 0;
    u.Strength = 4;
    u.Damage = 3;
    EXPECT_EQ(Shots(), 4);  // 6 - 1.5, truncated
    // Damage costs half its value, and reaching Strength costs 2 more.
    u.Damage = 4;
    EXPECT_EQ(Shots(), 2);  // 6 - 2 - 2
    u.Damage = 20;
    EXPECT_EQ(Shots(), 1);  // never below 1 by damage
    WeaponCache[7].WeaponClass = 1;
    EXPECT_EQ(Shots(), 6);  // primary infantry weapons are not hurt by damage
}

TEST_F(WeaponFireTest, WhoCannotFireAtAll)
{
    UnitRecord& u = Shooter(10, 1, 70);
    u.Landing = 2;
    EXPECT_EQ(Shots(), 0);
    u.Landing = 3;
    EXPECT_EQ(Shots(), 6);
    u.Landing = 0;
    u.WeaponKnockedOut[0] = 1;
    EXPECT_EQ(Shots(), 0);
    u.WeaponKnockedOut[0] = 0;
    u.Status = StatusRetreating;
    EXPECT_EQ(Shots(), 0);
    u.Status = StatusReady;
    u.Ammo[0][0] = 0;
    EXPECT_EQ(Shots(), 0);
    // HE stays at 0 from here on. Smoke alone keeps the weapon able to fire, so the zeros below
    // come from the slot numbers.
    u.SmokeAmmo = 1;
    EXPECT_EQ(Shots(), 6);
    u.WeaponSlot[0] = 500;
    EXPECT_EQ(Shots(), 0);
    u.WeaponSlot[0] = -1;
    EXPECT_EQ(Shots(), 0);
    EXPECT_EQ(WeaponShotsPerTurn(0, 4, false), 0);
    EXPECT_EQ(WeaponShotsPerTurn(0, -1, false), 0);
}

TEST_F(WeaponFireTest, PinnedFlakAndUnloadedTeams)
{
    UnitRecord& u = Shooter(10, 1, 70, 4);
    u.Status = StatusPinned;
    EXPECT_EQ(Shots(), 0);
    u.Status = StatusReady;
    PlaceUnit(0, 5, 5, 0, 4);  // a team weapon class
    Shooter(10, 1, 70, 3);
    // Shooter has just placed the unit again with its default class, so the team class must be set
    // a second time.
    gUnit[0].UnitClass = 4;
    gUnit[0].Unloaded = 1;
    EXPECT_EQ(Shots(), 0);
    WeaponCache[7].WeaponClass = 1;
    EXPECT_EQ(Shots(), 6);
    gPref[PREF_MOVE_SHOOT] = 0;
    WeaponCache[7].WeaponClass = 3;
    EXPECT_EQ(Shots(), 6);
}

TEST_F(WeaponFireTest, BombardingMultipliesTheRate)
{
    // Bombarding a hex raises 2 to 3, or to 6 for class 137; a FireMark takes the bonus away
    // again.
    UnitRecord& u = Shooter(4, 2, 0);  // base 2
    u.Target = kTargetBombardHex;
    EXPECT_EQ(Shots(), 3);
    u.UnitClass = 137;  // rockets
    EXPECT_EQ(Shots(), 6);
    u.UnitClass = 5;    // mortars
    EXPECT_EQ(Shots(), 3);
    u.FireMark = 1;
    EXPECT_EQ(Shots(), 2);
}

TEST_F(WeaponFireTest, MovementCostsShotsExactly)
{
    // The loss is base x MovesUsed / Speed x 1/2, or x 1/3 with a stabiliser. The result is
    // truncated, so a rounding error just below 4 would cost a whole shot.
    UnitRecord& u = Shooter(12, 2, 0);  // base 6
    u.Speed = 3;
    u.MovesUsed = 3;
    EXPECT_EQ(Shots(), 3);  // 6 - 6 x 1 x 0.5
    u.Stabiliser = 1;
    EXPECT_EQ(Shots(), 4);  // 6 - 6 x 1 x 1/3: exactly 4, not 3.999
    u.MovesUsed = 1;
    EXPECT_EQ(Shots(), 5);  // 6 - 6 x 1/3 x 1/3 = 5.33
    EXPECT_EQ(Shots(true), 6);
    u.FireMark = 1;
    EXPECT_EQ(Shots(), 6);
    u.FireMark = 0;
    gPref[PREF_MOVE_SHOOT] = 0;
    EXPECT_EQ(Shots(), 6);
    gPref[PREF_MOVE_SHOOT] = 1;
    u.UnitClass = 44;  // aircraft fire whatever they flew
    EXPECT_EQ(Shots(), 6);
}

TEST_F(WeaponFireTest, MissilesFireAtMostTwice)
{
    UnitRecord& u = Shooter(12, 2, 0, 12);
    EXPECT_EQ(Shots(), 2);
    u.MoveCount = 1;
    EXPECT_EQ(Shots(), 0);  // moved without a stabiliser
    u.IsVehicle = 1;
    // On this ground vehicle half the Stabiliser is the limit: with 4, one move leaves one shot
    // and three leave none.
    u.Stabiliser = 4;
    EXPECT_EQ(Shots(), 1);
    u.MoveCount = 3;
    EXPECT_EQ(Shots(), 0);  // above half the stabiliser
    u.MoveCount = 0;
    u.Unloaded = 1;
    EXPECT_EQ(Shots(), 0);
    UnitRecord& heli = Shooter(12, 2, 0, 13);
    heli.UnitClass = 53;
    heli.Altitude = 1;
    // A flying helicopter is treated more mildly: at Stabiliser 2, 2 moves cost nothing, 3 leave
    // one shot and 5 leave none.
    heli.Stabiliser = 2;
    heli.MoveCount = 2;
    EXPECT_EQ(Shots(), 2);
    heli.MoveCount = 3;
    EXPECT_EQ(Shots(), 1);
    heli.MoveCount = 5;
    EXPECT_EQ(Shots(), 0);
}

TEST_F(WeaponFireTest, MineletsFireOnceExceptFromRocketLaunchers)
{
    // Weapon class 15 cuts the base rate of 12 / 2 = 6 to 1, and unit class 210 gets the full 6
    // back.
    UnitRecord& u = Shooter(12, 2, 0, 15);
    EXPECT_EQ(Shots(), 1);
    u.UnitClass = 210;
    EXPECT_EQ(Shots(), 6);
}

TEST_F(WeaponFireTest, HalvingCarriesPartOfTheRate)
{
    UnitRecord& u = Shooter(12, 2, 0);
    // This stored 5 is not what gets halved: the rate is worked out anew as 12 / 2 = 6, less the 2
    // shots fired.
    u.WeaponShots[0] = 5;
    u.WeaponShots[1] = 5;  // an empty slot keeps nothing
    u.ShotsFired = 2;
    u.ShotsFired2 = 1;
    UnitRecord& bombard = PlaceUnit(1, 6, 6);
    bombard.Target = kTargetBombardHex;
    bombard.WeaponShots[0] = 5;
    bombard.ShotsFired = 3;
    HalveShotsLeft(0);
    EXPECT_EQ(u.WeaponShots[0], 2);  // (6 - 2) / 2
    EXPECT_EQ(u.WeaponShots[1], 0);
    EXPECT_EQ(u.ShotsFired, 0);
    EXPECT_EQ(u.ShotsFired2, 0);
    // A unit bombarding a hex is passed over, so its stored shots and its count both stay.
    EXPECT_EQ(bombard.WeaponShots[0], 5);
    EXPECT_EQ(bombard.ShotsFired, 3);
}

class EngagementTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        PlaceUnit(0, 5, 5).WeaponSlot[0] = 7;
        WeaponCache[7].Range = 20;
        WeaponCache[7].Warhead = 1;
    }
    // Sets the class of the shared weapon before asking, and that class remains for later direct
    // calls to WeaponMayEngage.
    static bool May(int weaponClass)
    {
        WeaponCache[7].WeaponClass = static_cast<std::uint8_t>(weaponClass);
        return WeaponMayEngage(0, 1, 0);
    }
    static UnitRecord& Helicopter(int x, int altitude, int moved)
    {
        UnitRecord& h = PlaceUnit(1, x, 5, 1, 53, 7);
        h.IsAircraft = 1;
        h.Altitude = static_cast<std::int16_t>(altitude);
        h.MoveCount = static_cast<std::uint8_t>(moved);
        // The height is 50 whatever the altitude, so the landed case rests on Altitude 0.
        gLoc[1].Height = 50;
        return h;
    }
};

TEST_F(EngagementTest, GroundTargetsHexesAndEmptySlots)
{
    PlaceUnit(1, 7, 5, 1);
    EXPECT_TRUE(May(8));
    EXPECT_TRUE(WeaponMayEngage(0, 1500, 0));
    // An empty slot passes even against a high, moving helicopter.
    gUnit[0].WeaponSlot[0] = -1;
    Helicopter(7, 2, 3);
    EXPECT_TRUE(WeaponMayEngage(0, 1, 0));
    gUnit[0].WeaponSlot[0] = 7;
    // A carried shooter is refused even with class 4, which may otherwise fire at a moving
    // helicopter.
    gUnit[0].Carrier = 3;
    EXPECT_FALSE(May(4));
}

TEST_F(EngagementTest, DemolitionChargesOnlyBySnipers)
{
    PlaceUnit(1, 7, 5, 1, 134);
    EXPECT_FALSE(May(1));
    gUnit[0].UnitClass = 45;
    EXPECT_TRUE(May(1));
}

TEST_F(EngagementTest, Helicopters)
{
    Helicopter(7, 0, 3);
    for (int wc : {1, 2, 3, 8, 13, 18})
        EXPECT_TRUE(May(wc)) << "landed, weapon class " << wc;

    Helicopter(7, 2, 0);  // high, has not moved
    for (int wc : {1, 2, 3, 4, 12, 13, 19})
        EXPECT_TRUE(May(wc)) << "high and still, weapon class " << wc;
    for (int wc : {8, 9, 16, 17, 18})
        EXPECT_FALSE(May(wc)) << "high and still, weapon class " << wc;

    Helicopter(15, 2, 3);  // high and moving, ten hexes off
    for (int wc : {4, 12, 19})
        EXPECT_TRUE(May(wc)) << "moving, weapon class " << wc;
    for (int wc : {1, 2, 3, 11, 13, 14})
        EXPECT_FALSE(May(wc)) << "moving, weapon class " << wc;
    Helicopter(7, 2, 3);
    EXPECT_TRUE(May(1));  // rifles within 2 hexes
    // Unit 0 keeps this class while the target is placed again. The shooter stands at x 5, so x 15
    // is 10 hexes away and x 16 is 11, just out of reach.
    gUnit[0].UnitClass = 203;  // another helicopter's guns reach 10 hexes
    Helicopter(15, 2, 3);
    EXPECT_TRUE(May(2));
    EXPECT_TRUE(May(11));
    Helicopter(16, 2, 3);
    EXPECT_FALSE(May(2));
}

TEST_F(EngagementTest, AircraftAndLevelBombers)
{
    UnitRecord& jet = PlaceUnit(1, 8, 5, 1, 44, 7);
    jet.IsAircraft = 1;
    gLoc[1].Height = 1;
    EXPECT_TRUE(May(1));  // a low aircraft close by
    gLoc[1].Height = 40;
    EXPECT_FALSE(May(1));
    EXPECT_TRUE(May(4));
    // Against class 62 the range needed depends on the year. Weapon class 4 fails with 20 and
    // passes with 105 in year 55, but fails with 105 in year 70; class 12 is then refused at 105
    // too and passes at 200.
    jet.UnitClass = 62;
    ScenarioState.Year = 55;
    EXPECT_FALSE(May(4));
    WeaponCache[7].Range = 105;
    EXPECT_TRUE(May(4));
    ScenarioState.Year = 70;
    EXPECT_FALSE(May(4));
    EXPECT_FALSE(May(12));
    WeaponCache[7].Range = 200;
    EXPECT_TRUE(May(12));
}

}  // namespace
