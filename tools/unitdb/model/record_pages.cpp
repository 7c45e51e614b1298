/*
 * Holds the entry handling that the weapon, unit and formation pages have in common. Entries run
 * from 1 to LastEntry, and vectors of names keep an unused element 0 so that an index equals an
 * entry number. FindEntry works on such a vector from EntryNames, and both sides of its comparison
 * are trimmed and upper-cased, so case and outer blanks do not matter.
 */
#include "tools/unitdb/model/record_pages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace unitdb {

int LastEntry(EditorPage page)
{
    switch (page) {
    case EditorPage::Weapons: return kLastWeapon;
    case EditorPage::Units: return kLastUnit;
    case EditorPage::Formations: return kLastFormation;
    // With 0 the loops from 1 to last do nothing, and EntryNames returns just its unused element.
    default: return 0;
    }
}

int StepEntry(int current, int last, Step step)
{
    switch (step) {
    // The forward steps clamp, so Forward10 from 995 of 999 gives 999.
    case Step::Forward: return std::min(current + 1, last);
    case Step::Forward10: return std::min(current + 10, last);
    case Step::Back: return current > 1 ? current - 1 : current;
    case Step::Back10: return current > 10 ? current - 10 : current;
    }
    return current;
}

std::string Trimmed(const std::string& s) { return TrimName(s); }

std::string UpperCased(std::string s)
{
    // toupper needs a value in the unsigned char range; a plain char above 127 may be negative.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string ThreeDigits(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3.3d", n);
    return buf;
}

std::vector<std::string> EntryNames(const OBRecord& record, EditorPage page)
{
    int last = LastEntry(page);
    std::vector<std::string> names(std::size_t(last) + 1);
    for (int n = 1; n <= last; ++n) {
        const std::string& name = page == EditorPage::Weapons ? record.weapons[std::size_t(n)].name
                                  : page == EditorPage::Units ? record.units[std::size_t(n)].name
                                                              : record.formations[std::size_t(n)].name;
        names[std::size_t(n)] = Trimmed(name);
    }
    return names;
}

std::optional<int> FindEntry(const std::vector<std::string>& names, int current, const std::string& text)
{
    std::string wanted = UpperCased(Trimmed(text));
    int last = static_cast<int>(names.size()) - 1;
    // An empty text would be found in every name, so it is turned away here.
    if (wanted.empty() || last < 1) return std::nullopt;
    auto matches = [&](int n) { return UpperCased(Trimmed(names[std::size_t(n)])).find(wanted) != std::string::npos; };
    // With 5 entries and current at 3, the order tried is 4, 5, 1, 2, 3.
    for (int n = current + 1; n <= last; ++n)
        if (matches(n)) return n;
    // Wraps from any entry, entry 1 included (the current entry is found last).
    for (int n = 1; n <= std::min(current, last); ++n)
        if (matches(n)) return n;
    return std::nullopt;
}

void AddFindHistory(std::vector<std::string>& history, const std::string& text)
{
    std::string t = Trimmed(text);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t.empty()) return;
    for (const std::string& h : history)
        if (Trimmed(h) == t) return;
    history.insert(history.begin(), t);
}

std::string NotFoundText(EditorPage page, const std::string& text)
{
    const char* what = page == EditorPage::Weapons ? "weapon" : page == EditorPage::Units ? "unit" : "formation";
    return std::string("Could not find a ") + what + " name containing " + UpperCased(Trimmed(text));
}

std::vector<std::string> EntryListLines(const OBRecord& record, EditorPage page)
{
    int last = LastEntry(page);
    std::vector<std::string> lines;
    lines.reserve(std::size_t(last));
    for (int n = 1; n <= last; ++n) {
        std::size_t i = std::size_t(n);
        // Weapon and unit names are listed as stored; only formation names are trimmed.
        std::string name = page == EditorPage::Weapons ? record.weapons[i].name
                           : page == EditorPage::Units ? record.units[i].name
                                                       : Trimmed(record.formations[i].name);
        lines.push_back(ThreeDigits(n) + "  " + name);
    }
    return lines;
}

} // namespace unitdb
