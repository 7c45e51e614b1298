// The one way the rules reach the screen, by role: the map effects, the
// messages and questions, the phase screens, the sounds and the frames
// (game/data/display/). A Display is all of them at once; each member's
// default does nothing, so a default-constructed Display is the headless
// screen.
#pragma once

#include <cstdint>

#include "game/data/display/frames.h"
#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/phase_screens.h"
#include "game/data/display/sounds.h"

class Display : public MapEffects, public Messages, public PhaseScreens, public Sounds, public Frames {
public:
    virtual int PumpAndTakeKey() { return 0; }                // one pump; the last key (cleared), 0 for none
    virtual void SaveUndoMove(int /*unit*/) {}                // the orders screen's one-move undo copy
};

// The installed display; a default Display until one is installed.
Display& CurrentDisplay();
// Installs the display (nullptr: the default one again) for every role and returns the one it replaces.
Display* InstallDisplay(Display* display);
