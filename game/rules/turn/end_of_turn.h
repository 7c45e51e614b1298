// The end of a side's half-turn: the fixed sequence of rule steps that settles
// what the half-turn set in motion, and the resets of the side that moves next.
#pragma once

#include <cstdint>

// Runs the end-of-turn steps for the side whose half-turn just ended.
void EndOfTurnPhase(std::int16_t side);
// The other side's per-turn fields: moves, fire marks, digging in, artillery delays.
void ResetUnitsForNewTurn(std::int16_t side);
// Half of this turn's shots count against the next; clears every leader's spent rally points.
void CapShotCounters(std::int16_t side);
