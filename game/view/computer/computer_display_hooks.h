// The computer turn's display hooks on the real screen.
#pragma once

// Installs them; the preferences screen and the smoke layer belong to the
// screens above this level, which hand them in.
void InstallComputerDisplay(void (*preferencesScreen)(), void (*toggleSmokeLayer)());
