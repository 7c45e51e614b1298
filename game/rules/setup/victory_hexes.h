// Victory hexes: placing them, their flags and their owners.
#pragma once

#include <cstdint>

// Places up to 21 victory hexes by map size and the two missions.
void GenerateVictoryHexes();
// The map object that carries the flag of victory hex i.
inline constexpr int kVictoryFlagObjects = 2000;
// Dresses the flag object of victory hex i in its owner's flag (a neutral
// flag for a hex nobody owns); it is not placed.
void DressVictoryFlag(std::int16_t i);
// Puts the flag of victory hex i on its hex, in the colours of its owner,
// and brings it into view.
void PlaceVictoryFlag(std::int16_t i);
// A unit on a victory hex takes it for its side.
void UpdateVictoryHexOwner(std::int16_t unit);
