// The game's preferences: "\game data\Game Preferences.ini" and the
// PreferenceBlock it fills.
#pragma once

#include <cstdint>

#include "game/shell/state/shift_option.h"

void ReadPreferences();
void WritePreferences();
// The preferences screen; the two flags say which pages it offers.
void PreferencesScreen(std::int16_t generalPage, std::int16_t sidePages);
