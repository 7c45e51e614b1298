// The flag-button grid of the nation pickers.
#pragma once

#include "game/view/toolkit/panels.h"

// Adds the flag button of every grid nation that can fight at the battle
// date, each with its nation's help name.
void AddNationGridButtons(PanelRecord* panel);
// The same grid showing the nations that the test passes.
void AddNationGridButtons(PanelRecord* panel, bool (*shown)(std::int16_t nation));
