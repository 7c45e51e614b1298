#include "game/screens/editor/editor_setup.h"

// not yet built: the editor; returns as if the player left at once.
void EditorSetupScreen() {}
