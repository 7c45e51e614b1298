// The report grid: the problem scan, the fill and the write-back of edits.
#include <cstring>

#include "game/data/records/records_names.h"
#include "game/data/save/save_file.h"

#include "tools/scenutil/model/report_grid.h"
#include "tools/scenutil/model/session.h"

#include "scenutil_fixture.h"

using namespace scenutil;

namespace {

// Tests here build units and weapons straight in the global tables gUnit and WeaponCache, run
// FillReportGrid over them, and read the outcome from Cells(), Marks() or Problem(). Unit n is
// shown in grid row n + 1, because row 0 holds the column titles. The write-back tests go the
// other way: they edit cells after a fill, call StoreGrid, and look at gUnit. The base fixture
// clears the tables once per test, so a test that loops over cases must call ClearTables itself.
class ReportGridTest : public ScenutilTest {
protected:
    // An in-use unit of the U.S. file's first named entry, with weapon w in slot j and these rounds.
    static UnitRecord& Unit(int n, int unitClass = 1)
    {
        // This is the live record, and callers get a reference to it, so whatever a test sets
        // afterwards lands in the table the grid reads.
        UnitRecord& u = gUnit[n];
        std::memset(&u, 0, sizeof u);
        u.InUse = 1;
        u.UnitClass = static_cast<std::uint8_t>(unitClass);
        // OB file 12 with entry 1 makes a unit that scans as "No" problem, so a test only has to
        // change the one value it is about.
        u.ObNumber = 12;
        u.ObIndex = 1;
        u.Formation = 0;
        // The memset left 0 here, which would name cache slot 0; -1 stands for an empty weapon
        // slot.
        for (int j = 0; j < 4; ++j) u.WeaponSlot[j] = -1;  // packed: no references to the field
        std::snprintf(u.Name, sizeof u.Name, "Unit %d", n);
        return u;
    }
    // The numbers are cut to eight bits, so keep them within 0 to 255. An empty name makes the
    // weapon an unnamed one for the scan.
    static void Weapon(int slot, const char* name, int apPen, int sabotPen, int heatPen, int heKill)
    {
        WeaponRecord& r = WeaponCache[slot];
        std::memset(&r, 0, sizeof r);
        std::snprintf(r.Name, sizeof r.Name, "%s", name);
        r.Penetration[AmmoAP] = static_cast<std::uint8_t>(apPen);
        r.Penetration[AmmoSabot] = static_cast<std::uint8_t>(sabotPen);
        r.Penetration[AmmoHEAT] = static_cast<std::uint8_t>(heatPen);
        r.Kill[AmmoHE] = static_cast<std::uint8_t>(heKill);
    }
    // The slot number is stored unchecked, which lets a case point past the cache, as 700 does.
    // The position in the rounds list is the ammunition kind, so its order has to agree with the
    // Ammo constants.
    static void Arm(UnitRecord& u, int j, int slot, int he, int ap, int sabot, int heat)
    {
        u.WeaponSlot[j] = static_cast<std::int16_t>(slot);
        const int rounds[4] = {he, ap, sabot, heat};
        for (int k = 0; k < 4; ++k) u.Ammo[j][k] = static_cast<std::uint8_t>(rounds[k]);
    }
};

TEST_F(ReportGridTest, ScanCases)
{
    // One unit with a single armed slot, and the marks expected from the scan. At most one of the
    // two marks is expected in each row of the table.
    struct Case {
        const char* what;
        int unitClass, j, slot, he, ap, sabot, heat;
        int weapon;  // expected weapon mark, -1 none
        int flag;    // expected ammunition kind flagged, -1 none
    };
    // Weapon 3 has AP 222 and HEAT 0. With 4 AP rounds in slot 1 it gets its AP flagged on class
    // 1, but not on classes 44, 214, 215 and 223. Missing sabot or HEAT penetration is flagged in
    // weapon slot 0, but not in slot 2 or slot 3 respectively.
    const Case cases[] = {
        {"named weapon, no rounds", 1, 1, 1, 0, 0, 0, 0, 1, -1},
        {"unnamed weapon with rounds", 1, 1, 2, 0, 0, 0, 5, 2, -1},
        {"AP through HEAT with HEAT 0", 1, 1, 3, 1, 4, 0, 0, -1, AmmoAP},
        {"the same on a fighter-bomber", 44, 1, 3, 1, 4, 0, 0, -1, -1},
        {"the same on a SEAD aircraft", 214, 1, 3, 1, 4, 0, 0, -1, -1},
        {"the same on a gunship", 215, 1, 3, 1, 4, 0, 0, -1, -1},
        {"the same on a COIN fighter", 223, 1, 3, 1, 4, 0, 0, -1, -1},
        {"sabot without penetration, slot 0", 1, 0, 4, 1, 0, 3, 0, -1, AmmoSabot},
        {"sabot without penetration, slot 2", 1, 2, 4, 1, 0, 3, 0, -1, -1},
        {"HEAT without penetration, slot 0", 1, 0, 3, 1, 0, 0, 2, -1, AmmoHEAT},
        {"HEAT without penetration, slot 3", 1, 3, 3, 1, 0, 0, 2, -1, -1},
        {"HE without kill", 1, 1, 5, 6, 0, 0, 0, -1, AmmoHE},
        {"cache slot 0 is never checked", 1, 1, 0, 0, 0, 0, 0, -1, -1},
        {"a cache slot past the cache", 1, 1, 700, 5, 0, 0, 0, 700, -1},
    };
    for (const Case& c : cases) {
        // The clearing also empties WeaponCache, so it has to come before the weapons are set up
        // again.
        ClearTables();
        Weapon(0, "Slot0", 0, 0, 0, 0);
        Weapon(1, "Gun", 20, 30, 40, 10);
        Weapon(2, "", 0, 0, 0, 0);
        Weapon(3, "HeatGun", 222, 0, 0, 10);
        Weapon(4, "NoSabot", 20, 0, 0, 10);
        Weapon(5, "NoKill", 20, 30, 40, 0);
        UnitRecord& u = Unit(3, c.unitClass);
        Arm(u, c.j, c.slot, c.he, c.ap, c.sabot, c.heat);
        ReportGrid grid;
        grid.FillReportGrid();
        // The marks are indexed by unit number, here 3, while the cells of the same unit are in
        // row 4.
        const ProblemUnitMarks& m = grid.Marks();
        EXPECT_EQ(m.weapon[3][c.j], c.weapon) << c.what;
        // All four kinds are compared, so a flag on the wrong kind fails as well as a missing one.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(m.ammo[3][c.j][k], k == c.flag ? 1 : 0) << c.what << " kind " << k;
        const std::string problem = grid.Cells().At(4, ColProblem);
        const bool any = c.weapon >= 0 || c.flag >= 0;
        EXPECT_EQ(grid.Problem(), any) << c.what;
        // The weapon mark alone and the ammunition mark alone each end in a space, which is part
        // of the expected text. The combined wording is met in StarterProblemCases.
        EXPECT_EQ(problem, c.weapon >= 0 ? (c.flag >= 0 ? "Yes - Wpn + Ammo" : "Yes - Wpn ")
                                         : (c.flag >= 0 ? "Yes - Ammo " : "No"))
            << c.what;
    }
}

TEST_F(ReportGridTest, FillShowsEveryColumnAndInactiveSlots)
{
    UnitRecord& u = Unit(2);
    u.Side = 1;
    u.Strength = 9;
    u.Experience = 71;
    u.Morale = 66;
    u.Icon = -2;  // 65534 as stored
    u.UnitNation = 12;
    u.AuxStatus = 1;
    u.Customised = 1;
    // Formation 0 gets designation 1, shown as B, and names unit 2 as its HQ. With formation slot
    // 3 the unit's cells therefore read "0 - B [B3]" and "Yes [0 - B]".
    gForm[0].InUse = 1;
    gForm[0].Designation = 1;
    gForm[0].HqUnit = 2;
    u.FormationSlot = 3;
    ReportGrid grid;
    grid.FillReportGrid();
    const CellGrid& c = grid.Cells();
    EXPECT_EQ(c.At(0, ColFormLeader), "Form Leader? ");
    EXPECT_EQ(c.At(1, ColUnit), "0");
    // An unused unit slot keeps its row, so row number minus one stays the unit number all the way
    // down the grid.
    EXPECT_EQ(c.At(1, ColName), " - INACTIVE - ");
    EXPECT_EQ(c.At(1, ColOob), "");
    EXPECT_EQ(c.At(3, ColName), "Unit 2");
    EXPECT_EQ(c.At(3, ColPlayer), "1");
    EXPECT_EQ(c.At(3, ColNation), NationName[12]);
    EXPECT_EQ(c.At(3, ColChanged), "Yes");
    EXPECT_EQ(c.At(3, ColAuxiliary), "Yes");
    EXPECT_EQ(c.At(3, ColIcon), "65534");
    EXPECT_EQ(c.At(3, ColFormation), "0 - B [B3]");
    EXPECT_EQ(c.At(3, ColFormLeader), "Yes [0 - B]");
    EXPECT_EQ(c.At(3, ColMen), "9");
    EXPECT_EQ(c.At(3, ColProblem), "No");
    EXPECT_FALSE(grid.Problem());
}

TEST_F(ReportGridTest, BadNumbersFromTheFileAreFlaggedNotChanged)
{
    UnitRecord& a = Unit(0);
    a.ObNumber = 150;
    UnitRecord& b = Unit(1);
    // Both numbers of this unit are out of range. The formation cell still shows the stored 450,
    // with a question mark in place of a designation, and the unit counts as no leader.
    b.ObIndex = 1500;
    b.Formation = 450;
    UnitRecord& c = Unit(2);
    c.ObNumber = 95;  // no such OB file in the starter folder
    ReportGrid grid;
    grid.FillReportGrid();
    EXPECT_EQ(gUnit[0].ObNumber, 150);  // the fill leaves the table alone
    EXPECT_EQ(grid.Cells().At(1, ColOob), "150");
    EXPECT_EQ(grid.Cells().At(1, ColNation), NationName[0]);
    EXPECT_EQ(grid.Cells().At(1, ColProblem), "Yes");
    EXPECT_EQ(grid.Cells().At(2, ColProblem), "Yes");
    EXPECT_EQ(grid.Cells().At(2, ColFormation), "450 - ?");
    EXPECT_EQ(grid.Cells().At(2, ColFormLeader), "No");
    EXPECT_EQ(grid.Cells().At(3, ColProblem), "Yes");
    EXPECT_TRUE(grid.Problem());
    // A file that cannot be read does not answer from the image another file left.
    EXPECT_EQ(gObFileNumber, 12);
}

TEST_F(ReportGridTest, EachObFileIsReadOnceAScan)
{
    // The two files alternate from unit to unit, so a scan that kept only the latest file would
    // have to read again at every step; two reads for 40 units shows that entries of both are
    // kept.
    for (int n = 0; n < 40; ++n) Unit(n).ObNumber = static_cast<std::uint8_t>(n % 2 == 0 ? 12 : 11);
    ReportGrid grid;
    grid.FillReportGrid();
    EXPECT_EQ(grid.ObEntries().FilesRead(), 2);
}

TEST_F(ReportGridTest, EditMasksGoByTitle)
{
    EXPECT_EQ(ReportEditMask("Name*"), "ccccccccccccccc;0; ");
    EXPECT_EQ(ReportEditMask("OOB*"), "99;0; ");
    EXPECT_EQ(ReportEditMask("id tag*"), "99;0; ");
    // This title gets an empty mask, so the limits of its number rest on StoreGrid, which the
    // clamping test below feeds with 300.
    EXPECT_EQ(ReportEditMask("Men*"), "");
}

TEST_F(ReportGridTest, WriteBackChangedFlagAndIconSnapshots)
{
    struct Case {
        const char* changedCell;
        int icon;  // the icon cell; 26 is the snapshot
        int flagBefore;
        int flagAfter;
    };
    // With the icon unchanged, "no" clears the flag, "Yes" and "y" set it, and an empty cell
    // leaves it as it was, tried from both 1 and 0.
    const Case cases[] = {
        {"no", 26, 1, 0}, {"Yes", 26, 0, 1}, {"y", 26, 0, 1}, {"", 26, 1, 1}, {"", 26, 0, 0},
        {"No", 27, 0, 1},  // a changed icon sets the flag whatever the cell says
    };
    for (const Case& c : cases) {
        ClearTables();
        UnitRecord& u = Unit(5);
        // The icon has to be in the table before the fill, since the fill takes the snapshot that
        // StoreGrid compares with.
        u.Icon = 26;
        u.Customised = static_cast<std::uint8_t>(c.flagBefore);
        ReportGrid grid;
        grid.FillReportGrid();
        grid.Cells().At(6, ColChanged) = c.changedCell;
        grid.Cells().At(6, ColIcon) = "99";
        grid.Cells().At(6, ColIcon) = std::to_string(c.icon);  // changed and changed back for 26
        // StoreGrid returns the cell it could not accept, so an empty result means that everything
        // was stored.
        ASSERT_FALSE(grid.StoreGrid());
        EXPECT_EQ(gUnit[5].Customised, c.flagAfter) << c.changedCell << " " << c.icon;
        // The plus sign makes a temporary copy, because gtest takes its arguments by reference and
        // a field of a packed record cannot be bound to one.
        EXPECT_EQ(+gUnit[5].Icon, c.icon);
    }
}

TEST_F(ReportGridTest, WriteBackClampsInsteadOfKeepingLowBits)
{
    Unit(1);
    ReportGrid grid;
    grid.FillReportGrid();
    CellGrid& c = grid.Cells();
    c.At(2, ColName) = "A name longer than fifteen";
    // Keeping the low eight bits would turn 300 into 44 and the -4 below into 252; the expected
    // values are the nearest limits, 255 and 0.
    c.At(2, ColMen) = "300";
    c.At(2, ColMorale) = "-4";
    c.At(2, ColExperience) = " 120 ";
    // An OB number out of range becomes 0 and not the nearest limit, unlike the OB index 1500,
    // which becomes 999 both in the record and in its cell.
    c.At(2, ColOob) = "150";
    c.At(2, ColIdTag) = "11";
    c.At(2, ColOobIndex) = "1500";
    c.At(2, ColDesertIcon) = "70000";
    ASSERT_FALSE(grid.StoreGrid());
    const UnitRecord& u = gUnit[1];
    EXPECT_STREQ(u.Name, "A name longer t");
    EXPECT_EQ(u.Strength, 255);
    EXPECT_EQ(u.Morale, 0);
    EXPECT_EQ(u.Experience, 120);
    EXPECT_EQ(u.ObNumber, 0);
    EXPECT_EQ(u.UnitNation, 11);
    EXPECT_EQ(+u.ObIndex, 999);
    EXPECT_EQ(c.At(2, ColOobIndex), "999");
    // The field is signed, so the clamped 70000 has to be read back as unsigned to compare as
    // 65535. Its low 16 bits would have been 4464.
    EXPECT_EQ(static_cast<std::uint16_t>(+u.DesertIcon), 65535);
    EXPECT_EQ(u.Customised, 1);  // the desert icon differs from its snapshot
}

TEST_F(ReportGridTest, ABadCellIsNamedAndNothingIsStored)
{
    Unit(1).Strength = 8;
    Unit(4).Strength = 6;
    ReportGrid grid;
    grid.FillReportGrid();
    // This valid edit sits in an earlier row than the bad one, so it would reach the table if
    // StoreGrid stored cells while still checking them.
    grid.Cells().At(2, ColMen) = "12";
    grid.Cells().At(5, ColMorale) = "abc";
    const auto bad = grid.StoreGrid();
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->row, 5);
    EXPECT_EQ(bad->column, "Morale*");
    EXPECT_EQ(bad->text, "abc");
    EXPECT_EQ(gUnit[1].Strength, 8);  // the good cell before it was not stored either
    // The same bad cell stops the save too: no file for slot 9 is written and the loaded flag
    // stays 0.
    ASSERT_TRUE(grid.StoreGridAndSave(9));
    EXPECT_FALSE(std::filesystem::exists("scenarios/qdscn009.dat"));
    EXPECT_EQ(ScenarioState.ScenarioLoaded, 0);
}

TEST_F(ReportGridTest, RefreshOfMoraleAndExperience)
{
    Unit(1);
    ReportGrid grid;
    grid.FillReportGrid();
    gUnit[1].Morale = 33;
    gUnit[1].Experience = 44;
    // Row 3 belongs to unit 2, which is not in use, so the refresh must blank this text rather
    // than skip the row.
    grid.Cells().At(3, ColMorale) = "junk";
    grid.RefreshMoraleExperienceColumns();
    EXPECT_EQ(grid.Cells().At(2, ColMorale), "33");
    EXPECT_EQ(grid.Cells().At(2, ColExperience), "44");
    EXPECT_EQ(grid.Cells().At(3, ColMorale), "");
}

// The starter's problem scenario shows each case where it was put.
TEST_F(ReportGridTest, StarterProblemCases)
{
    Session s;
    ASSERT_TRUE(s.LoadAndFill(1));
    const CellGrid& c = s.Grid().Cells();
    // Finds the nth unit in use with this name, counting from 0. The count goes down only on a
    // name match, because it is the last term of the condition. An absent unit gives "(none)",
    // which matches no expected text.
    auto problemOf = [&](const char* name, int nth = 0) {
        for (int u = 0; u < kUnitSlots; ++u)
            if (gUnit[u].InUse && std::strcmp(gUnit[u].Name, name) == 0 && nth-- == 0) return c.At(u + 1, ColProblem);
        return std::string("(none)");
    };
    EXPECT_EQ(problemOf("M1A1 Abrams", 0), "Yes - Wpn ");        // named weapon without rounds
    EXPECT_EQ(problemOf("M1A1 Abrams", 1), "Yes - Wpn + Ammo");  // rounds on an unnamed weapon
    EXPECT_EQ(problemOf("A-10 Warthog"), "No");                  // AP on AP 0, but a fighter-bomber
    EXPECT_EQ(problemOf("T-72B", 0), "Yes - Ammo ");             // HEAT on HEAT 0
    EXPECT_EQ(problemOf("Bradley Sqd", 1), "Yes");               // an empty OB entry
    EXPECT_EQ(problemOf("TOW Team", 0), "Yes");                  // OB number 150
    EXPECT_EQ(problemOf("Mot Rifle Sqd", 0), "No");
    int handSet = -1;
    for (int u = 0; u < kUnitSlots && handSet < 0; ++u)
        if (gUnit[u].InUse && gUnit[u].Customised) handSet = u;
    // Without a match handSet stays -1, and the checks below would read the title row.
    ASSERT_GE(handSet, 0);
    EXPECT_EQ(c.At(handSet + 1, ColIcon), "40");  // the loader kept the hand-set icons
    EXPECT_EQ(c.At(handSet + 1, ColChanged), "Yes");
    EXPECT_TRUE(s.Grid().Problem());
    // The second load in the same session shows that the problem flag is worked out anew at each
    // fill and not carried over.
    ASSERT_TRUE(s.LoadAndFill(0));
    EXPECT_FALSE(s.Grid().Problem());
}

} // namespace
