/*
 * Moves a weapon, unit or formation to another slot of the record, taking the page's texts as its
 * new contents. Each move checks the target first, builds the moved and the cleared entry as
 * locals, and writes the two slots last. The cleared entry comes from sending the erase page's
 * texts through the same reader that reads the edits.
 */
#include "tools/unitdb/model/record_move.h"

namespace unitdb {

namespace {

// Only the target is range-checked; from is used as an index as it comes, so callers must pass an
// existing slot.
bool ValidTarget(EditorPage page, int from, int to) { return to != from && to >= 1 && to <= LastEntry(page); }

} // namespace

bool TargetNamed(const OBRecord& record, EditorPage page, int target)
{
    if (target < 1 || target > LastEntry(page)) return false;
    return !EntryNames(record, page)[std::size_t(target)].empty();
}

bool MoveUnit(OBRecord& record, const ObNameTables& names, int from, int to, const PageTexts& edits,
              std::vector<PageMessage>& messages)
{
    if (!ValidTarget(EditorPage::Units, from, to)) return false;
    if (!CheckUnitWeapons(record, edits, messages)) return false;
    OBUnit moved = ReadUnitPage(edits, record.units[std::size_t(from)]);
    // Read before either slot is written, so a throw here leaves the record as it was.
    OBUnit cleared = ReadUnitPage(EraseUnitPage(names, from).edits, record.units[std::size_t(from)]);
    record.units[std::size_t(to)] = moved;
    record.units[std::size_t(from)] = cleared;
    return true;
}

bool MoveWeapon(OBRecord& record, int from, int to, const PageTexts& edits)
{
    if (!ValidTarget(EditorPage::Weapons, from, to)) return false;
    OBWeapon moved = ReadWeaponPage(edits, record.weapons[std::size_t(from)]);
    OBWeapon cleared = ReadWeaponPage(EraseWeaponPage(from).edits, record.weapons[std::size_t(from)]);
    record.weapons[std::size_t(to)] = moved;
    record.weapons[std::size_t(from)] = cleared;
    return true;
}

bool MoveFormation(OBRecord& record, int from, int to, const FormationPage& page, std::vector<PageMessage>& messages)
{
    if (!ValidTarget(EditorPage::Formations, from, to)) return false;
    FormationPage checked = page;
    // Checked for the number to, where the formation will stand, and on a copy whose edits are
    // then the ones read.
    if (!ValidateFormationSlots(record, to, checked, messages)) return false;
    OBFormation moved = ReadFormationPage(checked.edits, record.formations[std::size_t(from)]);
    OBFormation cleared = ReadFormationPage(EraseFormationPage(from).edits, record.formations[std::size_t(from)]);
    record.formations[std::size_t(to)] = moved;
    record.formations[std::size_t(from)] = cleared;
    return true;
}

} // namespace unitdb
