// Crews leaving their vehicles and guns, and getting back in.
#pragma once

#include <cstdint>

// The order-of-battle entry of every crew unit.
inline constexpr std::int16_t kCrewObEntry = 249;

// Turns a crewed unit into an abandoned hulk plus a new crew unit in the same
// hex; the new crew unit, or -1.
std::int16_t BailOutCrew(std::int16_t unit, bool forced, std::int16_t suppression);
// Puts a crew back into an abandoned vehicle; -1 for either searches the
// side's nearest match within range. The vehicle, or -1.
std::int16_t RemountCrew(std::int16_t vehicle, std::int16_t crew, std::int16_t range);
// At the end of a campaign battle: core crews remount, other units leave.
void EndBattleUnitStatus();
