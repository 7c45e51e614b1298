/*
 * Edits the global unit table in place and writes no file itself. Icon replacement also rewrites
 * the matching grid cells, because Session::Save stores the grid; the nation change and the rename
 * leave the grid alone. Search and replace both report through IconLine, so a unit reads the same
 * in either list.
 */
#include "tools/scenutil/model/unit_tools.h"

#include <cstdio>

#include "game/data/records/records_tables.h"

#include "tools/scenutil/model/cells.h"

namespace scenutil {

void ApplyRenationalise(const RenationaliseChoice& c)
{
    const auto to = static_cast<std::uint8_t>(c.to);
    for (UnitRecord& u : gUnit) {
        // Matching goes by ObNumber alone, so with changeIdTag set a unit whose UnitNation already
        // differed is retagged too.
        if (!u.InUse || u.ObNumber != c.from) continue;
        u.ObNumber = to;
        if (c.changeIdTag) u.UnitNation = to;
    }
    // Victory-hex owners are side numbers, so only the sides' nations change.
    if (c.changeVictoryHexes)
        for (std::uint8_t& n : ScenarioState.Nation)
            if (n == c.from) n = to;
}

bool RenameUnits(const std::string& from, const std::string& to)
{
    if (from.empty()) return false;
    const std::string needle = Lower(from);
    // The whole name must match, not a part of it, and slots not in use are renamed as well.
    for (UnitRecord& u : gUnit)
        if (Lower(FieldText(u.Name, sizeof u.Name)) == needle) StoreText(u.Name, sizeof u.Name, to, 15);
    // True even when no name matched.
    return true;
}

std::string IconLine(int unit)
{
    const UnitRecord& u = gUnit[unit];
    char text[96];
    // The signed 16-bit icon fields hold unsigned numbers: a stored -1 prints as 65535.
    std::snprintf(text, sizeof text, "%3.3d - %s  - i%d d%d w%d -", unit, FieldText(u.Name, sizeof u.Name).c_str(),
                  static_cast<std::uint16_t>(u.Icon), static_cast<std::uint16_t>(u.DesertIcon),
                  static_cast<std::uint16_t>(u.WinterIcon));
    return text;
}

std::vector<std::string> SearchIcons(int icon)
{
    std::vector<std::string> lines;
    for (int n = 0; n < kMaxUnits; ++n) {
        const UnitRecord& u = gUnit[n];
        if (!u.InUse) continue;
        if (static_cast<std::uint16_t>(u.DesertIcon) == icon || static_cast<std::uint16_t>(u.WinterIcon) == icon ||
            static_cast<std::uint16_t>(u.Icon) == icon)
            lines.push_back(IconLine(n));
    }
    return lines;
}

std::vector<std::string> ReplaceIcons(const IconReplaceChoice& c, ReportGrid& grid)
{
    std::vector<std::string> lines;
    int count = 0;
    // Going through uint16_t keeps the bits: 40000 is stored as -25536 and casts back to 40000.
    const auto newIcon = static_cast<std::int16_t>(static_cast<std::uint16_t>(Clamp(c.newIcon, 0, 65535)));
    for (int n = 0; n < kMaxUnits; ++n) {
        UnitRecord& u = gUnit[n];
        if (!u.InUse) continue;
        bool changed = false;
        // Packed fields are read and written by value, never through references.
        auto replace = [&](bool chosen, std::int16_t icon, int column) {
            if (!chosen || static_cast<std::uint16_t>(icon) != c.oldIcon) return icon;
            // Unit n sits in grid row n + 1.
            grid.Cells().At(n + 1, column) = std::to_string(static_cast<std::uint16_t>(newIcon));
            changed = true;
            return newIcon;
        };
        u.Icon = replace(c.standard, u.Icon, ColIcon);
        u.DesertIcon = replace(c.desert, u.DesertIcon, ColDesertIcon);
        u.WinterIcon = replace(c.winter, u.WinterIcon, ColWinterIcon);
        // Counts units, not fields: three icons replaced in one unit add 1.
        if (!changed) continue;
        ++count;
        lines.push_back(IconLine(n));
    }
    lines.push_back("Changed " + std::to_string(count));
    return lines;
}

} // namespace scenutil
