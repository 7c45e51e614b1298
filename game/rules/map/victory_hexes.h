// Victory hexes: placing them, their flags and their owners.
#pragma once

#include <cstdint>

// Places the 21 victory hexes on a fresh map by its size, the two missions
// and the home edges: clustered or scattered in the defender's part, or for
// a meeting engagement across the middle.
void GenerateVictoryHexes();
// The layouts of a meeting engagement (both sides advance).
void GenerateMeetingVictoryHexes();
// Victory hexes scattered over the defender's part of the map.
void ScatterVictoryHexes();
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
