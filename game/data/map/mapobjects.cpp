#include "game/data/map/mapobjects.h"

#include "game/core/hex/hexgeom.h"

#include "game/data/map/map_bounds.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/records_tables.h"
#include "game/data/units/unit_flight_height.h"

std::int16_t RestackHex(std::int16_t x, std::int16_t y)
{
    if (IsOffMap(x, y)) return 0;
    const int units = UnitCount < kMaxUnits ? UnitCount : kMaxUnits;
    // The hex first: the map objects are small and read in a row, a unit's record only where one stands.
    const std::uint32_t hex = HexWord(x, y);
    auto next = [hex, units](int from) { return NextObjectOnHex(hex, hex, from, units); };
    int count = 0;
    for (int i = next(0); i < units; i = next(i + 1))
        if (gUnit[i].InUse) ++count;
    int k = 0;
    for (int i = next(0); i < units && k < count; i = next(i + 1)) {
        if (!gUnit[i].InUse) continue;
        gLoc[i].StackIndex = static_cast<std::uint8_t>(k++);
        gLoc[i].StackCount = static_cast<std::uint8_t>(count);
    }
    return static_cast<std::int16_t>(count);
}

namespace {

// RestackHex of the hex entered, then of the hex left, in one pass over the
// units: a move does both, and each pass reads every map object.
void RestackEnteredAndLeft(std::int16_t x, std::int16_t y, std::int16_t oldX, std::int16_t oldY)
{
    const bool entered = !IsOffMap(x, y);
    const bool left = !IsOffMap(oldX, oldY) && (oldX != x || oldY != y);
    if (!left) {
        RestackHex(x, y);
        return;
    }
    const int units = UnitCount < kMaxUnits ? UnitCount : kMaxUnits;
    static std::int16_t on[2][kMaxUnits];
    int count[2] = {0, 0};
    // A hex entered off the map matches no object that the left hex does not.
    const std::uint32_t enteredHex = entered ? HexWord(x, y) : HexWord(oldX, oldY);
    const std::uint32_t leftHex = HexWord(oldX, oldY);
    for (int i = NextObjectOnHex(enteredHex, leftHex, 0, units); i < units;
         i = NextObjectOnHex(enteredHex, leftHex, i + 1, units)) {
        const std::uint32_t hex = HexWordOf(gLoc[i]);
        if (!gUnit[i].InUse) continue;
        const int h = entered && hex == enteredHex ? 0 : 1;
        on[h][count[h]++] = static_cast<std::int16_t>(i);
    }
    for (int h = 0; h < 2; ++h)
        for (int k = 0; k < count[h]; ++k) {
            gLoc[on[h][k]].StackIndex = static_cast<std::uint8_t>(k);
            gLoc[on[h][k]].StackCount = static_cast<std::uint8_t>(count[h]);
        }
}

} // namespace

void PlaceMapObject(std::int16_t n, std::int16_t x, std::int16_t y)
{
    if (n < 0 || n >= kMapObjects) return;
    MapObjectRecord& o = gLoc[n];
    const std::int16_t oldX = o.X, oldY = o.Y;
    o.X = x;
    o.Y = y;
    RestackEnteredAndLeft(x, y, oldX, oldY);
    RecordEvent(kEventPlacement, n);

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
