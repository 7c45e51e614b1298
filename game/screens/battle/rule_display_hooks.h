// Installs the display hooks of the movement, transport, destruction and
// obstacle rules (the map view, the step display and the unit panel), and
// the map screens' cursor centring and movement sound.
#pragma once

void InstallRuleDisplay();
// The map generator's river question and view centring (part of the above).
void InstallMapGeneratorDisplay();
