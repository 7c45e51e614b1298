// Air-landed troops: the air units taken off the map on turn 0, gliders at
// their landing zones, paratroop drops and the damage of coming down.
#pragma once

#include <cstdint>

// Turn 0: gliders, light aircraft and transports leave the map with their loads.
void PrepareAirUnits();
// The unit's chain of loads goes out of play (at most 12 further links).
void TakeLoadChainOffMap(std::int16_t unit);
// Flies the side's due glider landings and drops (none on turn 0).
void RunAirLandings(std::int16_t side);
void FlyGliderLanding(std::int16_t unit);
void FlyParadrop(std::int16_t unit);
// Drops the first unit of the transport's load chain behind it; false when there is none.
bool DropNextParatrooper(std::int16_t transport);
// The side's descending units fall and land, with their landing casualties.
void ApplyLandingDamage(std::int16_t side);
