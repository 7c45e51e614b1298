// The slot list screens of saved games, e-mail games and maps.
#pragma once

#include <cstdint>

// The slot list where the game is saved: 0 ordinary slots, 1 e-mail slots.
void SaveGameListScreen(std::int16_t mode);
// The list of stored maps; loads the chosen map.
void LoadMapListScreen();
