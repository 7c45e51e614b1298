#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/flow/battle_state.h"
#include "game/data/setup/setup_state.h"

#include "game/rules/combat/missiles.h"

#include "tests/common/combat_fixture.h"

namespace {

class MissileTest : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        ViewingSide = 0;
        WeaponRecord& atgm = Weapon(6, 13, 4, 40, 40);
        std::snprintf(atgm.Name, sizeof atgm.Name, "ATGM");
        atgm.Penetration[AmmoHEAT] = 90;
        UnitRecord& team = PlaceUnit(0, 10, 10, 0, 1);
        team.Strength = 3;
        team.Experience = 60;
        Arm(0, 0, 6, 0, 0, 0, 4);
        team.Target = 1;
        SelectedAmmoKind = AmmoHEAT;
        UnitRecord& tank = PlaceUnit(1, 20, 10, 1, 13, 3);
        tank.Strength = 4;
        tank.Experience = 100;
        for (int f = 0; f < 9; ++f) tank.Armour[f][AmmoAP] = tank.Armour[f][AmmoHEAT] = 30;
    }
};

TEST_F(MissileTest, ActiveDefencesAreSpent)
{
    struct Case {
        int ew, left;
    };
    for (const Case& c : {Case{3, 0}, Case{4, 3}, Case{2, 1}, Case{1, 0}}) {
        SetUp();
        gUnit[1].EwLevel = static_cast<std::uint8_t>(c.ew);
        ScriptedRandom script(std::vector<std::uint32_t>(500, 0));  // the defence works
        FireMissile(0, 0, 1);
        EXPECT_EQ(+gUnit[1].EwLevel, c.left) << c.ew;
        EXPECT_TRUE(Shown(c.ew >= 3 ? "print 16 16 VIRSS defeats Missile"
                                    : "print 16 16 Close In Weapon System defeats Missile"))
            << c.ew;
    }
}

TEST_F(MissileTest, AFixedWingAircraftAtItsDamageLimitIsNotFiredAt)
{
    UnitRecord& plane = PlaceUnit(1, 20, 10, 1, 44, 0);
    plane.IsAircraft = 1;
    plane.Armour[FacingHullFront][AmmoHE] = 3;
    plane.Damage = 3;
    ScriptedRandom script;
    FireMissile(0, 0, 1);
    EXPECT_EQ(+gUnit[0].Ammo[0][AmmoHEAT], 4);
    EXPECT_EQ(MoveInterruptedFlag, 1);
}

TEST_F(MissileTest, BadNumbersDoNothing)
{
    ScriptedRandom script;
    FireMissile(1000, 0, 1);
    FireMissile(0, 0, 1000);
    FireMissile(0, 4, 1);
    gUnit[1].NotYetArrived = 1;
    FireMissile(0, 0, 1);
    EXPECT_TRUE(script.Requests().empty());
    EXPECT_EQ(+gUnit[0].Ammo[0][AmmoHEAT], 4);
    EXPECT_EQ(FireSmokeDischargers(-1), -1);
}

TEST_F(MissileTest, AnsweringAShot)
{
    gUnit[1].SmokeDischargers = 2;
    gUnit[1].UnitClass = 13;
    // A strike aircraft is never answered.
    PlaceUnit(2, 16, 10, 0, 44, 0).IsAircraft = 1;
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        SeedRandom(seed);
        AnswerIncomingShot(1, 2);
    }
    EXPECT_EQ(+gUnit[1].SmokeDischargers, 2);
    // A hidden missile team ten hexes away is answered now and then: the tank turns and smokes.
    gLoc[0].Hidden = 1;
    int smoked = 0;
    for (std::uint32_t seed = 1; seed <= 400 && smoked == 0; ++seed) {
        gUnit[1].SmokeDischargers = 2;
        gUnit[1].Damage = 0;
        SeedRandom(seed);
        AnswerIncomingShot(1, 0);
        if (gUnit[1].SmokeDischargers == 1) ++smoked;
    }
    EXPECT_GT(smoked, 0);
    EXPECT_EQ(static_cast<int>(gLoc[1].TurretFacing), static_cast<int>(DirLeft));
}

// The weapon's display byte, not its range, chooses between "using" and "firing".
TEST_F(MissileTest, TheStatusLineFollowsTheWeaponsDisplayByte)
{
    struct Case {
        int kind;
        const char* line;
    } cases[] = {{0, "status 8 1 using ATGM ::::::::::::::::::::::::::"},
                 {1, "status 8 1 using ATGM ::::::::::::::::::::::::::"},
                 {2, "status 8 1 firing ATGM :::::::::::::::::::::::::"}};
    for (const Case& c : cases) {
        SetUp();
        WeaponCache[6].DisplayKind = static_cast<std::uint8_t>(c.kind);
        ScriptedRandom script(std::vector<std::uint32_t>(500, 99));
        FireMissile(0, 0, 1);
        EXPECT_TRUE(Shown(c.line)) << c.kind;
    }
}

// A bombing run moves the aircraft one hex past its target at the pace of a unit's move.
TEST_F(MissileTest, ABombingRunIsShownAsAUnitStep)
{
    WeaponRecord& bombs = Weapon(7, 11, 6, 10, 1);
    bombs.Kill[AmmoHE] = 20;
    UnitRecord& bomber = PlaceUnit(0, 19, 10, 0, 62, 7);
    bomber.IsAircraft = 1;
    gLoc[0].HullFacing = 0;
    Arm(0, 0, 7, 4);
    SelectedAmmoKind = AmmoHE;
    ShotFiredFlag = 0;
    ScriptedRandom script(std::vector<std::uint32_t>(500, 99));
    FireMissile(0, 0, 1);
    std::int16_t x = 0, y = 0;
    StepHex(0, 1, 20, 10, x, y);
    EXPECT_TRUE(display_.Shows("step 0 " + std::to_string(x) + " " + std::to_string(y)));
    EXPECT_EQ(+gLoc[0].X, x);
}

// A moving target that is Ready or Pinned and not dug in dodges an anti-tank missile; a dug-in,
// a static or a broken one cannot.
TEST_F(MissileTest, OnlyATargetFreeToMoveEvadesAMissile)
{
    struct Case {
        const char* what;
        int speed, dugIn, status;
        bool evades;
    } cases[] = {{"moving", 6, 0, StatusReady, true},       {"pinned", 6, 0, StatusPinned, true},
                 {"dug in", 6, 1, StatusReady, false},      {"static", 0, 0, StatusReady, false},
                 {"retreating", 6, 0, StatusRetreating, false}};
    for (const Case& c : cases) {
        SetUp();
        UnitRecord& tank = gUnit[1];
        std::snprintf(tank.Name, sizeof tank.Name, "Tank");
        tank.Speed = static_cast<std::uint8_t>(c.speed);
        tank.DugIn = static_cast<std::uint8_t>(c.dugIn);
        tank.Status = static_cast<std::uint8_t>(c.status);
        ScriptedRandom script(std::vector<std::uint32_t>(500, 0));
        FireMissile(0, 0, 1);
        EXPECT_EQ(Shown("print 16 16 Tank evading missile"), c.evades) << c.what;
    }
}

// An attack aircraft fires its AP rounds as one salvo: three hits' worth of chance more than a single round.
TEST_F(MissileTest, AnAttackAircraftsSalvoRaisesTheHitChance)
{
    const auto hitChance = [this](int rounds) {
        SetUp();
        Weapon(7, 11, 4, 30, 10).Penetration[AmmoHEAT] = 50;
        UnitRecord& plane = PlaceUnit(0, 14, 10, 0, 44, 7);
        plane.IsAircraft = 1;
        plane.Experience = 60;
        Arm(0, 0, 7, 0, rounds, 0, 4);
        ShotFiredFlag = 1;
        ScriptedRandom script(std::vector<std::uint32_t>(500, 99));
        FireMissile(0, 0, 1);
        for (const std::string& l : ShownLines())
            if (l.rfind("status 320 1 Hit Chance ", 0) == 0) return std::atoi(l.c_str() + 24);
        return -1;
    };
    const int single = hitChance(1);
    ASSERT_GT(single, 0);
    ASSERT_LT(single, 80);
    EXPECT_EQ(hitChance(3), single + 9);
}

// With the least animation only the first missile of an order flies on the screen; later ones do not.
TEST_F(MissileTest, TheFirstMissileOfAnOrderIsAnimatedAtTheLeastLevel)
{
    gPref[PREF_ANIM_LEVEL] = 0;
    const auto shots = [this] {
        return std::count_if(ShownLines().begin(), ShownLines().end(), [](const std::string& s) { return s.rfind("shot 10 10 ", 0) == 0; });
    };
    ShotFiredFlag = 0;
    ScriptedRandom script(std::vector<std::uint32_t>(500, 99));
    FireMissile(0, 0, 1);
    EXPECT_EQ(shots(), 1);
    FireMissile(0, 0, 1);  // the same order's second missile
    EXPECT_EQ(shots(), 1);
}

// A swimming or snorkelling vehicle never turns or smokes to answer a shot.
TEST_F(MissileTest, AVehicleInTheWaterNeverAnswersAShot)
{
    gUnit[1].UnitClass = 13;
    gLoc[0].Hidden = 1;
    for (std::uint8_t water : {kLandingSwimming, kLandingSnorkelling}) {
        gUnit[1].Landing = water;
        for (std::uint32_t seed = 1; seed <= 400; ++seed) {
            gUnit[1].SmokeDischargers = 2;
            gUnit[1].Damage = 0;
            SeedRandom(seed);
            AnswerIncomingShot(1, 0);
            ASSERT_EQ(+gUnit[1].SmokeDischargers, 2) << int{water} << " seed " << seed;
        }
    }
}

TEST_F(MissileTest, OffMapEntryHexOnTheHomeEdge)
{
    ScenarioState.HomeEdge[1] = 1;
    std::int16_t x = 5, y = 7;
    OffMapEntryHex(1, x, y);  // on the map: unchanged
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    x = static_cast<std::int16_t>(MapWidth);
    OffMapEntryHex(1, x, y);
    EXPECT_EQ(x, MapWidth - 1);
    EXPECT_EQ(y, MapHeight / 2);
}

} // namespace

// With unlimited ammunition a missile is fired without spending a round.
TEST_F(MissileTest, UnlimitedAmmunitionSpendsNoMissile)
{
    for (const auto& [unlimited, left] : {std::pair{0, 3}, std::pair{1, 4}}) {
        SetUp();
        UnlimitedAmmo = static_cast<std::uint8_t>(unlimited);
        ScriptedRandom script(std::vector<std::uint32_t>(500, 0));
        FireMissile(0, 0, 1);
        EXPECT_EQ(+gUnit[0].Ammo[0][AmmoHEAT], left) << unlimited;
    }
}
