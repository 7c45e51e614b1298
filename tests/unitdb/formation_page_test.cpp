// The Formations page's model: slot labels, counts, the type rules, the
// Commit check and the store.
#include <gtest/gtest.h>

#include "tools/unitdb/model/formation_page.h"
#include "tools/unitdb/model/pick_list.h"
#include "tools/unitdb/model/record_move.h"

namespace unitdb {
namespace {

// Runs the Formations page's functions over a small OB record built in memory, with six units and
// six formations. ShowFormation turns a stored formation into a page of texts and labels, a test
// types into the page's edits, and the slot check, SaveFormation or MoveFormation then works from
// that page and the record. Googletest builds a new fixture for each test, so what one test stores
// in r never reaches the next. A slot number below 1000 names a unit and 1000 + n names formation
// n, so 1012 is the Rifle Plt.
struct FormationFixture : ::testing::Test {
    OBRecord r;
    ObNameTables names;
    void SetUp() override
    {
        // Crew equals the unit number, so a crew sum shows which units were counted: the Rifle
        // Plt's 1 + 2 + 3 + 4 gives 10.
        for (int u = 1; u <= 6; ++u) {
            r.units[std::size_t(u)].name = "Unit " + std::to_string(u);
            r.units[std::size_t(u)].crew = static_cast<std::uint8_t>(u);
        }
        auto formation = [&](int n, const char* name, int type, std::initializer_list<int> members) {
            OBFormation& f = r.formations[std::size_t(n)];
            f.name = name;
            f.formationType = static_cast<std::uint8_t>(type);
            f.fromMonth = 1, f.fromYear = 85, f.toMonth = 12, f.toYear = 120;
            std::size_t k = 0;
            // Members fill from index 0, so slot n of the page is members[n - 1].
            for (int m : members) f.members[k++] = static_cast<std::uint16_t>(m);
        };
        formation(1, "Bn HQ", 5, {1});
        formation(5, "Section", 0, {2, 3});
        // Type 5 belongs to formation 1 alone. This one breaks that on purpose, so that showing it
        // sets off the reset to type 2.
        formation(7, "Odd HQ", 5, {1, 2});
        formation(12, "Rifle Plt", 1, {1, 2, 3, 4});
        formation(23, "Battle Grp", 3, {1, 1005});
        // Holds formation 12 twice, so the totals must count a repeated member each time it
        // occurs.
        formation(30, "Rifle Coy", 2, {1, 1012, 1012, 1005});
    }
    // Passes no message list, so a test that wants the messages calls ShowFormation itself.
    // Showing can also write to r, as it does for formation 7.
    FormationPage Page(int n) { return ShowFormation(r, names, n); }
    // An empty result means the check passed. The page goes in by reference because the check
    // rewrites its slot labels, so the caller's page may differ afterwards.
    std::vector<PageMessage> Check(FormationPage& page, int n)
    {
        std::vector<PageMessage> m;
        ValidateFormationSlots(r, n, page, m);
        return m;
    }
};

TEST_F(FormationFixture, CountsAndSlotLabelsOfACompany)
{
    FormationPage p = Page(30);
    EXPECT_EQ(p.labels["FormNamelabel"], "Formation 030");
    EXPECT_EQ(p.labels["LabelCo"], "Company type formation (is allowed sub-formations of platoons or sections)");
    // One unit, two platoons of four and a section of two give 11.
    EXPECT_EQ(p.labels["TotalCount"], std::to_string(1 + 4 + 4 + 2));
    EXPECT_EQ(p.labels["LabelTotalCrew"], std::to_string(1 + 10 + 10 + 5));   // one level deep
    EXPECT_EQ(p.labels["Formslot2Label"], "Rifle Plt");
    EXPECT_EQ(p.labels["Form02TypeLabel"], "Platoon");
    EXPECT_EQ(p.labels["Form02DateLabel"], "1/85 to 12/120");
    EXPECT_EQ(p.labels["Form01TypeLabel"], "unit");
    EXPECT_TRUE(p.errorLabels.empty());
    EXPECT_EQ(Totalise(r, 1012), 4);
    EXPECT_EQ(TemplateMenCount(r, 1012), 10);
    // 1000 would be formation 0 and 2000 lies past the highest slot number, 1999. Both total 0
    // instead of failing.
    EXPECT_EQ(Totalise(r, 1000), 0);
    EXPECT_EQ(Totalise(r, 2000), 0);
}

TEST_F(FormationFixture, RuleLinesOfTheSixTypes)
{
    const char* platoon = "Platoon type formation (may only contain units)";
    struct Case {
        int type, formation;
        const char* line;
    } cases[] = {
        {0, 12, platoon}, {1, 12, platoon}, {4, 12, platoon},
        {2, 12, "Company type formation (is allowed sub-formations of platoons or sections)"},
        {5, 1, "First Formation (Battle Group HQ) - allowed sub-formations BUT NOT RECOMMENDED!"},
        {3, 1, "Combat Group (is allowed sub-formations of sections only)"},
    };
    for (const Case& c : cases) EXPECT_EQ(RuleLine(ShowFormationTypeRules(c.type), c.formation), c.line) << c.type;
}

TEST_F(FormationFixture, CommitCheckByType)
{
    // A Company holding a Combat Group.
    FormationPage co = Page(30);
    // 1023 is the Battle Grp, of type 3, so the word COMPANY in the message covers a Combat Group
    // too.
    co.edits["FormSlot4Edit"] = "1023";
    auto m = Check(co, 30);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].text, "Error(s) in formation data\r\n\r\nThe Formation In slot 4 cannot be a COMPANY\r\n");
    EXPECT_EQ(ShowSlotInfo(r, 4, "1023", co.rules).type, "ERROR - Co in a Co!");
    // A Combat Group holding a Platoon.
    FormationPage group = Page(23);
    group.edits["FormSlot2Edit"] = "1012";
    m = Check(group, 23);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].text.find("The formation in slot 2 is not a SECTION\r\n"), std::string::npos);
    EXPECT_EQ(ShowSlotInfo(r, 2, "1012", group.rules).type, "ERROR - Not a section!");
    // A Platoon holding any formation.
    FormationPage plt = Page(12);
    plt.edits["FormSlot3Edit"] = "1005";
    m = Check(plt, 12);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].text.find("The item in slot 3 is not a UNIT\r\n"), std::string::npos);
    EXPECT_EQ(ShowSlotInfo(r, 3, "1005", plt.rules).type, "ERROR - form in plt!");
    // A formation in slot 1.
    FormationPage bad = Page(12);
    bad.edits["FormSlot1Edit"] = "1005";
    m = Check(bad, 12);
    ASSERT_EQ(m.size(), 1u);
    // A formation in slot 1 gives this sentence alone, without the "Error(s) in formation data"
    // heading, and its slot line carries the error in date where the other cases use type.
    EXPECT_EQ(m[0].text, "The item in slot 1 must be a UNIT and not a FORMATION");
    EXPECT_EQ(ShowSlotInfo(r, 1, "1005", bad.rules).date, "ERROR - form in slot 1!");
    // The type box is read first: a Platoon typed as Company may hold a platoon.
    FormationPage retyped = Page(12);
    // The record still says type 1, under which 1012 would be refused, so the check passes only if
    // it takes the type from the box.
    retyped.edits["FormTypeEdit"] = "2";
    retyped.edits["FormSlot5Edit"] = "1012";
    EXPECT_TRUE(Check(retyped, 12).empty());
    // Types 0, 4 and 5 follow their rules too.
    for (int type : {0, 4}) {
        FormationPage p = Page(12);
        p.edits["FormTypeEdit"] = std::to_string(type);
        p.edits["FormSlot6Edit"] = "1005";
        EXPECT_EQ(Check(p, 12).size(), 1u) << type;
    }
    FormationPage hq = Page(1);
    // 1030 is a company and is refused under type 5, while the platoon 1012, typed into the same
    // box next, is accepted.
    hq.edits["FormSlot2Edit"] = "1030";
    EXPECT_EQ(Check(hq, 1).size(), 1u);
    hq.edits["FormSlot2Edit"] = "1012";
    EXPECT_TRUE(Check(hq, 1).empty());
}

// A slot of 1000, or above 1999, names no formation and is refused where sub-formations may stand.
TEST_F(FormationFixture, ASlotNamingNoFormationIsRefused)
{
    for (const char* text : {"1000", "2000", "1999"}) {
        FormationPage co = Page(30);
        co.edits["FormSlot4Edit"] = text;
        const auto m = Check(co, 30);
        // 1999 - 1000 = 999, a formation the fixture never fills, so being blank is no ground for
        // refusal.
        if (std::string(text) == "1999") {
            EXPECT_TRUE(m.empty()) << "formation 999 is a formation";
            continue;
        }
        ASSERT_EQ(m.size(), 1u) << text;
        EXPECT_EQ(m[0].text, "Error(s) in formation data\r\n\r\nThe formation in slot 4 does not exist\r\n") << text;
    }
}

// A Bn HQ type outside formation 1 is stored as a Company the moment it is shown: the message shows
// once, and the page holds no change to commit.
TEST_F(FormationFixture, ShowingABnHqOutsideFormationOneStoresACompany)
{
    std::vector<PageMessage> m;
    FormationPage p = ShowFormation(r, names, 7, &m);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].text, "Only the first formation can be the Bn HQ!\r\n\r\nThis formation code reset to Company");
    EXPECT_EQ(p.edits["FormTypeEdit"], "2");
    // The box, the page's working type and the record must agree on 2, or the save below could
    // find a difference to store.
    EXPECT_EQ(p.workingType, 2);
    EXPECT_EQ(r.formations[7].formationType, 2);
    EXPECT_FALSE(SaveFormation(p.edits, r, 7)) << "committing the page shown changes nothing more";
    // The first message is still in the list and would spoil the empty check that follows.
    m.clear();
    ShowFormation(r, names, 7, &m);
    EXPECT_TRUE(m.empty()) << "the message shows once";
    // Formation 1 has type 5 as well, but there it is allowed and raises no message.
    ShowFormation(r, names, 1, &m);
    EXPECT_TRUE(m.empty());
}

// A refused Commit redraws the slot lines from the boxes as typed: a Platoon given a formation in
// slot 2 shows why in maroon, not the old slot's type and dates.
TEST_F(FormationFixture, ARefusedCommitShowsTheTypedSlots)
{
    FormationPage p = Page(12);
    // Pins the label before the check, so the error text found later must come from Check and not
    // from showing the page.
    ASSERT_EQ(p.labels["Form02TypeLabel"], "unit");
    p.edits["FormSlot2Edit"] = "1005";
    EXPECT_FALSE(Check(p, 12).empty());
    EXPECT_EQ(p.labels["Form02TypeLabel"], "ERROR - form in plt!");
    EXPECT_EQ(p.labels["Formslot2Label"], "Section");
    EXPECT_TRUE(p.errorLabels.count("Form02TypeLabel"));
}

TEST_F(FormationFixture, SaveClampsAndStoresAllOrNone)
{
    FormationPage p = Page(12);
    p.edits["FormExpModEdit"] = "-40";
    p.edits["FormMoraleModEdit"] = "99";
    p.edits["FormMonthAvailEdit"] = "0";
    p.edits["FormSlot2Edit"] = "2500";
    p.edits["FormNameEdit"] = "  New name  ";
    // True means something was stored. Out-of-range numbers are pulled to the nearest bound, -40
    // to -25, 99 to 25, month 0 to 1 and slot 2500 to 1999, and the name loses its outer spaces.
    EXPECT_TRUE(SaveFormation(p.edits, r, 12));
    EXPECT_EQ(r.formations[12].experienceMod, -25);
    EXPECT_EQ(r.formations[12].moraleMod, 25);
    EXPECT_EQ(r.formations[12].fromMonth, 1);
    EXPECT_EQ(r.formations[12].members[1], 1999);
    EXPECT_EQ(r.formations[12].name, "New name");
    OBFormation before = r.formations[12];
    p.edits["FormNameEdit"] = "Other";
    // The bad number sits in a late slot while the new name is valid, so a save that stored each
    // field as it read it would leave "Other" in the record.
    p.edits["FormSlot9Edit"] = "1-2";
    EXPECT_THROW(SaveFormation(p.edits, r, 12), NumberTextError);
    EXPECT_EQ(r.formations[12], before);
}

TEST_F(FormationFixture, NestingMarksInThePickList)
{
    // Line n stands for formation n. The last argument acts as the holder's type: a Company (2)
    // may take platoon 12 but not company 30, and a Combat Group (3) may not take the platoon
    // either.
    auto lines = PickLines(PickKind::PickFormation, r, names, 2);
    EXPECT_EQ(lines[12], "012 - Rifle Plt");
    EXPECT_EQ(lines[30], std::string("030 - ") + kInvalidChoice);
    EXPECT_EQ(PickLines(PickKind::PickFormation, r, names, 3)[12], std::string("012 - ") + kInvalidChoice);
}

TEST_F(FormationFixture, MoveChecksTheRulesFirst)
{
    FormationPage p = Page(12);
    p.edits["FormSlot3Edit"] = "1005";   // refused in a platoon
    OBRecord before = r;
    std::vector<PageMessage> m;
    EXPECT_FALSE(MoveFormation(r, 12, 40, p, m));
    EXPECT_EQ(r.formations, before.formations);
    // The page is made again because the old one still carries the refused 1005, which would stop
    // this move too.
    p = Page(12);
    ASSERT_TRUE(MoveFormation(r, 12, 40, p, m));
    EXPECT_EQ(r.formations[40].name, "Rifle Plt");
    EXPECT_EQ(r.formations[40].members[3], 4);
    // The old place must end up blank, which tells a move from a copy.
    EXPECT_EQ(r.formations[12].name, "");
}

} // namespace
} // namespace unitdb
