// What the deployment rules ask the player: the scenario editor's question
// whether to buy landing craft, through the installed Display; a display
// that cannot ask answers yes.
#pragma once

#include <cstdint>

// The key the player answered with; 'y' when no question can be shown.
std::int16_t AskLandingCraft(const char* nation);
