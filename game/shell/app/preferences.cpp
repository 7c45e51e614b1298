#include "game/shell/app/preferences.h"

// not yet built: the preference block, its file and the preferences screen;
// start-up reads and writes nothing until they are.
void ReadPreferences() {}
void WritePreferences() {}

// not yet built: the preferences screen; returns as if the player left it at once.
void PreferencesScreen(std::int16_t, std::int16_t) {}
