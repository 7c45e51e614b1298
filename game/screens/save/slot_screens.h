// The slot list screens: the full-screen lists through which the player
// saves into a slot or picks one to load, the slot rows of the opening
// menu, the scenario browser, the three slot loaders and the auto-save.
#pragma once

#include <cstdint>

// SAVE GAME LIST (pbem 0) or PBEM GAME LIST (pbem 1); returns after a save or EXIT.
void SaveGameListScreen(std::int16_t pbem);
void SaveMapListScreen();
// 1 when a map was loaded.
std::uint8_t LoadMapListScreen();
void SaveScenarioListScreen();
void SaveTournamentListScreen();
// The scenario editor's browser: 1 and the slot when a scenario was loaded, else 0 and -1.
std::uint8_t ScenarioListScreen(std::int16_t& slot);

// The 25 rows of the opening menu from slot `first` into its open panel;
// kind 0 saved games, 1 scenarios, 2 user campaigns, 3 e-mail games, 4 tournaments.
void LoadListChooser(std::int16_t kind, std::int16_t first);

// 1 on success; a failure shows the failure box.
std::uint8_t LoadSavedGameSlot(std::int16_t slot, std::uint8_t pbem);
std::uint8_t LoadScenarioSlot(std::int16_t slot);
std::uint8_t LoadTournamentSlot(std::int16_t slot);

// Saved-game slot 0 with the title ">> Auto-Saved Game"; nothing in an e-mail game.
void WriteAutoSave(std::int16_t side);
