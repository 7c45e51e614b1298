// The formation text block of the HQ menu and the units' state tags.
#pragma once

#include <cstdint>

// The block at x 275 from y 36 of the whole-screen pane.
void FormationInfo(std::int16_t formation);
// "AB", "KO", "IM" or the damage at x 485, and the radio mark at x 465, on the text cursor's line.
void DrawUnitStateTag(std::int16_t unit);
