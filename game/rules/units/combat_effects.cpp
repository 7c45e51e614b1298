#include "game/rules/units/combat_effects.h"

// not yet built: the experience tallies of units and leaders.
void AddUnitExperience(std::int16_t) {}
// not yet built: the experience tallies of units and leaders.
void AddKillExperience(std::int16_t) {}
// not yet built: the experience tallies of units and leaders.
void AwardCombatExperience(std::int16_t, std::int16_t) {}
// not yet built: the leaders' gain rolls.
void LeaderExperienceGain(std::int16_t, std::uint8_t, std::int16_t) {}
