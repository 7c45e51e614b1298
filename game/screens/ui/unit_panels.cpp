#include "game/screens/ui/unit_panels.h"

// not yet built: the unit panel.
void DrawUnitPanel(std::int16_t, std::int16_t) {}

