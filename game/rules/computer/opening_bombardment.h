// The computer's plan at turn 0: the units' flank destinations and the
// opening fire of its artillery and aircraft.
#pragma once

#include <cstdint>

// Sets every unit's flank destination of a side the computer plays.
void SetFlankDestinations(std::int16_t side);
// Bombardment round the enemy's centre by the off-map artillery, mortars and some strike aircraft.
void AssignBombardment(std::int16_t side);
// Opening air missions deep in the enemy's half.
void PlanBombardment(std::int16_t side);
