// The bombard and air-mission screen. Mode 1 plans the side's indirect fire
// and air missions against the spotting unit's target hex (and on turn 0 the
// opening bombardment, the air arrival turn and the priority target hexes);
// mode 0 picks one hex for the unit's area fire or direct smoke.
#pragma once

#include <cstdint>

// Mode 0: the hex distance from the unit to the picked hex, or 2000 when the
// player leaves by the exit button. Mode 1: always 2000.
std::int16_t BombardScreen(std::int16_t unit, std::int16_t mode);

// Marks or unmarks the map cursor hex as one of the side's priority targets.
void TogglePriorityTargetHex(std::int16_t side);
