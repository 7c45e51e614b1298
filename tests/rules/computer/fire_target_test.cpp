// The computer's fire target choice: the fixed distance scores, the early
// passes that pass over far and harmless targets, and the choice itself.
#include <algorithm>

#include <gtest/gtest.h>

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/fire.h"
#include "game/rules/computer/fire_target.h"

#include "tests/common/computer_fixture.h"

namespace {

class FireTargetTest : public ComputerTest {};

TEST_F(FireTargetTest, ScoresByDistanceKindAndPass)
{
    struct Case {
        const char* what;
        int firerClass, firerCrewed, targetClass, targetCrewed, distance, pass;
        int score;
    };
    const Case cases[] = {
        {"crewed team 3 hexes from a firer without crew", 1, 0, 4, 1, 3, 0, 77},
        {"crewed team at point-blank range", 1, 0, 4, 1, 0, 0, 110},
        {"crewed team 12 hexes away", 1, 0, 4, 1, 12, 0, -22},
        {"infantry 5 hexes from a tank in pass 0", 13, 1, 1, 0, 5, 0, 3},
        {"infantry 6 hexes from a tank in pass 0", 13, 1, 1, 0, 6, 0, -1},
        {"infantry 6 hexes from a tank in pass 3", 13, 1, 1, 0, 6, 3, 2},
        {"weaponless empty truck 3 hexes away in pass 7", 1, 0, 27, 0, 3, 7, -1},
        {"weaponless empty truck 3 hexes away in pass 8", 1, 0, 27, 0, 3, 8, 0},
        {"crew 3 hexes away", 13, 1, kCrewClass, 0, 3, 5, -1},
    };
    for (const Case& c : cases) {
        Fresh(40, 40);
        Unit(0, 10, 10, 1, c.firerClass).Equipment = static_cast<std::uint8_t>(c.firerCrewed);
        Unit(1, 10 + c.distance, 10, 0, c.targetClass, 1).Equipment = static_cast<std::uint8_t>(c.targetCrewed);
        Sees(0, 1);
        EXPECT_EQ(FireTargetScore(0, 1, static_cast<std::int16_t>(c.pass)), c.score) << c.what;
        // Only a score above -1 is chosen.
        EXPECT_EQ(ChooseFireTarget(0, static_cast<std::int16_t>(c.pass)), std::max(c.score, -1)) << c.what;
        EXPECT_EQ(int{gUnit[0].Target}, c.score >= 0 ? 1 : -1) << c.what;
    }
}

TEST_F(FireTargetTest, OnlySeenEnemiesCountAndTheLowerSlotWinsATie)
{
    Unit(0, 10, 10, 1, 1);
    Unit(3, 13, 10, 0, 4, 1).Equipment = 1;
    Unit(2, 13, 10, 0, 4, 2).Equipment = 1;
    Unit(4, 11, 10, 0, 4, 3).Equipment = 1;  // nearer, not seen
    Unit(5, 11, 11, 1, 4, 4).Equipment = 1;  // seen, own side
    gUnit[0].Target = 4;
    EXPECT_EQ(ChooseFireTarget(0, 0), -1);
    EXPECT_EQ(int{gUnit[0].Target}, -1);
    Sees(0, 3);
    Sees(0, 2);
    Sees(0, 5);
    EXPECT_EQ(ChooseFireTarget(0, 0), 77);
    EXPECT_EQ(int{gUnit[0].Target}, 2);
}

TEST_F(FireTargetTest, AnAircraftNoSlotMayEngageScoresMinusOne)
{
    Unit(0, 10, 10, 1, 1).Equipment = 0;
    UnitRecord& jet = Unit(1, 13, 10, 0, 44, 1);
    jet.IsAircraft = 1;
    jet.Equipment = 1;  // the crewed branch would give 77: the air branch holds
    Sees(0, 1);
    EXPECT_EQ(FireTargetScore(0, 1, 0), -1);
    EXPECT_EQ(ChooseFireTarget(0, 0), -1);
}

TEST_F(FireTargetTest, GuidedMissilesAreClasses13To21)
{
    UnitRecord& u = Unit(0, 10, 10, 1, 13);
    EXPECT_FALSE(HasGuidedMissile(0));
    for (int c : {13, 20, 21}) {
        Weapon(7, c, 2);
        u.WeaponSlot[2] = 7;
        EXPECT_TRUE(HasGuidedMissile(0)) << c;
    }
    Weapon(7, 12, 2);
    EXPECT_FALSE(HasGuidedMissile(0));
}

} // namespace

namespace {

// The computer's repeated fire sets off no charge: a weapon of class 25 is
// passed over while AiFireFlag is set, both at the opening checks and in the slot loop.
TEST_F(FireTargetTest, WhileTheComputerFiresRepeatedlyNoChargeGoesOff)
{
    UnitRecord& u = Unit(0, 10, 10, 1, 20);
    Weapon(4, 25, 3, 10);
    Arm(u, 4, 4);
    u.Target = kTargetBombardHex;
    u.TargetX = 12;
    u.TargetY = 10;
    EXPECT_EQ(FireAtTarget(0, -1), FireExplosivesAtHex);
    AiFireFlag = 1;
    EXPECT_NE(FireAtTarget(0, -1), FireExplosivesAtHex);
    AiFireFlag = 0;
    EXPECT_EQ(int{ShotFiredFlag}, 0);
}

} // namespace
