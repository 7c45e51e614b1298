// The single-weapon fire menu: the unit's four weapons with their rounds.
#pragma once

#include <cstdint>

// Draws the menu in the picture pane; the caller reads the key ('1'..'4').
void FireSelectedWeaponMenu(std::int16_t unit);
