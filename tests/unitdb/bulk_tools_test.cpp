// The bulk edit tools over small records: what each changes and what it
// leaves alone.
#include <memory>

#include <gtest/gtest.h>

#include "tools/unitdb/model/bulk_tools.h"

using namespace unitdb;

namespace {

// Builds a new record on each call, so tests can change it freely. The entries are near misses of
// each other: names that differ in case or by a suffix, and a weapon with the same name as a tank.
// Unit 5 shares class 0 and nation 0 with the unused entries but has a name.
std::unique_ptr<OBRecord> Record()
{
    auto r = std::make_unique<OBRecord>();
    auto unit = [&](int e, const char* name, int cls, int nation) {
        OBUnit& u = r->units[static_cast<std::size_t>(e)];
        u.name = name;
        u.unitClass = static_cast<std::uint8_t>(cls);
        u.nation = static_cast<std::uint8_t>(nation);
    };
    unit(1, "T-72", 59, 7);
    unit(2, "t-72", 59, 7);
    unit(3, "T-72A", 59, 7);
    unit(4, "Squad", 1, 3);
    unit(5, "Jeep", 0, 0);
    r->units[6].nation = 7;   // an empty entry of nation 7
    r->formations[1].name = "Coy";
    r->formations[1].nation = 7;
    r->formations[1].members = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    r->formations[2].name = "Pl";
    r->formations[2].nation = 3;
    r->weapons[1].name = "T-72";
    return r;
}

} // namespace

TEST(BulkTools, ReclassifyNamedUnitsOfOneClass)
{
    // classOf1 is the class unit 1 must have afterwards, whether or not the case touches it.
    struct Case {
        const char* from;
        const char* to;
        std::vector<int> changed;
        int classOf1;
    } cases[] = {
        {"59", "125", {1, 2, 3}, 125},
        {"59", "59", {1, 2, 3}, 59},   // counts and changes nothing
        {"0", "5", {5}, 59},           // empty entries keep class 0
        {"300", "1", {}, 59},          // clamped to 255: no unit
        {"x5x9", "1", {1, 2, 3}, 1},   // letters dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // Every case starts from a new record, since an earlier reclassification would change
        // which units match.
        auto r = Record();
        BulkChange change = Reclassify(*r, c.from, c.to);
        EXPECT_EQ(change.units, c.changed);
        EXPECT_EQ(r->units[1].unitClass, c.classOf1);
        // Unit 6 and the entries after it have no name and must keep class 0, even when class 0 is
        // the one searched for. ASSERT stops at the first bad entry instead of reporting hundreds.
        for (int e = 6; e <= kLastUnit; ++e) ASSERT_EQ(r->units[static_cast<std::size_t>(e)].unitClass, 0) << e;
    }
    EXPECT_EQ(ReclassifyStatus(3), "Reclassified : 3 Units");
}

TEST(BulkTools, ReclassifyWithABadNumberChangesNothing)
{
    auto r = Record();
    // Letters are dropped but the minus is kept, otherwise "1-2" would be read as 12. The
    // exception comes before any unit is changed.
    EXPECT_THROW(Reclassify(*r, "59", "1-2"), NumberTextError);
    EXPECT_EQ(r->units[1].unitClass, 59);
}

TEST(BulkTools, RenationaliseUnitsAndFormations)
{
    auto r = Record();
    BulkChange c = Renationalise(*r, "7", "4");
    // Entry 6 is included although it has no name: this tool goes by nation alone, unlike
    // Reclassify, which passes over nameless entries.
    EXPECT_EQ(c.units, (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(c.formations, std::vector<int>{1});
    EXPECT_EQ(r->units[1].nation, 4);
    EXPECT_EQ(r->units[4].nation, 3);
    EXPECT_EQ(r->formations[2].nation, 3);
    EXPECT_EQ(RenationaliseProgress(4, 0), "Processed : 4 Units, 0 Formations");
    EXPECT_EQ(RenationaliseUnitProgress(4), "Processed : 4 Units");
    // No formation of the nation: the formation count stays 0.
    c = Renationalise(*r, "3", "9");
    EXPECT_EQ(c.units, std::vector<int>{4});
    EXPECT_EQ(c.formations, std::vector<int>{2});
    c = Renationalise(*r, "150", "1");   // clamped to 99
    EXPECT_TRUE(c.Empty());
    ObNameTables names;
    names.nationNames[5] = "Ruritania";
    names.nationNames[42] = "Borduria";
    // The nation number is padded to two digits, so 5 is shown as 05.
    EXPECT_EQ(RenatCurrentLabel(5, names), "Current Jex : 05 - Ruritania");
    EXPECT_EQ(RenatCurrentLabel(42, names), "Current Jex : 42 - Borduria");
}

TEST(BulkTools, DeleteAllMarkedEmptiesOneNation)
{
    auto r = Record();
    r->units[1].ew = 3;
    r->units[1].spareA = 8;
    r->units[1].icon = 1200;
    // The two flags switch units and formations, in that order.
    BulkChange c = DeleteAllMarked(*r, 7, true, true);
    EXPECT_EQ(c.units, (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(c.formations, std::vector<int>{1});
    EXPECT_TRUE(r->units[1].name.empty());
    EXPECT_EQ(r->units[1].icon, 0);
    EXPECT_EQ(r->units[1].nation, 0);
    EXPECT_EQ(r->units[1].ew, 3);       // left as it was
    EXPECT_EQ(r->units[1].spareA, 8);
    // The whole formation must equal a new one, so its member list is cleared as well as its name
    // and nation.
    EXPECT_EQ(r->formations[1], OBFormation{});
    EXPECT_EQ(r->units[4].name, "Squad");
    // Only formations, nation 0: the deleted units stay in the formations using them.
    auto r2 = Record();
    c = DeleteAllMarked(*r2, 0, true, false);
    EXPECT_EQ(c.formations, std::vector<int>{});
    EXPECT_TRUE(r2->units[5].name.empty());
    // Five units have another nation: 1, 2, 3, 4 and 6. Together with these 994 that makes 999
    // entries.
    EXPECT_EQ(c.units.size(), 994u);   // every entry of nation 0, named or not
    // With the units flag off, nation 7 loses its formation but keeps its units.
    c = DeleteAllMarked(*r2, 7, false, true);
    EXPECT_TRUE(c.units.empty());
    EXPECT_EQ(r2->units[1].name, "T-72");
}

TEST(BulkTools, SearchAndReplaceWholeNamesInAnyCase)
{
    auto r = Record();
    // The number selects the page: 2 is units, 1 weapons. Blanks around both texts are trimmed, so
    // the search matches "T-72" and the stored name has no blanks.
    auto c = SearchAndReplace(*r, 2, "  t-72 ", " T-72B ");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->units, (std::vector<int>{1, 2}));
    EXPECT_EQ(r->units[1].name, "T-72B");
    EXPECT_EQ(r->units[2].name, "T-72B");
    // Only whole names match, so the suffix protects this one.
    EXPECT_EQ(r->units[3].name, "T-72A");
    EXPECT_EQ(r->weapons[1].name, "T-72");   // another page's entries stay
    c = SearchAndReplace(*r, 1, "T-72", "A name longer than fifteen");
    ASSERT_TRUE(c);
    // A replacement is cut to 15 characters, here in the middle of "than".
    EXPECT_EQ(r->weapons[1].name, "A name longer t");
    c = SearchAndReplace(*r, 4, "Coy", "X");   // the Load/Save page replaces nothing
    ASSERT_TRUE(c);
    // A page with nothing to replace returns a change with no entries. That differs from a refused
    // search, which returns no change at all.
    EXPECT_TRUE(c->Empty());
}

TEST(BulkTools, SearchAndReplaceRefusesAnEmptySearch)
{
    auto r = Record();
    for (const char* search : {"", "   "}) {
        EXPECT_FALSE(SearchAndReplace(*r, 2, search, "Filler"));
        // Unit 6 has an empty name, so an empty search that was let through would rename it.
        EXPECT_TRUE(r->units[6].name.empty());
    }
}

TEST(BulkTools, ResetAllIconsToSummer)
{
    auto r = Record();
    r->units[1].icon = 1200;
    r->units[1].winterIcon = 1300;
    r->units[1].desertIcon = 0;
    r->units[2].icon = 5;
    r->units[2].winterIcon = 5;
    r->units[2].desertIcon = 5;
    BulkChange c = ResetAllIcons(*r);
    // Unit 2 already has the same icon in all three fields, so it is not reported as changed.
    EXPECT_EQ(c.units, std::vector<int>{1});
    EXPECT_EQ(r->units[1].winterIcon, 1200);
    EXPECT_EQ(r->units[1].desertIcon, 1200);
    // Touches takes a page number and an entry. Unit 1 on page 2 was changed; the same entry on
    // page 3 and unit 2 on page 2 were not.
    EXPECT_TRUE(c.Touches(2, 1));
    EXPECT_FALSE(c.Touches(3, 1));
    EXPECT_FALSE(c.Touches(2, 2));
}

TEST(BulkTools, IconBitmapsGoToTheObFolder)
{
    // The folder comes without a trailing slash, so the separator is added here, and the blank in
    // its name is kept as it is.
    EXPECT_EQ(IconBitmapPath("/games/k/game data/oobs", "BigImage.bmp"), "/games/k/game data/oobs/BigImage.bmp");
}
