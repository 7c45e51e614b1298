// The engineer classes, who clear obstacles, lay and lift charges and pay no
// penalty for a known demolition charge, and the end-of-turn work of a side's
// units on the obstacles in or in front of their hexes.
#pragma once

#include <cstdint>

// Known minefields: engineers, mine-clearing tanks and infantry lift mines.
void ClearMines(std::int16_t side);
// Dragon's teeth: engineer classes only.
void ClearDragonTeeth(std::int16_t side);
// Wire: engineer classes and infantry cut strands.
void ClearWire(std::int16_t side);
