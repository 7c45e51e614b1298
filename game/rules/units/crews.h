// Crews leaving their vehicles and guns.
#pragma once

#include <cstdint>

// Turns a crewed unit into an abandoned hulk plus a new crew unit in the same
// hex; the new crew unit, or -1.
std::int16_t BailOutCrew(std::int16_t unit, bool forced, std::int16_t suppression);
