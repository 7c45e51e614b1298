/*
 * Lists a player's units and the unit types they can be rebuilt from, and carries out the
 * rebuilding on the global unit table. FillUnitList comes first because it collects the problem
 * classes by which FillTargetTypes may filter; that call then fills targetTypeIndexMap, through
 * which the label and conversion functions turn a list position into an OB entry. The type data is
 * read from one shared OB image, so functions that need it load the player's nation again before
 * reading.
 */
#include "tools/scenutil/model/change_unit.h"

#include <cstdio>

#include "formats/ob_layout.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/units/unit_costs.h"
#include "game/rules/units/unit_creation.h"

namespace scenutil {
namespace {

// Any value other than 1 counts as player 0, which keeps the index into the two sides valid.
int Player(int p) { return p == 1 ? 1 : 0; }

// Unit u stands in grid row u + 1. With anyCase the cell must contain "yes" in any case; without
// it a single "y" or "Y" anywhere is enough, so a cell "Y" passes only the second test.
bool GridSaysProblem(const ReportGrid& grid, int u, bool anyCase)
{
    const std::string& cell = grid.Cells().At(u + 1, ColProblem);
    return anyCase ? Lower(cell).find("yes") != std::string::npos
                   : cell.find_first_of("Yy") != std::string::npos;
}

std::string Format(const char* format, auto... args)
{
    // Longer results are cut to 159 characters by snprintf, never written past the buffer.
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

const char* ClassName(int c) { return UnitClassName[c & 0xFF]; }

// The player's nation OB in the image; false when it cannot be read.
bool LoadPlayerOb(int p)
{
    const int nation = ScenarioState.Nation[Player(p)];
    // Both tests are needed: the image must have loaded, and it must be that of the wanted nation.
    return LoadObFile(static_cast<std::int16_t>(nation)) != nullptr && gObFileNumber == nation;
}

} // namespace

// Both ends are inclusive, and months count only in the first and last year. For June 70 to March
// 75, May 70 fails, June 70 and March 75 pass, and April 75 fails.
bool TypeAvailable(int firstYear, int lastYear, int firstMonth, int lastMonth, int month, int year)
{
    if (year < firstYear || year > lastYear) return false;
    if (firstYear == year && month < firstMonth) return false;
    if (lastYear == year && lastMonth < month) return false;
    return true;
}

// Each slot yields one entry, even when it is empty or filtered out, so the list position is the
// unit number. Slot 5 unused gives "005 ---".
std::vector<std::string> FillUnitList(ChangeUnitState& s, const ReportGrid& grid)
{
    s.problemClassSet.reset();
    const int p = Player(s.player);
    LoadPlayerOb(p);
    std::vector<std::string> entries;
    entries.reserve(kUnitSlots);
    for (int u = 0; u < kUnitSlots; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (!unit.InUse) {
            entries.push_back(Format("%3.3d %s", u, "---"));
        } else if (unit.Side != p) {
            entries.push_back(Format("%3.3d %s", u, "-Enemy Unit-"));
        } else if (s.onlyProblemUnits && !GridSaysProblem(grid, u, false)) {
            entries.push_back(Format("%3.3d %s", u, "-Non Problem Unit-"));
        } else {
            // Classes are collected only while the problem filter is on; otherwise the set stays
            // empty.
            if (s.onlyProblemUnits) s.problemClassSet.set(unit.UnitClass);
            // Read as unsigned, a formation of -1 becomes 65535, so the single comparison also
            // catches negative numbers and shows "?" for them.
            const int f = static_cast<std::uint16_t>(unit.Formation);
            const std::string letters = f < kMaxFormations ? FormationLetters(static_cast<std::int16_t>(f)) : "?";
            const std::string designation = Format("%s%d", letters.c_str(), unit.FormationSlot);
            // The precision in %.15s also bounds the read, so a name that fills its field without
            // a NUL is handled.
            entries.push_back(Format("%3.3d - %s - %.15s - OOB index: %3.3d Class: %3.3d %s", u, designation.c_str(),
                                     unit.Name, static_cast<std::uint16_t>(unit.ObIndex), unit.UnitClass,
                                     ClassName(unit.UnitClass)));
        }
    }
    return entries;
}

// The outer loop runs over classes and the inner one over entries, which gives the order by class
// without a sort. If the nation's OB cannot be loaded, both the list and the map stay empty.
std::vector<std::string> FillTargetTypes(ChangeUnitState& s)
{
    s.targetTypeIndexMap.clear();
    std::vector<std::string> entries;
    const int p = Player(s.player);
    if (!LoadPlayerOb(p)) return entries;
    const int nation = ScenarioState.Nation[p];
    const int month = ScenarioState.Month;
    const int year = ScenarioState.Year;
    // Entry 0 is not a type.
    for (int k = 0; k < 256; ++k) {
        for (int j = 1; j < kUnitSlots; ++j) {
            if (ObByte(ob::kUnitNation, j) != nation || ObByte(ob::kUnitClass, j) != k) continue;
            if (s.onlyProblemClasses && !s.problemClassSet[static_cast<std::size_t>(k)]) continue;
            if (!TypeAvailable(ObByte(ob::kUnitFirstYear, j), ObByte(ob::kUnitLastYear, j),
                               ObByte(ob::kUnitFirstMonth, j), ObByte(ob::kUnitLastMonth, j), month, year))
                continue;
            // Map and list grow together, so the position the user picks in the list is also the
            // index into the map.
            s.targetTypeIndexMap.push_back(static_cast<std::uint16_t>(j));
            const std::string name = Format("%.15s", ObName(ob::kUnitName, j).c_str());
            entries.push_back(Format("%s  - Class: %3.3d %s", name.c_str(), k, ClassName(k)));
        }
    }
    return entries;
}

// The map holds bare entry numbers that mean something only within one nation's OB, so the state
// must still have the player for whom FillTargetTypes filled it.
std::optional<TypeLabels> TargetTypeLabels(const ChangeUnitState& s, int position)
{
    if (position < 0 || position >= static_cast<int>(s.targetTypeIndexMap.size())) return std::nullopt;
    LoadPlayerOb(s.player);
    const int j = s.targetTypeIndexMap[static_cast<std::size_t>(position)];
    TypeLabels l;
    l.name = Format("%.15s", ObName(ob::kUnitName, j).c_str());
    const int c = ObByte(ob::kUnitClass, j);
    l.unitClass = Format("Class: %3.3d %s", c, ClassName(c));
    l.crew = "Men : " + std::to_string(ObByte(ob::kUnitCrew, j));
    // The 16-bit cost is shown unsigned: a stored -25536 appears as 40000.
    l.cost = "Cost @70: " + std::to_string(static_cast<std::uint16_t>(ObInt16(ob::kUnitCost, j)));
    l.obSlot = "OOB Slot: " + std::to_string(j);
    for (int w = 0; w < 4; ++w) {
        const int weapon = ObByte(ob::kUnitWeapons, j, w);
        // Weapon number 0 marks an empty slot.
        l.weapons[w] = weapon > 0 ? Format("%.15s", ObName(ob::kWeaponName, weapon).c_str()) : " ---";
    }
    return l;
}

// Starts from the labels of an inactive unit and overwrites them for a unit in use. The OB slot
// label stays empty, since these values come from the unit record and not from a type.
TypeLabels UnitLabels(int u)
{
    TypeLabels l{"Inactive", " ---", " --- ", " ---", "", {" ---", " ---", " ---", " ---"}};
    if (u < 0 || u >= kUnitSlots || !gUnit[u].InUse) return l;
    const UnitRecord& unit = gUnit[u];
    l.name = Format("%.15s", unit.Name);
    l.unitClass = Format("Class: %3.3d %s", unit.UnitClass, ClassName(unit.UnitClass));
    l.crew = "Men : " + std::to_string(unit.Strength);
    l.cost = "Cost @70: " + std::to_string(unit.Cost);
    for (int w = 0; w < 4; ++w) {
        const int slot = unit.WeaponSlot[w];
        // A cache slot from the file beyond the cache names nothing.
        if (slot >= 0 && slot < kWeaponSlots) l.weapons[w] = Format("%.15s", WeaponCache[slot].Name);
    }
    return l;
}

// Does nothing for a unit or position out of range. The side comes from the unit itself, so the
// chosen type must belong to that side's nation; ConvertCheckedUnits ensures this by skipping the
// other player's units.
void ConvertUnit(int u, const ChangeUnitState& s, int targetPosition)
{
    if (u < 0 || u >= kUnitSlots) return;
    if (targetPosition < 0 || targetPosition >= static_cast<int>(s.targetTypeIndexMap.size())) return;
    const int j = s.targetTypeIndexMap[static_cast<std::size_t>(targetPosition)];
    UnitRecord& unit = gUnit[u];
    // Experience, morale and name are copied out before CreateUnitFromType fills the record anew,
    // and put back afterwards.
    const std::uint8_t experience = unit.Experience;
    const std::uint8_t morale = unit.Morale;
    const std::string name = FieldText(unit.Name, 15);
    const std::int16_t side = unit.Side == 1 ? 1 : 0;
    unit.Damage = 0;
    for (int w = 0; w < 4; ++w) {
        // The old weapon links are cut before the new type is applied: -1 stands for no cache
        // slot.
        unit.WeaponSlot[w] = -1;
        unit.WeaponSlotCopy[w] = -1;
        unit.WeaponObNumber[w] = 0;
        unit.WeaponObIndex[w] = 0;
    }
    CreateUnitFromType(static_cast<std::int16_t>(u), static_cast<std::int16_t>(j), side, 0);
    // The price is read from the OB image, so the side's nation has to be the loaded one at this
    // point.
    LoadPlayerOb(side);
    const std::uint16_t cost = UnitPurchaseCost(static_cast<std::uint16_t>(ObInt16(ob::kUnitCost, j)), side, 0, 0);
    gSpent = static_cast<std::uint16_t>(gSpent + cost);
    // The full price is charged. The old unit's cost is not credited, and the balance is not
    // checked first.
    gMoney -= cost;
    unit.Experience = experience;
    unit.Morale = morale;
    unit.Cost = cost;
    // Without keepNames the name left by CreateUnitFromType stands.
    if (s.keepNames) StoreText(unit.Name, sizeof unit.Name, name, 15);
}

// True means a type was chosen, even if no unit qualified.
bool ConvertCheckedUnits(const ChangeUnitState& s, int targetPosition, std::vector<bool>& checked)
{
    // Without a chosen type there is nothing to convert to.
    if (targetPosition < 0 || targetPosition >= static_cast<int>(s.targetTypeIndexMap.size())) return false;
    const int p = Player(s.player);
    for (int u = 0; u < kUnitSlots && u < static_cast<int>(checked.size()); ++u) {
        // Skipped units keep their tick; only converted ones lose it below, so a second call does
        // not convert and charge them again.
        if (!checked[static_cast<std::size_t>(u)] || !gUnit[u].InUse || gUnit[u].Side != p) continue;
        ConvertUnit(u, s, targetPosition);
        checked[static_cast<std::size_t>(u)] = false;
    }
    return true;
}

// Builds the lines from the grid's cells and marks, not from the unit table, so they show the
// grid's state, including edits not yet stored.
std::vector<std::string> ProblemUnitLines(const std::string& loadedLabel, const ReportGrid& grid)
{
    std::vector<std::string> lines{loadedLabel, "===========================", ""};
    static const char* const kAmmo[4] = {" bad HE Ammo>", " bad AP Ammo>", " bad Sabot Ammo>", " bad HEAT Ammo>"};
    const CellGrid& c = grid.Cells();
    for (int u = 0; u < kUnitSlots; ++u) {
        if (!GridSaysProblem(grid, u, true)) continue;
        const int row = u + 1;
        std::string line = Format("%3.3d - ", u) + c.At(row, ColName) + " - OOB " + c.At(row, ColOob) + " " +
                           c.At(row, ColNation) + " " + " (OOB Index " + c.At(row, ColOobIndex) + ")";
        // A negative weapon mark means nothing to report. Slots are printed from 1: a mark of 45
        // in slot 0 adds "[Weapon slot 1 = 45]", and an ammo mark at slot 1, kind 0 adds "<Slot 2
        // bad HE Ammo>".
        for (int i = 0; i < 4; ++i)
            if (grid.Marks().weapon[u][i] >= 0)
                line += " [Weapon slot " + std::to_string(i + 1) + " = " + std::to_string(grid.Marks().weapon[u][i]) + "]";
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                if (grid.Marks().ammo[u][j][k]) line += " <Slot " + std::to_string(j + 1) + kAmmo[k];
        lines.push_back(line);
    }
    return lines;
}

} // namespace scenutil
