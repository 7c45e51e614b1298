#include "game/screens/ui/unit_panels.h"

// not yet built: the unit panel.
void DrawUnitPanel(std::int16_t, std::int16_t) {}

// not yet built: the unit-type data page.
void DrawUnitTypeDataPage(std::int16_t, std::int16_t, std::int16_t) {}
