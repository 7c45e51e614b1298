#include "game/screens/battle/encyclopaedia.h"

std::uint8_t EncyclopaediaOpen = 0;

// not yet built: the encyclopaedia; returns as if the player left it at once.
void EncyclopaediaScreen() {}
