// The window layer on SDL2: the main window, its message dispatch to the
// game's window procedure, timers, the display mode and the flip of the 8-bit
// composition buffer to the screen.
//
// The game calls it from its one thread. Nothing here runs unless the game
// pumps: timer ticks and sound notices are delivered by Pump() like input.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw_surface.h"
#include "platform/rgb_image.h"
#include "platform/scripted_input.h"
#include "platform/window_messages.h"

struct SDL_Window;

namespace plat {

class Cursor;

// The main window as the game describes it.
struct WindowDescription {
    std::string title;     // empty: the layer's title
    std::string iconFile;  // a Windows .ico file; empty or unreadable: no icon
    int width = 640;       // the screen size in game pixels
    int height = 480;
    bool fullScreen = false;
};

// The desktop as the screen layout needs it.
struct DesktopMetrics {
    int fullScreenWidth = 0;   // client size of a maximised window
    int fullScreenHeight = 0;
    int frameWidth = 0;        // width of a sizing frame
};

// One presented frame: the 8-bit picture and the palette it was shown in.
struct CapturedFrame {
    std::uint64_t frame = 0;  // the pump count when it was presented
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    Palette palette{};
};

// Layer options the game sets before it applies them.
inline constexpr int kOptionCount = 16;

class WindowLayer {
public:
    using ExitCallback = std::function<void(int code)>;

    WindowLayer();
    ~WindowLayer();
    WindowLayer(const WindowLayer&) = delete;
    WindowLayer& operator=(const WindowLayer&) = delete;

    // Starts SDL's video and timers; false when they cannot start. The exit
    // callback is what the default handling of a close request calls.
    bool Start(const std::string& title, ExitCallback onExit);
    // Creates the main window; false when it cannot be made.
    bool CreateMainWindow(const WindowDescription& description);
    void SetWindowProcedure(WindowProcedure procedure);
    // Stores a layer option; ApplyOptions puts the stored ones in force.
    void SetOption(int number, int value);
    int Option(int number) const;
    void ApplyOptions();
    // Releases the window and SDL; safe to call twice.
    void Shutdown();
    bool Started() const { return started_; }
    bool HasWindow() const { return window_ != nullptr; }
    // True under SDL's dummy or offscreen video driver (tests, CI).
    bool Headless() const;

    // Dispatches every pending message (input or script, timers, sources)
    // to the window procedure, then returns. Counts frames.
    void Pump();
    // The same, but to another procedure (a loop of its own, like the intro).
    void PumpTo(const WindowProcedure& procedure);
    std::uint64_t FrameCount() const { return frames_; }
    // Queues a message for the next pump; safe from any thread.
    void Post(const WindowMessage& message);
    void AddMessageSource(MessageSource* source);
    void RemoveMessageSource(MessageSource* source);

    // Replaces the input devices by a script (nullptr: back to the devices).
    // The caller keeps it alive while installed.
    void SetScriptedInput(ScriptedInput* script);
    bool HasScriptedInput() const { return script_ != nullptr; }
    // True when the installed script has sent its final close request: no
    // more input will ever come (a script without one may still be added to).
    bool ScriptedInputEnded() const;

    // A timer posts one Timer message with its id every interval (ticks do
    // not pile up while nobody pumps). Restarting an id restarts its period.
    bool StartTimer(int id, std::uint32_t intervalMs);
    void StopTimer(int id);

    // The screen size in game pixels and full screen or window.
    bool SetDisplayMode(int width, int height, bool fullScreen);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }
    bool FullScreen() const { return fullScreen_; }
    DesktopMetrics QueryDesktopMetrics() const;

    // Shows the buffer in the display palette, scaled by a whole factor. The
    // screen shows at most one frame a refresh: a frame presented sooner
    // waits, and is replaced by a newer one if one comes first; the one still
    // waiting is shown by the next Present or Pump once the refresh is due,
    // so the last frame before a pause is always on the screen. The buffer is
    // read again when its frame is shown or captured: the caller keeps it as
    // presented until it presents again (the game's screen buffer is written
    // only to be presented).
    void Present(const Buffer& buffer);
    // Shows a true-colour picture fitted to the window (the intro picture).
    void PresentRgb(const RgbImage& image);
    // Keeps the last presented 8-bit frame for LastFrame (off by default).
    // Its pixels are copied only when LastFrame is read.
    void SetFrameCapture(bool on);
    const CapturedFrame& LastFrame() const;
    // Frames put on the screen (uploaded and shown), as against presented.
    std::uint64_t ShownFrameCount() const { return shownFrames_; }
    // The screen's refresh in microseconds (from the display mode; 60 Hz when
    // it gives none), and the clock of the frames' pacing (the steady clock;
    // tests put their own).
    void SetRefreshInterval(std::uint64_t microseconds) { refreshInterval_ = microseconds; }
    std::uint64_t RefreshInterval() const { return refreshInterval_; }
    void SetFrameClock(std::uint64_t (*microsecondsNow)()) { frameClock_ = microsecondsNow; }
    // Called with each presented 8-bit frame (tests that watch every frame).
    void SetPresentHook(std::function<void(const CapturedFrame&)> hook) { presentHook_ = std::move(hook); }

    // The keyboard's asynchronous state of a virtual key, as the game's Shift
    // query reads it: 0x8000 while the key is held, bit 0 when it was pressed
    // since the previous query of that key (scripted key-downs count too).
    int AsyncKeyState(int virtualKey);

    void SetCursor(const Cursor& cursor);
    bool SetIconFromFile(const std::string& icoFile);
    SDL_Window* NativeWindow() const { return window_; }

private:
    struct Timer {
        int id;
        std::uint32_t interval;
        std::uint32_t last;
    };
    struct Renderer;

    void CollectInput(std::vector<WindowMessage>& out);
    void CollectTimers(std::vector<WindowMessage>& out);
    void Dispatch(const WindowProcedure& procedure, const WindowMessage& message);
    bool RebuildRenderer();
    void ShowRgbPicture(const void* pixels, int pitch, int width, int height);
    void ShowTexture();
    std::uint64_t FrameClockNow() const;
    void ShowWaitingFrameIfDue();
    void ShowWaitingFrame();
    void Repaint();

    bool started_ = false;
    std::string title_;
    ExitCallback onExit_;
    WindowProcedure procedure_;
    int options_[kOptionCount] = {};
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    int width_ = 640, height_ = 480;
    bool fullScreen_ = false;
    std::uint64_t frames_ = 0;
    ScriptedInput* script_ = nullptr;
    std::vector<MessageSource*> sources_;
    std::vector<Timer> timers_;
    struct PostQueue;
    std::unique_ptr<PostQueue> posted_;
    bool capture_ = false;
    mutable CapturedFrame lastFrame_;
    // The buffer of the last presented frame while its pixels are not copied yet.
    mutable const Buffer* captureSource_ = nullptr;
    std::function<void(const CapturedFrame&)> presentHook_;
    // The presented frame the screen has not shown yet, in its palette.
    const Buffer* waiting_ = nullptr;
    std::uint32_t waitingTable_[256] = {};
    std::uint64_t nextShowAt_ = 0;
    std::uint64_t refreshInterval_ = 16'667;
    std::uint64_t (*frameClock_)() = nullptr;
    std::uint64_t shownFrames_ = 0;
    bool keyHeld_[256] = {};
    bool keyPressedSinceQuery_[256] = {};
};

} // namespace plat
