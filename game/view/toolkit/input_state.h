// The shared input state: what the window procedure writes as messages
// arrive during a pump, and what the screens and the button toolkit read.
#pragma once

#include <cstdint>

#include "platform/window_messages.h"

struct InputState {
    std::int16_t lastKey = 0;  // low byte of the last key-down or character code; 0 = none
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    std::uint8_t left = 0;  // the button of the last press; the other two are cleared
    std::uint8_t right = 0;
    std::uint8_t middle = 0;
    std::uint8_t clickLatched = 0;  // the first left press until a poll takes it
    std::int32_t latchX = 0;
    std::int32_t latchY = 0;
    std::int32_t inputActivity = 0;  // 1 after any button press
    // Arrow key-downs since the map view last consumed them.
    std::int32_t arrowRight = 0;
    std::int32_t arrowLeft = 0;
    std::int32_t arrowUp = 0;
    std::int32_t arrowDown = 0;
};

extern InputState gInputState;

// Keys typed faster than a screen takes them wait here in order: the window
// procedure once kept only the last key of a pump, so a line editor that pumps
// twice a pass lost every other key. A key moves into `lastKey` when that has
// been taken (set to 0); one left unread by a screen that has no use for it
// gives way after kStaleKeyPumps pumps, as it did before.
inline constexpr int kKeyQueueSize = 64;
inline constexpr int kStaleKeyPumps = 8;
struct PendingKeys {
    std::int16_t keys[kKeyQueueSize] = {};
    int first = 0, count = 0;
    int unreadPumps = 0;      // pumps the key in `lastKey` has stood unread while others wait
    bool charFollows = false; // the last key message was a key-down whose character may follow
};
extern PendingKeys gPendingKeys;
// The queued keys dropped and the last key cleared (a screen that starts afresh).
void ClearPendingKeys();
// One pump's step: the next waiting key into `lastKey` when that is free (or stale).
void DeliverPendingKey();
// The main window's procedure installed, with the step that hands on the
// waiting keys at each pump.
void InstallGameWindowProc();

// The main window's procedure; true when the message needs no default handling.
bool GameWindowProc(const plat::WindowMessage& message);

// Records a button press (exactly one flag set by the window procedure) and
// latches a left click at the pointer unless one is latched already.
void SetMouseButtons(int left, int right, int middle);
// Clears the three button bytes; the latch is left alone.
void ResetPointer();

// The main window's palette timer.
inline constexpr int kPaletteTimerId = 1;
