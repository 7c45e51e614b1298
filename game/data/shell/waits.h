// The two timed waits of the screen loops. Time comes from the platform clock
// (tests install a manual one); the message pump and the input state come
// through the installed frames (game/data/display/frames.h), so tests drive a wait without a window.
#pragma once

#include <cstdint>

// Waits ms milliseconds while pumping; at least one pump, even for 0.
// Returns at once while screen updates are off.
void WaitMs(std::uint32_t ms);
// Waits until the time is up or a key or a left or right click; a key is
// swallowed, a click stays for the caller.
void WaitMsOrInput(std::uint32_t ms);
