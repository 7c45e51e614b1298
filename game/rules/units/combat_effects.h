// What the unit rules do for combat: experience for shots, hits and kills,
// banked in the gain tables of units and leaders for the campaign update.
#pragma once

#include <cstdint>

// Rolls the leader's gains anew (the entry is overwritten); the rating
// trained follows the kind of the unit that acted.
void LeaderExperienceGain(std::int16_t leader, std::uint8_t amount, std::int16_t unit);
// Experience for a volley that hit / for every shot fired.
void AddUnitExperience(std::int16_t unit);
void AddKillExperience(std::int16_t unit);
// Gains of the killer (and its leader) when the victim is destroyed.
void AwardCombatExperience(std::int16_t killer, std::int16_t victim);
