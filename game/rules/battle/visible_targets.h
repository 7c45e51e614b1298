// The enemies a unit sees and can engage, nearest first, and the sightings
// it has lost: what the target screen browses.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"

// Unit numbers, nearest first (equal ranges: the lower slot first); the first
// -1 ends the list. Rebuilt by every BuildVisibleTargetList.
extern std::int16_t VisibleTargetList[kMaxUnits];

// Clears the unit's spotting entries for units out of use, broken, hidden or
// without a line of sight within its sight range.
void ForgetLostSightings(std::int16_t unit);
// Fills VisibleTargetList for the unit; nothing for a unit at or above
// UnitCount. Enemies it sees but cannot engage lose their spotting entry.
// Callers set HitChancePreviewFlag around it.
void BuildVisibleTargetList(std::int16_t unit);
// Entries before the first -1.
std::int16_t VisibleTargetCount();
// The list position of the unit; -1 when it is not listed.
std::int16_t VisibleTargetIndex(std::int16_t target);
