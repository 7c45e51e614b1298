#include "game/rules/units/experience.h"

// not yet built: the gain tables; nothing is banked.
void AwardCombatExperience(std::int16_t, std::int16_t) {}
