#include "game/shell/mapview/shot_animation.h"

#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/shell/core/preference_index.h"

void AnimateShot(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::uint8_t exact,
                 std::int16_t code, std::int16_t weapon)
{
    if (gPref[PREF_ANIMATION] == 0)
        return;
    RecordEvent(kEventShot, {x0, y0, x1, y1, exact, code, weapon});
    // not yet built: the flight and the impact explosions (the animation
    // player has no frame scripts yet); nothing is drawn.
}
