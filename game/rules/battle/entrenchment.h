// Digging in before the first turn.
#pragma once

#include <cstdint>

// Turn-0 entrenchment of the side's eligible units: foxholes for infantry,
// vehicle pits for the rest; Assault and Defend sides only.
void EntrenchAllUnits(std::int16_t side);
