/*
 * Scans one unit's row of the spotting matrix, counts the enemies in it and leaves the nearest
 * one's number in a global. Each call overwrites that global, so a caller reads it before counting
 * for another unit.
 */
#include "game/rules/computer/visible_enemies.h"

#include "game/rules/combat/distances.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"
#include "game/core/shell/state_resets.h"

std::int16_t NearestVisibleEnemy = -1;

namespace {
const battle_reset::Registrar kReset([] { NearestVisibleEnemy = -1; });
} // namespace

std::int16_t CountVisibleEnemies(std::int16_t unit)
{
    // Cleared before the range check, so a bad unit number or an empty view leaves -1 and not the
    // last unit's enemy.
    NearestVisibleEnemy = -1;
    if (unit < 0 || unit >= kMaxUnits) return 0;
    const std::uint8_t side = gUnit[unit].Side;
    std::int16_t count = 0;
    std::uint16_t nearest = 0xFFFF;
    for (int e = 0; e < kMaxUnits; ++e) {
        if (gLosList[unit][e] != 1 || !IsUnitInUse(e) || gUnit[e].Side == side) continue;
        ++count;
        const auto enemy = static_cast<std::int16_t>(e);
        const std::uint16_t d = UnitDistance(unit, enemy);
        if (d < nearest) {
            nearest = d;
            NearestVisibleEnemy = enemy;
        }
    }
    return count;
}
