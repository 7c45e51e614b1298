// The shared pick list: every "..." button that chooses a number lists all
// numbers of its kind with their names.
#pragma once

#include <string>
#include <vector>

#include "tools/unitdb/model/ob_document.h"
#include "tools/unitdb/model/ob_names.h"

namespace unitdb {

enum class PickKind : int {
    PickUnit = 0,
    PickFormation = 1,
    PickMoveClass = 2,
    PickFormationType = 3,
    PickNation = 4,
    PickUnitClass = 5,
    PickWeapon = 6,
    PickWeaponClass = 7,
    PickBuyPage = 8,
};

inline constexpr const char* kInvalidChoice = "XX INVALID CHOICE XX";
inline constexpr int kPickCancelled = -2;

std::string PickCaption(PickKind kind);

// The lines "007 - name" of the kind; line n is number n. The formation list
// marks the formations that may not be nested in a formation of the given type.
std::vector<std::string> PickLines(PickKind kind, const OBRecord& record, const ObNameTables& names,
                                   int currentFormationType);

// The result of a closed pick: -2 when cancelled (whatever line is selected),
// 0 for a line marked invalid, else the selected line's number.
int PickResult(const std::vector<std::string>& lines, int selected, bool cancelled);

} // namespace unitdb
