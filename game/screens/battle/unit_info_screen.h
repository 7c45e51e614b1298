// The full-screen information screen of one unit and the small summary over the map.
#pragma once

#include <cstdint>

// Shows the unit; the player may rename it and its leader, switch weapon
// slots and smoke dischargers, cycle the armour view and, for a flying
// helicopter of the viewing side, change its altitude. Returns 1 when an
// altitude button changed something (the caller redraws the map and spotting).
std::uint8_t UnitInfoScreen(std::int16_t unit);

// A framed summary of the unit over the map; waits for a key or click
// ("i" opens the unit-type sheet).
void ShowUnitSummary(std::int16_t unit);
