// The BUILD screen of the deployment: minefields, dragon's teeth, barbed wire
// and fire trenches paid from the view side's build points.
#pragma once

// Works for the view side; returns when the player quits.
void BuildMenu();
