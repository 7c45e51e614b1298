// Units giving themselves up: the morale test after a hard hit or a panic,
// and the routed units of a side surrendering at the end of its half-turn.
#pragma once

#include <cstdint>

// True when the unit is gone: its survivors dispersed or it surrendered.
bool CheckSurrender(std::int16_t unit, std::int16_t attacker, bool allowSurrender);
// The side's routed units next to a Ready enemy may surrender to it.
void SurrenderPhase(std::int16_t side);
// One test of the unit against one captor; true when it surrendered.
bool SurrenderTo(std::int16_t unit, std::int16_t captor, std::int16_t chance);
