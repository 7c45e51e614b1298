// The game's preferences: "\game data\Game Preferences.ini" and the
// PreferenceBlock it fills.
#pragma once

#include <cstdint>

void ReadPreferences();
void WritePreferences();
void EnableShiftOption();
// True while the Shift option holds back the picking of units on the map.
bool IsShiftOptionActive();
// The preferences screen; the two flags say which pages it offers.
void PreferencesScreen(std::int16_t generalPage, std::int16_t sidePages);
