// Installs the display hooks of the end-of-turn rules: the screen layout,
// the map cursor, movement sounds and the orders screen's undo copy.
#pragma once

void InstallEndTurnDisplay();
