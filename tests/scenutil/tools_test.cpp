// The bulk tools, the formation editor's lists, the leader grid and the ratings.
#include <cstring>

#include "game/core/numbers/random.h"

#include "game/data/records/records_names.h"

#include "tools/scenutil/model/formations.h"
#include "tools/scenutil/model/report_grid.h"
#include "tools/scenutil/model/unit_tools.h"

#include "scenutil_fixture.h"

using namespace scenutil;

namespace {

// Seeds a few slots of the global unit, leader and formation tables, runs one of the scenario
// tools on them and compares the tables or the returned text with values worked out by hand. The
// helpers set only a handful of fields and return a reference into the table, so a test sets what
// else it needs through that reference. The grid tests work in steps: fill the grid from the
// tables, change cells or records, then store it back. A store or a ratings run that succeeds
// returns an empty result, hence the ASSERT_FALSE around those calls.
class ToolsTest : public ScenutilTest {
protected:
    // Puts the same number in ObNumber and UnitNation, so a test can tell which of the two a tool
    // has changed.
    static UnitRecord& Unit(int n, int ob, const char* name)
    {
        UnitRecord& u = gUnit[n];
        u.InUse = 1;
        u.ObNumber = static_cast<std::uint8_t>(ob);
        u.UnitNation = static_cast<std::uint8_t>(ob);
        u.ObIndex = 1;
        std::snprintf(u.Name, sizeof u.Name, "%s", name);
        return u;
    }
    static LeaderRecord& Leader(int l, int nation, const char* name)
    {
        LeaderRecord& r = gLeader[l];
        r.Active = 1;
        r.Nation = static_cast<std::uint8_t>(nation);
        std::snprintf(r.Name, sizeof r.Name, "%s", name);
        return r;
    }
};

TEST_F(ToolsTest, RenationaliseUnitsAndSides)
{
    Unit(1, 12, "A");
    Unit(2, 11, "B");
    ScenarioState.Nation[0] = 12;
    ScenarioState.Nation[1] = 11;
    ScenarioState.VictoryHexTable.Owner[0] = 1;
    // The two flags come after the old and the new nation. The first covers the unit's id tag, the
    // second the scenario's side nations: here UnitNation stays 12 while Nation[0] becomes 16.
    ApplyRenationalise({12, 16, false, true});
    EXPECT_EQ(+gUnit[1].ObNumber, 16);
    EXPECT_EQ(+gUnit[1].UnitNation, 12);  // id tag kept
    EXPECT_EQ(+gUnit[2].ObNumber, 11);
    EXPECT_EQ(+ScenarioState.Nation[0], 16);
    EXPECT_EQ(+ScenarioState.VictoryHexTable.Owner[0], 1);  // owners stay side numbers
    // 300 does not fit a byte and is stored as 300 - 256 = 44. With the flags swapped the id tag
    // follows, and the side's nation stays 11.
    ApplyRenationalise({11, 300, true, false});
    EXPECT_EQ(+gUnit[2].ObNumber, 44);  // a nation number keeps its byte, as the spin allows no more
    EXPECT_EQ(+gUnit[2].UnitNation, 44);
    EXPECT_EQ(+ScenarioState.Nation[1], 11);
    ApplyRenationalise({50, 51, true, true});  // no unit of nation 50: nothing changes
    EXPECT_EQ(+gUnit[1].ObNumber, 16);
}

TEST_F(ToolsTest, RenameIgnoresCaseAndRefusesAnEmptyName)
{
    Unit(1, 12, "T-72B");
    Unit(2, 12, "t-72b");
    // An empty old name would match the slots that have no name, so the call is refused before
    // anything is renamed.
    EXPECT_FALSE(RenameUnits("", "Ghost"));
    EXPECT_STREQ(gUnit[5].Name, "");  // an empty slot's name stays empty
    EXPECT_TRUE(RenameUnits("T-72b", "T-72 Ural"));
    EXPECT_STREQ(gUnit[1].Name, "T-72 Ural");
    EXPECT_STREQ(gUnit[2].Name, "T-72 Ural");
}

TEST_F(ToolsTest, IconSearchAndReplace)
{
    UnitRecord& a = Unit(1, 12, "A");
    a.Icon = 5;
    a.DesertIcon = 0;
    a.WinterIcon = 5;
    UnitRecord& b = Unit(3, 12, "B");
    b.Icon = 5;
    b.DesertIcon = 6;
    b.WinterIcon = 7;
    // One matching icon of the three is enough: unit 1 is listed for its desert icon 0, while unit
    // 3 holds 5, 6 and 7.
    EXPECT_EQ(SearchIcons(0), (std::vector<std::string>{"001 - A  - i5 d0 w5 -"}));
    EXPECT_EQ(SearchIcons(5).size(), 2u);
    ReportGrid grid;
    // The fill must come before the replacement, because StoreGrid finds customised units by
    // comparing with the values taken here.
    grid.FillReportGrid();
    IconReplaceChoice c;
    c.oldIcon = 5;
    c.newIcon = 9;
    // Only the winter icon is left in play. Unit 1 goes from 5 to 9 there and keeps its standard
    // 5; unit 3 has winter icon 7 and is passed over.
    c.standard = c.desert = false;
    const auto lines = ReplaceIcons(c, grid);
    EXPECT_EQ(lines, (std::vector<std::string>{"001 - A  - i5 d0 w9 -", "Changed 1"}));
    EXPECT_EQ(grid.Cells().At(2, ColWinterIcon), "9");
    EXPECT_EQ(+gUnit[3].Icon, 5);
    ASSERT_FALSE(grid.StoreGrid());
    EXPECT_EQ(+gUnit[1].Customised, 1);  // the snapshot still holds the old icon
    EXPECT_EQ(+gUnit[3].Customised, 0);
}

TEST_F(ToolsTest, FormationListSubUnitsAndLevels)
{
    FormationRecord& f = gForm[4];
    f.InUse = 1;
    f.Designation = 2;
    f.Level = 2;
    std::snprintf(f.Name, sizeof f.Name, "Tank Plt");
    f.CommandUnit = 7;
    f.HqUnit = 7;
    UnitRecord& u = Unit(7, 12, "M1A1");
    u.Formation = 4;
    u.LeaderLink = 7;
    // The newline at the end of the name must be gone from the sub-unit text expected below.
    Leader(7, 12, "Carver\n").Rank = 4;
    Unit(9, 12, "M1A1 b").Formation = 4;
    gUnit[9].LeaderLink = 2000;  // a link past the table
    EXPECT_EQ(FormationListEntry(4), "4 - C -> Tank Plt level = 2 UNKNOWN!");
    EXPECT_EQ(FormationListEntry(5), "5 - INACTIVE - ");
    const auto units = SubUnits(4);
    ASSERT_TRUE(units);
    ASSERT_EQ(units->size(), 2u);
    EXPECT_EQ((*units)[0].text, std::string("7 - C0> M1A1 : ") + NationName[12] + " (Leader 7 Carver)");
    EXPECT_EQ((*units)[1].leader, 2000);
    EXPECT_FALSE(SubUnits(400));
    const auto d = ShowFormationDetails(4);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->panel, "4 - C -> Tank Plt Units= 2");
    EXPECT_EQ(d->rankTitle, "2nd Lt.");
    EXPECT_EQ(d->commandUnitName, "M1A1");
    // The argument is not the level itself: 2 is stored as level 1. The refused -1 afterwards
    // leaves that 1 in place.
    EXPECT_TRUE(SetFormationLevel(4, 2));
    EXPECT_EQ(+gForm[4].Level, 1);
    EXPECT_FALSE(SetFormationLevel(4, -1));
    EXPECT_EQ(+gForm[4].Level, 1);
    EXPECT_EQ(RankTitle(11), "?");
    gForm[9].CommandUnit = -5;
    gForm[9].InUse = 1;
    EXPECT_TRUE(ShowFormationDetails(9));  // a commander outside the table shows no leader
}

TEST_F(ToolsTest, LeaderGridShowsAndSavesWithinLimits)
{
    Leader(3, 120, "Belov").Kills = 300;
    Leader(4, 12, "Carver");
    Unit(10, 12, "First").LeaderLink = 4;
    Unit(11, 12, "Second").LeaderLink = 4;
    gUnit[11].Morale = 61;
    CellGrid grid(kLeaderRows, kLeaderColumns);
    // A leader's row is his slot plus one, so Belov in slot 3 is on row 4 and Carver in slot 4 on
    // row 5.
    FillLeaderGrid(grid);
    EXPECT_EQ(grid.At(4, 3), "120");
    // 120 has no name of its own in the grid, so the name column falls back to entry 0 while the
    // number column still shows 120.
    EXPECT_EQ(grid.At(4, 4), NationName[0]);
    EXPECT_EQ(+gLeader[3].Nation, 120);  // shown, not changed
    EXPECT_EQ(grid.At(5, 11), "11");     // the later unit of two
    EXPECT_EQ(grid.At(5, 13), "61");
    EXPECT_EQ(grid.At(1, 1), "No");
    // Cells outside a field's range are limited, not refused: rank -5 becomes 0, rank 12 becomes
    // 10 and rally 300 becomes 255. Kills of 300 pass unchanged.
    grid.At(4, 5) = "-5";
    grid.At(5, 5) = "12";
    grid.At(5, 6) = "300";
    ASSERT_FALSE(SaveLeaderGrid(grid));
    EXPECT_EQ(+gLeader[3].Rank, 0);
    EXPECT_EQ(+gLeader[3].Kills, 300);
    EXPECT_EQ(+gLeader[3].Nation, 0);  // repaired at the save
    EXPECT_EQ(+gLeader[4].Rank, 10);
    EXPECT_EQ(+gLeader[4].Rally, 255);
    grid.At(5, 7) = "lots";
    // A save is all or nothing. Row 4 holds a valid rank of 2 and comes before the bad cell on row
    // 5, yet the record must keep the 6 set here.
    gLeader[3].Rank = 6;
    grid.At(4, 5) = "2";
    const auto bad = SaveLeaderGrid(grid);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->column, "*Inf Cmd");
    EXPECT_EQ(+gLeader[3].Rank, 6);
    RenationaliseLeaders(12, 16);
    EXPECT_EQ(+gLeader[4].Nation, 16);
}

TEST_F(ToolsTest, NameSearchCyclesAndSkipsTheCurrentHit)
{
    CellGrid grid(kReportRows, kReportColumns);
    grid.At(1, ColName) = "Tiger";
    grid.At(6, ColName) = "King Tiger";
    int position = 0;
    // Position and result count from 0 for row 1. The search ignores case and outer blanks and
    // starts after the current position, so it passes row 1 and finds row 6 as 5; the next call
    // wraps round to 0.
    EXPECT_EQ(SearchNameColumn(grid, ColName, " TIGER ", position), 5);
    EXPECT_EQ(SearchNameColumn(grid, ColName, "tiger", position), 0);
    EXPECT_EQ(SearchNameColumn(grid, ColName, "tiger", position), 5);
    // The only match is the current hit, which is skipped. The pass goes round the other rows and
    // stops at 4, just before it.
    EXPECT_EQ(SearchNameColumn(grid, ColName, "king", position), std::nullopt);
    EXPECT_EQ(position, 4);
    EXPECT_EQ(SearchNameColumn(grid, ColName, "", position), std::nullopt);
}

TEST_F(ToolsTest, RatingsWithTheScriptedGenerator)
{
    Unit(1, 12, "A");
    Unit(2, 11, "B").Morale = 33;
    Leader(5, 12, "L");
    RatingsChoice c;
    c.nation = "12";
    c.groups[RateMorale] = {true, "90", "100", true};
    c.groups[RateExperience] = {true, "70", "60", true};
    c.groups[RateRally] = {true, "300", "", false};
    c.groups[RateInfantry] = {true, "40", "50", true};
    c.groups[RateArmour] = {true, "41", "51", true};
    c.groups[RateArtillery] = {true, "42", "52", true};
    // Morale takes the 9, then the commands take 40 + 4 = 44, 42 + 5 = 47 and 41 + 6 = 47. Armour
    // before artillery would give 46 and 48 instead. Experience and rally are fixed values and
    // draw nothing.
    ScriptedRandom draws({9, 4, 5, 6});
    ASSERT_FALSE(ApplyRatings(c));
    EXPECT_EQ(+gUnit[1].Morale, 95);       // 90 + 9, limited to 95
    EXPECT_EQ(+gUnit[1].Experience, 70);   // low above high: a fixed 70
    EXPECT_EQ(c.groups[RateExperience].high, "70");
    EXPECT_FALSE(c.groups[RateExperience].useRange);
    EXPECT_EQ(+gLeader[5].Rally, 100);     // 300 limited before it meets its byte
    EXPECT_EQ(+gLeader[5].Command[0], 44); // infantry, then artillery, then armour
    EXPECT_EQ(+gLeader[5].Command[1], 47);
    EXPECT_EQ(+gLeader[5].Command[2], 47);
    EXPECT_EQ(draws.Used(), 4u);  // one draw a rated field
    EXPECT_EQ(+gUnit[2].Morale, 33);
}

TEST_F(ToolsTest, RatingsStopAtABadLimitOrNationZero)
{
    Unit(1, 12, "A").Morale = 20;
    RatingsChoice c;
    c.nation = "12";
    c.groups[RateRally].low = "many";
    EXPECT_EQ(ApplyRatings(c), std::optional<std::string>("Rally Min Value is not an integer"));
    EXPECT_EQ(+gUnit[1].Morale, 20);
    c.groups[RateRally].low = "50";
    c.groups[RateArtillery].high = "x";
    EXPECT_EQ(ApplyRatings(c), std::optional<std::string>("ArtCommand Max Value is not an integer"));
    c.groups[RateArtillery].high = "60";
    // Nation 0 is no error, but nothing is rated and no random number is asked for.
    c.nation = "0";
    ScriptedRandom draws;
    EXPECT_FALSE(ApplyRatings(c));
    EXPECT_EQ(+gUnit[1].Morale, 20);
    EXPECT_TRUE(draws.Requests().empty());
}

} // namespace
