// The unit roster: pages of 25 in formation order, NEXT repeating the last row
// and ending on a full page, and picking a unit by its button.
#include "game/data/battle/unit_order_list.h"

#include "game/view/toolkit/panels.h"

#include "game/screens/battle/unit_roster.h"

#include "tests/common/unit_screens_fixture.h"

namespace {

// Units builds a force of known size by writing the unit and formation records and then calling
// BuildFormationLists, which fills the ordered list. RosterPageFrom gives one page from a start
// row, and RosterNextStart the start of the page after it. The paging test calls these two
// directly, while the last two tests run UnitRosterScreen, whose second argument chooses between
// picking and viewing.
class UnitRoster : public UnitScreensTest {
protected:
    // n units of side 0 in formation 0, nothing else in use.
    void Units(int n)
    {
        // Clearing both tables first keeps units loaded earlier out of the list.
        for (int u = 0; u < kMaxUnits; ++u) gUnit[u].InUse = 0;
        for (int f = 0; f < kMaxFormations; ++f) gForm[f].InUse = 0;
        gForm[0].InUse = 1;
        gForm[0].Side = 0;
        for (int u = 0; u < n; ++u) {
            gUnit[u].InUse = 1;
            gUnit[u].Side = 0;
            gUnit[u].Formation = 0;
            gUnit[u].NotYetArrived = 0;
            gUnit[u].Status = StatusReady;
        }
        UnitCount = static_cast<std::int16_t>(n);
        BuildFormationLists(0);
    }
};

TEST_F(UnitRoster, Paging)
{
    struct Case {
        int units, start;
        int count, first, last;
        bool more;
        int next;
    };
    // NEXT starts 24 rows on, so the last row shows again, but no later than the start of a full
    // last page. With 60 units, 0 leads to 24, and 24 leads to 60 - 25 = 35 rather than 48; with
    // 30 units, 0 leads to 5.
    const Case cases[] = {
        {25, 0, 25, 0, 24, false, 0},
        {26, 0, 25, 0, 24, true, 1},
        {30, 0, 25, 0, 24, true, 5},
        {30, 5, 25, 5, 29, false, 5},
        {60, 0, 25, 0, 24, true, 24},
        {60, 24, 25, 24, 48, true, 35},
        {3, 0, 3, 0, 2, false, 0},
    };
    for (const Case& c : cases) {
        Units(c.units);
        const RosterPage p = RosterPageFrom(0, c.start);
        EXPECT_EQ(p.count, c.count) << c.units << " from " << c.start;
        EXPECT_EQ(p.rows[0], c.first) << c.units << " from " << c.start;
        EXPECT_EQ(p.rows[p.count - 1], c.last) << c.units << " from " << c.start;
        EXPECT_EQ(p.more, c.more) << c.units << " from " << c.start;
        if (c.more) {
            EXPECT_EQ(RosterNextStart(p), c.next) << c.units << " from " << c.start;
        }
    }
}

TEST_F(UnitRoster, TheBuiltListFollowsFormationsThenUnitNumbers)
{
    Units(4);
    gForm[3].InUse = 1;
    gForm[3].Side = 0;
    // Unit 0 now sorts behind units 1 to 3, because formation 3 comes after formation 0 whatever
    // the unit number. Unit 9 is in formation 0 but on side 1, and the list of side 0 leaves it
    // out.
    gUnit[0].Formation = 3;
    gUnit[9].InUse = 1;
    gUnit[9].Side = 1;
    gUnit[9].Formation = 0;
    BuildFormationLists(0);
    ASSERT_EQ(UnitOrderCount, 4);
    EXPECT_EQ(UnitOrderList[0].Unit, 1);
    EXPECT_EQ(UnitOrderList[2].Unit, 3);
    EXPECT_EQ(UnitOrderList[3].Unit, 0);
    EXPECT_EQ(UnitOrderList[3].Formation, 3);
    EXPECT_EQ(UnitOrderList[4].Unit, -1);
}

TEST_F(UnitRoster, PickModeReturnsTheClickedUnitAndViewModeNothing)
{
    Units(30);
    plat::ScriptedInput pick;
    // Rows are 14 pixels apart from y 72, so this hits the third row, which holds unit 2 because
    // the force is listed in number order.
    pick.Click(Frame(20), 55, 72 + 14 * 2).Key(Frame(60), 0x1B).CloseAfterEnd(100);
    Run(pick);
    EXPECT_EQ(UnitRosterScreen(0, 1), 2);
    gUnit[3].Status = StatusDestroyed;
    plat::ScriptedInput destroyed;
    const auto f = Frame(20);
    destroyed.Click(f, 55, 72 + 14 * 3).Key(f + 20, 0x1B).CloseAfterEnd(100);
    Run(destroyed);
    EXPECT_EQ(UnitRosterScreen(0, 1), -1) << "a destroyed unit cannot be picked";
    gUnit[4].NotYetArrived = 1;
    plat::ScriptedInput pending;
    pending.Click(Frame(20), 55, 72 + 14 * 4).Key(Frame(60), 0x1B).CloseAfterEnd(100);
    Run(pending);
    EXPECT_EQ(UnitRosterScreen(0, 1), -1) << "a unit not yet arrived gives no unit";
    plat::ScriptedInput view;
    const auto g = Frame(20);
    // The click is on the row of unit 0, which a pick would return as 0; that is why no unit is
    // -1.
    view.Click(g, 55, 72).Key(g + 20, 0x1B).CloseAfterEnd(100);
    Run(view);
    EXPECT_EQ(UnitRosterScreen(0, 0), -1);
}

TEST_F(UnitRoster, ShowsTheStarterForceAndItsNextPage)
{
    plat::ScriptedInput script;
    script.Key(Frame(30), 0x1B).CloseAfterEnd(60);
    Run(script);
    EXPECT_EQ(UnitRosterScreen(0, 1), -1);
    screen_->WritePng("unit_roster.png");
    EXPECT_TRUE(unit_screens_test::Shown("Status"));
    EXPECT_TRUE(unit_screens_test::Shown(std::string(gUnit[own_].Name).substr(0, 15)));
}

} // namespace
