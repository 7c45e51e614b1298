// "Change Unit Data": rebuilding chosen units of a player from another unit
// type of that player's nation, and the problem units list.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/scenutil/model/report_grid.h"

namespace scenutil {

struct ChangeUnitState {
    int player = 0;
    bool onlyProblemUnits = false;
    bool onlyProblemClasses = false;
    bool keepNames = false;
    std::vector<std::uint16_t> targetTypeIndexMap;  // list position -> OB unit entry
    std::bitset<256> problemClassSet;
};

// The 1000 entries of the unit list for the player.
std::vector<std::string> FillUnitList(ChangeUnitState& state, const ReportGrid& grid);
// The types of the player's nation available at the scenario's date, by class and then entry.
std::vector<std::string> FillTargetTypes(ChangeUnitState& state);
bool TypeAvailable(int firstYear, int lastYear, int firstMonth, int lastMonth, int month, int year);

struct TypeLabels {
    std::string name, unitClass, crew, cost, obSlot;
    std::string weapons[4];
};
// The labels of target type `position`; nothing outside the list.
std::optional<TypeLabels> TargetTypeLabels(const ChangeUnitState& state, int position);
TypeLabels UnitLabels(int unit);

// Rebuilds unit u from the chosen target type, keeping its experience,
// morale, slot, formation and leader link, and charges its price.
void ConvertUnit(int unit, const ChangeUnitState& state, int targetPosition);
// Converts the checked in-use units of the player; false (nothing changed)
// without a chosen target type.
bool ConvertCheckedUnits(const ChangeUnitState& state, int targetPosition, std::vector<bool>& checked);

// The memo of the problem units list: the loaded label, a rule, a blank line, a line a unit.
std::vector<std::string> ProblemUnitLines(const std::string& loadedLabel, const ReportGrid& grid);

} // namespace scenutil
