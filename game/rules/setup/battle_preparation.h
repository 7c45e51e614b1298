// Clearing a side's force before a new one is bought, and bringing a battle
// loaded from a file (a saved game, an e-mail game, a scenario, a
// tournament) into the state its first screen draws and plays from.
#pragma once

#include <cstdint>

// Takes every in-use unit of the side out of play, and every unit slot's
// entrenchment marker, whatever its side, off the map.
void RemovePlayerUnitsFromMap(std::int16_t side);
// Frees every formation record of the side.
void RemovePlayerFormations(std::int16_t side);
// Rebuilds the map's terrain pictures, refreshes armour and icons from the
// unit types while the battle has not started, chooses each unit's map
// pictures and resets the markers.
void PrepareBattleUnits();
// Clears the infantry-entrenchment flag of every hex no entrenchment marker stands on.
void ClearUnoccupiedHexMarks();
