#include "game/setup/rules/victory_hexes.h"

// not yet built: placing victory hexes.
void GenerateVictoryHexes() {}

// not yet built: the victory flags.
void PlaceVictoryFlag(std::int16_t) {}

// not yet built: taking victory hexes.
void UpdateVictoryHexOwner(std::int16_t) {}
