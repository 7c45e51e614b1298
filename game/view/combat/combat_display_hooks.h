// Installs the screen's side of what the combat rules show.
#pragma once

void InstallCombatDisplay();
