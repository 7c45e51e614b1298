// The scenario editor's set-up screen.
#pragma once

#include <cstdint>

#include "game/data/editor/side_schemes.h"

// Runs the editor's set-up screen and everything reached from it.
void EditorSetupScreen();
