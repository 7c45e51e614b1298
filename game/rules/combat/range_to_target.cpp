#include "game/rules/combat/range_to_target.h"

#include <cstdlib>

#include "game/data/records/records_tables.h"

#include "game/rules/combat/distances.h"
#include "game/rules/map/line_trace.h"
#include "game/rules/units/unit_status.h"

namespace {

constexpr std::int16_t kNoLine = 999;

// Eye height over a hex target: its ground level + 3 (a hex outside the map
// holds no ground; the line test refuses it anyway).
std::int16_t HexEyeHeight(std::int16_t x, std::int16_t y)
{
    if (x < 0 || x >= kMapColumns || y < 0 || y >= kMapRows)
        return 3;
    return static_cast<std::int16_t>(gBlock[HexIndex(x, y)].Level + 3);
}

} // namespace

std::int16_t RangeToTarget(std::int16_t unit, std::int16_t target, std::int16_t third)
{
    if (static_cast<std::uint16_t>(unit) >= kMaxUnits)
        return kNoLine;
    const bool hexTarget = target < 0;
    // A unit number beyond the table names nothing to look at.
    if (!hexTarget && target >= kMaxUnits)
        return kNoLine;
    std::int16_t budget = UnitSightRangeCapped(unit);
    const MapObjectRecord& from = gLoc[unit];
    const std::int16_t tx = hexTarget ? static_cast<std::int16_t>(std::abs(target)) : gLoc[target].X;
    const std::int16_t ty = hexTarget ? static_cast<std::int16_t>(std::abs(third)) : gLoc[target].Y;
    const std::int16_t d = HexDistanceInt(from.X, from.Y, tx, ty);
    if (d == 0)
        return 0;
    if (d > UnitSightRange(unit)) {
        if (hexTarget || UnitTargetBeyondSight(unit, target, d))
            return kNoLine;
        // Radar follows an aircraft in the air beyond sight; a landed one is
        // judged like any other unit.
        if (UnitElevation(target) > 0)
            budget = kNoLine;
    }
    const std::int16_t fromHeight = UnitElevation(unit);
    const std::int16_t toHeight = hexTarget ? HexEyeHeight(tx, ty) : UnitElevation(target);
    const bool special = hexTarget ? gUnit[unit].Vision >= 40 : UnitSpecialVision(unit, target);
    const std::int16_t line = LineOfSightBothWays(from.X, from.Y, tx, ty, fromHeight, toHeight, budget,
                                                  static_cast<std::uint8_t>(special ? 1 : 0));
    return line < 0 ? kNoLine : d;
}
