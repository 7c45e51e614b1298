// Experience banked in a battle: the shot and hit gains of a unit and its
// leader, the leader's rolls by the kind of unit, and the gains of a kill,
// including the kills that credit nobody and the numbers beyond the tables.
#include <vector>

#include "game/core/numbers/random.h"

#include "game/data/records/records_names.h"

#include "game/rules/units/combat_effects.h"

#include "tests/common/small_battle.h"

namespace {

int ClassOfKind(int kind)
{
    for (int c = 1; c < kUnitClasses; ++c)
        if (UnitClassKind[c] == kind) return c;
    return 0;
}

std::vector<std::uint16_t> Gains(int leader)
{
    return {gLeadExp[leader][0], gLeadExp[leader][1], gLeadExp[leader][2], gLeadExp[leader][3]};
}

}  // namespace

class CombatExperienceTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        for (int n : {0, 1}) {
            UnitRecord& u = PlaceUnit(n, 2 + 4 * n, 2, n);
            u.LeaderLink = static_cast<std::int16_t>(n);
            u.Formation = -1;
            u.Strength = 5;
        }
    }
    // The victim's type costs `cost`.
    static void VictimCosts(int victim, int cost)
    {
        gUnit[victim].TypeSlot = 3;
        UnitTypeCache[3].Cost = static_cast<std::int16_t>(cost);
    }
};

TEST_F(CombatExperienceTest, ShotAndHitGainsByExperience)
{
    struct Case {
        int experience, hitGain, shotGain;
    };
    for (const Case& c : {Case{0, 5, 2}, Case{74, 5, 2}, Case{75, 2, 1}, Case{99, 2, 1}, Case{100, 1, 0},
                          Case{140, 1, 0}}) {
        gUnit[0].Experience = static_cast<std::uint8_t>(c.experience);
        gUnitExp[0] = 10;
        {
            ScriptedRandom script;
            AddUnitExperience(0);
            EXPECT_EQ(gUnitExp[0], 10 + c.hitGain) << c.experience;
            EXPECT_EQ(script.Requests(), std::vector<std::int32_t>(4, c.hitGain)) << c.experience;
        }
        {
            ScriptedRandom script;
            AddKillExperience(0);
            EXPECT_EQ(gUnitExp[0], 10 + c.hitGain + c.shotGain) << c.experience;
            // Random(0) gives 0 without a draw.
            EXPECT_EQ(script.Requests(), std::vector<std::int32_t>(c.shotGain ? 4 : 0, c.shotGain)) << c.experience;
        }
    }
}

TEST_F(CombatExperienceTest, GainsOfUnitsOutsideThePlay)
{
    struct Case {
        const char* what;
        int unit, unitCount, leaderLink;
        std::size_t draws;
    };
    const Case cases[] = {
        {"no leader", 0, 2, -1, 0},
        {"a unit number past the units in play", 5, 2, 0, 0},
        {"a negative unit number", -1, 2, 0, 0},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        if (c.unit >= 0) PlaceUnit(c.unit, 3, 3).LeaderLink = static_cast<std::int16_t>(c.leaderLink);
        UnitCount = static_cast<std::int16_t>(c.unitCount);
        ScriptedRandom script(std::vector<std::uint32_t>(4, 1));
        AddUnitExperience(static_cast<std::int16_t>(c.unit));
        EXPECT_EQ(script.Requests().size(), c.draws) << c.what;
        const int banked = c.unit == 0 && c.unitCount > 0 ? 5 : 0;
        EXPECT_EQ(gUnitExp[0], banked) << c.what;
        for (int n = 1; n < kExperiencePools; ++n)
            ASSERT_EQ(gUnitExp[n], 0) << c.what << " " << n;
    }
}

// Slots 500..999 have pools of their own, as the lower ones do.
TEST_F(CombatExperienceTest, UnitsAndLeadersAbove500BankTheirGains)
{
    ResetBattle(40, 40);
    PlaceUnit(600, 3, 3).LeaderLink = 700;
    UnitCount = 701;
    ScriptedRandom script(std::vector<std::uint32_t>(4, 1));
    AddUnitExperience(600);
    EXPECT_EQ(gUnitExp[600], 5);
    EXPECT_EQ(script.Requests().size(), 4u);
    EXPECT_EQ(gLeadExp[700][0], 1);
}

TEST_F(CombatExperienceTest, TheLeadersRollTrainsTheRatingOfTheUnitsKind)
{
    struct Case {
        int kind, trained;
    };
    for (const Case& c : {Case{KindArmoured, 2}, Case{KindCarrier, 2}, Case{KindGun, 1}, Case{KindInfantry, 0},
                          Case{KindInfantryWeapon, 0}}) {
        const int unitClass = ClassOfKind(c.kind);
        ASSERT_NE(unitClass, 0) << c.kind;
        gUnit[1].UnitClass = static_cast<std::uint8_t>(unitClass);
        gLeadExp[0][0] = gLeadExp[0][1] = gLeadExp[0][2] = gLeadExp[0][3] = 1000;
        ScriptedRandom script({7, 9, 9, 9});
        LeaderExperienceGain(0, 10, 1);
        std::vector<std::uint16_t> expected = {7, 4, 4, 4};  // overwritten; untrained ratings halved
        expected[static_cast<std::size_t>(1 + c.trained)] = 9;
        EXPECT_EQ(Gains(0), expected) << c.kind;
        EXPECT_EQ(script.Requests(), std::vector<std::int32_t>(4, 10));
    }
    ScriptedRandom script;
    LeaderExperienceGain(2, 10, 1);  // past the units in play
    LeaderExperienceGain(-1, 10, 1);
    EXPECT_TRUE(script.Requests().empty());
}

TEST_F(CombatExperienceTest, KillGainsAsMended)
{
    struct Case {
        const char* what;
        int killer, victim, experience, cost, leaderLink, formation;
        std::vector<std::int32_t> draws;  // the n of every draw, in order
        int bank, kills;
    };
    // Scripted draws are all 1: every Random(n) gives 1.
    const Case cases[] = {
        // d = 10 x 20 = 200: twice that is held at 255 instead of wrapping to 144.
        {"a 250-point kill at experience 60", 0, 1, 60, 250, 0, 4, {255, 255, 255, 255, 200, 200, 100, 100, 100, 100},
         2, 1},
        {"a 3-point kill at experience 70", 0, 1, 70, 3, 0, -1, {120, 120, 120, 120, 60, 60}, 2, 1},
        {"experience 71 counts 10 a point", 0, 1, 71, 5, 0, -1, {100, 100, 100, 100, 50, 50}, 2, 1},
        {"experience 90 counts 6", 0, 1, 90, 10, 0, -1, {120, 120, 120, 120, 60, 60}, 2, 1},
        {"experience 125 counts 3", 0, 1, 125, 10, 0, -1, {60, 60, 60, 60, 30, 30}, 2, 1},
        {"a free victim is worth nothing", 0, 1, 60, 0, 0, -1, {}, 0, 1},
        // No leader: nobody's rolls or kill record, but the unit still banks.
        {"a killer without a leader", 0, 1, 60, 10, -1, -1, {200, 200}, 2, 0},
        {"a kill by no one", -1, 1, 60, 10, 0, 4, {}, 0, 0},
        {"a victim beyond the table", 0, 1000, 60, 10, 0, 4, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        gUnit[0].Experience = static_cast<std::uint8_t>(c.experience);
        gUnit[0].LeaderLink = static_cast<std::int16_t>(c.leaderLink);
        gUnit[0].Formation = static_cast<std::int16_t>(c.formation);
        gForm[4].InUse = 1;
        gForm[4].CommandUnit = 1;
        VictimCosts(1, c.cost);
        ScriptedRandom script(std::vector<std::uint32_t>(20, 1));
        AwardCombatExperience(static_cast<std::int16_t>(c.killer), static_cast<std::int16_t>(c.victim));
        EXPECT_EQ(script.Requests(), c.draws) << c.what;
        EXPECT_EQ(gUnitExp[0], c.bank) << c.what;
        EXPECT_EQ(+gLeader[0].Kills, c.kills) << c.what;
        for (int n = 1; n < kMaxUnits; ++n)
            ASSERT_EQ(+gLeader[n].Kills, 0) << c.what << " " << n;
    }
}

TEST_F(CombatExperienceTest, TheKillersLeaderGainsAndTheCommandersHalf)
{
    gUnit[0].UnitClass = static_cast<std::uint8_t>(ClassOfKind(KindInfantry));
    gUnit[0].Experience = 60;
    gUnit[0].Formation = 4;
    gForm[4].CommandUnit = 1;
    VictimCosts(1, 250);
    ScriptedRandom script({254, 250, 251, 252, 199, 198, 99, 98, 97, 96});
    AwardCombatExperience(0, 1);
    // Infantry trains rating 0: the other two are halved.
    EXPECT_EQ(Gains(0), (std::vector<std::uint16_t>{254, 250, 251 / 2, 252 / 2}));
    EXPECT_EQ(gUnitExp[0], 199 + 198);
    EXPECT_EQ(Gains(1), (std::vector<std::uint16_t>{99, 98, 97 / 2, 96 / 2}));
}

TEST_F(CombatExperienceTest, TheKillRecordStopsAt50000AndTheKillerSteadies)
{
    VictimCosts(1, 0);
    gLeader[0].Kills = 49999;
    gUnit[0].Suppression = 10;
    ScriptedRandom script(std::vector<std::uint32_t>(10, 299));  // the morale roll does not halve
    AwardCombatExperience(0, 1);
    AwardCombatExperience(0, 1);
    EXPECT_EQ(+gLeader[0].Kills, 50000);
    EXPECT_EQ(+gUnit[0].Suppression, 8);
    gUnit[0].Suppression = 0;
    AwardCombatExperience(0, 1);
    EXPECT_EQ(+gUnit[0].Suppression, 0);
}

TEST_F(CombatExperienceTest, TheBankHoldsAtItsTop)
{
    gUnitExp[0] = 65534;
    ScriptedRandom script;
    AddUnitExperience(0);
    EXPECT_EQ(gUnitExp[0], 65535);
}
