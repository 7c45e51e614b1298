// Battle-start placement: before deployment every unit that takes part
// stands at its side's map edge facing the enemy, with its start-of-battle
// state; off-map support and units held back stay off the map.
#pragma once

#include <cstdint>

// Both sides. Every unit not yet on the map goes to its side's edge column;
// side is the one side offered landing craft in the scenario editor.
void PlaceUnitsAtBattleStart(std::int16_t side);
// One side of a campaign battle: every unit goes back to the side's edge
// column (fixed auxiliaries to their fixed hexes) and badly damaged core
// units are withdrawn.
void PlaceSideUnitsAtBattleStart(std::int16_t side);
