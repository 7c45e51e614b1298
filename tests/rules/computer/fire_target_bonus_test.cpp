// The preferences the computer adds to a hit chance when it picks whom to
// shoot: anti-tank weapons go for tanks, machine guns for soft targets,
// everybody for guided-missile carriers and ammunition carriers, and a
// fleeing target is worth less in the first passes. Each score is checked
// against the hit chance itself, drawn from the same seed, so the tests hold
// the bonuses whatever the estimate gives.
#include <algorithm>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/shell/settings.h"

#include "game/rules/combat/distances.h"
#include "game/rules/combat/hit_chance.h"
#include "game/rules/computer/fire_target.h"

#include "tests/common/computer_fixture.h"

namespace {

constexpr int kTank = 13, kCarrier = 23, kTruck = 27, kGun = 16, kInfAt = 2, kMachineGun = 4, kRifles = 1;
constexpr int kGunWeapon = 1, kTargetGun = 2, kTargetMissile = 3;

class FireBonusTest : public ComputerTest {
protected:
    // A firer of the class and an enemy of the class `distance` hexes east,
    // both crewed as asked, the target armed with a gun (or a guided
    // missile), in clear weather with both sides' hit preference at 100.
    static UnitRecord& Pair(int firerClass, bool firerCrewed, int targetClass, bool targetCrewed, bool guided,
                            int distance = 2)
    {
        Fresh(40, 40);
        gPref[PREF_HIT0] = gPref[PREF_HIT0 + 1] = 100;
        ScenarioState.Visibility = 20;
        UnitRecord& u = Unit(0, 10, 10, 1, firerClass);
        u.Equipment = firerCrewed ? 1 : 0;
        Weapon(kGunWeapon, 5, 2);
        WeaponCache[kGunWeapon].Accuracy = 40;
        WeaponCache[kGunWeapon].Range = 30;
        Arm(u, kGunWeapon, 10);
        UnitRecord& t = Unit(1, 10 + distance, 10, 0, targetClass, 1);
        t.Equipment = targetCrewed ? 1 : 0;
        t.Size = 3;
        Weapon(kTargetGun, 5, 2);
        Weapon(kTargetMissile, 13, 3);
        t.WeaponSlot[0] = guided ? kTargetMissile : kTargetGun;
        Sees(0, 1);
        return t;
    }
    // The firer's hit chance on unit 1 and the draw of Random(99) that
    // follows it, both from the seed.
    static int Chance(std::uint32_t seed, int* next = nullptr)
    {
        SeedRandom(seed);
        const int h = HitChance(0, kGunWeapon, 1, static_cast<std::int16_t>(UnitDistance(0, 1)), 0);
        const int r = Random(99);
        if (next) *next = r;
        return h;
    }
    static int Score(std::uint32_t seed, int pass)
    {
        SeedRandom(seed);
        return FireTargetScore(0, 1, static_cast<std::int16_t>(pass));
    }
};

using Expect = int (*)(int h);

TEST_F(FireBonusTest, AVehicleTargetGetsTheBonusesOfTheFirersKindAndItsOwn)
{
    struct Case {
        const char* what;
        int firerClass, targetClass;
        bool guided;
        int pass, status, cargo;
        Expect expect;
    };
    const Case cases[] = {
        {"tank at a tank", kTank, kTank, false, 0, 0, -1, [](int h) { return h + 50; }},
        {"tank at a carrier", kTank, kCarrier, false, 0, 0, -1, [](int h) { return h + 20; }},
        {"tank at a truck", kTank, kTruck, false, 0, 0, -1, [](int h) { return std::min(h - 5, 35); }},
        {"gun at a tank", kGun, kTank, false, 0, 0, -1, [](int h) { return h + 50; }},
        {"carrier at a carrier", kCarrier, kCarrier, false, 0, 0, -1, [](int h) { return h + 30; }},
        {"carrier at a tank", kCarrier, kTank, false, 0, 0, -1, [](int h) { return h; }},
        {"carrier at a truck", kCarrier, kTruck, false, 0, 0, -1, [](int h) { return std::min(h - 5, 35); }},
        {"anti-tank squad at a tank", kInfAt, kTank, false, 0, 0, -1, [](int h) { return h + 50; }},
        {"anti-tank squad at a carrier", kInfAt, kCarrier, false, 0, 0, -1, [](int h) { return h + 30; }},
        {"anti-tank squad at a truck", kInfAt, kTruck, false, 0, 0, -1, [](int h) { return h - 5; }},
        {"machine gun at a truck", kMachineGun, kTruck, false, 0, 0, -1, [](int) { return 30; }},
        {"tank at a truck with a guided missile", kTank, kTruck, true, 0, 0, -1,
         [](int h) { return std::min(h - 5, 35) + 100; }},
        {"machine gun at a guided-missile carrier", kMachineGun, kCarrier, true, 0, 0, -1, [](int) { return 130; }},
        {"tank at an ammunition carrier", kTank, kAmmoCarrierClass, false, 0, 0, -1,
         [](int h) { return std::min(h - 5, 35) + 50; }},
        {"tank at a loaded carrier", kTank, kCarrier, false, 0, 0, 5, [](int h) { return h + 15 + 20; }},
        {"tank at a retreating carrier in pass 2", kTank, kCarrier, false, 2, StatusRetreating, -1,
         [](int) { return 40; }},
        {"tank at a routed carrier in pass 2", kTank, kCarrier, false, 2, StatusRouted, -1, [](int) { return 40; }},
        {"tank at a retreating carrier in pass 3", kTank, kCarrier, false, 3, StatusRetreating, -1,
         [](int h) { return h + 20; }},
        {"tank at a retreating tank in pass 0", kTank, kTank, false, 0, StatusRetreating, -1,
         [](int h) { return h + 50; }},
    };
    for (const Case& c : cases) {
        UnitRecord& t = Pair(c.firerClass, c.firerClass != kInfAt && c.firerClass != kMachineGun, c.targetClass,
                             true, c.guided);
        ASSERT_TRUE(t.IsVehicle) << c.what;
        t.Status = static_cast<std::uint8_t>(c.status);
        t.Passenger = static_cast<std::int16_t>(c.cargo);
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            const int h = Chance(seed);
            // A chance this high leaves every bonus and cap room to show.
            ASSERT_GT(h, 45) << c.what;
            EXPECT_EQ(Score(seed, c.pass), c.expect(h)) << c.what << ", hit chance " << h;
        }
    }
}

TEST_F(FireBonusTest, ACrewedGunIsWorthHalfTheChanceOfAnHeRoundAndMoreWithAGuidedMissile)
{
    struct Case {
        const char* what;
        int firerClass;
        bool guided;
        Expect expect;
    };
    const Case cases[] = {
        {"tank at a gun", kTank, false, [](int h) { return h / 2; }},
        {"tank at a gun with a guided missile", kTank, true, [](int h) { return h / 2 + 25; }},
        {"crewed machine gun at a gun", kMachineGun, false, [](int h) { return h / 2 + 15; }},
    };
    for (const Case& c : cases) {
        UnitRecord& t = Pair(c.firerClass, true, kGun, true, c.guided);
        ASSERT_FALSE(t.IsVehicle) << c.what;
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            const int h = Chance(seed);
            ASSERT_GT(h / 2, 15) << c.what;
            EXPECT_EQ(Score(seed, 0), c.expect(h)) << c.what << ", hit chance " << h;
        }
    }
    // A crewed gun that flees is no longer worth a round.
    Pair(kTank, true, kGun, true, true).Status = StatusRouted;
    EXPECT_EQ(Score(1, 0), -1);
}

TEST_F(FireBonusTest, SquadsScoreTheirChanceWithBonusesForMissilesMachineGunsAndCloseInfantry)
{
    // A crewed firer at a squad: eight less the distance, and 25 more for a missile.
    Pair(kTank, true, kRifles, false, true, 3);
    EXPECT_EQ(Score(1, 0), 8 - 3 + 25);
    Pair(kTank, true, kRifles, false, false, 3);
    EXPECT_EQ(Score(1, 0), 8 - 3);

    struct Case {
        const char* what;
        int firerClass;
        bool guided;
        int status;
        int (*expect)(int h, int draw);
    };
    const Case cases[] = {
        {"machine gun at a squad", kMachineGun, false, 0, [](int h, int) { return h + 25; }},
        {"squad at a missile squad", kRifles, true, 0, [](int h, int r) { return h + (r > 60 ? 25 : 0) + 25; }},
        {"squad at a squad", kRifles, false, 0, [](int h, int r) { return h + (r > 60 ? 25 : 0); }},
        {"squad at a retreating squad", kRifles, false, StatusRetreating, [](int h, int) { return h; }},
    };
    for (const Case& c : cases) {
        Pair(c.firerClass, false, kRifles, false, c.guided).Status = static_cast<std::uint8_t>(c.status);
        bool sawBonus = false, sawNone = false;
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            int draw = 0;
            const int h = Chance(seed, &draw);
            ASSERT_GE(h, 10) << c.what;
            (draw > 60 ? sawBonus : sawNone) = true;
            EXPECT_EQ(Score(seed, 0), c.expect(h, draw)) << c.what << ", hit chance " << h << ", draw " << draw;
        }
        EXPECT_TRUE(sawBonus && sawNone) << "the seeds draw both sides of the chance";
    }
}

} // namespace
