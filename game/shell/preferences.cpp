#include "game/shell/preferences.h"

// not yet built: the preference block, its file and the preferences screen;
// start-up reads and writes nothing until they are.
void ReadPreferences() {}
void WritePreferences() {}
void EnableShiftOption() {}
