/*
 * Places a map object, moves the cursor to the same hex and waits at least 5 ms, even if the delay
 * setting is 0.
 */
#include "game/view/map/marker_pause.h"

#include <algorithm>

#include "game/data/map/mapobjects.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"

#include "game/view/map/map_view_geometry.h"

bool PlaceMarkerAndPause(std::int16_t, std::int16_t object, std::int16_t x, std::int16_t y)
{
    PlaceMapObject(object, x, y);
    CursorX = x;
    CursorY = y;
    WaitMs(std::max<std::uint32_t>(5, gSettings.UnitMoveDelay));
    return true;
}
