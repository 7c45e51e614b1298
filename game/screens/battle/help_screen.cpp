#include "game/screens/battle/help_screen.h"

// not yet built: the help pages; returns as if the player left at once.
void ShowHelpScreen(std::int16_t) {}
