// Shared terms of the checks and the formation lookups of the check window.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "tools/unitdb/model/db_checks.h"
#include "tools/unitdb/model/db_checks_util.h"

namespace unitdb {

namespace {

std::string Upper(std::string s)
{
    // toupper needs a non-negative argument, hence the cast before the call.
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

std::string Dates(const OBFormation& f)
{
    char buf[40];
    // The precision sets a minimum of two digits, not a maximum: 3/43 to 12/105 prints as
    // "03/43-12/105".
    std::snprintf(buf, sizeof buf, "%.2d/%.2d-%.2d/%.2d", f.fromMonth, f.fromYear, f.toMonth, f.toYear);
    return buf;
}

} // namespace

bool IsX3Unit(const OBUnit& u) { return u.radio % 10 == 3; }

bool IsAirUnitClass(int unitClass)
{
    // CheckSubformationNesting counts a class missing from this list as ground, so a new air class
    // has to be added here.
    static constexpr int kAir[] = {44, 47, 50, 53, 60, 61, 62, 203, 204, 205, 214, 215, 221, 222, 223, 253};
    return std::find(std::begin(kAir), std::end(kAir), unitClass) != std::end(kAir);
}

// The range test comes first so that raw member values, such as 1005 for a formation, can be
// passed without indexing past the units. A name that trims to nothing counts as missing.
bool UnitExists(const OBRecord& r, int v) { return v >= 1 && v <= kLastUnit && !TrimName(Unit(r, v).name).empty(); }

bool FormationExists(const OBRecord& r, int m)
{
    // Callers pass a member value minus 1000, which can be zero, negative or beyond the table; the
    // range test answers those with false.
    return m >= 1 && m <= kLastFormation && !TrimName(Formation(r, m).name).empty();
}

std::string Number3(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.3d", n);
    return buf;
}

std::string Number2(int n)
{
    // Pads to at least two digits: 5 gives "05", 255 stays "255".
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2d", n);
    return buf;
}

std::vector<char> MemberTable(const OBRecord& r)
{
    // One flag for each possible 16-bit value, so a damaged member value needs no bounds check.
    // Units are marked at their own number and formations at 1000 plus theirs.
    std::vector<char> member(65536, 0);
    for (int f = 1; f <= kLastFormation; ++f)
        for (std::uint16_t v : Formation(r, f).members) member[v] = 1;
    return member;
}

int FindNextInList(const std::string& text, const std::vector<std::string>& lines, int selected)
{
    const int count = static_cast<int>(lines.size());
    if (count == 0) return selected;
    // A selection outside the list is treated as none, so the search then covers the list from its
    // first line.
    const int s = selected >= 0 && selected < count ? selected : -1;
    const int from = s < 0 ? 0 : s;
    const std::string wanted = Upper(text);
    // An empty search text is made to match nothing, since find would report it in each line.
    auto matches = [&](int i) { return !wanted.empty() && Upper(lines[static_cast<std::size_t>(i)]).find(wanted) != std::string::npos; };
    for (int i = from; i < count; ++i)
        if (i > s && matches(i)) return i;
    for (int i = 0; i < count; ++i)
        if (i != s && matches(i)) return i;
    return from;
}

ReportLines UnitClassListLines(const ObNameTables& names)
{
    ReportLines lines;
    for (int k = 0; k <= 255; ++k) lines.push_back(Number2(k) + " - " + UnitClassName(names, k));
    return lines;
}

ReportLines FindFormationsUsingClass(const CheckContext& c, int unitClass)
{
    ReportLines lines;
    int count = 0;
    for (int n = 1; n <= kLastFormation; ++n) {
        const OBFormation& f = Formation(c.record, n);
        bool uses = false, x3 = false;
        for (std::uint16_t v : f.members) {
            // The range test guards the Unit lookup, because members also hold zeros and formation
            // references.
            if (v < 1 || v > kLastUnit || Unit(c.record, v).unitClass != unitClass) continue;
            uses = true;
            x3 = x3 || IsX3Unit(Unit(c.record, v));
        }
        // A formation is listed and counted once, even when several of its slots use the class.
        if (!uses) continue;
        lines.push_back(Number3(n) + "  " + TrimName(f.name) + " - Available: " + Dates(f) + (x3 ? " *X3 CODE*" : ""));
        ++count;
    }
    lines.push_back(std::to_string(count) + " formations found using UC " + std::to_string(unitClass));
    return lines;
}

ReportLines ListTemplateUnits(const CheckContext& c)
{
    // The flags are gathered once, which saves searching all formations again for each unit.
    const std::vector<char> member = MemberTable(c.record);
    ReportLines lines;
    lines.reserve(kLastUnit);
    for (int u = 1; u <= kLastUnit; ++u) {
        const OBUnit& unit = Unit(c.record, u);
        std::string line = Number3(u) + " - ";
        std::string name = TrimName(unit.name);
        if (!name.empty()) {
            line += name;
            if (member[static_cast<std::size_t>(u)]) line += std::string(" - Template Unit ") + (IsX3Unit(unit) ? " (X3!)" : "");
        }
        // Nameless units still get their line, so unit u stays at list position u - 1.
        lines.push_back(line);
    }
    return lines;
}

ReportLines ListFormationsUsingUnit(const CheckContext& c, int unit)
{
    if (unit < 1 || unit > kLastUnit) return {};
    const OBUnit& u = Unit(c.record, unit);
    ReportLines lines{"unit " + std::to_string(unit) + " " + TrimName(u.name) + (IsX3Unit(u) ? " has an X3 Radio Code" : "")};
    for (int m = 1; m <= kLastFormation; ++m) {
        const auto& members = Formation(c.record, m).members;
        // The unit number is at most 999 and formation references start above 1000, so the two
        // cannot be confused.
        if (std::find(members.begin(), members.end(), unit) != members.end())
            lines.push_back("Used in Formation " + std::to_string(m) + " " + TrimName(Formation(c.record, m).name));
    }
    return lines;
}

namespace {

std::string ForeignSuffix(const CheckContext& c, int nation)
{
    return nation != c.currentNation ? " - nation is " + std::to_string(nation) + "!" : "";
}

} // namespace

ReportLines ListPlatoons(const CheckContext& c)
{
    ReportLines lines;
    for (int n = 1; n <= kLastFormation; ++n) {
        const OBFormation& f = Formation(c.record, n);
        std::string name = TrimName(f.name);
        // Types 0, 1 and 4 are listed as platoons; other entries show the invalid mark but keep
        // their line, so formation n stays at position n - 1.
        bool valid = !name.empty() && (f.formationType == 0 || f.formationType == 1 || f.formationType == 4);
        lines.push_back(Number3(n) + " - " + (valid ? name + ForeignSuffix(c, f.nation) : kInvalidMark));
    }
    return lines;
}

ReportLines ListPlatoonUsers(const CheckContext& c, int platoon)
{
    if (platoon < 1 || platoon > kLastFormation) return {};
    ReportLines lines{"Platoon " + std::to_string(platoon) + " " + TrimName(Formation(c.record, platoon).name) +
                      " used in the following:"};
    // Members store a formation as 1000 plus its number, so platoon 23 is searched for as 1023.
    // The largest value, 1999, fits 16 bits.
    const auto value = static_cast<std::uint16_t>(1000 + platoon);
    for (int m = 1; m <= kLastFormation; ++m) {
        const OBFormation& f = Formation(c.record, m);
        if (std::find(f.members.begin(), f.members.end(), value) == f.members.end()) continue;
        lines.push_back("Used in Formation " + std::to_string(m) + " " + TrimName(f.name) + " of type " +
                        std::to_string(f.formationType) + " - " + FormationTypeName(f.formationType));
    }
    return lines;
}

ReportLines ListCompanies(const CheckContext& c)
{
    ReportLines lines;
    for (int n = 1; n <= kLastFormation; ++n) {
        const OBFormation& f = Formation(c.record, n);
        std::string name = TrimName(f.name);
        // Types 2 and 3 are the companies; type 4 belongs to ListPlatoons.
        bool valid = !name.empty() && (f.formationType == 2 || f.formationType == 3);
        lines.push_back(Number3(n) + " - " +
                        (valid ? name + " - " + FormationTypeName(f.formationType) + ForeignSuffix(c, f.nation)
                               : kInvalidMark));
    }
    return lines;
}

ReportLines ListCompanyMembers(const CheckContext& c, int company)
{
    if (company < 1 || company > kLastFormation) return {};
    const OBFormation& f = Formation(c.record, company);
    ReportLines lines{"Company " + std::to_string(company) + " " + TrimName(f.name) +
                      " uses the following subordinate units or platoons:"};
    auto wrong = [&](int nation) {
        // The comparison is with the file's nation, not with that of the company listed.
        return nation != c.currentNation ? " Wrong Country! (" + std::to_string(nation) + ")" : std::string();
    };
    for (std::uint16_t v : f.members) {
        if (v == 0) continue;
        // A reference to an entry that does not exist is marked, never followed.
        // An entry without a name is a broken link: the name reads so, and its class or type and
        // country are still told.
        if (v >= 1 && v <= kLastUnit) {
            const OBUnit& u = Unit(c.record, v);
            const std::string name = UnitExists(c.record, v) ? TrimName(u.name) : "BROKEN LINK!";
            lines.push_back("Template Unit " + std::to_string(v) + " " + name + " (class " +
                            std::to_string(u.unitClass) + " " + UnitClassName(c.names, u.unitClass) + ")" +
                            wrong(u.nation));
        } else if (v == 1000) {
            // 1000 would mean formation 0. It has to be caught before the next branch, whose upper
            // limit alone would let it through.
            lines.push_back("Template Unit 1000 BROKEN LINK!");
        } else if (v - 1000 <= kLastFormation) {
            const int m = v - 1000;
            const OBFormation& sub = Formation(c.record, m);
            // Only the name depends on the entry existing; m is already within 1..kLastFormation
            // here, so the type and nation can be read either way.
            const std::string name = FormationExists(c.record, m) ? TrimName(sub.name) : "BROKEN LINK!";
            lines.push_back("Formation " + std::to_string(m) + " " + name + " (" +
                            FormationTypeName(sub.formationType) + ")" + wrong(sub.nation));
        } else {
            // A value the pages cannot store names no formation entry: never read past the table.
            lines.push_back("Formation " + std::to_string(v - 1000) + " BROKEN LINK!");
        }
    }
    return lines;
}

} // namespace unitdb
