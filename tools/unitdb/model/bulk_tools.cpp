/*
 * Bulk edits on an OB record held in memory: each tool walks an entry table from index 1 to its
 * last entry, alters the matches in place and notes their numbers in a BulkChange. The lists
 * therefore come out ascending, and a list stays empty when its table was not visited or nothing
 * matched. Inputs given as text are clamped or normalised before the first entry is written, so a
 * rejected input leaves the record as it was. The remaining functions build the status texts and a
 * file path.
 */
#include "tools/unitdb/model/bulk_tools.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace unitdb {

namespace {

// Callers convert both of their texts before entering a loop, so an exception raised here cannot
// leave a half-changed record.
int ClampedNumber(int min, int max, const std::string& text) { return std::stoi(ClampNumberText(min, max, text)); }

std::string Upper(std::string s)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

template <class Entries>
void Rename(Entries& entries, int last, const std::string& search, const std::string& replacement,
            std::vector<int>& changed)
{
    for (int e = 1; e <= last; ++e) {
        auto& entry = entries[static_cast<std::size_t>(e)];
        // Only the stored name is uppercased here, so the caller must pass the search text already
        // in upper case.
        if (Upper(entry.name) != search) continue;
        entry.name = replacement;
        changed.push_back(e);
    }
}

} // namespace

bool BulkChange::Touches(int page, int entry) const
{
    // A page outside 1..3 selects no list, and the answer is then false.
    const std::vector<int>* list = page == 1 ? &weapons : page == 2 ? &units : page == 3 ? &formations : nullptr;
    return list && std::find(list->begin(), list->end(), entry) != list->end();
}

BulkChange Reclassify(OBRecord& record, const std::string& fromText, const std::string& toText)
{
    const int from = ClampedNumber(0, 255, fromText);
    const int to = ClampedNumber(0, 255, toText);
    BulkChange change;
    for (int u = 1; u <= kLastUnit; ++u) {
        OBUnit& unit = record.units[static_cast<std::size_t>(u)];
        // Empty entries carry class 0 as "unused"; giving them a class would
        // keep the load's tidying from ever clearing them again.
        if (unit.unitClass != from || unit.name.empty()) continue;
        // The clamp to 0..255 lets the value fit the byte. When from equals to, matching units are
        // still listed as changed.
        unit.unitClass = static_cast<std::uint8_t>(to);
        change.units.push_back(u);
    }
    return change;
}

std::string ReclassifyStatus(int count) { return "Reclassified : " + std::to_string(count) + " Units"; }

BulkChange Renationalise(OBRecord& record, const std::string& fromText, const std::string& toText)
{
    const int from = ClampedNumber(0, 99, fromText);
    const int to = ClampedNumber(0, 99, toText);
    BulkChange change;
    for (int u = 1; u <= kLastUnit; ++u) {
        OBUnit& unit = record.units[static_cast<std::size_t>(u)];
        if (unit.nation != from) continue;
        unit.nation = static_cast<std::uint8_t>(to);
        change.units.push_back(u);
    }
    for (int f = 1; f <= kLastFormation; ++f) {
        OBFormation& form = record.formations[static_cast<std::size_t>(f)];
        if (form.nation != from) continue;
        form.nation = static_cast<std::uint8_t>(to);
        change.formations.push_back(f);
    }
    return change;
}

std::string RenationaliseUnitProgress(int units) { return "Processed : " + std::to_string(units) + " Units"; }

std::string RenationaliseProgress(int units, int formations)
{
    return RenationaliseUnitProgress(units) + ", " + std::to_string(formations) + " Formations";
}

std::string RenatCurrentLabel(int nation, const ObNameTables& names)
{
    // Pads to two digits: 5 reads "05", 12 stays "12".
    return std::string("Current Jex : ") + (nation > 9 ? "" : "0") + std::to_string(nation) + " - " +
           NationName(names, nation);
}

void EmptyUnitEntry(OBUnit& u)
{
    // Assigning a fresh unit resets the fields not copied here, including any added to OBUnit
    // later; a field that must survive needs its own line.
    OBUnit empty;
    empty.ew = u.ew;
    empty.spareA = u.spareA;
    empty.spareB = u.spareB;
    u = empty;
}

void EmptyFormationEntry(OBFormation& f) { f = OBFormation{}; }

BulkChange DeleteAllMarked(OBRecord& record, int nation, bool units, bool formations)
{
    BulkChange change;
    // The flag sits in the loop condition, so an unticked kind is not walked at all.
    for (int u = 1; units && u <= kLastUnit; ++u) {
        OBUnit& unit = record.units[static_cast<std::size_t>(u)];
        if (unit.nation != nation) continue;
        EmptyUnitEntry(unit);
        change.units.push_back(u);
    }
    for (int f = 1; formations && f <= kLastFormation; ++f) {
        OBFormation& form = record.formations[static_cast<std::size_t>(f)];
        if (form.nation != nation) continue;
        EmptyFormationEntry(form);
        change.formations.push_back(f);
    }
    return change;
}

std::optional<BulkChange> SearchAndReplace(OBRecord& record, int page, const std::string& search,
                                           const std::string& replacement)
{
    // " tiger " becomes "TIGER", the form Rename expects.
    const std::string wanted = Upper(TrimName(search));
    // An empty search text would match every empty entry and fill the page's
    // free slots with the replacement name.
    if (wanted.empty()) return std::nullopt;
    std::string name = TrimName(replacement);
    if (name.size() > static_cast<std::size_t>(ob::kNameLength)) name.resize(ob::kNameLength);
    BulkChange change;
    // An unknown page yields an empty BulkChange, which is distinct from the nullopt of a refused
    // search.
    if (page == 1) Rename(record.weapons, kLastWeapon, wanted, name, change.weapons);
    if (page == 2) Rename(record.units, kLastUnit, wanted, name, change.units);
    if (page == 3) Rename(record.formations, kLastFormation, wanted, name, change.formations);
    return change;
}

BulkChange ResetAllIcons(OBRecord& record)
{
    BulkChange change;
    for (int u = 1; u <= kLastUnit; ++u) {
        OBUnit& unit = record.units[static_cast<std::size_t>(u)];
        // Units whose icons already agree are left out of the result. With icon 12, winter 12 and
        // desert 40 the unit is changed and listed.
        if (unit.winterIcon == unit.icon && unit.desertIcon == unit.icon) continue;
        unit.winterIcon = unit.icon;
        unit.desertIcon = unit.icon;
        change.units.push_back(u);
    }
    return change;
}

std::string IconBitmapPath(const std::string& obFolder, const std::string& fileName)
{
    // With the path operator an absolute fileName replaces obFolder instead of being appended to
    // it.
    return (std::filesystem::path(obFolder) / fileName).string();
}

} // namespace unitdb
