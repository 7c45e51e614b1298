// Shaken units holding their ground or falling back, leaders rallying them,
// and a unit thrown back by a close assault.
#pragma once

#include <cstdint>

// Set when a unit is driven out of its hex by fire or panic; the fire order
// clears it before firing and reads it afterwards.
extern std::uint8_t TargetDisplaced;

// RetreatOrder of a unit heading for its own map edge.
inline constexpr std::uint8_t kRetreatToEdge = 223;

void RetreatPhase(std::int16_t side);
// True when a leader reduced the unit's suppression; verbose prints the messages.
bool AttemptRally(std::int16_t unit, bool verbose);
// Throws the unit back one hex from the assaulting attacker.
void RetreatInPanic(std::int16_t unit, std::int16_t attacker);
