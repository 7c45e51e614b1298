/*
 * Draws a line between the hexes of two units, then refreshes with the map view current; a unit
 * number out of range draws nothing.
 */
#include "game/view/mapview/range_line.h"

#include "game/data/records/records_tables.h"
#include "game/view/shell/drawing_surfaces.h"
#include "game/view/shell/pump.h"
#include "game/view/mapview/tactical_map.h"

void ShowRangeBetweenUnits(std::int16_t a, std::int16_t b)
{
    if (a < 0 || a >= kMaxUnits || b < 0 || b >= kMaxUnits)
        return;
    DrawLineBetweenHexes(gLoc[a].X, gLoc[a].Y, gLoc[b].X, gLoc[b].Y);
    CurrentPane = 0;  // the map view
    PumpAndRefresh();
}
