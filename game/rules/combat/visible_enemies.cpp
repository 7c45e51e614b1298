#include "game/rules/combat/visible_enemies.h"

#include <algorithm>
#include <cstring>

#include "game/core/hex/hexgeom.h"

#include "game/data/records/records_tables.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/distances.h"

namespace {

// Eight matrix bytes, all 0, read as one word.
bool NoneOfEight(const std::uint8_t* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word == 0;
}

} // namespace

std::int16_t CountVisibleEnemies(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) {
        gCombatMarks.NearestVisibleEnemy = -1;
        return 0;
    }
    const int side = gLoc[unit].Side;
    const bool plain = gUnit[unit].Carrier == -1 && gLoc[unit].X >= 0;
    const std::uint8_t* seen = gLosList[unit];
    std::int16_t count = 0;
    std::int16_t nearest = -1;
    int best = 1 << 20;
    const int units = std::min<int>(UnitCount, kMaxUnits);
    // Most of a row is 0 (no line of sight): eight of them are passed at a time.
    for (int first = 0; first < units; first += 8) {
        const int end = std::min(first + 8, units);
        if (end - first == 8 && NoneOfEight(seen + first)) continue;
        for (int e = first; e < end; ++e) {
            if (seen[e] != 1) continue;
            const UnitRecord& r = gUnit[e];
            if (!r.InUse || r.NotYetArrived || r.Status > StatusRouted || gLoc[e].Side == side) continue;
            ++count;
            const auto enemy = static_cast<std::int16_t>(e);
            const int d = plain && r.Carrier == -1 && gLoc[e].X >= 0
                              ? HexDistance(gLoc[unit].X, gLoc[unit].Y, gLoc[e].X, gLoc[e].Y)
                              : UnitDistance(unit, enemy);
            if (d < best) {
                best = d;
                nearest = enemy;
            }
        }
    }
    // The nearest seen enemy stays as it was when none is seen.
    if (count > 0) gCombatMarks.NearestVisibleEnemy = nearest;
    return count;
}
