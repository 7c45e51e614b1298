// The fire of a unit's step in a movement pass: the burst of the fire loop,
// its passes and its bound, and the late shot of a fighting vehicle that has
// done nothing all turn.
#include <string>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/shell/settings.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/computer/unit_step.h"
#include "game/rules/units/weapon_fire.h"

#include "tests/common/computer_fixture.h"

namespace {

constexpr int kRifle = 1;

class StepFireTest : public ComputerTest {
protected:
    void SetUp() override
    {
        ComputerTest::SetUp();
        Battlefield();
    }
    static void Battlefield()
    {
        Fresh(40, 40);
        CurrentSide = 1;
        gFormCon[5] = gFormCon[6] = 1;
        gPref[PREF_HIT0] = gPref[PREF_HIT0 + 1] = 100;
        ScenarioState.Visibility = 20;
        ForgetFireScores();
    }
    // A weapon of the range in slot 0 with plenty of rounds, six shots a turn.
    static void Armed(UnitRecord& u, int range)
    {
        Weapon(kRifle, 1, 1);
        WeaponCache[kRifle].Accuracy = 60;
        WeaponCache[kRifle].Range = static_cast<std::uint8_t>(range);
        Arm(u, kRifle, 50);
        u.RateOfFire = 12;
    }
    // The rounds of the bursts: each redraws the minimap once.
    int Rounds() const { return display_.Count("minimap"); }
};

// A defender's squad without crew scores a crewed team 11 x (10 - distance):
// 77 at 3 hexes, 11 at 9, 0 at 10. It bursts from a score of 5, in even
// passes only; fire that cannot reach (range 2) uses no shot, and the burst
// then ends after its tenth round.
TEST_F(StepFireTest, TheBurstFiresInEvenPassesFromAScoreOfFiveAndEndsAfterTenRounds)
{
    struct Case {
        const char* what;
        int distance, range, pass;
        int rounds;  // -1: some, as the fire goes
    };
    const Case cases[] = {
        {"score 11 in pass 0", 9, 12, 0, -1},
        {"score 11 in pass 1", 9, 12, 1, 0},
        {"score 0 in pass 0", 10, 12, 0, 0},
        {"score 77, out of range", 3, 2, 0, 10},
        {"score 11, out of range", 9, 2, 0, 10},
        {"score 77, out of range, pass 3", 3, 2, 3, 0},
    };
    for (const Case& c : cases) {
        Battlefield();
        UnitRecord& u = Unit(0, 30, 10, 1, 1, 5);
        u.Equipment = 0;
        Armed(u, c.range);
        UnitRecord& t = Unit(1, 30 - c.distance, 10, 0, 4, 6);
        t.Equipment = 1;
        t.Size = 2;
        Sees(0, 1);
        display_.lines.clear();
        SeedRandom(5);
        const int shots = WeaponShotsPerTurn(0, 0, false);
        ASSERT_EQ(shots, 6) << c.what;
        const UnitStepResult r = ComputerUnitStep(0, static_cast<std::int16_t>(c.pass), 3);
        if (c.rounds < 0) {
            EXPECT_GT(Rounds(), 0) << c.what;
            EXPECT_TRUE(r.acted) << c.what;
            EXPECT_FALSE(r.moved) << c.what;
        } else {
            EXPECT_EQ(Rounds(), c.rounds) << c.what;
        }
        if (c.range == 2 && c.rounds > 0) {
            EXPECT_EQ(WeaponShotsPerTurn(0, 0, false), shots) << c.what << ": no shot reached";
            EXPECT_TRUE(r.acted) << c.what;
        }
    }
}

// An immobile tank whose only target scores 3 (a squad 5 hexes off, 8 - 5)
// never bursts; from pass 8 on, having done nothing all turn, it fires at
// the nearest enemy it sees and holds. Not in a wide-river battle, not a
// class that waits for its own work, not at an enemy it does not see, and
// not on the strength of no score of its own yet.
TEST_F(StepFireTest, AnIdleFightingVehicleFiresLateInTheTurnAtTheNearestEnemyItSees)
{
    struct Case {
        const char* what;
        int unitClass;
        bool wideRiver, seen, earlierPasses;
        bool fires;
    };
    const Case cases[] = {
        {"a tank", 13, false, true, true, true},
        {"in a wide-river battle", 13, true, true, true, false},
        {"SP artillery", 21, false, true, true, false},
        {"an enemy it does not see", 13, false, false, true, false},
        {"no score of its own yet", 13, false, true, false, false},
    };
    for (const Case& c : cases) {
        Battlefield();
        gWideRiver = c.wideRiver ? 1 : 0;
        UnitRecord& u = Unit(0, 30, 10, 1, c.unitClass, 5);
        u.Equipment = 1;
        u.Speed = 0;
        gLoc[0].HullFacing = gLoc[0].TurretFacing = 3;  // towards the squad, west
        u.HullFacing = u.TurretFacing = 180;
        Armed(u, 12);
        Unit(1, 25, 10, 0, 1, 6).Size = 2;
        if (c.seen) Sees(0, 1);
        SeedRandom(5);
        if (c.earlierPasses)
            for (int pass = 0; pass < 8; ++pass) {
                ComputerUnitStep(0, static_cast<std::int16_t>(pass), 3);
                ASSERT_EQ(int{u.ShotsFired}, 0) << c.what << ": pass " << pass;
            }
        ShotFiredFlag = 0;
        u.Target = -1;
        ComputerUnitStep(0, 8, 3);
        EXPECT_EQ(int{ShotFiredFlag}, c.fires ? 1 : 0) << c.what;
        EXPECT_EQ(u.ShotsFired > 0, c.fires) << c.what;
        if (c.fires) {
            EXPECT_EQ(int{u.Target}, 1) << c.what;
            EXPECT_EQ(int{u.AiMoved}, 1) << c.what << ": it holds";
        }
        gWideRiver = 0;
    }
}

} // namespace
