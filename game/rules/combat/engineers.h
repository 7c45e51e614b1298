// The engineer classes, who clear obstacles, lay and lift charges and pay no
// penalty for a known demolition charge, and the end-of-turn work of a side's
// units on the obstacles in or in front of their hexes.
#pragma once

#include <cstdint>

// True for a unit of an engineer class; false for a number outside the table.
bool IsEngineerClass(std::int16_t unit);

// Known minefields: engineers, mine-clearing tanks and infantry lift mines.
void ClearMines(std::int16_t side);
// Dragon's teeth: engineer classes only.
void ClearDragonTeeth(std::int16_t side);
// Wire: engineer classes and infantry cut strands.
void ClearWire(std::int16_t side);
