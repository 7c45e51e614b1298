/*
 * Marks each hex it visits with Shading 0 if the unit can see it and 1 if not, under an hourglass
 * cursor.
 */
#include "game/view/map/view_shading.h"

#include "game/data/map/map_bounds.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/range_to_target.h"
#include "game/rules/map/move_range.h"

#include "game/view/toolkit/drawing_surfaces.h"

void ShadeUnitView(std::int16_t unit)
{
    SetGameCursor(nullptr, kCursorHourglass);
    for (std::int16_t x = 1; x <= LastInnerColumn() && x < kMapColumns; ++x)
        for (std::int16_t y = 0; y < MapHeight && y < kMapRows; ++y) {
            // The range is worked out only for hexes inside the arc, and 999 or more counts as
            // unseen.
            const bool seen = IsInViewArc(unit, x, y) && RangeToTarget(unit, static_cast<std::int16_t>(-x), y) < 999;
            gBlock[HexIndex(x, y)].Shading = seen ? 0 : 1;
        }
    SetGameCursor(nullptr, kCursorArrow);
}
