/*
 * Holds the caller for a given time while the current Frames keeps pumping messages and polling
 * the hover.
 */
#include "game/data/shell/waits.h"

#include "platform/clock.h"

#include "game/data/display/frames.h"
#include "game/data/recorder/recorder.h"

void WaitMs(std::uint32_t ms)
{
    Frames& d = CurrentFrames();
    if (!d.ScreenUpdatesOn()) return;
    const std::uint32_t t0 = plat::Milliseconds();
    std::uint32_t elapsed;
    do {
        elapsed = plat::Milliseconds() - t0;   // unsigned, so a clock wrap still measures right
        d.Pump();
        d.PollHover();
    } while (elapsed < ms);
    // Records the time asked for, not the time measured, and only after the wait is over.
    if (d.RecordingDraws()) RecordEvent(kEventPause, static_cast<std::int32_t>(ms));
}

void WaitMsOrInput(std::uint32_t ms)
{
    Frames& d = CurrentFrames();
    if (!d.ScreenUpdatesOn()) return;
    const std::uint32_t t0 = plat::Milliseconds();
    d.BeginInputWait();
    std::uint32_t elapsed = 0;
    WaitInput input = WaitInput::None;
    // Input is tested before the clock, so input already pending ends the wait without a pass.
    while ((input = d.PendingInput()) == WaitInput::None && elapsed < ms) {
        elapsed = plat::Milliseconds() - t0;
        d.PollHover();
        d.Pump();
        d.Present();
        plat::SleepMs(5);
    }
    if (input == WaitInput::Key) d.SwallowKey();
}
