// Formation consistency checks: broken links, X3 dates, the formation date
// check and platoons inside platoons.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "tools/unitdb/model/db_checks.h"
#include "tools/unitdb/model/db_checks_util.h"

namespace unitdb {

namespace {

// Dates compare as (year, month) pairs, year first; as one number a month
// outside 1..12 still orders within its year.
int DateKey(int year, int month) { return year * 256 + month; }
// Years count from 1900. A start of 5/43 gives 43 * 256 + 5 = 11013, and 1/44 gives 11265, so
// plain integer comparison puts the two in calendar order.
int StartKey(const OBFormation& f) { return DateKey(f.fromYear, f.fromMonth); }
int EndKey(const OBFormation& f) { return DateKey(f.toYear, f.toMonth); }

std::string Num(int n) { return std::to_string(n); }

bool BadMonth(int m) { return m < 1 || m > 12; }

std::string MonthYear(int month, int year) { return Num(month) + "/" + Num(year); }

// ---- Broken links --------------------------------------------------------

void ReportFormationProblem(ReportLines& out, const OBRecord& r, int n, const std::string& text)
{
    out.push_back("Formation " + Num(n) + " - " + TrimName(Formation(r, n).name) + " - " + text);
}

// Reports sub-formations that hold formations; true when the formation and
// its sub-formations hold both air and ground units.
bool CheckSubformationNesting(ReportLines& out, const OBRecord& r, int n)
{
    // Both flags gather over the direct units and those one level down, so a ground formation
    // holding an air platoon counts as mixed.
    bool air = false, ground = false;
    auto classify = [&](int v) {
        if (!UnitExists(r, v)) return;   // a missing unit is reported as a broken link, not classed
        (IsAirUnitClass(Unit(r, v).unitClass) ? air : ground) = true;
    };
    const auto& members = Formation(r, n).members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const int v = members[i];
        if (v == 0) continue;
        // Member values up to kLastUnit are unit numbers; larger ones are 1000 plus a formation
        // number.
        if (v <= kLastUnit) {
            classify(v);
            continue;
        }
        // A value of 1000 gives formation 0, which FormationExists rejects, so Formation is not
        // read for it.
        const int m = v - 1000;
        if (!FormationExists(r, m)) continue;
        for (std::uint16_t w : Formation(r, m).members) {
            // The walk stops at this second level: a formation found here is reported, not
            // entered. That bounds the work even if formations refer to each other in a circle.
            // Each offending member adds its own line, all naming the same slot of the outer
            // formation.
            if (w == 0 || w == 1000) continue;
            if (w <= kLastUnit) classify(w);
            else
                ReportFormationProblem(out, r, n, "Slot " + Num(static_cast<int>(i) + 1) + " points to sub formation " +
                                                      Num(m) + TrimName(Formation(r, m).name) +
                                                      " which itself contains formations - ILLEGAL!");
        }
    }
    return air && ground;
}

void CheckFormationLinks(ReportLines& out, const CheckContext& c, int n)
{
    const OBRecord& r = c.record;
    const OBFormation& f = Formation(r, n);
    // Entries without a name are treated as free and produce no lines, whatever their other fields
    // hold.
    if (TrimName(f.name).empty()) return;
    if (f.nation != c.currentNation)
        ReportFormationProblem(out, r, n, "Formation is not of this nationality ( is " + Num(f.nation) + " )");
    // The nesting check must stay on the left of the &&, because it also writes its own report
    // lines. With buyPage tested first, a type 5 formation would skip the call and lose its
    // nested-formation reports.
    if (CheckSubformationNesting(out, r, n) && f.buyPage != 5)
        ReportFormationProblem(out, r, n, "Formation contains mixed air and ground units, but is NOT type 5 purchase screen");
    for (std::size_t k = 0; k < f.members.size(); ++k) {
        const int v = f.members[k], i = static_cast<int>(k) + 1;
        if (v == 0) continue;
        // Slot 1 has to hold a unit. A formation reference there gets this one message and is not
        // tested further for existence or nation.
        if (i == 1 && v > kLastUnit) {
            ReportFormationProblem(out, r, n, "Formation in slot 1 or unit>" + Num(v));
            continue;
        }
        if (v <= kLastUnit) {
            if (!UnitExists(r, v)) ReportFormationProblem(out, r, n, "Slot " + Num(i) + " Points to a non-existing unit " + Num(v));
            continue;
        }
        const int m = v - 1000;
        // Existence is tested first, since the nation test below indexes the table with m and
        // needs it in range.
        if (!FormationExists(r, m)) {
            ReportFormationProblem(out, r, n, "Slot " + Num(i) + " Points to a non-existing formation " + Num(m));
        } else if (Formation(r, m).nation != c.currentNation) {
            ReportFormationProblem(out, r, n, "Slot " + Num(i) + " Points to a sub formation not of the parent nationality " +
                                                  Num(m) + " " + TrimName(Formation(r, m).name) + " (is nation " +
                                                  Num(Formation(r, m).nation) + ")");
        }
    }
}

// ---- X3 dates ------------------------------------------------------------

bool X3StartDateOk(const OBFormation& f, const OBUnit& u, std::string& reason)
{
    // Years are compared first and months only when the years agree. A unit from 6/43 in a
    // formation from 3/43 passes this test, then fails the next because 3 < 6. The text is
    // appended to reason, not assigned, so that the end check can add to it.
    if (f.fromYear < u.firstYear) {
        reason += " -- Unit start year (" + Num(u.firstYear) + ") > formation start year (" + Num(f.fromYear) + ") ";
        return false;
    }
    if (f.fromYear == u.firstYear && f.fromMonth < u.firstMonth) {
        reason += " -- Start years equal(" + Num(f.fromYear) + " }, but unit start month (" + Num(u.firstMonth) +
                  ") > Formation start month (" + Num(f.fromMonth) + ")";
        return false;
    }
    return true;
}

bool X3EndDateOk(const OBFormation& f, const OBUnit& u, std::string& reason)
{
    // Mirror of the start check: the unit must last at least as long as the formation. A unit
    // ending 5/44 fails for a formation ending 8/44, while equal end months pass.
    if (u.lastYear < f.toYear) {
        reason += " -- Unit end year (" + Num(u.lastYear) + ") < Formation end year (" + Num(f.toYear) + ") ";
        return false;
    }
    if (u.lastYear == f.toYear && u.lastMonth < f.toMonth) {
        reason += " -- End Years equal (" + Num(u.lastYear) + "), but Unit End Month (" + Num(u.lastMonth) +
                  ") is < Formation End Month (" + Num(f.toMonth) + ") ";
        return false;
    }
    return true;
}

// ---- Formation date check ------------------------------------------------

// The months the gap scan can visit: January 1949 to December 2020.
constexpr int kScanFirstYear = 49;
constexpr int kScanLastYear = 120;
// 72 years of 12 months make 864 columns per unit class.
constexpr int kScanMonths = (kScanLastYear - kScanFirstYear + 1) * 12;
// The marker for "no unit" must be larger than any unit number, because X3Skipped compares table
// values with a plain less-than.
constexpr std::int16_t kNone = std::numeric_limits<std::int16_t>::max();

// Turns a column number into a date key: d = 0 is 1/49, and d = 13 is 2/50 (13 / 12 = 1 year on,
// 13 % 12 + 1 = month 2). ScanFormationGaps does the reverse, so the two must change together.
int ScanKey(int d) { return DateKey(kScanFirstYear + d / 12, d % 12 + 1); }

// For each unit class and scan month, the first unit (in number order) of
// the current nation that serves then, apart for plain and X3 units. A class
// is available when a plain unit serves; the X3 warning is due when an X3
// unit comes before the first plain one. Built once a run, so the scan is
// two table reads a slot and month instead of a walk over every unit.
class ClassCalendar {
public:
    // Both tables start filled with kNone, so a class and month that no unit covers reads as
    // unavailable. Each has 256 rows, one for each value a byte-sized class can take.
    explicit ClassCalendar(const CheckContext& c) : plain_(256 * kScanMonths, kNone), x3_(256 * kScanMonths, kNone)
    {
        for (int u = kLastUnit; u >= 1; --u) {   // downwards, so the lowest number stays
            const OBUnit& unit = Unit(c.record, u);
            if (unit.name.empty() || unit.nation != c.currentNation) continue;
            const int from = DateKey(unit.firstYear, unit.firstMonth), to = DateKey(unit.lastYear, unit.lastMonth);
            // An X3 unit goes into its own table and so does not make its class available.
            auto& table = IsX3Unit(unit) ? x3_ : plain_;
            const std::size_t row = static_cast<std::size_t>(unit.unitClass) * kScanMonths;
            for (int d = 0; d < kScanMonths; ++d) {
                const int key = ScanKey(d);
                // Both end months are included. Because the raw keys are compared, a unit whose
                // last date lies before its first matches no month and fills nothing.
                if (from <= key && key <= to) table[row + static_cast<std::size_t>(d)] = static_cast<std::int16_t>(u);
            }
        }
    }
    bool Available(int unitClass, int d) const { return plain_[Index(unitClass, d)] != kNone; }
    // With X3 unit 40 and plain unit 55 the answer is true. With X3 unit 40 and no plain unit it
    // is true as well, since 40 is below kNone; with neither, kNone < kNone is false.
    bool X3Skipped(int unitClass, int d) const { return x3_[Index(unitClass, d)] < plain_[Index(unitClass, d)]; }

private:
    static std::size_t Index(int unitClass, int d)
    {
        // One row per class, one column per month. There is no bounds check, so callers must keep
        // unitClass within 0..255 and d within 0..kScanMonths - 1.
        return static_cast<std::size_t>(unitClass) * kScanMonths + static_cast<std::size_t>(d);
    }
    std::vector<std::int16_t> plain_, x3_;
};

void ReportBadUnitDates(ReportLines& out, const CheckContext& c)
{
    for (int u = 1; u <= kLastUnit; ++u) {
        const OBUnit& unit = Unit(c.record, u);
        if (unit.name.empty() || unit.nation != c.currentNation) continue;
        // A unit is passed over only when both months lie in 1..12 and both years are non-zero; a
        // zero year is reported even with a valid month.
        if (!BadMonth(unit.firstMonth) && !BadMonth(unit.lastMonth) && unit.firstYear != 0 && unit.lastYear != 0) continue;
        out.push_back("Unit " + Number3(u) + " " + unit.name + " - bad date " + MonthYear(unit.firstMonth, unit.firstYear) +
                      " to " + MonthYear(unit.lastMonth, unit.lastYear) + " (compared as numbers)");
    }
}

// The first gap of formation n, if any, and the X3 warning.
void ScanFormationGaps(ReportLines& out, const CheckContext& c, const ClassCalendar& calendar, int n)
{
    const OBFormation& f = Formation(c.record, n);
    if (BadMonth(f.fromMonth) || BadMonth(f.toMonth))
        out.push_back("Formation " + Num(n) + "  " + f.name + " - bad date " + MonthYear(f.fromMonth, f.fromYear) +
                      " to " + MonthYear(f.toMonth, f.toYear) + " (compared as numbers)");
    // Limiting the years to the calendar's span keeps d inside the tables. A formation that ends
    // before 1949 or starts after 2020 gets an empty range and is not scanned.
    const int firstYear = std::max<int>(f.fromYear, kScanFirstYear);
    const int lastYear = std::min<int>(f.toYear, kScanLastYear);
    bool x3 = false, gap = false;
    for (int year = firstYear; year <= lastYear && !gap; ++year) {
        const int firstMonth = year == firstYear ? f.fromMonth : 1;
        // A stored end month of 14 is cut to 12, because a larger month would run into the next
        // year's columns or past the last row.
        const int lastMonth = std::min(year == lastYear ? int(f.toMonth) : 12, 12);
        // Starting no lower than month 1 keeps a stored month of 0 from giving a negative column
        // in the first scan year.
        for (int month = std::max(firstMonth, 1); month <= lastMonth && !gap; ++month) {
            // Reverse of ScanKey: year 50, month 2 gives (50 - 49) * 12 + 2 - 1 = 13.
            const int d = (year - kScanFirstYear) * 12 + month - 1;
            for (std::size_t k = 0; k < f.members.size(); ++k) {
                const int u = f.members[k];
                // Empty slots and formation references are passed over; a sub-formation gets its
                // own scan when the caller reaches its number.
                if (u < 1 || u > kLastUnit) continue;
                const int t = Unit(c.record, u).unitClass;
                // This has to come before the availability test, whose continue would otherwise
                // skip it. The flag is kept across months, but the scan ends with the first gap,
                // so later months do not contribute.
                x3 = x3 || calendar.X3Skipped(t, d);
                if (calendar.Available(t, d)) continue;
                out.push_back("Formation " + Num(n) + "  " + f.name + " - Slot " + Num(static_cast<int>(k) + 1) + " " +
                              UnitClassName(c.names, t) + " not available at date " + Num(month) + "\\" +
                              Num(year + 1900));
                gap = true;   // every slot of this month is still tested
            }
        }
    }
    // The warning comes once per formation, however many slots or months raised it.
    if (x3) {
        out.push_back("");
        out.push_back("WARNING  Formation " + Num(n) + " - Units ignored due to X3 radiocode");
        out.push_back("");
    }
}

void CheckSubFormationDates(ReportLines& out, const OBRecord& r, int n)
{
    const OBFormation& f = Formation(r, n);
    for (std::size_t k = 0; k < f.members.size(); ++k) {
        const int v = f.members[k], m = v - 1000;
        // Units, empty slots and the value 1000 drop out first; references to missing formations
        // are left to the link check.
        if (v <= 1000 || !FormationExists(r, m)) continue;
        const OBFormation& sub = Formation(r, m);
        const std::string line = Num(n) + " - " + TrimName(f.name) + " - " + " Sub Formation Slot " +
                                 Num(static_cast<int>(k) + 1) + " => " + Num(m) + " " + TrimName(sub.name);
        // The four tests are independent, so one slot can give several lines. For a formation
        // running 1/43 to 12/44 and a sub-formation running 3/45 to 12/45, the start key 11523
        // exceeds the end key 11276, giving the ERROR line, and the "Starts after" line follows
        // too.
        if (StartKey(sub) > EndKey(f)) out.push_back(line + " Starts AFTER Formation END Date - ERROR!");
        if (EndKey(sub) < StartKey(f)) out.push_back(line + " Ends BEFORE Company START Date - ERROR!");
        if (StartKey(sub) > StartKey(f)) out.push_back(line + " Starts after Company Start Date");
        if (EndKey(sub) < EndKey(f)) out.push_back(line + " Finishes Before Company End Date");
    }
}

void CheckCompanyInCompany(ReportLines& out, const OBRecord& r, int n)
{
    const OBFormation& f = Formation(r, n);
    // Types 0 and 1 are not treated as companies here, so their members are not examined.
    if (f.formationType == 0 || f.formationType == 1) return;
    for (std::size_t k = 0; k < f.members.size(); ++k) {
        const int v = f.members[k], m = v - 1000;
        // The existence test must precede the type test, which reads the entry at m.
        if (v <= 1000 || !FormationExists(r, m) || Formation(r, m).formationType <= 1) continue;
        out.push_back("Checking " + Num(n) + " == " + TrimName(f.name) + " Sub Formation Slot " +
                      Num(static_cast<int>(k) + 1) + " => " + Num(m) + " " + TrimName(Formation(r, m).name) +
                      " is a COMPANY inside a COMPANY type formation!");
    }
}

void AddBanner(ReportLines& out, const char* text)
{
    out.push_back("");
    out.push_back(text);
    out.push_back("");
}

} // namespace

ReportLines CheckAllFormationLinks(const CheckContext& c, const std::string& startedAt)
{
    ReportLines out{"Started at " + startedAt};
    for (int n = 1; n <= kLastFormation; ++n) CheckFormationLinks(out, c, n);
    out.push_back("Run completed");
    return out;
}

ReportLines CheckX3Dates(const CheckContext& c)
{
    ReportLines out{" problem X3 template units in formations found:"};
    for (int n = 1; n <= kLastFormation; ++n) {
        const OBFormation& f = Formation(c.record, n);
        if (TrimName(f.name).empty()) continue;
        for (std::size_t j = 0; j < f.members.size(); ++j) {
            const int u = f.members[j];
            // UnitExists is false for empty slots and for formation references, so Unit is read
            // only with a number in range.
            if (!UnitExists(c.record, u) || !IsX3Unit(Unit(c.record, u))) continue;
            std::string reason;
            // Both checks run into separate results before they are combined. Joining the calls
            // with && would skip the end check after a failed start and lose its part of the
            // reason.
            const bool startOk = X3StartDateOk(f, Unit(c.record, u), reason);
            const bool endOk = X3EndDateOk(f, Unit(c.record, u), reason);
            if (startOk && endOk) continue;
            out.push_back("Formation " + Num(n) + " " + TrimName(f.name) + " Slot " + Num(static_cast<int>(j) + 1) + " " +
                          TrimName(Unit(c.record, u).name));
            out.push_back(" ==> " + reason);
        }
    }
    return out;
}

ReportLines FormationDateCheck(const CheckContext& c)
{
    // The whole run reads the record as it stands at its start and needs no
    // event processing, so nothing done in the window meanwhile changes it.
    ReportLines out{"Checking gaps in formations", ""};
    ReportBadUnitDates(out, c);
    // The calendar is built once here and passed by const reference to each formation's scan,
    // since filling it walks all units and scan months.
    const ClassCalendar calendar(c);
    for (int n = 1; n <= kLastFormation; ++n) {
        const std::string name = TrimName(Formation(c.record, n).name);
        if (name.empty()) continue;
        c.Progress("Checking " + std::to_string(n) + " == " + name);
        ScanFormationGaps(out, c, calendar, n);
    }
    AddBanner(out, "============ checking formations =========");
    // The sub-formation and company checks have their own passes so that their lines stay together
    // under their banners.
    for (int n = 1; n <= kLastFormation; ++n)
        if (!TrimName(Formation(c.record, n).name).empty()) CheckSubFormationDates(out, c.record, n);
    AddBanner(out, "============ companies containing companies check =========");
    for (int n = 1; n <= kLastFormation; ++n)
        if (!TrimName(Formation(c.record, n).name).empty()) CheckCompanyInCompany(out, c.record, n);
    AddBanner(out, "============ run complete =========");
    return out;
}

ReportLines PlatoonInPlatoonCheck(const CheckContext& c)
{
    ReportLines out{"Checking for any platoons containing platoons", ""};
    for (int n = 1; n <= kLastFormation; ++n) {
        const OBFormation& f = Formation(c.record, n);
        const std::string name = TrimName(f.name);
        if (name.empty()) continue;
        c.Progress("Checking " + Num(n) + " == " + name);  // every named formation, as the status bar shows
        if (f.formationType != 0) continue;
        bool first = true;
        // Starts at the second slot; CheckFormationLinks is the check that reports a formation in
        // slot 1.
        for (std::size_t k = 1; k < f.members.size(); ++k) {
            if (f.members[k] < 1000) continue;
            // The heading is written at the first offending slot only, so a platoon without one
            // adds nothing to the report.
            if (first) out.push_back("Checking " + Num(n) + " == " + name + " is a platoon");
            first = false;
            // The number in brackets is the stored value, so formation 23 appears as 1023.
            out.push_back("  ERROR -  Slot " + Num(static_cast<int>(k) + 1) + " contains a platoon (" + Num(f.members[k]) + ")");
        }
    }
    AddBanner(out, "============ run complete =========");
    return out;
}

} // namespace unitdb
