/*
 * Builds the numbered lines of a pick list and turns the line it was closed on back into a number.
 * PickLines numbers each kind from 0 without gaps, so a line's index in the vector is also the
 * entry's number, and PickResult relies on that when it returns the index itself. A formation that
 * may not be nested keeps its line, to hold the numbering, but shows kInvalidChoice, which
 * PickResult searches for in the text.
 */
#include "tools/unitdb/model/pick_list.h"

#include <cstdio>

namespace unitdb {

std::string PickCaption(PickKind kind)
{
    // Indexed by the PickKind value, so the order here must follow the enum.
    static const char* const kCaptions[] = {
        "Pick List : Unit",       "Pick List : Formation",   "Pick List : Movement Class",
        "Pick List : Formation Type", "Pick List : Nationality", "Pick List : Unit Class",
        "Pick List : Unit Weapon", "Pick List : Weapon Class", "Pick List : Purchase Page",
    };
    return kCaptions[static_cast<int>(kind)];
}

namespace {

std::string Numbered(int n, int width, const std::string& name)
{
    char buf[16];
    // The precision is a minimum: with width 2, 7 becomes 07 and 255 is still written in full.
    std::snprintf(buf, sizeof buf, width == 3 ? "%3.3d" : "%2.2d", n);
    return std::string(buf) + " - " + name;
}

bool NestingRefused(int type, int currentFormationType)
{
    // A type 1 formation is refused inside a type 3 one but accepted inside a type 2 one.
    return currentFormationType == 3 ? type > 0 : type > 1;
}

} // namespace

std::vector<std::string> PickLines(PickKind kind, const OBRecord& record, const ObNameTables& names,
                                   int currentFormationType)
{
    std::vector<std::string> lines;
    auto add = [&](int from, int to, int width, auto nameOf) {
        for (int n = from; n <= to; ++n) lines.push_back(Numbered(n, width, nameOf(n)));
    };
    switch (kind) {
    case PickKind::PickUnit:
        add(0, kLastUnit, 3, [&](int n) { return n == 0 ? std::string("NO UNIT") : record.units[std::size_t(n)].name; });
        break;
    case PickKind::PickFormation:
        add(0, kLastFormation, 3, [&](int n) {
            if (n == 0) return std::string("NO UNIT");
            const OBFormation& f = record.formations[std::size_t(n)];
            return NestingRefused(f.formationType, currentFormationType) ? std::string(kInvalidChoice) : f.name;
        });
        break;
    case PickKind::PickMoveClass: add(0, 9, 2, MoveClassName); break;
    case PickKind::PickFormationType: add(0, 4, 2, FormationTypeName); break;
    case PickKind::PickNation: add(0, 99, 2, [&](int n) { return NationName(names, n); }); break;
    case PickKind::PickUnitClass: add(0, 255, 2, [&](int n) { return UnitClassName(names, n); }); break;
    case PickKind::PickWeapon:
        add(0, kLastWeapon, 3,
            [&](int n) { return n == 0 ? std::string("NO WEAPON IN SLOT") : record.weapons[std::size_t(n)].name; });
        break;
    case PickKind::PickWeaponClass: add(0, 24, 2, WeaponClassName); break;
    case PickKind::PickBuyPage: add(0, 10, 2, BuyPageName); break;
    }
    return lines;
}

int PickResult(const std::vector<std::string>& lines, int selected, bool cancelled)
{
    // Cancel is a cancel whatever is selected: an invalid line used to give 0,
    // which callers store as "none".
    if (cancelled) return kPickCancelled;
    // A negative index, or an index into an empty list, counts as cancelled too.
    if (selected < 0 || selected >= static_cast<int>(lines.size())) return kPickCancelled;
    if (lines[std::size_t(selected)].find(kInvalidChoice) != std::string::npos) return 0;
    return selected;
}

} // namespace unitdb
