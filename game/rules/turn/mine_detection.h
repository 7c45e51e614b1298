// Finding enemy mines and demolition charges, and engineers clearing the
// charges they can see.
#pragma once

#include <cstdint>

// A Ready unit's search of the hexes around it at the end of the turn.
void DetectMinesAndCharges(std::int16_t unit);
// The side's engineers work on visible enemy charges in or in front of their hex.
void DemolitionPhase(std::int16_t side);
