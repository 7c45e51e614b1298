// The engineer classes, who clear obstacles, lay and lift charges and pay no
// penalty for a known demolition charge.
#pragma once

#include <cstdint>

// True for a unit of an engineer class; false for a number outside the table.
bool IsEngineerClass(std::int16_t unit);
