// The between-battle update of a campaign: banked gains become experience
// and ratings, morale is recomputed within its bounds, costs follow quality,
// and formation commanders are promoted.
#include <string>
#include <vector>

#include "formats/game_path.h"

#include "game/core/numbers/random.h"

#include "game/data/ob/ob_image.h"

#include "game/rules/units/campaign_core_update.h"
#include "game/rules/units/unit_costs.h"

#include "tests/common/recording_display.h"
#include "tests/common/small_battle.h"

namespace {

}  // namespace

// Each test fills the global tables and runs UpdateCampaignCoreUnits once per case. Results are
// read from the tables, and from the display where the reports matter.
class CoreUpdateTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        display_.Clear();
    }
    // What the update showed: its screen, the reports it raised, the background after it.
    RecordingDisplay display_;
    // Places a core unit of side 0 with the given ratings. The reference points into the unit
    // table, so a test can change more fields before the update and read the results through it
    // afterwards.
    static UnitRecord& Core(int n, int experience, int morale = 70)
    {
        UnitRecord& u = PlaceUnit(n, 2, 2, 0);
        u.CoreUnit = 1;
        u.Strength = 5;
        u.Experience = static_cast<std::uint8_t>(experience);
        u.Morale = static_cast<std::uint8_t>(morale);
        // A marker price: a unit that still costs 123 after the update was not priced again.
        u.Cost = 123;
        return u;
    }
};

TEST_F(CoreUpdateTest, BankedGainsBecomeExperience)
{
    struct Case {
        const char* what;
        int unit, experience, bank, status;
        int experienceAfter, bankAfter;
    };
    const Case cases[] = {
        // 190 + 192 spent, 118 left, 194 needed for the next point.
        {"a veteran pays twice its experience a point", 7, 95, 500, 0, 97, 118},
        // The fifteenth step reaches 16 - 15 / 10 steps: the bank is cleared.
        {"a recruit stops after 15 steps", 7, 0, 60000, 0, 15, 0},
        // After 15 steps from 5 the limit has fallen to 14: passed, not met exactly.
        {"from 5 the falling limit is passed at 20", 7, 5, 60000, 0, 20, 0},
        {"a point costs the experience it starts from", 7, 60, 130, 0, 62, 9},
        {"140 is the top", 7, 139, 60000, 0, 140, 59722},
        {"a destroyed unit gains nothing", 7, 60, 500, StatusDestroyed, 60, 500},
        {"an abandoned unit gains nothing", 7, 60, 500, StatusAbandoned, 60, 500},
        {"a routed unit still gains", 7, 60, 61, StatusRouted, 61, 1},
        // Every slot has its pool: the upper 500 are saved in chunks of their own.
        {"unit 600 has a pool like unit 7", 600, 60, 130, 0, 62, 9},
    };
    for (const Case& c : cases) {
        // The tables are global, so without this the units of earlier cases would be updated again
        // and would draw numbers too.
        ResetAllStartUpState();
        UnitRecord& u = Core(c.unit, c.experience);
        // Must come after Core, which places the unit.
        u.Status = static_cast<std::uint8_t>(c.status);
        gUnitExp[c.unit] = static_cast<std::uint16_t>(c.bank);
        // An empty script answers 0 to every draw, so nothing is added to the bank and the numbers
        // in the table are exact: 500 - 190 - 192 = 118.
        ScriptedRandom zeros;
        UpdateCampaignCoreUnits();
        EXPECT_EQ(+u.Experience, c.experienceAfter) << c.what;
        EXPECT_EQ(gUnitExp[c.unit], c.bankAfter) << c.what;
    }
}

// The rolls are banked before the bank is spent, so they already count for this update's
// experience.
TEST_F(CoreUpdateTest, TheBetweenBattleRollAndTheSpecialBattleAddToTheBank)
{
    Core(3, 60);
    gSpecialBattle = 2;
    // Morale 4 (Random(5)), then 99 + 99 and 149 + 149 banked: 496.
    ScriptedRandom script({4, 99, 99, 149, 149});
    UpdateCampaignCoreUnits();
    // Only the first five requests are compared, as the rest of the update may draw more numbers.
    EXPECT_EQ((std::vector<std::int32_t>(script.Requests().begin(), script.Requests().begin() + 5)),
              (std::vector<std::int32_t>{5, 100, 100, 150, 150}));
    // 60 + 61 + 62 + 63 + 64 + 65 + 66 = 441 of 496 spent.
    EXPECT_EQ(+gUnit[3].Experience, 67);
    // The 55 left over are fewer than the 67 the next point would cost, so they stay banked.
    EXPECT_EQ(gUnitExp[3], 496 - 441);
}

TEST_F(CoreUpdateTest, MoraleStaysWithinItsBounds)
{
    struct Case {
        const char* what;
        // Damage is weighed against strength: when it is larger, morale is lost by a draw, and a
        // strength of 0 brings a second draw.
        int morale, experience, strength, damage, coreId, lastResult;
        std::vector<std::uint32_t> draws;
        int after;
    };
    // The last two cases differ only in CoreId. Both fall from 60 by 30 to 30; with CoreId 4 the
    // unit is lifted to 35, seven tenths of its experience of 50, and with 5 it is lifted to 70.
    // In the case with experience 140, seven tenths would be 98, but the top of 95 comes last.
    const Case cases[] = {
        {"a draw, quiet battle", 60, 80, 5, 0, 0, 0, {3}, 63},
        {"high morale gains at most 2", 85, 90, 5, 0, 0, 2, {4}, 87},
        {"losses above strength cost morale", 60, 60, 5, 9, 0, 0, {0, 9}, 51},
        {"a wiped-out unit pays twice", 60, 60, 0, 9, 0, -2, {0, 9, 9}, 42},
        {"at least seven tenths of experience", 30, 100, 0, 300, 0, -2, {0, 300, 300}, 70},
        {"at most experience + 20", 90, 40, 5, 0, 0, 2, {4}, 60},
        {"never below 25", 30, 10, 0, 900, 0, -2, {0, 900, 900}, 25},
        {"never above 95", 94, 140, 5, 0, 0, 2, {4}, 95},
        {"an old core unit keeps 70", 60, 50, 5, 30, 5, -2, {0, 30}, 70},
        {"a young core unit does not", 60, 50, 5, 30, 4, -2, {0, 30}, 35},
    };
    for (const Case& c : cases) {
        ResetAllStartUpState();
        UnitRecord& u = Core(1, c.experience, c.morale);
        u.Strength = static_cast<std::uint8_t>(c.strength);
        // Set after Core, which gives each unit the same strength and leaves the damage to the
        // case.
        u.Damage = static_cast<std::uint16_t>(c.damage);
        u.CoreId = static_cast<std::int16_t>(c.coreId);
        u.Status = StatusDestroyed;  // no experience draws after the morale ones
        ScenarioState.LastResult[0] = static_cast<std::int16_t>(c.lastResult);
        ScriptedRandom script(c.draws);
        UpdateCampaignCoreUnits();
        EXPECT_EQ(+u.Morale, c.after) << c.what;
        EXPECT_GE(+u.Morale, 25);
        EXPECT_LE(+u.Morale, 95);
    }
}

// Each unit fails just one of the three conditions, so each condition is tested alone.
TEST_F(CoreUpdateTest, OnlySideZerosCoreUnitsInUseAreUpdated)
{
    Core(1, 60, 60).Side = 1;
    Core(2, 60, 60).CoreUnit = 0;
    Core(3, 60, 60).InUse = 0;
    ScriptedRandom script({4});
    UpdateCampaignCoreUnits();
    // Skipped units must not draw at all, or they would shift the random numbers of the units
    // after them.
    EXPECT_TRUE(script.Requests().empty());
    EXPECT_EQ(+gUnit[1].Morale, 60);
    EXPECT_EQ(+gUnit[2].Morale, 60);
}

TEST_F(CoreUpdateTest, ReportsAtFiftyEightyAndAHundred)
{
    Core(4, 45);
    // The sum pays for five single points and leaves nothing over, so the unit stops on the
    // reporting mark itself.
    gUnitExp[4] = 45 + 46 + 47 + 48 + 49;  // exactly to 50
    Core(5, 79);
    gUnitExp[5] = 79;
    Core(6, 98);
    // At this level a point costs twice the experience. The unit goes past 100 in the middle of
    // its gains and is still reported, but only once.
    gUnitExp[6] = 2 * 98 + 2 * 99 + 2 * 100;  // to 101, passing 100
    ScriptedRandom zeros;
    UpdateCampaignCoreUnits();
    // The reports come in unit order between the two screen changes, one line for each unit.
    EXPECT_EQ(display_.lines,
              (std::vector<std::string>{"core-update-screen", "improved 4", "improved 5", "improved 6", "core-update-background"}));
    EXPECT_EQ(+gUnit[6].Experience, 101);
}

TEST_F(CoreUpdateTest, TheCostFollowsTheNewQuality)
{
    // The price needs a real OB entry, so the base folder points to the game folder for this test.
    // The old setting is kept and put back at the end, and the image is forgotten at both changes
    // so that no test reads the other folder's data.
    const std::string previous = fmt::GameBaseFolderSetting();
    fmt::SetGameBaseFolder(KRV_GAMEFOLDER);
    ForgetObImage();
    UnitRecord& u = Core(2, 60, 60);
    u.ObNumber = 0;
    u.ObIndex = 1;
    gUnitExp[2] = 60;
    UnitRecord& lost = Core(3, 60, 60);  // out of play: its cost stays
    lost.ObNumber = 0;
    lost.ObIndex = 1;
    lost.Status = StatusDestroyed;
    ScriptedRandom zeros;
    UpdateCampaignCoreUnits();
    EXPECT_EQ(+lost.Cost, 123);
    ASSERT_GE(+u.TypeSlot, 0);
    // The new price is worked out from the type's own cost and not from the unit's old price of
    // 123, so updates do not pile up on each other.
    const std::int16_t base = UnitTypeCache[u.TypeSlot].Cost;
    EXPECT_GT(base, 0);
    // The 60 banked points have already bought one point of experience, so the price uses 61, with
    // morale still at 60.
    EXPECT_EQ(+u.Cost, +ScaleCostByQuality(60, 61, static_cast<std::uint16_t>(base)));
    ForgetObImage();
    fmt::SetGameBaseFolder(previous);
}

TEST_F(CoreUpdateTest, ATypeThatCannotBeReadKeepsTheCost)
{
    UnitRecord& u = Core(2, 60, 60);
    // When the type can't be read there is no base price, and the unit keeps its old one instead
    // of dropping to 0.
    u.ObNumber = 250;  // no such OB file
    ScriptedRandom zeros;
    UpdateCampaignCoreUnits();
    EXPECT_EQ(+u.Cost, 123);
}

TEST_F(CoreUpdateTest, TheOutcomeIsCounted)
{
    // Results run from -2 to 2, and -3 and 3 lie just outside; for those no counter may change.
    for (int r = -3; r <= 3; ++r) {
        ResetAllStartUpState();
        ScenarioState.LastResult[0] = static_cast<std::int16_t>(r);
        UpdateCampaignCoreUnits();
        const int counts[] = {ScenarioState.DecisiveDefeats[0], ScenarioState.MarginalDefeats[0],
                              ScenarioState.Draws[0], ScenarioState.MarginalVictories[0],
                              ScenarioState.DecisiveVictories[0]};
        // The counters stand in the order of the results, so result r belongs at place r + 2: -2
        // is the decisive defeat at 0 and 2 the decisive victory at 4.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(counts[k], k == r + 2 ? 1 : 0) << r << " " << k;
        EXPECT_EQ(ScenarioState.DecisiveDefeats[1] + ScenarioState.DecisiveVictories[1], 0);
    }
}

TEST_F(CoreUpdateTest, LeadersSpendTheirGainsOnRallyAndCommand)
{
    struct Case {
        const char* what;
        int leader, rally, command0, gain0, gain1, special;
        int rallyAfter, gainAfter, command0After;
    };
    // A point costs the rating it starts from: 50 + 51 = 101 of 150 are spent, and the 49 left do
    // not pay for the next 52. Unlike a unit's experience, the step from 139 to 140 costs 139 and
    // not twice that. A bank of 59 is one short for a command of 60.
    const Case cases[] = {
        {"rally 50 with 150 banked", 3, 50, 60, 150, 59, 0, 52, 49, 60},
        {"140 is the top", 3, 139, 140, 60000, 60000, 0, 140, 60000 - 139, 140},
        {"leader 700 has no bank", 700, 50, 60, 0, 0, 0, 50, 0, 60},
    };
    for (const Case& c : cases) {
        ResetAllStartUpState();
        LeaderRecord& l = gLeader[c.leader];
        l.Active = 1;
        l.Rally = static_cast<std::uint8_t>(c.rally);
        l.Command[0] = static_cast<std::uint8_t>(c.command0);
        l.Command[1] = l.Command[2] = 100;
        // Only the first 500 leaders have a bank, so a higher number must not be used as an index
        // into it, here or in the check below.
        if (c.leader < 500) {
            gLeadExp[c.leader][0] = static_cast<std::uint16_t>(c.gain0);
            gLeadExp[c.leader][1] = static_cast<std::uint16_t>(c.gain1);
        }
        ScriptedRandom zeros;
        UpdateCampaignCoreUnits();
        EXPECT_EQ(+l.Rally, c.rallyAfter) << c.what;
        EXPECT_EQ(+l.Command[0], c.command0After) << c.what;
        if (c.leader < 500) {
            EXPECT_EQ(gLeadExp[c.leader][0], c.gainAfter) << c.what;
        }
    }
}

TEST_F(CoreUpdateTest, TheLeadersRollsComeInOrder)
{
    gLeader[2].Active = 1;
    // With each rating at its top nothing can be bought, but the rolls are still drawn. The order
    // of draws therefore does not depend on the ratings.
    gLeader[2].Rally = gLeader[2].Command[0] = gLeader[2].Command[1] = gLeader[2].Command[2] = 140;
    gLeader[2].Kills = 10;
    gSpecialBattle = 1;
    ScenarioState.LastResult[0] = 1;
    ScriptedRandom script;
    UpdateCampaignCoreUnits();
    const std::vector<std::int32_t> expected = {
        100, 100, 150, 150,  // experience, with the special battle's rolls
        100, 100, 100, 100,  // each rating: two rolls and two more in a special battle
        100, 100, 100, 100,  //
        100, 100, 100, 100,  //
        10,  400,            // promotion points: the result's roll and the kills' roll
    };
    EXPECT_EQ(script.Requests(), expected);
}

TEST_F(CoreUpdateTest, PromotionPoints)
{
    struct Case {
        const char* what;
        int result, value, kills;
        std::vector<std::uint32_t> draws;  // the promotion draws: Random(10), Random(400)
        int after;
    };
    // The points end between 0 and 110. In the last case 100 + 9 x 2 + 5 for the kills makes 123,
    // which is cut to 110, and in the fourth 5 - 18 stops at 0.
    const Case cases[] = {
        {"a draw: Random(10) - 6", 0, 20, 0, {2, 0}, 16},
        {"a victory: Random(10) x 2", 2, 20, 0, {7, 399}, 34},
        {"a defeat costs points", -2, 20, 0, {7, 399}, 6},
        {"never below 0", -2, 5, 0, {9, 399}, 0},
        {"kills earn 5 when the roll is below them", 0, 20, 100, {6, 99}, 25},
        {"not when it reaches them", 0, 20, 100, {6, 100}, 20},
        {"never above 110", 2, 100, 400, {9, 0}, 110},
    };
    for (const Case& c : cases) {
        ResetAllStartUpState();
        LeaderRecord& l = gLeader[4];
        l.Active = 1;
        l.Rally = l.Command[0] = l.Command[1] = l.Command[2] = 140;
        l.CampaignValue = static_cast<std::uint8_t>(c.value);
        l.Kills = static_cast<std::uint16_t>(c.kills);
        ScenarioState.LastResult[0] = static_cast<std::int16_t>(c.result);
        // Eight zeros feed two rolls each for experience, rally and the command ratings that come
        // before the promotion draws. A special battle would need twice as many.
        std::vector<std::uint32_t> draws(8, 0);  // the gains' rolls
        // The case's draws must follow the zeros, or the gains' rolls would use them up.
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        ScriptedRandom script(draws);
        UpdateCampaignCoreUnits();
        EXPECT_EQ(+l.CampaignValue, c.after) << c.what;
    }
}

TEST_F(CoreUpdateTest, CommandersOfSideZerosFormationsArePromoted)
{
    struct Case {
        const char* what;
        int formation, rank, value;
        bool special;
        std::vector<std::uint32_t> draws;
        int rankAfter, valueAfter;
        const char* report;
    };
    // A promotion by points needs 100 and spends them: 104 leaves 4. The two draws are added and
    // must beat rank x 25, so at rank 4 the sum 99 + 2 = 101 passes, while 50 + 50 = 100 fails and
    // halves 110 to 55. In a special battle the first formation's commander passes even with two
    // zeros.
    const Case cases[] = {
        {"the first formation's commander becomes rank 6", 2, 3, 0, false, {}, 6, 0, "leader-change 40 2 40 2"},
        {"one rank below 6 rises by one", 2, 5, 0, false, {}, 6, 0, "leader-change 40 2 40 1"},
        {"the first formation at 6 is left", 2, 6, 50, false, {}, 6, 50, ""},
        // A commander below rank 3 rises one rank like any junior commander.
        {"rank 1 elsewhere rises by one", 5, 1, 0, false, {}, 2, 0, "leader-change 40 5 40 1"},
        {"rank 0 elsewhere rises by one", 5, 0, 0, false, {}, 1, 0, "leader-change 40 5 40 1"},
        {"rank 3 rises by one", 5, 3, 0, false, {}, 4, 0, "leader-change 40 5 40 1"},
        {"rank 4 with 99 points stays", 5, 4, 99, false, {}, 4, 99, ""},
        {"100 points and a roll above 4 x 25", 5, 4, 100, false, {99, 2}, 5, 0, "leader-change 40 5 40 1"},
        {"100 points and a roll of 100: halved", 5, 4, 110, false, {50, 50}, 4, 55, ""},
        {"the first formation in a special battle always", 2, 9, 104, true, {0, 0}, 10, 4, "leader-change 40 2 40 1"},
        {"rank 10 stays", 5, 10, 110, false, {}, 10, 110, ""},
        {"above 10 comes back to 10", 5, 12, 0, false, {}, 10, 0, ""},
    };
    for (const Case& c : cases) {
        ResetAllStartUpState();
        display_.Clear();
        for (int f : {2, 5}) {
            gForm[f].InUse = 1;
            gForm[f].Side = 0;
            // Leader 40 commands the formation under test and leader 41 the other one.
            gForm[f].CommandUnit = static_cast<std::int16_t>(f == c.formation ? 40 : 41);
        }
        // At rank 6 leader 41 needs no lift as the first formation's commander and has no points
        // to rise by, so no report of his gets in among the expected ones.
        gLeader[41].Rank = 6;
        gForm[1].InUse = 1;
        // Formation 1 comes before 2 in the table, so a search that ignored the side would promote
        // leader 42.
        gForm[1].Side = 1;  // the other side's first formation counts for nothing
        gForm[1].CommandUnit = 42;
        // The leader is not made active, so no rolls for gains or promotion points come before the
        // case's two draws.
        gLeader[40].Rank = static_cast<std::uint8_t>(c.rank);
        gLeader[40].CampaignValue = static_cast<std::uint8_t>(c.value);
        gFormCon[7] = 3;
        gFormCon[399] = 9;
        gSpecialBattle = c.special ? 1 : 0;
        ScriptedRandom script(c.draws);
        UpdateCampaignCoreUnits();
        EXPECT_EQ(+gLeader[40].Rank, c.rankAfter) << c.what;
        EXPECT_EQ(+gLeader[40].CampaignValue, c.valueAfter) << c.what;
        std::vector<std::string> expected{"core-update-screen"};
        if (*c.report) expected.push_back(c.report);
        expected.push_back("core-update-background");
        EXPECT_EQ(display_.lines, expected) << c.what;
        EXPECT_EQ(+gLeader[42].Rank, 0) << c.what;
        // The update also clears gFormCon; the two marked entries lie far apart to show that it is
        // not just the start of the table.
        EXPECT_EQ(+gFormCon[7] + gFormCon[399], 0);
    }
}
