#include "game/shell/state/shift_option.h"

// not yet built: the Shift option of the preferences; never active until it is.
void EnableShiftOption() {}
bool IsShiftOptionActive() { return false; }
