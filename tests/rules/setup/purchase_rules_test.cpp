// The rules behind the purchase screens on a small OB written per case: which
// templates are listed where, deletions with their refunds, the unit list's
// page after a deletion, and the air strike roll.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/campaign/user_campaign_record.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/setup/air_strikes.h"
#include "game/rules/setup/formation_buy.h"
#include "game/rules/setup/purchase_rules.h"
#include "game/rules/units/unit_costs.h"

#include "tests/common/purchase_test.h"
#include "tests/common/synthetic_ob.h"

namespace {

using test_ob::SyntheticOb;

constexpr int kNation = 5;
// The first member's class decides where a template is listed: class 3 goes under infantry, 12 and
// 203 under armour, 44 under artillery and 0 under misc.
constexpr int kInfantry = 3, kTank = 12, kFortification = 0, kFighterBomber = 44, kAttackHelicopter = 203;
constexpr int kArmour = 1, kArtillery = 2, kInfantryCategory = 3, kMisc = 4;

// Each test adds its templates to ob, calls Install, and only then lists or buys, because Install
// fills the tables and air tests that those steps work from.
class PurchaseRules : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        PlayNations(kNation, kNation);
        gAllowed = 60000;
        ob.Unit(10, kInfantry, kNation, 50, 99, 20).Unit(11, kTank, kNation, 50, 99, 80);
        ob.Unit(12, kFortification, kNation, 50, 99, 10).Unit(13, kFighterBomber, kNation, 50, 99, 90);
        ob.Unit(14, kAttackHelicopter, kNation, 50, 99, 90);
        // Template 1 is in group 5 and appears in none of the expected lists, although its one
        // member is infantry of the right nation and dates.
        ob.Template(1, 5, {10}, 40, 120, 0, 0, kNation);
    }
    void TearDown() override
    {
        // These are globals, and some tests leave them at 1, so they must be cleared here or the
        // next test would start inside a rebuild or a core purchase.
        RebuildPurchase = InRebuild = CoreForcePurchase = 0;
        PurchaseTest::TearDown();
    }
    // The order matters: the type tables are built from the installed OB, and the air tests come
    // last. Call it again after changing a template.
    void Install()
    {
        ob.Install(kNation);
        BuildAvailableTypes(0);
        ComputeTemplateAirTests(tests);
    }
    // Returns the template numbers in row order. Both ways of listing run on every call, so each
    // list a test asks for also checks that they agree in content and order.
    std::vector<int> Listed(int category)
    {
        std::vector<int> t;
        for (const PurchaseRow& r : ListPurchaseTemplates(0, category, tests)) t.push_back(r.Template);
        std::vector<int> walked;
        for (const PurchaseRow& r : ListPurchaseTemplatesByWalk(0, category, tests)) walked.push_back(r.Template);
        EXPECT_EQ(t, walked) << "the walk lists the same rows";
        return t;
    }
    SyntheticOb ob;
    TemplateAirTests tests{};
};

// Template 30 is added before 26, and groups 0, 1 and 4 are mixed, yet rows whose first members
// share a class come out in plain number order.
TEST_F(PurchaseRules, TemplatesAreListedByGroupClassAndNumberUnderTheirCategory)
{
    ob.Template(30, 1, {11, 11}, 40, 120, 0, 0, kNation)
        .Template(20, 1, {10, 10}, 40, 120, 0, 0, kNation)
        .Template(21, 0, {10}, 40, 120, 0, 0, kNation)
        .Template(22, 1, {10}, 40, 120, 0, 0, kNation + 1)   // another nation's
        .Template(23, 1, {10}, 40, 70, 0, 0, kNation)        // out of its dates
        .Template(24, 4, {10}, 40, 120, 0, 0, kNation)       // naval: only landing sides of beach battles
        .Template(25, 1, {1020}, 40, 120, 0, 0, kNation);    // a first slot naming a sub-formation
    ob.Template(26, 1, {11}, 40, 120, 0, 0, kNation);
    Install();
    EXPECT_EQ(Listed(kInfantryCategory), (std::vector<int>{20, 21, 25}));
    EXPECT_EQ(Listed(kArmour), (std::vector<int>{26, 30})) << "one class: by template number";
    // Row 2 is template 25. Its only slot is 1020, which is 1000 plus template number 20, and the
    // first member of template 20 is unit type 10.
    const std::vector<PurchaseRow> rows = ListPurchaseTemplates(0, kInfantryCategory, tests);
    EXPECT_EQ(rows[2].ShownType, 10) << "the sub-formation's first member stands for the template";
    // Mission 0 on a beach makes side 0 the landing side, so naval template 24 joins the list at
    // its place by number. No new Install is needed for this.
    gBeach = 1;
    ScenarioState.Mission[0] = 0;
    EXPECT_EQ(Listed(kInfantryCategory), (std::vector<int>{20, 21, 24, 25}));
}

TEST_F(PurchaseRules, AFortificationIsMiscForADefenderOnly)
{
    ob.Template(40, 0, {12}, 40, 120, 0, 0, kNation);
    Install();
    EXPECT_TRUE(Listed(kMisc).empty()) << "an attacker buys no fortifications";
    // Mission 3 makes side 0 the defender, which is what lets template 40 in.
    ScenarioState.Mission[0] = 3;
    EXPECT_EQ(Listed(kMisc), (std::vector<int>{40}));
    EXPECT_TRUE(Listed(kArmour).empty());
    // The mission is still 3 here, so the core purchase alone must empty the list.
    CoreForcePurchase = 1;
    EXPECT_TRUE(Listed(kMisc).empty()) << "nor in a core purchase";
}

// Template 47 starts with infantry and would be listed there, but its second slot, 1045, names
// template 45 with the attack helicopters. One such member anywhere inside rules out the whole
// company.
TEST_F(PurchaseRules, AircraftNeedStrikesAndCompaniesWithAircraftAreNotListed)
{
    ob.Template(46, 0, {13, 13}, 40, 120, 0, 0, kNation)     // fighter-bombers: ARTILLERY
        .Template(45, 1, {14, 14}, 40, 120, 0, 0, kNation)   // attack helicopters: ARMOUR
        .Template(47, 2, {10, 1045}, 40, 120, 0, 0, kNation); // a company with helicopters
    Install();
    // The strikes are read when a list is made, not in Install, so changing this count is enough
    // to show or hide the aircraft.
    gAirControl[0] = 2;
    EXPECT_EQ(Listed(kArtillery), (std::vector<int>{46}));
    EXPECT_EQ(Listed(kArmour), (std::vector<int>{45}));
    EXPECT_TRUE(Listed(kInfantryCategory).empty()) << "the company with air-strike members";
    gAirControl[0] = 0;
    EXPECT_TRUE(Listed(kArtillery).empty());
    EXPECT_TRUE(Listed(kArmour).empty());
    InScenarioEditor = 1;
    EXPECT_EQ(Listed(kArtillery), (std::vector<int>{46})) << "the editor buys without strikes";
    InScenarioEditor = 0;
}

// Lists one row more than a page and then exactly a page, so that the two ways of listing are
// compared on both sides of the limit.
TEST_F(PurchaseRules, TwentyFiveRowsMakeOnePage)
{
    for (int t = 100; t < 126; ++t) ob.Template(t, 1, {10}, 40, 120, 0, 0, kNation);
    Install();
    EXPECT_EQ(Listed(kInfantryCategory).size(), 26u);
    // Writing template 125 again with dates that end at 70 takes it out of the list, which leaves
    // templates 100 to 124.
    ob.Template(125, 1, {10}, 40, 70, 0, 0, kNation);
    Install();
    EXPECT_EQ(Listed(kInfantryCategory).size(), 25u);
}

class Deletion : public PurchaseRules {
protected:
    // Expands the template first, as BuyFormation works on the expanded formation. Returns the
    // highest unit number side 0 has in use, or -1 if there is none. That is the new formation's
    // last unit only while no older unit of the side has a higher number.
    std::int16_t Buy(int formation)
    {
        ExpandFormationTemplate(static_cast<std::int16_t>(formation), 0);
        BuyFormation(0, static_cast<std::int16_t>(formation));
        std::int16_t last = -1;
        for (int n = 0; n < kMaxUnits; ++n)
            if (gUnit[n].InUse && gUnit[n].Side == 0) last = static_cast<std::int16_t>(n);
        return last;
    }
};

// Formation 46 holds two aircraft but takes one strike when bought and gives one back when
// deleted: strikes count by formation, not by aircraft.
TEST_F(Deletion, ADeletionRefundsThePricesAndOneAirStrike)
{
    ob.Template(46, 0, {13, 13}, 40, 120, 0, 0, kNation).Template(20, 1, {10, 10}, 40, 120, 0, 0, kNation);
    Install();
    BuyDefaultFormation(0);
    // Clears what the default formation may have cost, so that gSpent holds only the prices of the
    // two formations bought below.
    gSpent = 0;
    gAirControl[0] = 2;
    const std::int16_t jet = Buy(46);
    EXPECT_EQ(gAirControl[0], 1);
    const std::uint16_t spent = gSpent;
    const std::int16_t squad = Buy(20);
    EXPECT_EQ(CheckFormationDeletion(squad), DeleteVerdict::Allowed);
    DeleteFormationOfUnit(squad, false);
    EXPECT_EQ(gSpent, spent);
    EXPECT_EQ(gAirControl[0], 1) << "no air unit, no strike back";
    DeleteFormationOfUnit(jet, false);
    EXPECT_EQ(gSpent, 0);
    EXPECT_EQ(gAirControl[0], 2);
    EXPECT_FALSE(IsUnitInUse(jet));
}

// The verdict depends on the unit, the editor, the battles fought and the rebuild. The steps
// change one of these at a time and keep the rest, so their order matters.
TEST_F(Deletion, TheForceHqAuxiliariesAndCoreFormationsAreKept)
{
    ob.Template(20, 1, {10, 10}, 40, 120, 0, 0, kNation);
    Install();
    BuyDefaultFormation(0);
    const std::int16_t hq = FirstUnitOfSide(0);
    EXPECT_EQ(CheckFormationDeletion(hq), DeleteVerdict::Refused);
    const std::int16_t squad = Buy(20);
    gUnit[squad].AuxStatus = 1;
    EXPECT_EQ(CheckFormationDeletion(squad), DeleteVerdict::Auxiliary);
    InScenarioEditor = 1;
    EXPECT_EQ(CheckFormationDeletion(squad), DeleteVerdict::Allowed) << "the editor deletes auxiliaries";
    InScenarioEditor = 0;
    // The auxiliary mark has to go first, so that the verdicts from here on rest on CoreUnit
    // alone.
    gUnit[squad].AuxStatus = 0;
    gUnit[squad].CoreUnit = 1;
    EXPECT_EQ(CheckFormationDeletion(squad), DeleteVerdict::AskCore) << "a campaign's first battle";
    ScenarioState.BattlesFought = 2;
    EXPECT_EQ(CheckFormationDeletion(squad), DeleteVerdict::CoreRefused);
    // Two battles have still been fought; the rebuild lifts the refusal and the player is asked
    // again.
    InRebuild = 1;
    EXPECT_EQ(CheckFormationDeletion(squad), DeleteVerdict::AskCore);
    // Neither -1 nor 1000 is a slot of the unit table, so the number must be checked before it is
    // used as an index.
    EXPECT_EQ(CheckFormationDeletion(-1), DeleteVerdict::Refused);
    EXPECT_EQ(CheckFormationDeletion(1000), DeleteVerdict::Refused);
}

TEST_F(Deletion, AFixedCoreUserCampaignKeepsItsCoreFormationsOutsideTheRebuild)
{
    ob.Template(20, 1, {10, 10}, 40, 120, 0, 0, kNation);
    Install();
    BuyDefaultFormation(0);
    const std::int16_t squad = Buy(20);
    gUnit[squad].CoreUnit = 1;
    struct Case {
        const char* name;
        std::uint8_t camp;
        std::int16_t coreType;
        std::uint8_t inRebuild;
        DeleteVerdict verdict;
    };
    const Case cases[] = {
        {"an open core is bought before the first battle", 3, 0, 0, DeleteVerdict::AskCore},
        {"a fixed core is the first scenario's own", 3, kFixedCore, 0, DeleteVerdict::CoreRefused},
        {"the rebuild may still sell a fixed core", 3, kFixedCore, 1, DeleteVerdict::AskCore},
        {"a generated campaign has no core type", 1, kFixedCore, 0, DeleteVerdict::AskCore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCampNum = c.camp;
        gUserCampaign.CoreType = c.coreType;
        InRebuild = c.inRebuild;
        // With no battle fought, a refusal can come only from the fixed core and not from the
        // battle count.
        ScenarioState.BattlesFought = 0;
        EXPECT_EQ(CheckFormationDeletion(squad), c.verdict);
    }
    // The campaign number and record are globals too, and this fixture's TearDown does not reset
    // them itself.
    gCampNum = 0;
    ClearUserCampaign();
}

TEST_F(Deletion, ReturnedPointsStopAt65000AndTheLedFormationsMoveUp)
{
    ob.Template(20, 1, {10, 10}, 40, 120, 0, 0, kNation).Template(21, 2, {10, 1020}, 40, 120, 0, 0, kNation);
    Install();
    BuyDefaultFormation(0);
    // Buy returns the platoon's last unit, as the platoon is the company's second slot. The
    // company HQ is then found through the platoon formation's HigherHqUnit.
    const std::int16_t last = Buy(21);  // a company HQ and its platoon
    const std::int16_t platoonFormation = gUnit[last].Formation;
    const std::int16_t companyHq = gForm[platoonFormation].HigherHqUnit;
    ASSERT_GE(companyHq, 0);
    const std::int16_t superior = gForm[gUnit[companyHq].Formation].HigherHqUnit;
    // Only 10 points are left below the limit, so a refund of 10 or more has to end at 65000. With
    // true as second argument the points go to gAllowed; with false, as above, they come off
    // gSpent.
    gAllowed = 64990;
    DeleteFormationOfUnit(companyHq, true);
    EXPECT_EQ(gAllowed, 65000);
    // The platoon outlives its company HQ and now reports to the unit the company reported to.
    // Otherwise it would keep pointing at a deleted unit.
    EXPECT_EQ(int{gForm[platoonFormation].HigherHqUnit}, superior);
    EXPECT_TRUE(gForm[platoonFormation].InUse);
}

TEST_F(Deletion, TheUnitListPageAfterADeletion)
{
    ob.Template(20, 1, {10, 10, 10}, 40, 120, 0, 0, kNation);
    Install();
    BuyDefaultFormation(0);     // unit 0
    const std::int16_t a = Buy(20);  // units 1..3
    const std::int16_t b = Buy(20);  // units 4..6
    const std::int16_t c = Buy(20);  // units 7..9
    // The page numbers below hold only if the units fill the slots in this order, so the test
    // stops here if they do not.
    ASSERT_EQ(a, 3);
    ASSERT_EQ(c, 9);
    // A page of units 5 to 9 (inside b's formation, then c's): b's formation goes.
    DeleteFormationOfUnit(b, false);
    // Unit 5 is at position 1 in b's formation of 4 to 6. The next formation starts at 7, and 7 +
    // 1 = 8.
    EXPECT_EQ(UnitListStartAfterDelete(5, 9, b), 8) << "the position of 5 in its formation, counted on from c's";
    // A page that held only the deleted formation goes back a page.
    DeleteFormationOfUnit(c, false);
    EXPECT_EQ(UnitListStartAfterDelete(7, 9, c), -1);
    // A page that began before the deleted formation keeps its start.
    EXPECT_EQ(UnitListStartAfterDelete(1, 9, c), 1);
}

class AirStrikes : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ScenarioState.Nation[0] = 12;
        ScenarioState.Nation[1] = 4;
        ScenarioState.Year = 85;
        ScenarioState.Month = 6;
        ScenarioState.Season = 1;
        ScenarioState.Visibility = 40;
        // A setting of -1 leaves the side to the dice, while 0 or more replaces its roll.
        gPref[38] = gPref[39] = -1;
        gPref[80] = gPref[81] = 0;
        // An allowance of 3000 earns no bonus strikes, so the results below are the rolls alone.
        gAllowed = 3000;
    }
};

TEST_F(AirStrikes, TheRollDrawsTheGroundingThenBothSidesThenTheContest)
{
    // Not grounded (Random(99) 50), a = 7, b = 3: a keeps 4, doubled by
    // Random(5) = 4 > 4? no; the sky is not contested (Random(100) 10).
    ScriptedRandom draws({50, 7, 3, 4, 10});
    RollAirStrikes();
    // Checking the limits asked for pins the order of the draws. Both sides' limits come from
    // column 11 of the table, in the rows of nations 12 and 4.
    EXPECT_EQ(draws.Requests(), (std::vector<std::int32_t>{99, AirStrikeTable[12][11], AirStrikeTable[4][11], 5, 100}));
    EXPECT_EQ(gAirControl[0], 4);
    EXPECT_EQ(gAirControl[1], 0);
}

// With equal rolls neither side loses strikes and no doubling draw is made, so the fourth number
// already goes to the contest.
TEST_F(AirStrikes, EqualRollsKeepBothAndAContestedSkyGivesOneToThree)
{
    {
        ScriptedRandom draws({50, 5, 5, 10});
        RollAirStrikes();
        EXPECT_EQ(gAirControl[0], 5);
        EXPECT_EQ(gAirControl[1], 5);
    }
    {
        // The contest draw of 90 makes the sky contested, and each side then takes one more draw:
        // 9 ends as 3 strikes and 0 as 1.
        ScriptedRandom draws({50, 5, 5, 90, 9, 0});
        RollAirStrikes();
        EXPECT_EQ(gAirControl[0], 3) << "cut to 3";
        EXPECT_EQ(gAirControl[1], 1) << "raised to 1";
    }
}

// Side 1 has a limit of 0 and uses up no number, so after the grounding draw the 2 is side 0's
// roll, the 4 its doubling draw and the 10 the contest.
TEST_F(AirStrikes, ANationWithoutAirRollsNothingAndGetsNoBonus)
{
    ScenarioState.Nation[1] = 44;
    ScenarioState.Year = 47;  // West Germany has no air arm yet
    gAllowed = 20000;          // a bonus of 8 for a side that rolls some
    ScriptedRandom draws({50, 2, 4, 10});  // Random(0) draws nothing
    RollAirStrikes();
    EXPECT_EQ(gAirControl[1], 0);
    EXPECT_EQ(gAirControl[0], 2 * 2 + 8) << "2, doubled (4 > 2), plus the bonus";
}

TEST_F(AirStrikes, PerSideSettingsReplaceTheRollsOutsideCampaigns)
{
    gPref[38] = 6;
    // A setting of 0 is a real choice of no strikes, unlike -1.
    gPref[39] = 0;
    ScriptedRandom draws({1, 1, 10});
    RollAirStrikes();
    EXPECT_EQ(gAirControl[0], 6);
    EXPECT_EQ(gAirControl[1], 0);
    // The settings and the script stay in place for the second roll, so losing the 6 strikes shows
    // that the campaign flag turns the settings off.
    ScenarioState.CampaignFlag = 1;
    RollAirStrikes();
    EXPECT_EQ(gAirControl[0], 0) << "a campaign ignores the settings";
    EXPECT_EQ(gAirControl[1], 0);
}

} // namespace
