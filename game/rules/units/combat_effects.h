// What the unit rules do for combat: experience for shots and hits.
#pragma once

#include <cstdint>

// Experience for a volley that hit / for every shot fired.
void AddUnitExperience(std::int16_t unit);
void AddKillExperience(std::int16_t unit);
