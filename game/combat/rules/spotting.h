// Who sees whom: the spotting matrix and reaction fire.
#pragma once

#include <cstdint>

// Row a, column b is 1 when unit a sees unit b (saved as its own chunk).
using LosMatrix = std::uint8_t[1000][1000];
extern LosMatrix gLosList;

// Recomputes the unit's spotting; kinds 1 and 2 also let enemies that see it fire on it.
void UpdateSpottingAndReactionFire(std::int16_t unit, std::int16_t kind, std::int16_t flag);
