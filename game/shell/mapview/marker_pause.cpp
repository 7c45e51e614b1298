/*
 * Moves an object and the cursor to the same hex, then waits for the unit-move delay, but at least
 * 5 ms. The result is true in every case.
 */
#include "game/shell/mapview/marker_pause.h"

#include <algorithm>

#include "game/shell/mapview/map_view_geometry.h"
#include "game/shell/state/mapobjects.h"
#include "game/shell/state/settings.h"
#include "game/shell/state/waits.h"

bool PlaceMarkerAndPause(std::int16_t, std::int16_t object, std::int16_t x, std::int16_t y)
{
    PlaceMapObject(object, x, y);
    CursorX = x;
    CursorY = y;
    WaitMs(std::max<std::uint32_t>(5, gSettings.UnitMoveDelay));
    return true;
}
