#include "game/data/slot_screens.h"

// not yet built: the save slot list; returns as if the player left it.
void SaveGameListScreen(std::int16_t) {}

// not yet built: the map list; returns as if the player left it.
void LoadMapListScreen() {}
