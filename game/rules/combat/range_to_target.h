// The range at which a unit sees a unit or a hex over an open line of sight.
#pragma once

#include <cstdint>

#include "game/data/records/records_tables.h"

#include "game/rules/units/unit_status.h"

// Hexes from the unit to a unit target (0..999; third ignored) or to a hex
// (target = -column, third = row) when a line of sight exists; 0 in the same
// hex; 999 when no line exists or the unit number is not below 1000.
std::int16_t RangeToTarget(std::int16_t unit, std::int16_t target, std::int16_t third);

// True when a unit target d hexes away (d above 0) lies beyond the unit's
// sight with no radar to follow it: RangeToTarget then gives 999 without
// tracing a line. Both numbers must be unit slots.
// Inline: spotting asks it of every pair of a move.
inline bool UnitTargetBeyondSight(std::int16_t unit, std::int16_t target, std::int16_t d)
{
    if (d <= UnitSightRange(unit))
        return false;
    const UnitRecord& t = gUnit[target];
    return !t.InUse || !t.IsAircraft || gUnit[unit].FireControl < 100;
}
