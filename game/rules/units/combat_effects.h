// What the unit rules do for combat: experience for shots, hits and kills.
#pragma once

#include <cstdint>

// Experience for a volley that hit / for every shot fired.
void AddUnitExperience(std::int16_t unit);
void AddKillExperience(std::int16_t unit);
// Gains of the killer (and its leader) when the victim is destroyed.
void AwardCombatExperience(std::int16_t killer, std::int16_t victim);
