// The editor's small shared routines: name lookups, the numeric-text cleaner
// every edit field goes through, and the formation-membership test.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "tools/unitdb/model/ob_document.h"

namespace unitdb {

// Names read from the settings file; each defaults to "*NO INI FILE!*".
struct ObNameTables {
    ObNameTables();
    std::array<std::string, 100> nationNames;      // 1..99 used
    std::array<std::string, 256> unitClassNames;
};

std::string NationName(const ObNameTables& names, int n);
std::string UnitClassName(const ObNameTables& names, int k);
std::string MoveClassName(int m);
std::string BuyPageName(int p);
std::string FormationTypeName(int t);
std::string WeaponClassName(int k);

// The text without every character that is neither a digit nor "-"; "" gives "0".
std::string DigitsOnly(const std::string& text);

// Thrown when the kept characters are no integer (such as "1-2"); the edit is not applied.
class NumberTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// DigitsOnly, then the integer clamped to min..max, as decimal text.
std::string ClampNumberText(int min, int max, const std::string& text);

// Whether any member slot of formations 1..999 equals value.
bool IsUnitInAnyFormation(const OBRecord& record, int value);

} // namespace unitdb
