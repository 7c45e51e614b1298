#include "game/combat/can_load_at_hex.h"

#include "game/data/records_tables.h"

namespace {

const HexCell* CellOf(int object)
{
    const MapObjectRecord& o = gLoc[object];
    if (o.X < 0 || o.Y < 0 || o.X >= kMapColumns || o.Y >= kMapRows) return nullptr;
    return &gBlock[HexIndex(o.X, o.Y)];
}

} // namespace

// not yet built: the transport and air-attack state bytes of combat that also
// rule protection out; this least version tests dug-in, aircraft, cover and height.
bool CanLoadAtHex(std::int16_t target, std::int16_t firer)
{
    if (target < 0 || target >= kMaxUnits || firer < 0 || firer >= kMaxUnits) return false;
    const UnitRecord& t = gUnit[target];
    if (t.DugIn) return true;
    if (t.IsAircraft) return false;
    const HexCell* tc = CellOf(target);
    const HexCell* fc = CellOf(firer);
    if (!tc) return false;
    if (tc->TerrainFlags & (0x10 | 0x1000)) return true;
    return fc && tc->Level > fc->Level + 1;
}
