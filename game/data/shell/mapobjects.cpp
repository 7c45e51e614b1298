/*
 * Moves map objects and keeps the stack numbers of the hexes they leave and enter in step, with a
 * unit's nation tag following it.
 */
#include "game/data/shell/mapobjects.h"

#include "game/data/recorder/recorder.h"
#include "game/data/records/records_tables.h"
#include "game/data/flow/unit_flight_height.h"
#include "game/core/shell/hexgeom.h"
#include "game/data/shell/map_bounds.h"

// Counts first, because each unit in the hex stores the full count beside its own index from 0.
// Units get their indices in array order.
std::int16_t RestackHex(std::int16_t x, std::int16_t y)
{
    if (IsOffMap(x, y)) return 0;
    const int units = UnitCount < kMaxUnits ? UnitCount : kMaxUnits;
    auto stands = [x, y](int i) { return gUnit[i].InUse && gLoc[i].X == x && gLoc[i].Y == y; };
    int count = 0;
    for (int i = 0; i < units; ++i)
        if (stands(i)) ++count;
    int k = 0;
    for (int i = 0; i < units && k < count; ++i) {
        if (!stands(i)) continue;
        gLoc[i].StackIndex = static_cast<std::uint8_t>(k++);
        gLoc[i].StackCount = static_cast<std::uint8_t>(count);
    }
    return static_cast<std::int16_t>(count);
}

void PlaceMapObject(std::int16_t n, std::int16_t x, std::int16_t y)
{
    if (n < 0 || n >= kMapObjects) return;
    MapObjectRecord& o = gLoc[n];
    const std::int16_t oldX = o.X, oldY = o.Y;
    // The new position must be stored before restacking, so that the new hex counts the unit and
    // the old one doesn't. An old position of -1 is off the map and restacks nothing.
    o.X = x;
    o.Y = y;
    RestackHex(x, y);
    RestackHex(oldX, oldY);
    RecordEvent(kEventPlacement, n);

    // Objects past the units have no tag to move, and the first test also keeps gUnit[n] within
    // its array.
    if (n >= kMaxUnits || gUnit[n].Status >= StatusAbandoned) return;
    MapObjectRecord& tag = gLoc[kNationTagObject + n];
    tag.X = o.X;
    tag.Y = o.Y;
    tag.Hidden = o.Hidden;
    tag.Side = o.Side;
    UnitFlightHeight(n, true);
    RecordEvent(kEventPlacement, kNationTagObject + n);
}

void RemoveMapObject(std::int16_t n)
{
    PlaceMapObject(n, -1, -1);
}
