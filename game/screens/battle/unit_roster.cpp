#include "game/screens/battle/unit_roster.h"

// not yet built: the unit roster.
std::int16_t UnitRosterScreen(std::int16_t, std::uint8_t) { return -1; }
