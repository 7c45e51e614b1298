/*
 * Draws a line between two units' hexes and refreshes the map view; a unit number outside 0 to
 * kMaxUnits - 1 draws nothing.
 */
#include "game/view/map/range_line.h"

#include "game/data/records/records_tables.h"

#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/pump.h"

void ShowRangeBetweenUnits(std::int16_t a, std::int16_t b)
{
    if (a < 0 || a >= kMaxUnits || b < 0 || b >= kMaxUnits)
        return;
    DrawLineBetweenHexes(gLoc[a].X, gLoc[a].Y, gLoc[b].X, gLoc[b].Y);
    CurrentPane = 0;  // the map view
    PumpAndRefresh();
}
