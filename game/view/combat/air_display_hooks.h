// Installs the screen's side of what the air flights show.
#pragma once

void InstallAirDisplay();
// The layout of a bombardment or landing phase: standard panes, the whole screen cleared.
void ShowAirPhaseLayout();
