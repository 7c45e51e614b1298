#include "game/screens/battle/unit_editor.h"

// not yet built: the unit editor; returns as if the player left it at once.
void EditUnitData(std::int16_t) {}

// not yet built: the leader editor; returns as if the player left it at once.
void EditLeaderData(std::int16_t) {}

// not yet built: the weapon list.
void ShowWeaponPicker(std::int16_t, std::int16_t) {}
