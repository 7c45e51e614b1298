// The game's preferences: "\game data\Game Preferences.ini" and the
// PreferenceBlock it fills.
#pragma once

void ReadPreferences();
void WritePreferences();
void EnableShiftOption();
// True while the Shift option holds back the picking of units on the map.
bool IsShiftOptionActive();
