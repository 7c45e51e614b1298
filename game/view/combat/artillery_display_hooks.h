// Installs the screen's side of what the artillery rules show.
#pragma once

void InstallArtilleryDisplay();
