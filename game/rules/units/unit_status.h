// The small rules every battle rule asks about one unit: the status word,
// suppression and the morale status it sets, sight ranges, who may call
// artillery, helicopter flight height, elevation and value, and whether it
// is a soft target or an engineer.
#pragma once

#include <cstdint>

#include "game/data/records/records_tables.h"
#include "game/data/units/unit_flight_height.h"

// Status words; entries 7 to 9 are shown only, never stored in Status.
extern const char* const UnitStatusNames[10];

// The status line of a unit, in one shared buffer that the next call overwrites.
const char* UnitStatusText(std::int16_t unit, bool withSpeed);

// Adds suppression (negative to recover) and sets the morale status from it.
void ApplySuppression(std::int16_t unit, std::int16_t amount);
// ApplySuppression for a Ready unit that is on the battlefield.
void SuppressLiveUnit(std::int16_t unit, std::int16_t amount);

// The unit's sight: the visibility or its own vision, the longer. Inline:
// spotting asks it of every observer for every move.
inline std::int16_t UnitSightRange(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits)
        return 0;
    const int visibility = ScenarioState.Visibility, vision = gUnit[unit].Vision;
    return static_cast<std::int16_t>(visibility > vision ? visibility : vision);
}
// The sight range that line-of-sight tests spend: at most 30.
std::int16_t UnitSightRangeCapped(std::int16_t unit);
// True when the unit sees through smoke: strong optics, or AA radar against aircraft.
bool UnitSpecialVision(std::int16_t unit, std::int16_t target);

// May the unit call artillery?
bool CanUnitAct(std::int16_t unit);
// UnitFlightHeight (state/unit_flight_height.h) sets a helicopter's Height over its
// hex; takeOff lifts a landed one.
// Height of the unit's eyes or guns for line-of-sight and range tests.
std::int16_t UnitElevation(std::int16_t unit);
// The unit's value for scoring, at least 1; the flag changes nothing.
std::int16_t UnitValueScore(std::int16_t unit, bool flag);

// True for hex targets, soft classes and units without side armour.
bool IsSoftTarget(std::int16_t target);
// True for a unit of an engineer class; false for a number outside the table.
bool IsEngineerClass(std::int16_t unit);
