// New units and their leaders: ratings by the rating nation, draws in order,
// names and marks, on a small OB written per case.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/files/leader_names.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/setup/setup_state.h"

#include "game/rules/units/unit_costs.h"
#include "game/rules/units/unit_creation.h"

#include "tests/common/purchase_test.h"
#include "tests/common/synthetic_ob.h"

namespace {

using test_ob::SyntheticOb;

constexpr int kNation = 4;
constexpr int kInfantry = 3;
constexpr int kFortification = 0;
constexpr int kHq = 55;

class LeaderCreation : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        std::memcpy(savedNames_, gLeaderNames, sizeof savedNames_);
        ScenarioState.Nation[0] = kNation;
        SyntheticOb ob;
        ob.Unit(10, kInfantry, kNation, 50, 99, 20).Unit(11, kFortification, kNation, 50, 99, 20);
        ob.Unit(12, kHq, kNation, 50, 99, 20).Unit(13, 44, kNation, 50, 99, 20);
        ob.Install(kNation);
        for (int row = 0; row < kNameNations; ++row)
            for (int k = 0; k < kLeaderNamesPerNation; ++k)
                std::snprintf(gLeaderNames[row][k], kLeaderNameSize, "N%d-%d", row, k);
    }
    void TearDown() override
    {
        std::memcpy(gLeaderNames, savedNames_, sizeof savedNames_);
        CapturedMode = GarrisonMark = 0;
        HomeNation[0] = HomeNation[1] = 0;
        FormationExperienceMod = FormationMoraleMod = 0;
        PurchaseTest::TearDown();
    }
    static std::int16_t Slot() { return AllocateUnitSlot(0); }
    static int Era() { return NationalEraIndex(80); }

private:
    char savedNames_[kNameNations][kLeaderNamesPerNation][kLeaderNameSize];
};

TEST_F(LeaderCreation, TheUnitsFourDrawsComeFirstAndTheLeadersTen)
{
    const std::int16_t u = Slot();
    ScriptedRandom draws({3, 5, 2, 9});
    CreateUnitFromType(u, 10, 0, 1);
    const std::vector<std::int32_t>& r = draws.Requests();
    ASSERT_GE(r.size(), 14u);
    EXPECT_EQ(std::vector<std::int32_t>(r.begin(), r.begin() + 4), (std::vector<std::int32_t>{10, 10, 10, 10}));
    const int m = NationalMoraleTable[kNation][Era()];
    // The name, rally (Random(M), Random(6), Random(6)), then the three command
    // ratings infantry, artillery, armour (Random(20), Random(10) each).
    EXPECT_EQ(std::vector<std::int32_t>(r.end() - 10, r.end()),
              (std::vector<std::int32_t>{100, m, 6, 6, 20, 10, 20, 10, 20, 10}));
    const UnitRecord& unit = gUnit[u];
    EXPECT_EQ(+unit.Experience, NationalExperienceTable[kNation][Era()] - 3 + 5);
    EXPECT_EQ(+unit.Morale, m - 2 + 9);
    EXPECT_EQ(int{unit.LeaderLink}, u);
    EXPECT_EQ(int{gLeader[u].Unit}, u);
    EXPECT_EQ(+gLeader[u].Rank, 2) << "an infantry-branch leader stays at rank 2";
    EXPECT_EQ(+gLeader[u].Active, 1);
    EXPECT_EQ(+gLeader[u].Nation, kNation);
}

TEST_F(LeaderCreation, CommandRatingsFollowTheBranch)
{
    const std::int16_t u = Slot();
    ScriptedRandom draws;  // every draw 0
    CreateUnitFromType(u, 10, 0, 1);
    const int x = NationalExperienceTable[kNation][Era()];
    EXPECT_EQ(+gLeader[u].Command[0], x - 5);
    EXPECT_EQ(+gLeader[u].Command[1], (x - 5) / 4);
    EXPECT_EQ(+gLeader[u].Command[2], (x - 5) / 4);
    const std::int16_t hq = Slot();
    CreateUnitFromType(hq, 12, 0, 1);
    EXPECT_GE(+gLeader[hq].Command[1], 15 + (x - 5) / 4) << "an HQ's artillery rating is at least 15 above its base";
}

TEST_F(LeaderCreation, RatingsBelowZeroStopAtZero)
{
    gPref[PREF_COUNTRY_EXP] = 0;
    gPref[PREF_TROOP_QUAL0] = 2;
    const std::int16_t u = Slot();
    // Experience 2 - 9 + 0, morale 2 - 9 + 0; then the name, rally 0 and 5 and
    // 0, and command draws 0 and 9.
    ScriptedRandom draws({9, 0, 9, 0, 0, 0, 0, 5, 0, 9, 0, 9, 0, 9});
    CreateUnitFromType(u, 10, 0, 1);
    EXPECT_EQ(+gUnit[u].Experience, 0);
    EXPECT_EQ(+gUnit[u].Morale, 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(+gLeader[u].Command[k], 0) << k;
    EXPECT_LT(+gLeader[u].Rally, 10);
}

TEST_F(LeaderCreation, MoraleIsCutAt95AndFortificationsGetThirtyMore)
{
    const std::int16_t u = Slot();
    FormationMoraleMod = 100;
    CreateUnitFromType(u, 11, 0, 0);
    FormationMoraleMod = 0;
    EXPECT_EQ(+gUnit[u].Morale, 125);
}

TEST_F(LeaderCreation, ACapturedPurchaseRatesByTheHomeNation)
{
    CapturedMode = 1;
    HomeNation[0] = 10;
    const std::int16_t u = Slot();
    ScriptedRandom draws;
    CreateUnitFromType(u, 10, 0, 1);
    EXPECT_EQ(int{gUnit[u].ObNumber}, kNation) << "built from the OB it was bought from";
    EXPECT_EQ(+gUnit[u].UnitNation, 10);
    EXPECT_EQ(+gUnit[u].Experience, NationalExperienceTable[10][Era()]);
    EXPECT_EQ(+gLeader[u].Nation, 10);
    EXPECT_EQ(std::string(gLeader[u].Name), "N10-0");
    EXPECT_EQ(UnitPurchaseCost(100, 0, 0, 0),
              ScaleCostByQuality(NationalMoraleTable[10][Era()], NationalExperienceTable[10][Era()], 100));
    CapturedMode = 0;
    EXPECT_EQ(UnitPurchaseCost(100, 0, 0, 0),
              ScaleCostByQuality(NationalMoraleTable[kNation][Era()], NationalExperienceTable[kNation][Era()], 100));
    EXPECT_EQ(GetNationBaseExperience(0), NationalExperienceTable[kNation][Era()]);
}

// While the override is on, new units and their leaders are of the side's
// override nation: ratings, leader and names; the OB they come from stays.
TEST_F(LeaderCreation, TheNationOverrideGivesNewUnitsAndLeadersItsNation)
{
    for (const std::uint8_t on : {0, 1}) {
        UnitNationOverride = {{12, 30}, on};
        const int nation = on == 1 ? 12 : kNation;
        const std::int16_t u = Slot();
        ScriptedRandom draws;
        CreateUnitFromType(u, 10, 0, 1);
        EXPECT_EQ(int{gUnit[u].ObNumber}, kNation) << +on;
        EXPECT_EQ(+gUnit[u].UnitNation, nation) << +on;
        EXPECT_EQ(+gUnit[u].Experience, NationalExperienceTable[nation][Era()]) << +on;
        EXPECT_EQ(+gLeader[u].Nation, nation) << +on;
        EXPECT_EQ(std::string(gLeader[u].Name), "N" + std::to_string(nation) + "-0") << +on;
    }
}

TEST_F(LeaderCreation, NamesAreMarkedAndAFullRowStillNamesALeader)
{
    {
        ScriptedRandom draws({7});
        NameLeader(0, 3);
    }
    EXPECT_EQ(std::string(gLeader[3].Name), "N4-7");
    EXPECT_EQ(gNameUsed[kNation * 100 + 7], 1);
    std::memset(gNameUsed + kNation * 100, 1, 100);
    {
        ScriptedRandom draws({8, 1, 9});  // 8 is used but Random(2000) gave 1: accepted
        NameLeader(0, 4);
    }
    EXPECT_EQ(std::string(gLeader[4].Name), "N4-8");
    ClearLeaderNamesUsed();
    EXPECT_EQ(gNameUsed[kNation * 100 + 7], 0);
}

TEST_F(LeaderCreation, NationNinetyNineTakesRowNinetyEightAndMarksNothing)
{
    ScenarioState.Nation[0] = 99;
    ScriptedRandom draws({12});
    NameLeader(0, 5);
    EXPECT_EQ(std::string(gLeader[5].Name), "N98-12");
    for (std::uint8_t mark : gNameUsed) ASSERT_EQ(mark, 0);
    EXPECT_EQ(CreateLeader(0, 0, 2, 1000), -1);
    EXPECT_EQ(CreateLeader(0, 0, 2, -1), -1);
}

// The command branch by the class's group and its own list, the leader's
// rank by the class, and the core mark by the class list of a core purchase.
TEST_F(LeaderCreation, BranchRankAndCoreMarkByClass)
{
    static const int kArtilleryList[] = {21, 38, 43, 46, 50, 57, 63, 130, 204, 229, 243};
    static const int kRankFour[] = {43, 46, 50, 57, 63, 204, 229, 243};
    static const int kNoCore[] = {0, 41, 42, 43, 44, 46, 47, 50, 60, 61, 62, 214, 215, 223, 253};
    const auto IsSoftClassKind = [](int kind) { return kind == 3 || kind == 4 || kind == 5; };
    const auto in = [](const auto& list, int c) { return std::find(std::begin(list), std::end(list), c) != std::end(list); };
    std::vector<int> classes(std::begin(kArtilleryList), std::end(kArtilleryList));
    // One class of each group besides, a flyer, and some core and non-core classes.
    for (int kind : {3, 4, 5, 7, 1, 2, 6})
        for (int c = 1; c < kUnitClasses; ++c)
            if (UnitClassKind[c] == kind && c != kHq && !in(kArtilleryList, c)) {
                classes.push_back(c);
                break;
            }
    for (int c = 1; c < kUnitClasses; ++c)
        if (UnitClassMoveType[c] == 7 && c != kHq) {
            classes.push_back(c);
            break;
        }
    for (int c : {41, 42, 44, 47, 60, 61, 62, 214, 215, 223, 253}) classes.push_back(c);
    const int x = NationalExperienceTable[kNation][Era()];
    // The unit's rank with every draw 0 but the last of `last` draws, which is `v`.
    const auto create = [](int c, bool hard, std::size_t last, std::uint32_t v, std::vector<std::int32_t>& requests) {
        SyntheticOb ob;
        ob.Unit(20, c, kNation, 50, 99, 20).Armour(20, hard ? 40 : 0);
        ob.Install(kNation);
        CampaignBattle = 1;
        const std::int16_t u = Slot();
        std::vector<std::uint32_t> script(last, 0);
        if (last > 0) script.back() = v;
        ScriptedRandom draws(script);
        CreateUnitFromType(u, 20, 0, 1);
        CampaignBattle = 0;
        requests = draws.Requests();
        return u;
    };
    for (const bool hard : {false, true}) {
        for (const int c : classes) {
            SCOPED_TRACE(std::to_string(c) + (hard ? " hard" : " soft"));
            std::vector<std::int32_t> requests;
            const std::int16_t u = create(c, hard, 0, 0, requests);
            const int kind = UnitClassKind[c];
            const int branch = in(kArtilleryList, c) ? 1 : kind == 4 || kind == 5 ? 0 : kind == 3 || kind == 7 ? 1 : 2;
            for (int k = 0; k < 3; ++k) EXPECT_EQ(+gLeader[u].Command[k], k == branch ? x - 5 : (x - 5) / 4) << "rating " << k;
            int rank = 2;
            if (UnitClassMoveType[c] == 7 || in(kRankFour, c) || kind == 7) rank = 4;
            else if (branch == 1) rank = 3;
            // RandomRange1(2) = 1 sets a hard armour-branch leader back to 2.
            EXPECT_EQ(+gLeader[u].Rank, rank);
            EXPECT_EQ(+gUnit[u].CoreUnit, in(kNoCore, c) ? 0 : 1);
            RemoveUnit(u);
            const bool draw = rank == 2 && branch == 2 && hard && !IsSoftClassKind(kind);
            EXPECT_EQ(!requests.empty() && requests.back() == 2, draw) << "the rank draw";
            if (!draw) continue;
            // RandomRange1(2) = 2 leaves it at 3.
            const std::int16_t again = create(c, hard, requests.size(), 1, requests);
            EXPECT_EQ(+gLeader[again].Rank, 3);
            RemoveUnit(again);
        }
    }
}

TEST_F(LeaderCreation, TheGarrisonAndCoreMarksFollowThePurchase)
{
    GarrisonMark = 1;
    CampaignBattle = 1;
    const std::int16_t a = Slot();
    CreateUnitFromType(a, 10, 0, 0);
    const std::int16_t b = Slot();
    CreateUnitFromType(b, 13, 0, 0);
    GarrisonMark = 0;
    CampaignBattle = 0;
    EXPECT_EQ(+gUnit[a].PickListMark, 1);
    EXPECT_EQ(+gUnit[a].CoreUnit, 1);
    EXPECT_EQ(+gUnit[b].CoreUnit, 0) << "aircraft are never core units";
}

} // namespace
