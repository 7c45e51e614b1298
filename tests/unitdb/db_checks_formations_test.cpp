// The formation consistency checks over small fixtures: broken links, X3
// dates, the three passes of the date check and platoons in platoons.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "tools/unitdb/model/db_checks.h"

using namespace unitdb;

namespace {

// Builds one record in memory for each test, with nation 5 as the nation examined. Context() is
// called afresh before a check, so later edits to the record, the names or the nation are seen by
// the next call.
struct Fixture {
    std::unique_ptr<OBRecord> record = std::make_unique<OBRecord>();
    ObNameTables names;
    int nation = 5;
    CheckContext Context() const { return {*record, nation, names}; }

    // Years count from 1900, so the defaults run from January 1950 to December 2020, wider than
    // the default formation dates; a unit gives date trouble only when a test narrows it. The
    // reference returned lets a test set further fields.
    OBUnit& Unit(int e, const char* name, int cls, int from = 50, int to = 120, int nat = 5)
    {
        OBUnit& u = record->units[static_cast<std::size_t>(e)];
        u.name = name;
        u.unitClass = static_cast<std::uint8_t>(cls);
        u.nation = static_cast<std::uint8_t>(nat);
        u.firstYear = static_cast<std::uint8_t>(from);
        u.lastYear = static_cast<std::uint8_t>(to);
        u.firstMonth = 1;
        u.lastMonth = 12;
        return u;
    }
    // A member below 1000 is a unit number, a larger one is a formation number plus 1000, and 0 is
    // an empty slot: {1, 0, 1012} holds unit 1 in slot 1 and formation 12 in slot 3. Members not
    // given are 0. The default dates run from January 1980 to December 1990.
    OBFormation& Form(int e, const char* name, int type, std::array<std::uint16_t, 10> members, int from = 80,
                      int to = 90, int nat = 5)
    {
        OBFormation& f = record->formations[static_cast<std::size_t>(e)];
        f.name = name;
        f.formationType = static_cast<std::uint8_t>(type);
        f.members = members;
        f.nation = static_cast<std::uint8_t>(nat);
        f.fromYear = static_cast<std::uint8_t>(from);
        f.fromMonth = 1;
        f.toYear = static_cast<std::uint8_t>(to);
        f.toMonth = 12;
        return f;
    }
};

// The lines between two banner lines of a report (exclusive), or to its end.
ReportLines Section(const ReportLines& lines, const std::string& from, const std::string& to)
{
    // Banners are matched as whole lines. A missing opening banner gives an empty result, while a
    // missing closing one lets the section run to the end of the report.
    auto a = std::find(lines.begin(), lines.end(), from);
    if (a == lines.end()) return {};
    auto b = to.empty() ? lines.end() : std::find(a + 1, lines.end(), to);
    ReportLines out(a + 1, b);
    // Blank spacer lines are dropped, so the expectations list findings only.
    out.erase(std::remove(out.begin(), out.end(), std::string()), out.end());
    return out;
}

const char* const kGaps = "Checking gaps in formations";
const char* const kSubs = "============ checking formations =========";
const char* const kCoys = "============ companies containing companies check =========";
const char* const kDone = "============ run complete =========";

} // namespace

TEST(FormationChecks, BrokenLinksCases)
{
    Fixture f;
    f.Unit(1, "Tank", 59);
    f.Unit(2, "Heli", 53);
    // Being foreign does not end the examination: formation 7 gets a line for its nation and
    // another for unit 120, which has no name.
    f.Form(7, "Foreign Pl", 1, {1, 0, 0, 120}, 80, 90, 9);   // slot 4: a deleted unit
    f.Form(8, "Mixed Coy", 2, {1, 2});
    f.Form(9, "Air Coy", 2, {1, 2}).buyPage = 5;
    f.Form(12, "Pl", 1, {1});
    f.Form(13, "Nested", 1, {1, 0, 1012});
    f.Form(14, "Ally", 1, {1}, 80, 90, 6);
    // Slot 1 draws two lines, for pointing to formation 13, which holds formation 12, and for
    // being a formation in slot 1. Value 1000 is read as formation 0 and reported as missing.
    f.Form(15, "Parent", 2, {1013, 1099, 1014, 1000});
    f.Form(16, "Slot one", 2, {1005});
    auto lines = CheckAllFormationLinks(f.Context(), "26/12/2026 14:00");
    EXPECT_EQ(lines, (ReportLines{
                         "Started at 26/12/2026 14:00",
                         "Formation 7 - Foreign Pl - Formation is not of this nationality ( is 9 )",
                         "Formation 7 - Foreign Pl - Slot 4 Points to a non-existing unit 120",
                         "Formation 8 - Mixed Coy - Formation contains mixed air and ground units, but is NOT type 5 purchase screen",
                         "Formation 14 - Ally - Formation is not of this nationality ( is 6 )",
                         "Formation 15 - Parent - Slot 1 points to sub formation 13Nested which itself contains formations - ILLEGAL!",
                         "Formation 15 - Parent - Formation in slot 1 or unit>1013",
                         "Formation 15 - Parent - Slot 2 Points to a non-existing formation 99",
                         "Formation 15 - Parent - Slot 3 Points to a sub formation not of the parent nationality 14 Ally (is nation 6)",
                         "Formation 15 - Parent - Slot 4 Points to a non-existing formation 0",
                         "Formation 16 - Slot one - Formation in slot 1 or unit>1005",
                         "Run completed",
                     }));
}

TEST(FormationChecks, X3DatesTexts)
{
    Fixture f;
    f.Unit(1, "Early X3", 59, 82, 120).radio = 3;      // starts two years late
    OBUnit& month = f.Unit(2, "Month X3", 59, 80, 120);  // same year, a month late
    // The codes 3, 13, 23 and 33 used in this test are all taken as X3; they share the last digit
    // 3.
    month.radio = 13;
    month.firstMonth = 2;
    f.Unit(3, "Short X3", 59, 50, 88).radio = 23;      // ends two years early
    OBUnit& end = f.Unit(4, "End X3", 59, 50, 90);      // same year, ends in June
    end.radio = 33;
    end.lastMonth = 6;
    f.Unit(5, "Both X3", 59, 85, 86).radio = 3;
    f.Unit(6, "Fine X3", 59, 50, 120).radio = 3;
    f.Unit(7, "Plain", 59, 85, 86);
    // Unit numbers match slot numbers. Against 1/80 to 12/90, a year that differs decides at once;
    // months are compared only when the years are equal, as for slots 2 and 4.
    f.Form(10, "Coy", 2, {1, 2, 3, 4, 5, 6, 7});
    auto lines = CheckX3Dates(f.Context());
    EXPECT_EQ(lines, (ReportLines{
                         " problem X3 template units in formations found:",
                         "Formation 10 Coy Slot 1 Early X3",
                         " ==>  -- Unit start year (82) > formation start year (80) ",
                         "Formation 10 Coy Slot 2 Month X3",
                         " ==>  -- Start years equal(80 }, but unit start month (2) > Formation start month (1)",
                         "Formation 10 Coy Slot 3 Short X3",
                         " ==>  -- Unit end year (88) < Formation end year (90) ",
                         "Formation 10 Coy Slot 4 End X3",
                         " ==>  -- End Years equal (90), but Unit End Month (6) is < Formation End Month (12) ",
                         "Formation 10 Coy Slot 5 Both X3",
                         " ==>  -- Unit start year (85) > formation start year (80)  -- Unit end year (86) < Formation end year (90) ",
                     }));
}

TEST(FormationChecks, DateGapsFirstPass)
{
    Fixture f;
    f.names.unitClassNames[59] = "Tank";
    f.Unit(1, "Squad", 1, 40, 120);
    f.Unit(2, "Tank X3", 59).radio = 23;   // the only tank: ignored
    f.Unit(3, "Truck", 27, 40, 84);
    OBUnit& late = f.Unit(4, "Truck B", 27, 85, 120);
    late.firstMonth = 3;                    // January and February 1985 have no truck
    f.Form(1, "Old Pl", 1, {1, 1, 2}, 40, 45);   // before 1949: never scanned
    // Slot 3 asks for class 59 from January 1980. Its only unit has an X3 code and is left out, so
    // the gap is reported at the first month scanned, followed by the warning.
    f.Form(2, "Tank Pl", 1, {1, 1, 2}, 80, 90);
    // Availability goes by class, not by the unit in the slot: unit 4 takes over from unit 3. The
    // gap lasts from 1/85 to 2/85, and one line with its first month is expected.
    f.Form(3, "Truck Pl", 1, {3, 1}, 80, 90);
    auto lines = FormationDateCheck(f.Context());
    EXPECT_EQ(Section(lines, kGaps, kSubs), (ReportLines{
                                                "Formation 2  Tank Pl - Slot 3 Tank not available at date 1\\1980",
                                                "WARNING  Formation 2 - Units ignored due to X3 radiocode",
                                                "Formation 3  Truck Pl - Slot 1 *NO INI FILE!* not available at date 1\\1985",
                                            }));
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(lines[lines.size() - 2], kDone);
}

TEST(FormationChecks, DateCheckWithBadDatesCompletes)
{
    // Months outside 1..12 and year 0 compare as numbers and are reported;
    // the run goes on to its end.
    Fixture f;
    OBUnit& bad = f.Unit(1, "Bad Squad", 1, 80, 120);
    bad.firstMonth = 13;   // after December 1980, before January 1981
    OBUnit& zero = f.Unit(2, "Zero", 27, 0, 120);
    zero.lastMonth = 0;
    OBFormation& pl = f.Form(3, "Pl", 1, {1}, 80, 82);
    // The scan finds no month from 13 on in 1980 and goes on in January 1981. The squad's start of
    // 13/80 lies before 1/81, so no gap line joins the three bad date lines.
    pl.fromMonth = 13;   // the scan's first year has no month
    auto lines = FormationDateCheck(f.Context());
    auto gaps = Section(lines, kGaps, kSubs);
    EXPECT_EQ(gaps, (ReportLines{
                        "Unit 001 Bad Squad - bad date 13/80 to 12/120 (compared as numbers)",
                        "Unit 002 Zero - bad date 1/0 to 0/120 (compared as numbers)",
                        "Formation 3  Pl - bad date 13/80 to 12/82 (compared as numbers)",
                    }));
    EXPECT_EQ(lines[lines.size() - 2], kDone);
    // From January 1981 the squad serves, so only a formation starting in
    // 1980 has a gap.
    pl.fromMonth = 12;
    // Now December 1980 is scanned, and 12/80 lies before the squad's 13/80. The gap line comes
    // after the bad date lines of the units, hence back().
    gaps = Section(FormationDateCheck(f.Context()), kGaps, kSubs);
    EXPECT_EQ(gaps.back(), "Formation 3  Pl - Slot 1 *NO INI FILE!* not available at date 12\\1980");
}

TEST(FormationChecks, SubFormationDatesAndCompaniesInCompanies)
{
    Fixture f;
    f.Unit(1, "Squad", 1, 40, 120);
    // The companies run from 1/80 to 12/90, so formation 40 starts a year late and 41 ends five
    // years early. Formation 42 begins in 1995, after both company dates, and therefore draws two
    // lines for one slot.
    f.Form(40, "Late Pl", 1, {1}, 81, 90);
    f.Form(41, "Short Pl", 1, {1}, 80, 85);
    f.Form(42, "After Pl", 1, {1}, 95, 99);
    f.Form(43, "Coy B", 2, {1040});
    f.Form(10, "Coy", 2, {1040});
    f.Form(11, "Coy 2", 2, {1041, 1042});
    // Type 3 holding the type 2 formation 43 is what the third pass reports. The value 1000 in
    // slot 2 draws no line in either section.
    f.Form(12, "Bn", 3, {1043, 1000});
    auto lines = FormationDateCheck(f.Context());
    EXPECT_EQ(Section(lines, kSubs, kCoys), (ReportLines{
                                               "10 - Coy -  Sub Formation Slot 1 => 40 Late Pl Starts after Company Start Date",
                                               "11 - Coy 2 -  Sub Formation Slot 1 => 41 Short Pl Finishes Before Company End Date",
                                               "11 - Coy 2 -  Sub Formation Slot 2 => 42 After Pl Starts AFTER Formation END Date - ERROR!",
                                               "11 - Coy 2 -  Sub Formation Slot 2 => 42 After Pl Starts after Company Start Date",
                                               "43 - Coy B -  Sub Formation Slot 1 => 40 Late Pl Starts after Company Start Date",
                                           }));
    EXPECT_EQ(Section(lines, kCoys, kDone),
              (ReportLines{"Checking 12 == Bn Sub Formation Slot 1 => 43 Coy B is a COMPANY inside a COMPANY type formation!"}));
}

TEST(FormationChecks, SubFormationEndingBeforeTheCompany)
{
    Fixture f;
    f.Unit(1, "Squad", 1, 40, 120);
    // Ending in 1970 is before the company's start in 1980 and also before its end in 1990, so
    // both lines are expected.
    f.Form(40, "Old Pl", 1, {1}, 60, 70);
    f.Form(10, "Coy", 2, {1040});
    auto lines = Section(FormationDateCheck(f.Context()), kSubs, kCoys);
    EXPECT_EQ(lines, (ReportLines{"10 - Coy -  Sub Formation Slot 1 => 40 Old Pl Ends BEFORE Company START Date - ERROR!",
                                  "10 - Coy -  Sub Formation Slot 1 => 40 Old Pl Finishes Before Company End Date"}));
}

TEST(FormationChecks, PlatoonInPlatoon)
{
    Fixture f;
    // Formation 7 stands in slots 1 and 5, but only slot 5 is reported. Formation 2 has it in slot
    // 5 too and is passed over, being of type 1 and not 0.
    f.Form(1, "Section", 0, {1007, 0, 0, 0, 1007});
    f.Form(2, "Platoon", 1, {0, 0, 0, 0, 1007});
    f.Form(3, "Clean", 0, {1, 2});
    std::vector<std::string> seen;
    CheckContext c = f.Context();
    c.progress = [&](const std::string& item) { seen.push_back(item); };
    auto lines = PlatoonInPlatoonCheck(c);
    EXPECT_EQ(lines, (ReportLines{"Checking for any platoons containing platoons", "",
                                  "Checking 1 == Section is a platoon", "  ERROR -  Slot 5 contains a platoon (1007)",
                                  "", kDone, ""}));
    // the status bar follows every named formation, of whatever type
    EXPECT_EQ(seen, (std::vector<std::string>{"Checking 1 == Section", "Checking 2 == Platoon", "Checking 3 == Clean"}));
}

TEST(FormationChecks, ChecksOfAnEmptyRecordSayOnlyTheirFrames)
{
    Fixture f;
    EXPECT_EQ(CheckAllFormationLinks(f.Context(), "now"), (ReportLines{"Started at now", "Run completed"}));
    // With nothing found, this check returns its heading alone; the date check still prints the
    // banners of every pass.
    EXPECT_EQ(CheckX3Dates(f.Context()).size(), 1u);
    EXPECT_EQ(FormationDateCheck(f.Context()),
              (ReportLines{kGaps, "", "", kSubs, "", "", kCoys, "", "", kDone, ""}));
}
