// Message delays by speed, the 32-bit random bound and strength sprites.
#include "game/core/numbers/random.h"

#include "game/data/flow/battle_state.h"

#include "game/rules/combat/combat_pacing.h"

#include "game/screens/flow/battle_driver.h"

#include "tests/common/combat_fixture.h"

class PacingTest : public CombatTest {};

TEST_F(PacingTest, DelaysFollowTheMessageSpeed)
{
    struct Case {
        int speed, adjust, message, shortDelay;
    };
    const Case cases[] = {
        {0, 0, 250, 166}, {1, 0, 500, 333}, {2, 0, 750, 500}, {3, 0, 1000, 666}, {4, 0, 1250, 833},
        {7, 0, 500, 1333}, {-3, 0, 500, 166}, {2, 100, 850, 500}, {0, -1000, 20, 166},
    };
    for (const Case& c : cases) {
        gPref[PREF_DELAY] = static_cast<std::int16_t>(c.speed);
        gSettings.DelayAdjust = c.adjust;
        EXPECT_EQ(CombatMessageDelayMs(), c.message) << c.speed << " " << c.adjust;
        EXPECT_EQ(ShortCombatDelayMs(), c.shortDelay) << c.speed;
    }
}

TEST_F(PacingTest, RandomBelowTakesTheDrawModuloTheBound)
{
    ScriptedRandom script({70000, 5});
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(script.Used(), 0u);  // no draw for a zero bound
    EXPECT_EQ(RandomBelow(65536), 70000 - 65536);
    EXPECT_EQ(RandomBelow(-3), 2);  // the remainder keeps the draw's sign
    EXPECT_EQ(script.Used(), 2u);
}

TEST_F(PacingTest, SpritesFollowStrengthAndNationGroup)
{
    struct Case {
        int unitClass, group, strength;
        std::int16_t body, turret;
    };
    const Case cases[] = {
        {68, 2, 13, 1200, -1}, {68, 2, 1, 1236, -1}, {68, 0, 0, 500, -1},   // strength 0: only the turret goes
        {9, 0, 13, 500, 2800}, {9, 0, 1, 500, 2809}, {9, 4, 5, 500, 5612 - 9},
        {2, 1, 7, 1142, -1},   {4, 3, 7, 1360, -1},  {3, 0, 13, 1057 - 6, -1}, {150, 0, 4, 1057 - 3, -1},
        {49, 0, 13, 500, 77},  {13, 0, 13, 500, 77},  // motorcycles and tanks keep their pictures
    };
    for (const Case& c : cases) {
        PlaceUnit(3, 5, 5, 1, c.unitClass);
        gUnit[3].Strength = static_cast<std::uint8_t>(c.strength);
        SideColourGroup[1] = static_cast<std::uint8_t>(c.group);
        gLoc[3].HullPicture = 500;
        gLoc[3].TurretPicture = 77;
        gLoc[3].HullFacing = 4;
        SetUnitSpriteByStrength(3);
        EXPECT_EQ(static_cast<int>(gLoc[3].HullPicture), c.body) << c.unitClass << " " << c.strength;
        EXPECT_EQ(static_cast<int>(gLoc[3].TurretPicture), c.turret) << c.unitClass << " " << c.strength;
    }
    SideColourGroup[1] = 0;
}

TEST_F(PacingTest, AGunTurnsItsBarrelWithItsBodyAndAnAreaSamOnlyLosesItsTurret)
{
    PlaceUnit(1, 5, 5, 0, 9);
    gUnit[1].Strength = 8;
    gLoc[1].HullFacing = 4;
    SetUnitSpriteByStrength(1);
    EXPECT_EQ(static_cast<int>(gLoc[1].TurretFacing), 4);
    PlaceUnit(2, 6, 5, 0, 16);
    gUnit[2].Strength = 8;
    gUnit[2].Speed = 3;
    gLoc[2].HullPicture = 900;
    gLoc[2].TurretPicture = 901;
    SetUnitSpriteByStrength(2);
    EXPECT_EQ(static_cast<int>(gLoc[2].HullPicture), 900);
    EXPECT_EQ(static_cast<int>(gLoc[2].TurretPicture), -1);
    SetUnitSpriteByStrength(-1);
    SetUnitSpriteByStrength(999);  // beyond UnitCount: nothing happens
}

// A towed or mounted Area SAM with no speed of its own keeps its body and loses its turret as
// a self-propelled one does; a static one is drawn as a gun.
TEST_F(PacingTest, AnAreaSamOnWheelsLosesItsTurretWithoutSpeed)
{
    for (int moveClass : {0, 1}) {
        PlaceUnit(2, 6, 5, 0, 16, moveClass);
        gUnit[2].Strength = 8;
        gUnit[2].Speed = 0;
        gLoc[2].HullPicture = 900;
        gLoc[2].TurretPicture = 901;
        SetUnitSpriteByStrength(2);
        EXPECT_EQ(static_cast<int>(gLoc[2].HullPicture), 900) << moveClass;
        EXPECT_EQ(gLoc[2].TurretPicture == -1, moveClass > 0) << moveClass;
    }
}
