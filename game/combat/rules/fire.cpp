#include "game/combat/rules/fire.h"

#include "game/data/records/records_tables.h"

std::uint8_t ImpactSound = 0;

// not yet built: the weapon shot counters.
void AddShotsFired(std::int16_t, std::int16_t, std::int16_t, bool) {}

namespace {

const HexCell* CellOfUnit(int unit)
{
    const MapObjectRecord& o = gLoc[unit];
    if (o.X < 0 || o.Y < 0 || o.X >= kMapColumns || o.Y >= kMapRows) return nullptr;
    return &gBlock[HexIndex(o.X, o.Y)];
}

} // namespace

// not yet built: the transport and air-attack state bytes of combat that also
// rule protection out; this least version tests dug-in, aircraft, cover and height.
bool IsHullDownTo(std::int16_t target, std::int16_t firer)
{
    if (target < 0 || target >= kMaxUnits || firer < 0 || firer >= kMaxUnits) return false;
    const UnitRecord& t = gUnit[target];
    if (t.DugIn) return true;
    if (t.IsAircraft) return false;
    const HexCell* tc = CellOfUnit(target);
    const HexCell* fc = CellOfUnit(firer);
    if (!tc) return false;
    if (tc->TerrainFlags & (0x10 | 0x1000)) return true;
    return fc && tc->Level > fc->Level + 1;
}

// not yet built: the message delay by preference; no wait yet.
void CombatMessageDelay() {}

// not yet built: firing at a target.
void FireAtTarget(std::int16_t, std::int16_t) {}

// not yet built: the engagement and hit-chance tests; no weapon can fire yet.
std::int16_t BestHitChanceAgainst(std::int16_t, std::int16_t)
{
    return 0;
}

// not yet built: limited ammunition; no round is used yet.
std::int16_t UseAmmo(std::int16_t, std::int16_t, std::int16_t)
{
    return 0;
}

// not yet built: the fire-line test; nothing can be fired at yet.
std::int16_t WeaponRangeCheck(std::int16_t, std::int16_t, std::int16_t)
{
    return 999;
}
