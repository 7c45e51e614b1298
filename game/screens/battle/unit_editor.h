// The scenario editor's unit and leader data editor.
#pragma once

#include <cstdint>

#include "game/rules/battle/unit_edits.h"

// Edits the unit's hardware and ratings by hand; returns on Exit or Esc.
void EditUnitData(std::int16_t unit);
// Edits a leader's name, rank and ratings; returns on Exit or Esc.
void EditLeaderData(std::int16_t leader);
// Draws the loaded OB file's weapons the unit class may carry; listStart 1
// lists from weapon 1, 2 from weapon 100, any other value from weapon 200.
void ShowWeaponPicker(std::int16_t unitClass, std::int16_t listStart);
