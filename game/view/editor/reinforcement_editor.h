// The scenario editor's prompts for a unit's reinforcement turn and chance.
#pragma once

#include <cstdint>

// Asks for the turn and the chance and applies them; a unit that is not on
// the map is not asked.
void EditUnitReinforcement(std::int16_t unit);
