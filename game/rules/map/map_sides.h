// Which map edge each side enters on, chosen by the pair of nations that fight.
#pragma once

#include <cstdint>

// MapSidesLocked (game/editor/editor_setup.h), 1 while the current
// scenario's map sides are locked, keeps HomeEdge as it is.

// Sets HomeEdge[0] and HomeEdge[1] of ScenarioState from the nation pair.
void DecideMapSides();
// Does the whole work of DecideMapSides; changes nothing but HomeEdge.
void ChooseByNationPair();

// True for the ski and snow classes 162..169.
bool IsClass162To169(std::int16_t unit);
