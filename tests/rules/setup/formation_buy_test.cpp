// Formation templates expanded into unit types at the battle date and bought
// as units, leaders and formation records, on a small OB written per case.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/setup/formation_buy.h"
#include "game/rules/units/unit_costs.h"
#include "game/rules/units/unit_creation.h"

#include "tests/common/purchase_test.h"
#include "tests/common/synthetic_ob.h"

namespace {

using test_ob::SyntheticOb;

constexpr int kNation = 5;
// Slots in these tests hold either a unit type number or 1000 plus a template number, so 1020
// means template 20 as a sub-formation.
constexpr int kInfantry = 3;   // an infantry class (command branch infantry)
constexpr int kTank = 12;
constexpr int kFighterBomber = 44;

// The cases share one pattern: write units and templates to a SyntheticOb, Install it for kNation,
// let ExpandFormationTemplate fill FormationBuyList, then check the list or pass it on to
// BuyFormation. Install has to come before the expansion, and again after templates are added.
class FormationBuy : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        PlayNations(kNation, kNation);
        // Large enough that points do not limit a purchase; the case about short points sets its
        // own allowance.
        gAllowed = 60000;
        gSpent = 0;
    }
    void TearDown() override
    {
        // These are globals that outlive a test, so they go back to zero before the base class
        // tears down, and a later case starts without modifiers or a home nation.
        CapturedMode = GarrisonMark = 0;
        HomeNation[0] = HomeNation[1] = 0;
        FormationExperienceMod = FormationMoraleMod = 0;
        PurchaseTest::TearDown();
    }
    static int Entries()
    {
        int n = 0;
        // A free entry has unit type 0, so counting positive types gives the length of the
        // expansion.
        for (const FormationBuyEntry& e : FormationBuyList) n += e.UnitType > 0 ? 1 : 0;
        return n;
    }
    // Returns the types in list order, so a comparison checks the order of the slots as well as
    // the choice.
    static std::vector<int> Types()
    {
        std::vector<int> t;
        for (const FormationBuyEntry& e : FormationBuyList)
            if (e.UnitType > 0) t.push_back(e.UnitType);
        return t;
    }
    static int UnitsOf(int side)
    {
        int n = 0;
        for (const UnitRecord& u : gUnit) n += u.InUse && u.Side == side ? 1 : 0;
        return n;
    }
};

// Which sub-formations a template of each type takes: a Platoon none, a
// Company Platoons and Sections, a Combat Group Sections, a Naval any; a Bn HQ
// buys its first slot only.
struct SubCase {
    int parentType;
    int subType;
    // The parent lists one unit and one sub-formation of two units, so 3 means the sub-formation
    // was taken and 1 that it was refused or not reached.
    int entries;
};

class SubFormations : public FormationBuy, public ::testing::WithParamInterface<SubCase> {};

TEST_P(SubFormations, ATemplateTakesTheSubFormationsItsTypeMayList)
{
    const SubCase c = GetParam();
    SyntheticOb ob;
    ob.Unit(10, kInfantry, kNation, 50, 99, 20).Unit(11, kTank, kNation, 50, 99, 60);
    ob.Template(20, c.subType, {11, 11}).Template(30, c.parentType, {10, 1020});
    ob.Install(kNation);
    // With {10, 1020} the direct slot gives one entry and template 20 gives two more when its type
    // is allowed: 1 + 2 = 3.
    ExpandFormationTemplate(30, 0);
    EXPECT_EQ(Entries(), c.entries);
}

INSTANTIATE_TEST_SUITE_P(Types, SubFormations,
                         ::testing::Values(SubCase{0, 0, 1}, SubCase{1, 0, 1}, SubCase{2, 1, 3}, SubCase{2, 0, 3},
                                           SubCase{2, 2, 1}, SubCase{3, 0, 3}, SubCase{3, 1, 1}, SubCase{4, 2, 3},
                                           SubCase{5, 0, 1}));

TEST_F(FormationBuy, ABnHqTemplateExpandsItsFirstSlotOnly)
{
    SyntheticOb ob;
    ob.Unit(10, kInfantry, kNation, 50, 99, 20).Unit(11, kTank, kNation, 50, 99, 60);
    ob.Template(1, 5, {10, 11, 11}).Install(kNation);
    // The returned cost covers what was entered: one unit of cost 20, with nothing for the two
    // tanks behind it.
    EXPECT_EQ(ExpandFormationTemplate(1, 0), UnitPurchaseCost(20, 0, 0, 0));
    EXPECT_EQ(Types(), (std::vector<int>{10}));
}

TEST_F(FormationBuy, OneClassGetsOneTypeAcrossSubFormationsAndRepeatsAreCopied)
{
    SyntheticOb ob;
    ob.Unit(10, kInfantry, kNation, 50, 99, 20).Unit(12, kInfantry, kNation, 50, 99, 25).Unit(30, kTank, kNation, 50, 99, 60);
    // Expansion order is the tank, three members of template 20, then one of template 21, which
    // makes five entries at indexes 0 to 4.
    ob.Template(20, 1, {10, 10, 10}).Template(21, 1, {12}).Template(40, 2, {30, 1020, 1021}).Install(kNation);
    ExpandFormationTemplate(40, 0);
    const std::vector<int> t = Types();
    // An assertion rather than an expectation, because the checks below index up to t[4].
    ASSERT_EQ(t.size(), 5u);
    // Either infantry type may be drawn, so the entries are compared with each other and not with
    // a fixed number.
    EXPECT_EQ(t[1], t[2]);
    EXPECT_EQ(t[1], t[3]);
    EXPECT_EQ(t[4], t[1]) << "the second sub-formation's member of the same class takes the settled type";
    // Group is the ordinal of the sub-formation within the parent, counted from 1, while Template
    // keeps the number of the template the member came from.
    EXPECT_EQ(FormationBuyList[1].Group, 1);
    EXPECT_EQ(FormationBuyList[4].Group, 2);
    EXPECT_EQ(FormationBuyList[4].Template, 21);

    // A repeat copies: three listings draw as much as one.
    ScriptedRandom once;
    ob.Template(22, 1, {10}).Template(41, 2, {30, 1022}).Install(kNation);
    ExpandFormationTemplate(41, 0);
    // Templates 40 and 41 both hold the tank and infantry members. Equal request counts therefore
    // show that neither the repeats nor the second infantry sub-formation caused another draw.
    const std::size_t single = once.Requests().size();
    ScriptedRandom thrice;
    ExpandFormationTemplate(40, 0);
    EXPECT_EQ(thrice.Requests().size(), single);
}

TEST_F(FormationBuy, AListOnlyTypeIsTakenWhereATemplateNamesIt)
{
    SyntheticOb ob;
    // The trailing 3 marks type 13 as list-only. It is the cheaper of the two, so its absence from
    // the first expansion is due to that mark and not to its price.
    ob.Unit(10, kInfantry, kNation, 50, 99, 20).Unit(13, kInfantry, kNation, 50, 99, 10, 3);
    ob.Template(20, 0, {10}).Template(21, 0, {13, 10}).Install(kNation);
    ExpandFormationTemplate(20, 0);
    EXPECT_EQ(Types(), (std::vector<int>{10}));
    ExpandFormationTemplate(21, 0);
    // The first slot settles the infantry class to 13, and the second slot then takes 13 although
    // it lists 10.
    EXPECT_EQ(Types(), (std::vector<int>{13, 13})) << "the class is settled to the listed type";
}

// One resolution with a later, dearer type: the incumbent (the listed member,
// a third of its weight) is drawn against the candidate.
TEST_F(FormationBuy, AResolutionDrawsTheIncumbentThenTheCandidate)
{
    SyntheticOb ob;
    ob.Unit(10, kInfantry, kNation, 50, 90, 20).Unit(11, kInfantry, kNation, 50, 95, 40);
    ob.Template(20, 0, {10}).Install(kNation);
    {
        // The script answers the random requests in order, the incumbent's first. The lower draw
        // wins, and a tie goes to the candidate because the incumbent has to be strictly below it.
        ScriptedRandom draws({5, 3});
        ExpandFormationTemplate(20, 0);
        // The incumbent draws from a range of 24 / 3 = 8 and the candidate from 44, so the smaller
        // range favours keeping the listed type.
        EXPECT_EQ(draws.Requests(), (std::vector<std::int32_t>{24 / 3, 44}));
        EXPECT_EQ(Types(), (std::vector<int>{11})) << "5 is not below 3: the candidate wins";
    }
    {
        ScriptedRandom draws({2, 30});
        ExpandFormationTemplate(20, 0);
        EXPECT_EQ(Types(), (std::vector<int>{10})) << "2 is below 30: the incumbent stays";
    }
}

TEST_F(FormationBuy, OutOfServiceAndOtherNationsTypesAreNotChosen)
{
    SyntheticOb ob;
    ob.Unit(10, kInfantry, kNation, 50, 70, 20)         // left service before 80
        .Unit(11, kInfantry, kNation + 1, 50, 99, 20)   // another nation's
        .Unit(12, kInfantry, kNation, 50, 99, 1200)     // dearer than any owned type: nation 99
        .Unit(14, kInfantry, kNation, 50, 99, 30);
    // Template 20 lists a type that has left service, so the expansion has to replace it from the
    // same class; type 14 is the only one that qualifies.
    ob.Template(20, 0, {10}).Template(21, 0, {12}).Install(kNation);
    ExpandFormationTemplate(20, 0);
    EXPECT_EQ(Types(), (std::vector<int>{14}));
    // The last two arguments are the template's own first and last year. 40 to 70 ends before the
    // battle year of 80, although type 14 could still fill the slot.
    ob.Template(22, 0, {10}).Template(20, 0, {10}, 40, 70).Install(kNation);
    EXPECT_EQ(ExpandFormationTemplate(20, 0), 0) << "a template out of its dates expands to nothing";
    // The earlier expansion left an entry in the list, so a refused template also has to clear it;
    // otherwise BuyFormation would find the old members.
    EXPECT_EQ(Entries(), 0);
}

TEST_F(FormationBuy, TheExpansionStopsAtSixtyEntries)
{
    SyntheticOb ob;
    ob.Unit(10, kInfantry, kNation, 50, 99, 20);
    ob.Template(20, 0, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    // Ten sub-formations of ten members would make 100 entries; type 4 is used because it accepts
    // the nested template.
    ob.Template(30, 4, {1020, 1020, 1020, 1020, 1020, 1020, 1020, 1020, 1020, 1020});
    ob.Install(kNation);
    EXPECT_EQ(ExpandFormationTemplate(30, 0), 60 * UnitPurchaseCost(20, 0, 0, 0));
    EXPECT_EQ(Entries(), 60);
    // Groups of ten fill the list in order, so index 59 is the last member of the sixth group: 59
    // / 10 + 1 = 6.
    EXPECT_EQ(FormationBuyList[59].Group, 6);
}

TEST_F(FormationBuy, ASubFormationSlotNamingNoTypeMakesNoEntry)
{
    SyntheticOb ob;
    ob.Unit(10, kInfantry, kNation, 50, 99, 20).Unit(11, kTank, kNation, 50, 99, 50);
    ob.Template(20, 0, {10, 0, 11});      // k = 2: the empty slot, and 11 is never reached
    ob.Template(21, 0, {10, 1005, 11});   // a formation inside a sub-formation
    // Template 5 really exists, so {10, 11} shows that the nested 1005 was skipped. Had it been
    // expanded, a second tank would appear.
    ob.Template(5, 0, {11});
    ob.Template(30, 2, {1020}).Template(31, 2, {1021}).Install(kNation);
    ExpandFormationTemplate(30, 0);
    EXPECT_EQ(Types(), (std::vector<int>{10}));
    ExpandFormationTemplate(31, 0);
    EXPECT_EQ(Types(), (std::vector<int>{10, 11}));
    // Checks that a skipped slot leaves no gap and that nothing remains behind the two entries.
    for (int i = 2; i < kFormationBuyEntries; ++i) EXPECT_EQ(FormationBuyList[i].UnitType, 0);
}

TEST_F(FormationBuy, ShortPointsSkipDearMembersAndTheFirstBoughtLeads)
{
    SyntheticOb ob;
    ob.Unit(30, kTank, kNation, 50, 99, 100).Unit(10, kInfantry, kNation, 50, 99, 20);
    ob.Template(1, 5, {10}).Template(40, 1, {30, 10, 10}).Install(kNation);
    // The side needs its force HQ first, since a side's first formation becomes that HQ and would
    // not get the ordinary values checked below.
    BuyDefaultFormation(0);
    const std::int16_t hq = FirstUnitOfSide(0);
    const std::uint16_t each = UnitPurchaseCost(20, 0, 0, 0);
    gSpent = 0;
    // Room for two infantry units and 10 points over. The tank, listed first, does not fit, and
    // the purchase has to go on to the cheaper members instead of stopping.
    gAllowed = static_cast<std::uint16_t>(2 * each + 10);
    ExpandFormationTemplate(40, 0);
    BuyFormation(0, 40);
    EXPECT_EQ(gSpent, 2 * each);
    // The force HQ and the two infantry units.
    EXPECT_EQ(UnitsOf(0), 3);
    const int first = NextUnitOfSide(0, hq, false);
    // Stops the test before a missing unit's number is used as an index into gUnit and gLeader.
    ASSERT_GT(first, hq);
    const FormationRecord& f = gForm[gUnit[first].Formation];
    // The tank was listed first but not bought, so command goes to the first unit actually
    // created. The formation then reports to the force HQ.
    EXPECT_EQ(int{f.HqUnit}, first);
    EXPECT_EQ(int{f.CommandUnit}, first);
    EXPECT_EQ(int{f.HigherHqUnit}, hq);
    EXPECT_EQ(+f.HoldOrders, 99);
    EXPECT_EQ(int{f.DeployMode}, 10);
    EXPECT_EQ(int{f.CommandLink}, 12);
    EXPECT_EQ(int{gUnit[first].Cost}, each);
    const int rank = gLeader[first].Rank;
    EXPECT_TRUE(rank == 4 || rank == 5) << rank;
}

TEST_F(FormationBuy, TheSidesFirstFormationIsItsForceHq)
{
    SyntheticOb ob;
    ob.Unit(10, kInfantry, kNation, 50, 99, 20);
    ob.Template(1, 5, {10}).Install(kNation);
    // Has to exist before the purchase, because rank and rally are drawn while the leader is
    // created.
    ScriptedRandom draws;  // every draw 0
    BuyDefaultFormation(0);
    const std::int16_t hq = FirstUnitOfSide(0);
    ASSERT_GE(hq, 0);
    const FormationRecord& f = gForm[gUnit[hq].Formation];
    EXPECT_EQ(+f.Level, 3);
    EXPECT_EQ(+gLeader[hq].Rank, 8);
    EXPECT_EQ(int{f.HqUnit}, hq);
    const int m = NationalMoraleTable[kNation][NationalEraIndex(80)];
    // Integer division: 5 / 2 gives 2, and the national morale term is halved in the same way.
    const int rally = 5 / 2 + (m + 5) / 2;  // every draw 0
    EXPECT_EQ(+gLeader[hq].Rally, rally + 4 + 10) << "rank 4 (RandomRange1(4) gave 1), then 10 for the force HQ";
    EXPECT_EQ(gSpent, UnitPurchaseCost(20, 0, 0, 0));
}

TEST_F(FormationBuy, ALandingSideOverTheBeachCapBuysNothing)
{
    SyntheticOb ob;
    ob.Unit(10, kInfantry, kNation, 50, 99, 1);
    ob.Template(40, 0, {10}).Install(kNation);
    // Fills the unit table directly, setting just the two fields that count a unit for a side, so
    // the cap is reached without buying.
    for (int n = 0; n < 351; ++n) {
        gUnit[n].InUse = 1;
        gUnit[n].Side = 0;
    }
    gBeach = 1;
    ScenarioState.Mission[0] = 0;
    // Expanded once for both attempts: the refused purchase leaves the list usable, so only the
    // changed mission explains the different result.
    ExpandFormationTemplate(40, 0);
    BuyFormation(0, 40);
    EXPECT_EQ(UnitsOf(0), 351);
    ScenarioState.Mission[0] = 3;  // the defender is not capped
    BuyFormation(0, 40);
    EXPECT_EQ(UnitsOf(0), 352);
}

TEST_F(FormationBuy, AnAirPurchaseUsesOneStrikeOutsideTheEditor)
{
    SyntheticOb ob;
    ob.Unit(10, kInfantry, kNation, 50, 99, 20).Unit(44, kFighterBomber, kNation, 50, 99, 90);
    ob.Template(1, 5, {10}).Template(46, 0, {44, 44}).Template(47, 0, {10}).Install(kNation);
    // Bought before the strike is granted, so that the count of 1 is not touched by the setup.
    BuyDefaultFormation(0);
    gAirControl[0] = 1;
    ExpandFormationTemplate(47, 0);
    BuyFormation(0, 47);
    EXPECT_EQ(gAirControl[0], 1) << "no air unit, no strike";
    InScenarioEditor = 1;
    ExpandFormationTemplate(46, 0);
    BuyFormation(0, 46);
    EXPECT_EQ(gAirControl[0], 1) << "the editor's purchases use none";
    InScenarioEditor = 0;
    ExpandFormationTemplate(46, 0);
    BuyFormation(0, 46);
    // Template 46 holds two aircraft, yet the count falls from 1 to 0: the strike is charged per
    // purchase, not per aircraft.
    EXPECT_EQ(gAirControl[0], 0);
}

TEST_F(FormationBuy, AirStrikeTestsLookOneLevelDeep)
{
    SyntheticOb ob;
    ob.Unit(10, kInfantry, kNation, 50, 99, 20).Unit(44, kFighterBomber, kNation, 50, 99, 90);
    ob.Unit(53, 53, kNation, 50, 99, 90);  // a helicopter
    // Template 20 reaches its aircraft through 1046 and template 21 its helicopter through 1022,
    // so each is one level below the template asked about.
    ob.Template(46, 0, {44}).Template(20, 0, {10, 1046}).Template(21, 0, {10, 1022}).Template(22, 0, {53});
    ob.Install(kNation);
    EXPECT_TRUE(FormationHasAirStrike(46, false));
    // The second argument limits the test to the template's own slots; template 46 passes either
    // way because its aircraft is listed directly.
    EXPECT_TRUE(FormationHasAirStrike(46, true));
    EXPECT_TRUE(FormationHasAirStrike(20, false));
    EXPECT_FALSE(FormationHasAirStrike(20, true)) << "its only air unit sits in a sub-formation";
    EXPECT_TRUE(FormationHasAircraft(20));
    EXPECT_FALSE(FormationHasHelicopter(20));
    EXPECT_TRUE(FormationHasHelicopter(21));
    // A number with no template in this OB gives false.
    EXPECT_FALSE(FormationHasAirStrike(1000, false));
}

TEST_F(FormationBuy, TheAvailableTypesPreferTheLaterOfEqualWeights)
{
    SyntheticOb ob;
    ob.Unit(10, kInfantry, kNation, 50, 99, 20).Unit(12, kInfantry, kNation, 50, 99, 20);
    ob.Unit(15, kInfantry, kNation, 50, 99, 40).Unit(16, kInfantry, kNation, 50, 70, 5);
    ob.Unit(17, kTank, kNation, 50, 99, 50);
    ob.Template(20, 0, {10}).Template(21, 0, {1020, 17}).Install(kNation);
    // Fills the tables read below for side 0.
    BuildAvailableTypes(0);
    // Types 10 and 12 both cost 20 and the later one wins. Type 15 is available but dearer, and
    // type 16 is cheapest but ended in 70.
    EXPECT_EQ(BestTypeOfClass[kInfantry], 12);
    EXPECT_EQ(TypeAvailable[15], 1);
    EXPECT_EQ(TypeAvailable[16], 0) << "out of service";
    // The template lists 10, but the answer is the best type of that member's class, which is 12.
    EXPECT_EQ(BestTypeForTemplate(20), 12);
    EXPECT_EQ(BestTypeForTemplate(21), 12) << "a first slot naming a sub-formation stands for its first member";
}

} // namespace
