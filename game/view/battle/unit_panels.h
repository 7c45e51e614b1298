// The three-line unit panel of the bottom message bar.
#pragma once

#include <cstdint>

// Callers of the panels draw the data pages too.
#include "game/view/battle/unit_data_pages.h"

// True when the unit's own details may be shown: a unit of the side whose
// phase runs, or any unit in the editor. side is the side the caller takes
// for the unit (its record or its map object).
bool UnitShownInFull(std::int16_t unit, int side);

// The altitude words of the panel: "LANDED", "LOW ALTITUDE", "HIGH ALTITUDE".
const char* PanelAltitudeText(int altitude);

// Draws the unit panel; refresh 1 presents the screen at once. An enemy shows
// only its name and status, and only while it is seen.
void DrawUnitPanel(std::int16_t unit, std::int16_t refresh);
