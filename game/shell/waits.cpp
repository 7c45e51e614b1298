/*
 * Times pauses through replaceable hooks, falling back on the steady clock and a thread sleep. One
 * wait runs its full time and the other ends early on input; both return at once while screen
 * updates are off, and a missing updates hook counts as on.
 */
#include "game/shell/waits.h"

#include <chrono>
#include <thread>

#include "game/data/recorder.h"

namespace {

WaitHooks gHooks;

std::uint32_t Now()
{
    if (gHooks.NowMs) return gHooks.NowMs();
    const auto t = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(t).count());
}

void Sleep(std::uint32_t ms)
{
    if (gHooks.SleepMs)
        gHooks.SleepMs(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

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
    const std::uint32_t t0 = Now();
    std::uint32_t elapsed;
    // The body runs before the test, so a wait of 0 ms still pumps and polls once.
    do {
        elapsed = Now() - t0;   // unsigned, so a clock wrap still measures right
        Call(gHooks.Pump);
        Call(gHooks.PollHover);
    } while (elapsed < ms);
    // Records the time asked for, not the time measured.
    if (gHooks.RefreshHookInstalled && gHooks.RefreshHookInstalled())
        RecordEvent(kEventPause, static_cast<std::int32_t>(ms));
}

void WaitMsOrInput(std::uint32_t ms)
{
    if (!UpdatesOn()) return;
    const std::uint32_t t0 = Now();
    Call(gHooks.BeginInputWait);
    std::uint32_t elapsed = 0;
    WaitInput input = WaitInput::None;
    // Input is tested before the time, so a key that arrives during the last sleep still counts.
    while ((input = Pending()) == WaitInput::None && elapsed < ms) {
        elapsed = Now() - t0;
        Call(gHooks.PollHover);
        Call(gHooks.Pump);
        Call(gHooks.Present);
        Sleep(5);
    }
    // Takes the key that ended the wait away so it is not read again as a command; other input
    // stays pending.
    if (input == WaitInput::Key) Call(gHooks.SwallowKey);
}
