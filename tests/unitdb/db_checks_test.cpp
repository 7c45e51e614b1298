// The check window's lookups, unit checks and weapon checks over small
// records.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "tools/unitdb/model/db_checks.h"

using namespace unitdb;

namespace {

// Nation 5 is the one examined, and Context() is built from the record as it stands, so a test may
// edit the record between two checks.
struct Fixture {
    std::unique_ptr<OBRecord> record = std::make_unique<OBRecord>();
    ObNameTables names;
    int nation = 5;
    CheckContext Context() const { return {*record, nation, names}; }

    // The default dates, January 1979 to December 2020, cover the default formation dates. An
    // entry not filled here keeps an empty name, which several checks take as an unused entry.
    OBUnit& Unit(int e, const char* name, int cls, int nat = 5)
    {
        OBUnit& u = record->units[static_cast<std::size_t>(e)];
        u.name = name;
        u.unitClass = static_cast<std::uint8_t>(cls);
        u.nation = static_cast<std::uint8_t>(nat);
        u.firstYear = 79;
        u.lastYear = 120;
        u.firstMonth = 1;
        u.lastMonth = 12;
        return u;
    }
    OBFormation& Form(int e, const char* name, int type, std::array<std::uint16_t, 10> members, int nat = 5)
    {
        OBFormation& f = record->formations[static_cast<std::size_t>(e)];
        f.name = name;
        f.formationType = static_cast<std::uint8_t>(type);
        f.members = members;
        f.nation = static_cast<std::uint8_t>(nat);
        f.fromYear = 80;
        f.fromMonth = 1;
        f.toYear = 90;
        f.toMonth = 12;
        return f;
    }
    // Only name and class are set. Penetration and kill values stay 0, which the ammunition check
    // counts as bad when rounds are issued, so a test sets the ones it needs.
    OBWeapon& Weapon(int e, const char* name, int cls)
    {
        OBWeapon& w = record->weapons[static_cast<std::size_t>(e)];
        w.name = name;
        w.weaponClass = static_cast<std::uint8_t>(cls);
        return w;
    }
};

bool Has(const ReportLines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int CountContaining(const ReportLines& lines, const std::string& part)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

} // namespace

TEST(DbChecks, FindNextInListWrapsAndSkipsTheSelection)
{
    // "tank" matches rows 1 and 3, so the cases can tell the next match from the wrapped one. The
    // search starts below the selection, wraps, and comes to the selected row last.
    const std::vector<std::string> lines = {"00 - Fort", "01 - Tank", "02 - Jeep", "03 - Light tank", "04 - Truck"};
    // result equals selected both for a match on that row alone and for no match, so a caller
    // cannot tell the two apart by the row.
    struct Case {
        const char* text;
        int selected;
        int result;
    } cases[] = {
        {"tank", 1, 3},    // the next one after the selection
        {"tank", 3, 1},    // wraps to the first match above it
        {"jeep", 2, 2},    // found only on the selected line: stays
        {"fort", -1, 0},   // no selection: line 0 is searched first
        {"zzz", 4, 4},     // no match: selection stays
        {"", 1, 1},        // an empty text matches nothing
        {"TRUCK", 0, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(FindNextInList(c.text, lines, c.selected), c.result) << c.text << " " << c.selected;
    EXPECT_EQ(FindNextInList("x", {}, -1), -1);
}

TEST(DbChecks, UnitClassListHas256Lines)
{
    ObNameTables names;
    names.unitClassNames[7] = "Recce";
    auto lines = UnitClassListLines(names);
    ASSERT_EQ(lines.size(), 256u);
    // Class numbers are padded to two digits, so 7 gives 07 while 255 takes three. Classes without
    // a name still get a line, which keeps the row equal to the class number.
    EXPECT_EQ(lines[7], "07 - Recce");
    EXPECT_EQ(lines[255], "255 - *NO INI FILE!*");
}

TEST(DbChecks, FormationsUsingAClassListedOnceWithX3)
{
    Fixture f;
    f.Unit(1, "Tank A", 59);
    f.Unit(2, "Tank B", 59).radio = 13;
    f.Unit(3, "Squad", 1);
    // Units 1 and 2 are both of class 59, yet the formation is listed once; the code on unit 2 is
    // enough to mark the whole line.
    f.Form(4, "Tank Pl", 1, {1, 2, 3});
    f.Form(6, "Squad Pl", 1, {3, 3});
    auto lines = FindFormationsUsingClass(f.Context(), 59);
    EXPECT_EQ(lines, (ReportLines{"004  Tank Pl - Available: 01/80-12/90 *X3 CODE*", "1 formations found using UC 59"}));
    // Class 0: the formations holding units of class 0 (here an emptied entry).
    f.record->formations[6].members[2] = 9;
    // Slot 3 of formation 6 now points to unit 9, an entry never filled, whose class is 0. The
    // empty slots of formation 4 are not counted, so one formation is found.
    lines = FindFormationsUsingClass(f.Context(), 0);
    EXPECT_EQ(lines.back(), "1 formations found using UC 0");
    EXPECT_EQ(lines[0].substr(0, 13), "006  Squad Pl");
}

TEST(DbChecks, TemplateUnitFinder)
{
    Fixture f;
    f.Unit(1, "Tank A", 59);
    f.Unit(2, "Tank B", 59).radio = 23;
    f.Unit(3, "Spare", 59).radio = 3;
    f.Form(10, "Coy", 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
    f.Form(11, "Pl", 1, {1});
    auto lines = ListTemplateUnits(f.Context());
    ASSERT_EQ(lines.size(), 999u);
    EXPECT_EQ(lines[0], "001 - Tank A - Template Unit ");
    EXPECT_EQ(lines[1], "002 - Tank B - Template Unit  (X3!)");
    EXPECT_EQ(lines[2], "003 - Spare");   // X3 but in no formation
    EXPECT_EQ(lines[3], "004 - ");
    EXPECT_EQ(ListFormationsUsingUnit(f.Context(), 1), (ReportLines{"unit 1 Tank A", "Used in Formation 11 Pl"}));
    EXPECT_EQ(ListFormationsUsingUnit(f.Context(), 2),
              (ReportLines{"unit 2 Tank B has an X3 Radio Code", "Used in Formation 10 Coy"}));
}

TEST(DbChecks, PlatoonFinder)
{
    Fixture f;
    f.Form(1, "Coy", 2, {1003, 1004});
    f.Form(2, "Combat Gp", 3, {1003});
    f.Form(3, "Tank Pl", 1, {});
    f.Form(4, "Boats", 4, {}, 7);
    // Lines for other types and for unnamed entries stay in the list as *INVALID*, so that row n
    // is still formation n + 1. Types 1 and 4 pass here, 2 does not, and a foreign nation only
    // adds a note.
    auto lines = ListPlatoons(f.Context());
    EXPECT_EQ(lines[0], "001 - *INVALID*");
    EXPECT_EQ(lines[2], "003 - Tank Pl");
    EXPECT_EQ(lines[3], "004 - Boats - nation is 7!");
    EXPECT_EQ(lines[4], "005 - *INVALID*");
    EXPECT_EQ(ListPlatoonUsers(f.Context(), 3),
              (ReportLines{"Platoon 3 Tank Pl used in the following:", "Used in Formation 1 Coy of type 2 - Company",
                           "Used in Formation 2 Combat Gp of type 3 - Combat Group"}));
}

TEST(DbChecks, CompanyFinder)
{
    Fixture f;
    f.Unit(17, "Squad", 1);
    f.Unit(18, "Guest", 1, 7);
    f.Form(3, "Pl", 1, {});
    f.Form(4, "Ally Pl", 1, {}, 7);
    // Eight members give eight lines in slot order, and the two empty slots give none. This list
    // reads 1000 as a unit number, and 1099 as formation 99. Entry 99 exists but is empty, so its
    // type and nation 0 are still shown; 5000 yields number 4000 with neither.
    f.Form(1, "Coy", 2, {17, 1003, 1000, 1004, 18, 1099, 20, 5000});
    auto list = ListCompanies(f.Context());
    EXPECT_EQ(list[0], "001 - Coy - Company");
    EXPECT_EQ(list[2], "003 - *INVALID*");
    auto lines = ListCompanyMembers(f.Context(), 1);
    EXPECT_EQ(lines, (ReportLines{
                         "Company 1 Coy uses the following subordinate units or platoons:",
                         "Template Unit 17 Squad (class 1 *NO INI FILE!*)",
                         "Formation 3 Pl (Platoon)",
                         "Template Unit 1000 BROKEN LINK!",
                         "Formation 4 Ally Pl (Platoon) Wrong Country! (7)",
                         "Template Unit 18 Guest (class 1 *NO INI FILE!*) Wrong Country! (7)",
                         // A broken link still tells the entry's type or class and its country.
                         "Formation 99 BROKEN LINK! (Section) Wrong Country! (0)",
                         "Template Unit 20 BROKEN LINK! (class 0 *NO INI FILE!*) Wrong Country! (0)",
                         "Formation 4000 BROKEN LINK!",
                     }));
}

// The long checks tell the status bar each item they examine: every weapon 1 to 248 for the unused
// weapons, every named formation for the date check.
TEST(DbChecks, LongChecksReportEachItemTheyExamine)
{
    Fixture f;
    f.record->weapons[1].name = "Rifle";
    f.record->weapons[248].name = "Last";
    f.Form(7, "Coy", 2, {});
    std::vector<std::string> seen;
    CheckContext c = f.Context();
    c.progress = [&](const std::string& item) { seen.push_back(item); };
    FindUnusedWeapons(c);
    ASSERT_EQ(seen.size(), 248u);
    EXPECT_EQ(seen.front(), "001 - Rifle");
    EXPECT_EQ(seen.back(), "248 - Last");
    seen.clear();
    FormationDateCheck(c);
    // The date check makes several passes, but formation 7 is announced once.
    EXPECT_EQ(seen, (std::vector<std::string>{"Checking 7 == Coy"}));
}

TEST(DbChecks, FindUnitsOfClassLine)
{
    Fixture f;
    f.Unit(12, "Tank A", 59);
    f.Unit(13, "Tank B", 59, 7).radio = 3;
    f.Unit(14, "Squad", 1);
    auto lines = FindUnitsOfClass(f.Context(), 59);
    EXPECT_EQ(lines, (ReportLines{"Searching for Units of class 59 *NO INI FILE!*",
                                  "012 - Tank A  - Available 01/079 to 12/120 ",
                                  "013 - Tank B  - Available 01/079 to 12/120 *has X3 Radio Code* - Foreign Unit (nat 7) "}));
}

TEST(DbChecks, ForeignUnits)
{
    Fixture f;
    f.names.nationNames[7] = "Borduria";
    f.Unit(12, "Tank A", 59);
    f.Unit(13, "Tank B", 59, 7);
    // Nation 5 is examined and the unfilled entries have nation 0, yet only unit 13 is listed: an
    // entry without a name is not taken for a foreign unit.
    EXPECT_EQ(FindForeignUnits(f.Context()),
              (ReportLines{"Foreign uints found:",
                           "Unit 013 -  Tank B (class 59 *NO INI FILE!*) is assigned to nation 7 Borduria"}));
}

TEST(DbChecks, OrphanClasses)
{
    Fixture f;
    f.names.unitClassNames[54] = "Crew";
    f.Unit(1, "Tank", 59);
    f.Unit(2, "Crew", 54);
    f.Unit(3, "Crew B", 54);
    f.Unit(4, "Tank B", 59);
    f.Unit(5, "Their boat", 42, 7);   // another nation's unit is not examined
    // Use is judged by class, not by unit: unit 4 in slot 10 covers class 59, so unit 1 is no
    // orphan although no formation holds it.
    f.Form(2, "Pl", 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4});   // class 59 only in slot 10
    auto lines = FindOrphanClasses(f.Context());
    EXPECT_EQ(lines, (ReportLines{"002 - Crew (054 - Crew)  - ORPHANED -", "003 - Crew B (054 - Crew)  - ORPHANED -"}));
}

TEST(DbChecks, BadAmmoCases)
{
    Fixture f;
    f.Weapon(1, "Gun", 6).heKill = 10;
    f.Weapon(2, "Rockets", 11).apPen = 222;   // HEAT penetration 0
    f.Weapon(3, "Cannon", 19);                // every value 0
    OBUnit& tank = f.Unit(1, "Tank", 59);
    tank.weapons = {3, 0, 2, 0};
    // The rounds go in pairs for each slot, HE first and then AP: slot 1 has 5 and 6, slot 2 has
    // 10 and 0, slot 3 has 0 and 4. Slot 2 carries no weapon, so its 10 rounds are reported as
    // issued to a null slot.
    tank.rounds = {5, 6, 10, 0, 0, 4, 0, 0};
    // Sabot and HEAT rounds are checked against the weapon in slot 1, whose values are 0, so slot
    // 1 gets four lines in all.
    tank.sabotRounds = 2;
    tank.heatRounds = 1;
    OBUnit& jet = f.Unit(2, "Jet", 44);
    jet.weapons = {3, 0, 0, 0};
    jet.rounds = {0, 6, 0, 0, 0, 0, 0, 0};
    OBUnit& gunner = f.Unit(3, "Gunner", 5);
    // Three HE rounds on a weapon with HE kill 10 are accepted. Weapon 250 lies past the last
    // entry, 249, and is reported even though it has no rounds.
    gunner.weapons = {1, 0, 0, 250};
    gunner.rounds = {3, 0, 0, 0, 0, 0, 0, 0};
    auto lines = FindBadAmmo(f.Context());
    EXPECT_EQ(lines, (ReportLines{" ", " ==================== ", "Searching for bad ammo assignments",
                                  "Unit 1  Tank weapon slot 1 - Cannon - bad Sabot ammo ",
                                  "Unit 1  Tank weapon slot 1 - Cannon - bad HEAT ammo ",
                                  "Unit 1  Tank weapon slot 1 - Cannon - bad HE ammo ",
                                  "Unit 1  Tank weapon slot 1 - Cannon - bad AP ammo ",
                                  "Unit 1  Tank weapon slot 2 - Ammo Issued to null weapon slot",
                                  "Unit 1  Tank weapon slot 3 - Rockets - bad HEAT AP ammo (222 code)",
                                  "Unit 3  Gunner weapon slot 4 - weapon 250 is not a weapon entry", "",
                                  "== Run Complete =="}));
    // The fighter-bomber's AP rounds on a weapon of AP penetration 0 are fine.
    EXPECT_EQ(CountContaining(lines, "Jet"), 0);
}

TEST(DbChecks, WeaponUsersAndClasses)
{
    Fixture f;
    f.Weapon(4, "Gun", 6);
    f.Weapon(5, "Howitzer", 6);
    OBUnit& u = f.Unit(7, "Tank", 59);
    u.weapons = {4, 0, 4, 0};
    auto all = ListAllWeapons(f.Context());
    // All 249 entries are listed, so row 3 is weapon 4; the search for unused weapons stops at
    // 248.
    ASSERT_EQ(all.size(), 249u);
    EXPECT_EQ(all[3], "004 - Gun");
    EXPECT_EQ(all[0], "001 - ");
    EXPECT_EQ(FindWeaponUsers(f.Context(), 4),
              (ReportLines{"users of weapon ID 4 Gun:", "007 - Tank - uClass 059 :  slot 1 - Available 01/079 to 12/120",
                           "007 - Tank - uClass 059 :  slot 3 - Available 01/079 to 12/120"}));
    auto classes = ListWeaponClasses();
    ASSERT_EQ(classes.size(), 24u);
    EXPECT_EQ(classes.back(), "024 - Top Attack HEAT-Inertial Guidance");
    EXPECT_EQ(ListWeaponsOfClass(f.Context(), 6), (ReportLines{"Weapons of weapon Class 6:", "004 - Gun", "005 - Howitzer"}));
}

TEST(DbChecks, UnusedWeaponsAndTheirDeletion)
{
    Fixture f;
    f.Weapon(1, "Rifle", 1);
    f.Weapon(2, "Old Gun", 6);
    f.Weapon(3, "Odd", 0);         // class 0 but carried
    f.Weapon(4, "Last user", 6);   // carried only by unit 999
    // Entry 249 is named and carried by nobody, but neither the search nor the deletion looks past
    // 248, so it must survive.
    f.Weapon(249, "Never looked", 6);
    // Without a name or a user, this entry differs from an empty one only by its HE kill value,
    // and that is enough for the deletion to clear it and name 5 among the changed entries.
    f.record->weapons[5].heKill = 9;   // unnamed, unused
    f.Weapon(198, "Mk82", 11);
    // Weapon 198 is in use, yet the deletion replaces it: carrying protects 1 and 3, but entry 198
    // is reserved for the standard bomb.
    f.Unit(1, "Squad", 1).weapons = {1, 3, 198, 0};
    f.Unit(999, "Late", 1).weapons = {4, 0, 0, 0};
    f.record->units[50].weapons = {2, 0, 0, 0};   // an empty entry uses nothing
    auto lines = FindUnusedWeapons(f.Context());
    EXPECT_TRUE(Has(lines, "002 - Old Gun - UNUSED "));
    EXPECT_TRUE(Has(lines, "003 - Odd - CLASS 0 - carried by units 1"));
    EXPECT_EQ(CountContaining(lines, "Last user"), 0);
    EXPECT_EQ(CountContaining(lines, "Never looked"), 0);
    EXPECT_EQ(CountContaining(lines, "Rifle"), 0);
    EXPECT_EQ(CountContaining(lines, "198 is kept for the standard bomb: it holds \"Mk82\", carried by units 1"), 1);
    EXPECT_EQ(lines.back(), "Run completed");
    EXPECT_NE(ClearUnusedWeaponsQuestion(f.Context()).find("\"Mk82\", carried by units 1, and becomes the 1000lb Bomb"),
              std::string::npos);

    WeaponClearance clear = ClearUnusedWeapons(*f.record);
    EXPECT_EQ(clear.changed, (std::vector<int>{2, 5, 198}));
    EXPECT_TRUE(Has(clear.lines, "002 - Old Gun - UNUSED - DELETED"));
    EXPECT_TRUE(Has(clear.lines, "198 - Mk82 - REPLACED BY THE STANDARD BOMB - carried by units 1"));
    EXPECT_EQ(clear.lines.back(), "RUN COMPLETED");
    EXPECT_EQ(f.record->weapons[2], OBWeapon{});
    EXPECT_EQ(f.record->weapons[5], OBWeapon{});
    EXPECT_EQ(f.record->weapons[3].name, "Odd");   // carried: kept
    EXPECT_EQ(f.record->weapons[4].name, "Last user");
    EXPECT_EQ(f.record->weapons[249].name, "Never looked");
    EXPECT_EQ(f.record->weapons[198], StandardBombWeapon());
    EXPECT_EQ(f.record->weapons[198].name, "1000lb Bomb");
    EXPECT_EQ(f.record->weapons[198].weaponClass, 11);
    // With the bomb in place, 198 is named in neither list nor the question.
    lines = FindUnusedWeapons(f.Context());
    EXPECT_EQ(CountContaining(lines, "198"), 0);
    EXPECT_EQ(ClearUnusedWeaponsQuestion(f.Context()), "Delete ALL Unused Weapons?");
    // A second run finds nothing left to do, so the caller would have no change to report.
    clear = ClearUnusedWeapons(*f.record);
    EXPECT_TRUE(clear.changed.empty());
}

TEST(DbChecks, PrinterFontCaptions)
{
    EXPECT_EQ(PrinterFontCaption("Courier New", 10, false, false), "Printer Font Courier New 10 pt");
    // Bold comes before Italic, and with neither the caption ends after pt.
    EXPECT_EQ(PrinterFontCaption("Arial", 12, true, true), "Printer Font Arial 12 pt Bold Italic");
}
