// The CHANGE UNIT MENU: a bought unit becomes another type of its nation in
// service at the battle date (between battles by role and within the
// campaign points; in the scenario editor freely by category).
#pragma once

#include <cstdint>

// 1 while the screen is open: the unit list then draws its own background
// and its rows select units without help texts.
extern std::uint8_t gChangeUnitScreenOpen;

void ChangeUnitScreen(std::int16_t unit);
