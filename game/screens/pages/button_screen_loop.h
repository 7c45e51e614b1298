// The loop of a menu screen of buttons: it redraws when asked, takes the
// button pressed (or -1), shows the help of the one under the pointer and
// acts on it, frame by frame, until the screen is done.
#pragma once

#include <cstdint>

#include "game/core/numbers/random.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"

enum class RandomSeed { Kept, FromClockEachFrame };

template <typename Redraw, typename Act>
void RunButtonScreen(const bool& done, bool& redraw, Redraw redrawScreen, Act act, RandomSeed seed = RandomSeed::Kept)
{
    while (!done) {
        PumpAndRefresh();
        if (redraw) {
            redrawScreen();
            redraw = false;
        }
        if (seed == RandomSeed::FromClockEachFrame) SeedRandomFromClock();
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(0, 0);
        act(id);
        PresentScreen();
    }
}
