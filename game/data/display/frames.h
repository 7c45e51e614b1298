// The screen's frames and the input the timed waits watch: presenting a
// frame, the window-message pump, the screen-update switch, the waits'
// input, and the keys a watching player may press while the computer acts.
// The default has no screen; the game installs its own
// (screens/shell/game_display.h).
#pragma once

#include <cstdint>

// What a timed wait saw arrive: a key, or a left or right press.
enum class WaitInput { None, Key, Click };

class Frames {
public:
    virtual ~Frames() = default;

    virtual void Present() {}                                 // the frame only, no pump
    virtual void Pump() {}                                    // one window-message pump
    virtual void SetScreenUpdates(bool /*on*/) {}
    virtual bool ScreenUpdatesOn() { return true; }
    virtual void PollHover() {}                               // button highlighting only
    virtual void BeginInputWait() {}                          // pointer reset, last key and button bytes cleared
    virtual WaitInput PendingInput() { return WaitInput::None; }  // a key or a press since then
    virtual void SwallowKey() {}                              // last key back to 0
    virtual bool RecordingDraws() { return false; }           // the battle recorder records draws
    virtual void Wait(std::uint32_t /*ms*/) {}                // the replay's recorded wait
    // One pump, and the watching player's key acted on (zoom, smoke layer,
    // preferences, animation, sound, delay) or taken as a take-over request.
    virtual void WatcherKeys() {}
};

// The installed frames; the headless default until the game installs its own.
Frames& CurrentFrames();
