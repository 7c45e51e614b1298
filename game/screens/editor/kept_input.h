// The editor screens redraw their panel with the map; a click or key that
// came while the map was drawn is kept for the pass that follows.
#pragma once

#include "game/view/toolkit/input_state.h"

template <class Redraw>
void RedrawKeepingInput(Redraw redraw)
{
    const InputState kept = gInputState;
    redraw();
    if (kept.left || kept.right || kept.lastKey) gInputState = kept;
}
