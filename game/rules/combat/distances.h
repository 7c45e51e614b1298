// Distances between units as the combat rules take them.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"

#include "game/rules/combat/combat_bookkeeping.h"

// The map object that stands for the unit in distances: its vehicle's when
// it is carried; null for a number that is no unit slot.
const MapObjectRecord* UnitPlace(std::int16_t unit);
// Hex distance between two units, each at its carrier's hex when carried; 100 when both are off the
// map or either number is no unit slot.
std::uint16_t UnitDistance(std::int16_t unitA, std::int16_t unitB);
