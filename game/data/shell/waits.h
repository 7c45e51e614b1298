// The two timed waits of the screen loops. Time comes from the platform clock
// (tests install a manual one); the message pump and the input state come
// through hooks that the shell installs, so tests drive a wait without a window.
#pragma once

#include <cstdint>

enum class WaitInput { None, Key, Click };

struct WaitHooks {
    bool (*ScreenUpdatesOn)() = nullptr;         // null: updates on
    void (*Pump)() = nullptr;                    // window messages
    void (*PollHover)() = nullptr;               // button highlighting only
    void (*Present)() = nullptr;                 // the frame to the window
    void (*BeginInputWait)() = nullptr;          // pointer reset, last key and button bytes cleared
    WaitInput (*PendingInput)() = nullptr;       // a key or a left or right press since then
    void (*SwallowKey)() = nullptr;              // last key back to 0
    bool (*RefreshHookInstalled)() = nullptr;    // the battle recorder records draws
};

// Installs the hooks (a default-constructed set restores the defaults).
void SetWaitHooks(const WaitHooks& hooks);
const WaitHooks& CurrentWaitHooks();

// Waits ms milliseconds while pumping; at least one pump, even for 0.
// Returns at once while screen updates are off.
void WaitMs(std::uint32_t ms);
// Waits until the time is up or a key or a left or right click; a key is
// swallowed, a click stays for the caller.
void WaitMsOrInput(std::uint32_t ms);
