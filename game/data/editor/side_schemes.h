// The sides' sprite colours by nation, and the lock on exchanging map sides.
#pragma once

#include <cstdint>

// 1 while the scenario's map sides may not be exchanged.
extern std::uint8_t MapSidesLocked;

// Sets the sides' sprite colour groups from their nations.
void AssignSidesByNation();
