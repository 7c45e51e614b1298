#include "game/rules/combat/distances.h"

#include "game/core/hex/hexgeom.h"

#include "game/data/records/records_tables.h"

namespace {

// The map object that stands for the unit: its carrier's when it is carried.
// A passenger that boarded before another is linked through the later one,
// which stands off the map as well: the walk goes up to the vehicle (bounded).
const MapObjectRecord* Position(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return nullptr;
    for (int i = 0; i < 15; ++i) {
        const std::int16_t carrier = gUnit[unit].Carrier;
        if (carrier < 0 || carrier >= kMaxUnits) break;
        unit = carrier;
    }
    return &gLoc[unit];
}

} // namespace

std::uint16_t UnitDistance(std::int16_t unitA, std::int16_t unitB)
{
    const MapObjectRecord* a = Position(unitA);
    const MapObjectRecord* b = Position(unitB);
    // A bad number (a hex order's code, say) is far away, never point blank as a distance of 0 would make it.
    if (!a || !b || (a->X < 0 && b->X < 0)) return 100;
    return static_cast<std::uint16_t>(HexDistance(a->X, a->Y, b->X, b->Y));
}
