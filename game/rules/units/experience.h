// Experience banked during a battle.
#pragma once

#include <cstdint>

// Gains of the killer (and its leader) when the victim is destroyed.
void AwardCombatExperience(std::int16_t killer, std::int16_t victim);
