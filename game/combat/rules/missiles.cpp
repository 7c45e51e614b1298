#include "game/combat/rules/missiles.h"

#include "game/data/records/records_tables.h"

// not yet built: missile flight, defences and hits.
void FireMissile(std::int16_t, std::int16_t, std::int16_t) {}

// not yet built: the entry edge of off-map fire; the map's left edge on the unit's row.
void OffMapEntryHex(std::int16_t unit, std::int16_t& x, std::int16_t& y)
{
    x = 1;
    y = 1;
    if (unit < 0 || unit >= kMaxUnits) return;
    const MapObjectRecord& o = gLoc[unit];
    if (o.Y >= 1 && o.Y < MapHeight - 1) y = o.Y;
}

// not yet built: the evasive manoeuvre of a threatened unit.
void TakesEvasiveAction(std::int16_t) {}
