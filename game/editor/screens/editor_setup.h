// The scenario editor's set-up screen and the sides' colours by nation.
#pragma once

#include <cstdint>

// 1 while the scenario's map sides may not be exchanged.
extern std::uint8_t MapSidesLocked;

// Sets the sides' sprite colour groups from their nations.
void AssignSidesByNation();
// Runs the editor's set-up screen and everything reached from it.
void EditorSetupScreen();
