#include "game/editor/editor_setup.h"

std::uint8_t MapSidesLocked = 0;

// not yet built: the colour groups by nation.
void AssignSidesByNation() {}

// not yet built: the editor; returns as if the player left at once.
void EditorSetupScreen() {}
