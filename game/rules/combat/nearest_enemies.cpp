#include "game/rules/combat/nearest_enemies.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"

#include "game/data/map/map_bounds.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/combat/distances.h"
#include "game/rules/combat/visible_enemies.h"

namespace {

// Units on their own hexes need no carrier walk: the hex distance is the unit distance.
std::int16_t Distance(std::int16_t a, std::int16_t b, bool aPlain)
{
    const UnitRecord& r = gUnit[b];
    if (aPlain && r.Carrier == -1 && gLoc[b].X >= 0) return HexDistance(gLoc[a].X, gLoc[a].Y, gLoc[b].X, gLoc[b].Y);
    return static_cast<std::int16_t>(UnitDistance(a, b));
}

// The enemy stands on the map (its carrier's hex when carried). Units waiting
// off the map sit at (-1, -1): counted, they would be phantoms by the top-left corner.
bool StandsOnMap(int e)
{
    const std::int16_t carrier = gUnit[e].Carrier;
    return gUnit[e].NotYetArrived == 0 && IsOnMap(gLoc[IsUnitSlot(carrier) ? carrier : e]);
}

std::int16_t NearestEnemy(std::int16_t unit, bool seenOnly, std::int16_t& enemy)
{
    gCombatMarks.NearestVisibleEnemy = -1;
    enemy = -1;
    if (!IsUnitSlot(unit)) return kNoEnemy;
    const int side = gLoc[unit].Side;
    const bool plain = gUnit[unit].Carrier == -1 && gLoc[unit].X >= 0;
    std::int16_t best = kNoEnemy;
    const int count = std::min<int>(UnitCount, kMaxUnits);
    // Asked for every unit many times a half-turn: the side, read from the
    // small map objects, and the distance decide most units, and the rest of
    // the unit's record is read only for one nearer than the nearest so far
    // (which gives the same answer, as only such a unit can become it).
    for (int e = 0; e < count; ++e) {
        if (gLoc[e].Side == side || !gUnit[e].InUse)
            continue;
        const std::int16_t d = Distance(unit, static_cast<std::int16_t>(e), plain);
        if (d >= best)
            continue;
        const UnitRecord& r = gUnit[e];
        if (r.OffMap || r.UnitClass == kDemolitionClass || r.Status >= StatusRetreating || (seenOnly && gLoc[e].Hidden) ||
            !StandsOnMap(e))
            continue;
        best = d;
        enemy = static_cast<std::int16_t>(e);
    }
    return best;
}

} // namespace

std::int16_t NearestEnemyDistance(std::int16_t unit)
{
    std::int16_t enemy = -1;
    return NearestEnemy(unit, false, enemy);
}

std::int16_t NearestEnemyUnit(std::int16_t unit, std::int16_t& enemy)
{
    return NearestEnemy(unit, true, enemy);
}

std::int16_t NearestEnemyUnit(std::int16_t unit)
{
    std::int16_t enemy = -1;
    return NearestEnemy(unit, true, enemy);
}
