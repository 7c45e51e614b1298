// The calls from one screen topic up into a higher one, passed down as
// call-backs that start-up installs: the purchase's map view is the
// deployment screen's, and that map view regenerates the map with the
// editor's generator screen.
#pragma once

// Installs every link.
void InstallScreenLinks();
// The name of a link that is not installed, or nullptr when all are; start-up
// ends the game on one rather than let a button do nothing.
const char* MissingScreenLink();
