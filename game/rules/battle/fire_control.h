// What the target screen and the fire range screen decide: browsing the
// target list, selecting a target, and the unit's maximum fire range.
#pragma once

#include <cstddef>
#include <cstdint>

// The list position the target screen starts on: the target's when it is
// listed, else the first. -1 for an empty list.
std::int16_t StartTargetIndex(std::int16_t target);
// Next from the last entry (or onto an entry repeating the current one) gives
// the first; previous from the first gives the last.
std::int16_t NextTargetIndex(std::int16_t index);
std::int16_t PreviousTargetIndex(std::int16_t index);

// Makes the target the unit's target: a target beyond the fire range raises
// it to the distance + 1; a new target starts its shot count at 0.
void SelectUnitTarget(std::int16_t unit, std::int16_t target);
// Select and fire needs shots in weapon slot 0 and a status below 2.
bool CanSelectAndFire(std::int16_t unit);
// The range line of the target screen for d hexes, by the range unit setting:
// yards and metres at 50 a hex, else hexes.
void FormatTargetRange(char* out, std::size_t size, std::uint16_t d, std::int16_t rangeCode);
// The hit chance of slot 0 shown for the target, 0 when no estimate exists.
std::int16_t TargetAccuracy(std::int16_t unit, std::int16_t target);

// The largest range (at least 2) of the unit's weapons that are fitted, have
// rounds left and are not knocked out.
std::int16_t FireRangeMaximum(std::int16_t unit);
// The fire range a button of the fire range screen chooses (ids 2..15); -1
// for the other ids.
std::int16_t FireRangeForButton(std::int16_t id, std::int16_t maximum);
// A typed fire range: negative (Esc too) gives 0, above 255 gives 200.
std::uint8_t TypedFireRange(std::int32_t answer);
// Sets the unit's fire range and clears its op-fire filter; with toFormation
// every unit in use of its side in its formation takes the same.
void ApplyFireRange(std::int16_t unit, std::uint8_t range, bool toFormation);
