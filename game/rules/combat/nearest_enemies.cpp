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
    return gUnit[e].NotYetArrived == 0 && IsOnMap(*UnitPlace(static_cast<std::int16_t>(e)));
}

// The nearest enemy, and the nearest not hidden (seen; at or beyond the first).
struct Nearest {
    std::int16_t distance = kNoEnemy, enemy = -1;
    std::int16_t seenDistance = kNoEnemy, seenEnemy = -1;
};

// Which of the two a search wants; the other is left as nothing found.
enum class Want { Any, Seen, Both };

template <Want want>
Nearest NearestEnemies(std::int16_t unit)
{
    gCombatMarks.NearestVisibleEnemy = -1;
    Nearest n;
    if (!IsUnitSlot(unit)) return n;
    const int side = gLoc[unit].Side;
    const bool plain = gUnit[unit].Carrier == -1 && gLoc[unit].X >= 0;
    const int count = std::min<int>(UnitCount, kMaxUnits);
    // Asked for every unit many times a half-turn: the side, read from the
    // small map objects, and the distance decide most units, and the rest of
    // the unit's record is read only for one nearer than the farther of the
    // nearest so far (which gives the same answers, as only such a unit can
    // become one: the nearest is never beyond the nearest seen).
    for (int e = 0; e < count; ++e) {
        if (gLoc[e].Side == side || !gUnit[e].InUse)
            continue;
        const std::int16_t d = Distance(unit, static_cast<std::int16_t>(e), plain);
        if (d >= (want == Want::Any ? n.distance : n.seenDistance))
            continue;
        const UnitRecord& r = gUnit[e];
        if (r.OffMap || r.UnitClass == kDemolitionClass || r.Status >= StatusRetreating || !StandsOnMap(e))
            continue;
        if (want != Want::Seen && d < n.distance) {
            n.distance = d;
            n.enemy = static_cast<std::int16_t>(e);
        }
        if (want != Want::Any && !gLoc[e].Hidden) {
            n.seenDistance = d;
            n.seenEnemy = static_cast<std::int16_t>(e);
        }
    }
    return n;
}

} // namespace

std::int16_t NearestEnemyDistance(std::int16_t unit) { return NearestEnemies<Want::Any>(unit).distance; }

std::int16_t NearestEnemyUnit(std::int16_t unit, std::int16_t& enemy)
{
    const Nearest n = NearestEnemies<Want::Seen>(unit);
    enemy = n.seenEnemy;
    return n.seenDistance;
}

std::int16_t NearestEnemyUnit(std::int16_t unit) { return NearestEnemies<Want::Seen>(unit).seenDistance; }

std::int16_t NearestEnemyDistances(std::int16_t unit, std::int16_t& seen)
{
    const Nearest n = NearestEnemies<Want::Both>(unit);
    seen = n.seenDistance;
    return n.distance;
}
