// The bulk tools over the loaded scenario's units: nation change, rename and
// the icon search and replace.
#pragma once

#include <string>
#include <vector>

#include "tools/scenutil/model/report_grid.h"

namespace scenutil {

struct RenationaliseChoice {
    int from = 0;
    int to = 16;
    bool changeIdTag = true;
    bool changeVictoryHexes = true;
};

// Units of OB number `from` (and, when chosen, the sides' nations) take `to`.
void ApplyRenationalise(const RenationaliseChoice& choice);
// Every slot whose name equals `from` without regard to case takes `to`;
// false (nothing renamed) for an empty `from`, which would name every empty slot.
bool RenameUnits(const std::string& from, const std::string& to);

// "%3.3d - name  - i%d d%d w%d -" of a unit.
std::string IconLine(int unit);
std::vector<std::string> SearchIcons(int icon);
struct IconReplaceChoice {
    int oldIcon = 0;
    int newIcon = 0;
    bool standard = true, desert = true, winter = true;
};
// Replaces the icons and rewrites their grid cells; the memo lines, the last "Changed n".
std::vector<std::string> ReplaceIcons(const IconReplaceChoice& choice, ReportGrid& grid);

} // namespace scenutil
