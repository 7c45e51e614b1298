// Victory hexes: placing them, their flags and their owners.
#pragma once

#include <cstdint>

// Places up to 21 victory hexes by map size and the two missions.
void GenerateVictoryHexes();
// Puts the flag of victory hex i on its hex, in the colours of its owner.
void PlaceVictoryFlag(std::int16_t i);
// A unit on a victory hex takes it for its side.
void UpdateVictoryHexOwner(std::int16_t unit);
