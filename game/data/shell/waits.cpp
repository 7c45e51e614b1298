#include "game/data/shell/waits.h"

#include "game/data/recorder/recorder.h"
#include "platform/clock.h"

namespace {

WaitHooks gHooks;

bool UpdatesOn()
{
    return !gHooks.ScreenUpdatesOn || gHooks.ScreenUpdatesOn();
}

void Call(void (*hook)())
{
    if (hook) hook();
}

WaitInput Pending()
{
    return gHooks.PendingInput ? gHooks.PendingInput() : WaitInput::None;
}

} // namespace

void SetWaitHooks(const WaitHooks& hooks)
{
    gHooks = hooks;
}

const WaitHooks& CurrentWaitHooks()
{
    return gHooks;
}

void WaitMs(std::uint32_t ms)
{
    if (!UpdatesOn()) return;
    const std::uint32_t t0 = plat::Milliseconds();
    std::uint32_t elapsed;
    do {
        elapsed = plat::Milliseconds() - t0;   // unsigned, so a clock wrap still measures right
        Call(gHooks.Pump);
        Call(gHooks.PollHover);
    } while (elapsed < ms);
    if (gHooks.RefreshHookInstalled && gHooks.RefreshHookInstalled())
        RecordEvent(kEventPause, static_cast<std::int32_t>(ms));
}

void WaitMsOrInput(std::uint32_t ms)
{
    if (!UpdatesOn()) return;
    const std::uint32_t t0 = plat::Milliseconds();
    Call(gHooks.BeginInputWait);
    std::uint32_t elapsed = 0;
    WaitInput input = WaitInput::None;
    while ((input = Pending()) == WaitInput::None && elapsed < ms) {
        elapsed = plat::Milliseconds() - t0;
        Call(gHooks.PollHover);
        Call(gHooks.Pump);
        Call(gHooks.Present);
        plat::SleepMs(5);
    }
    if (input == WaitInput::Key) Call(gHooks.SwallowKey);
}
