#include "game/screens/ui/fire_weapon_menu.h"

// not yet built: the single-weapon fire menu.
void FireSelectedWeaponMenu(std::int16_t) {}
