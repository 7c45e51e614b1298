#include "game/screens/battle/unit_info_screen.h"

// not yet built: the unit information screen.
std::uint8_t UnitInfoScreen(std::int16_t) { return 0; }

// not yet built: the unit summary.
void ShowUnitSummary(std::int16_t) {}
