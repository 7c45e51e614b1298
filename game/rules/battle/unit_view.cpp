/*
 * Asks RangeToTarget about each hex of the map and writes the answer into that hex's Shading.
 */
#include "game/rules/battle/unit_view.h"

#include <algorithm>

#include "game/core/shell/busy_cursor.h"

#include "game/data/records/records_tables.h"

#include "game/rules/combat/range_to_target.h"

void ShadeHexesOutOfSight(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    ShowBusyCursor(true);
    // The map size comes from a file: never shade past the hex table.
    const int width = std::clamp(MapWidth, 0, kMapColumns);
    const int height = std::clamp(MapHeight, 0, kMapRows);
    for (int x = 1; x <= width - 2; ++x)
        for (int y = 0; y < height; ++y) {
            // The column goes in negated, where other callers pass a unit number. Column 0 has no
            // negative form.
            const std::int16_t range = RangeToTarget(unit, static_cast<std::int16_t>(-x), static_cast<std::int16_t>(y));
            // Written both ways, so a visible hex loses earlier shading.
            gBlock[HexIndex(x, y)].Shading = range >= 999 ? 1 : 0;
        }
    ShowBusyCursor(false);
}
