// The e-mail campaign's update of one side's carried force: the morale by
// result and losses, the experience pools, the leaders of the side's core
// units, and the promotion table of the side's formation commanders.
#include <string>
#include <vector>

#include "game/core/numbers/random.h"

#include "game/rules/campaign/pbem_force_update.h"
#include "game/rules/units/campaign_core_update.h"

#include "tests/common/recording_display.h"
#include "tests/common/small_battle.h"

namespace {

// The tests build a small battle by hand, run UpdatePbemSideForce for one side and compare the
// units, pools, leaders and formations with expected values. Core places a core unit and Result
// stores the side's result level in ScenarioState; both come after ResetBattle and before the
// update. A ScriptedRandom has to be alive while the update runs, so that its draws are fixed.
// Changes then picks the announced leader changes out of what display_ recorded. The table tests
// reset the battle for each case, so no unit, pool or rank carries over from the case before.
class PbemForceUpdate : public RulesTest {
protected:
    // The leader changes the update announced, "leader formation unit mode".
    std::vector<std::string> Changes() const
    {
        std::vector<std::string> out;
        // The prefix "leader-change " has 14 characters, so substr(14) leaves just the four
        // numbers, as in "40 3 222 2".
        for (const std::string& l : display_.lines)
            if (l.rfind("leader-change ", 0) == 0) out.push_back(l.substr(14));
        return out;
    }
    RecordingDisplay display_;
    static UnitRecord& Core(int n, int side, int experience, int morale)
    {
        UnitRecord& u = PlaceUnit(n, 2, 2, side);
        u.CoreUnit = 1;
        u.Strength = 5;
        u.Experience = static_cast<std::uint8_t>(experience);
        u.Morale = static_cast<std::uint8_t>(morale);
        return u;
    }
    static void Result(int side, int level) { ScenarioState.LastResult[side] = static_cast<std::int16_t>(level); }
};

TEST_F(PbemForceUpdate, TheMoraleFollowsTheResultWithinItsBounds)
{
    struct Case {
        const char* what;
        int experience, morale, level, roll, moraleAfter;
    };
    // Each bound is tried where it decides the outcome. With experience 30 the top is 30 + 20 =
    // 50, so morale 60 falls to 50 even after a victory. With experience 130 that top would be
    // 150, so the fixed 95 holds; with experience 10 the floor would be 7 x 10 / 10 = 7, so the
    // fixed 25 holds.
    const Case cases[] = {
        // Random(5) + 60, above 7 x 70 / 10 = 49 and below 90.
        {"experience 70, morale 60, a draw, roll 0", 70, 60, 0, 0, 60},
        {"experience 70, morale 60, a draw, roll 4", 70, 60, 0, 4, 64},
        // Random(5) + 2 is cut to 2.
        {"morale 85 after a decisive victory", 80, 85, 2, 4, 87},
        {"never above experience + 20", 30, 60, 2, 4, 50},
        {"never below 7 x experience / 10", 100, 40, -2, 0, 70},
        {"never above 95", 130, 95, 2, 0, 95},
        {"never below 25", 10, 25, -2, 0, 25},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        Core(3, 1, c.experience, c.morale);
        Result(1, c.level);
        ScriptedRandom script({static_cast<std::uint32_t>(c.roll)});
        UpdatePbemSideForce(1);
        EXPECT_EQ(+gUnit[3].Morale, c.moraleAfter) << c.what;
        // The first draw must be out of 5. That ties the scripted roll to the morale and not to
        // some other draw made earlier in the update.
        EXPECT_EQ(script.Requests().front(), 5) << c.what;
    }
}

TEST_F(PbemForceUpdate, ExperienceComesFromThePoolUpTo140)
{
    struct Case {
        const char* what;
        int unit, experience, pool, status, experienceAfter, poolAfter, costAfter;
    };
    // A point costs the experience held before it is gained. From 60 with a pool of 130 the unit
    // pays 60 and 61, and the 9 left cannot pay 62. From 139 one point costs 2 x 139 = 278, which
    // leaves 59722 in the pool because 140 is the top.
    const Case cases[] = {
        {"a point costs the experience", 7, 60, 130, 0, 62, 9, -1},
        // 190 + 192 spent, 118 left.
        {"from 90 a point costs twice", 7, 95, 500, 0, 97, 118, -1},
        {"after 16 - experience / 10 points the pool empties", 7, 0, 60000, 0, 15, 0, -1},
        {"140 is the top", 7, 139, 60000, 0, 140, 59722, -1},
        {"slot 800 has a pool of its own", 800, 60, 130, 0, 62, 9, -1},
        {"a destroyed unit gains nothing and keeps its cost", 7, 60, 500, StatusDestroyed, 60, 500, 123},
        {"an abandoned unit gains nothing and keeps its cost", 7, 60, 500, StatusAbandoned, 60, 500, 123},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        UnitRecord& u = Core(c.unit, 0, c.experience, 60);
        u.Status = static_cast<std::uint8_t>(c.status);
        u.Cost = 123;
        gUnitExp[c.unit] = static_cast<std::uint16_t>(c.pool);
        Result(0, 0);
        ScriptedRandom zeros;
        UpdatePbemSideForce(0);
        EXPECT_EQ(+u.Experience, c.experienceAfter) << c.what;
        EXPECT_EQ(gUnitExp[c.unit], c.poolAfter) << c.what;
        // A costAfter of -1 means that the case does not compare Cost. The destroyed and the
        // abandoned unit must still have the 123 set above.
        if (c.costAfter >= 0) {
            EXPECT_EQ(+u.Cost, c.costAfter) << c.what;
        }
    }
}

TEST_F(PbemForceUpdate, OnlyTheSidesCoreUnitsAndTheirLeadersChange)
{
    Core(2, 0, 60, 60);
    Core(4, 1, 60, 60);
    UnitRecord& support = PlaceUnit(5, 3, 3, 1);
    support.Experience = 60;
    support.Morale = 60;
    // Each pool would pay for two points (60 + 61 = 121), so a unit that stays at 60 was passed
    // over and did not merely run short.
    gUnitExp[4] = gUnitExp[2] = gUnitExp[5] = 130;
    // Leader 4 leads side 1's core unit 4 whatever its nation byte says;
    // leader 1 has nation byte 1 but leads no unit of side 1.
    for (int l : {1, 2, 4, 5}) {
        gLeader[l].Active = 1;
        gLeader[l].Rally = 50;
    }
    gLeader[4].Nation = 11;
    gLeader[1].Nation = 1;
    // All four leaders get the same pool, so only the unit they lead can make a difference. The
    // expected 52 fits a price of 50 + 51 = 101 out of 120, with 19 left over.
    gLeadExp[4][0] = gLeadExp[1][0] = gLeadExp[2][0] = gLeadExp[5][0] = 120;
    Result(1, 0);
    ScriptedRandom zeros;
    UpdatePbemSideForce(1);
    EXPECT_EQ(+gUnit[4].Experience, 62);
    EXPECT_EQ(+gUnit[2].Experience, 60) << "side 0's core unit";
    EXPECT_EQ(+gUnit[5].Experience, 60) << "side 1's support unit";
    EXPECT_EQ(+gLeader[4].Rally, 52) << "the leader of side 1's core unit";
    EXPECT_EQ(+gLeader[1].Rally, 50) << "nation byte 1 leads nothing of side 1";
    EXPECT_EQ(+gLeader[2].Rally, 50);
    EXPECT_EQ(+gLeader[5].Rally, 50);
}

TEST_F(PbemForceUpdate, TheSidesCommandersArePromotedByTheTable)
{
    struct Case {
        const char* what;
        bool first;
        int rank, merit, rankAfter;
        const char* change;
    };
    // The last number of a change is 2 where the rank jumps several steps (2 to 6) and 1 where it
    // rises by one (3 to 4). A rank that stays or is cut down to 10 is not announced.
    const Case cases[] = {
        {"the force commander below 5 becomes 6", true, 2, 0, 6, "40 3 222 2"},
        {"the force commander at 5 rises to 6", true, 5, 0, 6, "40 3 222 1"},
        {"ranks 0 to 2 become 6", false, 0, 0, 6, "40 3 222 2"},
        {"rank 2 becomes 6", false, 2, 0, 6, "40 3 222 2"},
        {"rank 3 becomes 4 at once", false, 3, 0, 4, "40 3 222 1"},
        {"rank 4 without merit stays", false, 4, 0, 4, ""},
        {"above 10 is held at 10", false, 12, 0, 10, ""},
    };
    for (const Case& c : cases) {
        ResetBattle(40, 40);
        display_.Clear();
        PlaceUnit(40, 2, 2, 1);
        PlaceUnit(41, 2, 3, 1);
        // Leader 41 already has rank 6 and needs no promotion, so the first announced change can
        // be taken as leader 40's.
        gLeader[41].Rank = 6;
        gForm[1].InUse = 1;
        gForm[1].Side = 1;
        gForm[1].CommandUnit = 41;
        gForm[3].InUse = 1;
        gForm[3].Side = 1;
        gForm[3].CommandUnit = 40;
        // With formation 1 out of use, formation 3 is the side's first one and its leader 40 is
        // treated as the force commander. In the other cases leader 41 has that place and leader
        // 40 is an ordinary commander.
        if (c.first) gForm[1].InUse = 0;
        gLeader[40].Rank = static_cast<std::uint8_t>(c.rank);
        gLeader[40].CampaignValue = static_cast<std::uint8_t>(c.merit);
        // Both flags must be cleared by the update, also the one in slot 200, where this test sets
        // up no formation.
        gFormCon[3] = 1;
        gFormCon[200] = 1;
        Result(1, 0);
        ScriptedRandom zeros;
        UpdatePbemSideForce(1);
        EXPECT_EQ(+gLeader[40].Rank, c.rankAfter) << c.what;
        const std::vector<std::string> changes = Changes();
        const std::string change = changes.empty() ? "" : changes.front();
        EXPECT_EQ(change, c.change) << c.what;
        EXPECT_EQ(+gFormCon[3] + gFormCon[200], 0) << c.what;
    }
}

TEST_F(PbemForceUpdate, TheForceCommanderIsAtLeastRank6AfterEveryUpdate)
{
    // The ranks run past 10 on purpose: low ones must be lifted to 6 and 11 and 12 brought down to
    // 10, even after a decisive defeat (-2).
    for (int rank = 0; rank <= 12; ++rank) {
        ResetBattle(40, 40);
        PlaceUnit(9, 2, 2, 0);
        gForm[0].InUse = 1;
        gForm[0].Side = 0;
        gForm[0].CommandUnit = 9;
        gLeader[9].Rank = static_cast<std::uint8_t>(rank);
        Result(0, -2);
        ScriptedRandom zeros;
        UpdatePbemSideForce(0);
        EXPECT_GE(+gLeader[9].Rank, 6) << rank;
        EXPECT_LE(+gLeader[9].Rank, 10) << rank;
    }
}

} // namespace
