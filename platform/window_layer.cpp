/*
 * Runs the SDL window, its drawing and the message pump that drives the game. PumpTo gathers
 * posted messages, input from the devices or a script, timer ticks and the messages of other
 * sources into one list, then hands them in that order to a window procedure. Present only notes
 * the buffer and converts its palette; the frame is drawn once the refresh interval has passed, at
 * once or from a later pump. Start has to come before CreateMainWindow, and Shutdown undoes both.
 */
#include "platform/window_layer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

#include "platform/clock.h"
#include "platform/cursors.h"
#include "platform/frame_conversion.h"
#include "platform/key_codes.h"

namespace plat {

// The SDL renderer with the single streaming texture that game frames and RGB pictures share.
struct WindowLayer::Renderer {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    Uint32 textureFormat = 0;

    ~Renderer() { Release(); }
    void Release()
    {
        // Goes before the renderer, which would destroy its textures itself and leave this pointer
        // dangling.
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        texture = nullptr;
        renderer = nullptr;
        textureWidth = textureHeight = 0;
    }
    bool EnsureTexture(Uint32 format, int w, int h)
    {
        // Frames of one size reuse the texture; a change between frame and picture format makes a
        // new one.
        if (texture && textureWidth == w && textureHeight == h && textureFormat == format) return true;
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureWidth = texture ? w : 0;
        textureHeight = texture ? h : 0;
        textureFormat = format;
        return texture != nullptr;
    }
};

// Messages handed in by Post, which may run on another thread; the mutex guards the vector.
struct WindowLayer::PostQueue {
    std::mutex mutex;
    std::vector<WindowMessage> messages;
};

namespace {

// The largest whole factor at which the screen fits on the desktop with room
// for the window frame.
int WindowScale(int width, int height)
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
    // A tenth of the desktop is left for the frame. On 1920 x 1080, a 640 x 480 screen gets
    // min(1728 / 640, 972 / 480) = 2. The inner max avoids a division by zero, the one below keeps
    // a screen larger than the desktop at factor 1.
    const int scale = std::min((usable.w * 9 / 10) / std::max(width, 1), (usable.h * 9 / 10) / std::max(height, 1));
    return std::max(scale, 1);
}

// Positions in the black bars round a scaled screen are pulled onto its edge.
struct ScreenBounds {
    int width, height;
};

void AddMouse(std::vector<WindowMessage>& out, MessageKind kind, int x, int y, ScreenBounds screen)
{
    // On a 640-wide screen, x = -5 becomes 0 and x = 700 becomes 639.
    out.push_back(WindowMessage::Mouse(kind, std::clamp(x, 0, screen.width - 1), std::clamp(y, 0, screen.height - 1)));
}

MessageKind ButtonKind(Uint8 button, bool down)
{
    switch (button) {
    case SDL_BUTTON_RIGHT: return down ? MessageKind::RightButtonDown : MessageKind::RightButtonUp;
    case SDL_BUTTON_MIDDLE: return down ? MessageKind::MiddleButtonDown : MessageKind::MiddleButtonUp;
    // Buttons other than right and middle, side buttons included, count as the left one.
    default: return down ? MessageKind::LeftButtonDown : MessageKind::LeftButtonUp;
    }
}

// The Latin-1 characters of a UTF-8 text; others are dropped.
void AddTypedCharacters(std::vector<WindowMessage>& out, const char* text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        if (*p < 0x80) {
            out.push_back(WindowMessage::Char(*p++));
        } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            // Joins the 5 and 6 payload bits of a two-byte sequence: C3 A9 gives 3 * 64 + 41 =
            // 233, an e with acute accent.
            const int code = ((p[0] & 0x1F) << 6) | (p[1] & 0x3F);
            if (code < 256) out.push_back(WindowMessage::Char(code));
            p += 2;
        } else {
            // Skips a longer or broken sequence with its continuation bytes; the closing zero is
            // not one, so the loop stops there.
            ++p;
            while ((*p & 0xC0) == 0x80) ++p;
        }
    }
}

void TranslateEvent(const SDL_Event& e, std::vector<WindowMessage>& out, ScreenBounds screen)
{
    switch (e.type) {
    case SDL_KEYDOWN: {
        const int key = VirtualKeyFromSdl(e.key.keysym.sym);
        if (key == 0) break;
        out.push_back(WindowMessage::Key(key));
        // Ctrl combinations and keys such as Enter give no SDL text event, so their character is
        // made here. Other characters come from SDL_TEXTINPUT, and adding them here would type
        // them twice. Ctrl+Enter has no control character and falls through to the second test.
        if ((e.key.keysym.mod & KMOD_CTRL) && ControlCharacterOfKey(key))
            out.push_back(WindowMessage::Char(ControlCharacterOfKey(key)));
        else if (const int c = ImplicitCharacterOfKey(key))
            out.push_back(WindowMessage::Char(c));
        break;
    }
    case SDL_TEXTINPUT: AddTypedCharacters(out, e.text.text); break;
    case SDL_MOUSEMOTION: AddMouse(out, MessageKind::MouseMove, e.motion.x, e.motion.y, screen); break;
    case SDL_MOUSEBUTTONDOWN: AddMouse(out, ButtonKind(e.button.button, true), e.button.x, e.button.y, screen); break;
    case SDL_MOUSEBUTTONUP: AddMouse(out, ButtonKind(e.button.button, false), e.button.x, e.button.y, screen); break;
    case SDL_QUIT: out.push_back(WindowMessage::CloseRequest()); break;
    default: break;
    }
}

} // namespace

WindowLayer::WindowLayer() : renderer_(std::make_unique<Renderer>()), posted_(std::make_unique<PostQueue>()) {}

WindowLayer::~WindowLayer() { Shutdown(); }

bool WindowLayer::Start(const std::string& title, ExitCallback onExit)
{
    if (started_) return true;
    // SDL counts these initialisations, and the SDL_QuitSubSystem in Shutdown balances this one.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return false;
    IMG_Init(0);
    title_ = title;
    onExit_ = std::move(onExit);
    started_ = true;
    return true;
}

bool WindowLayer::CreateMainWindow(const WindowDescription& description)
{
    // A second call reports success and keeps the existing window; a call before Start fails.
    if (!started_ || window_) return window_ != nullptr;
    width_ = std::max(description.width, 1);
    height_ = std::max(description.height, 1);
    fullScreen_ = description.fullScreen;
    const int scale = WindowScale(width_, height_);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const std::string& title = description.title.empty() ? title_ : description.title;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_ * scale, height_ * scale,
                               flags);
    if (!window_) return false;
    // The unscaled size, so the window cannot shrink below one window unit for each screen pixel.
    SDL_SetWindowMinimumSize(window_, width_, height_);
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        refreshInterval_ = 1'000'000u / static_cast<std::uint64_t>(mode.refresh_rate);
    if (!description.iconFile.empty()) SetIconFromFile(description.iconFile);
    // A missing renderer does not fail the window: drawing returns early without one, and
    // SetDisplayMode tries again to make it.
    RebuildRenderer();
    SDL_StartTextInput();
    return true;
}

bool WindowLayer::RebuildRenderer()
{
    renderer_->Release();
    // SDL reads this hint when a texture is created, so it is set before any texture exists.
    // "nearest" keeps enlarged pixels sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer_->renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_->renderer) renderer_->renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_->renderer) return false;
    // SDL then scales the output to the window and reports mouse positions in screen pixels.
    // Positions in the bars fall outside the screen, which is why AddMouse clamps.
    SDL_RenderSetLogicalSize(renderer_->renderer, width_, height_);
    SDL_RenderSetIntegerScale(renderer_->renderer, SDL_TRUE);
    return true;
}

void WindowLayer::SetWindowProcedure(WindowProcedure procedure) { procedure_ = std::move(procedure); }

void WindowLayer::SetOption(int number, int value)
{
    if (number >= 0 && number < kOptionCount) options_[number] = value;
}

int WindowLayer::Option(int number) const { return number >= 0 && number < kOptionCount ? options_[number] : 0; }

void WindowLayer::ApplyOptions()
{
    // The options of the original layer chose between its drawing back ends;
    // ours has one, so applying them only keeps the display mode in force.
    if (window_) SetDisplayMode(width_, height_, fullScreen_);
}

void WindowLayer::Shutdown()
{
    // Both point at buffers owned by the caller, so they are dropped even if the layer was not
    // started.
    waiting_ = nullptr;
    captureSource_ = nullptr;
    if (!started_) return;
    // The renderer draws into the window and has to go before it.
    renderer_->Release();
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    timers_.clear();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
    started_ = false;
}

bool WindowLayer::Headless() const
{
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

void WindowLayer::Post(const WindowMessage& message)
{
    std::lock_guard lock(posted_->mutex);
    posted_->messages.push_back(message);
}

void WindowLayer::AddMessageSource(MessageSource* source)
{
    // A source listed twice would deliver its messages twice a pump. The layer keeps only the
    // pointer, so a source has to be removed before it is destroyed.
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void WindowLayer::RemoveMessageSource(MessageSource* source) { std::erase(sources_, source); }

void WindowLayer::SetScriptedInput(ScriptedInput* script) { script_ = script; }

bool WindowLayer::ScriptedInputEnded() const { return script_ != nullptr && script_->CloseSent(); }

void WindowLayer::CollectInput(std::vector<WindowMessage>& out)
{
    // Device events are drained even when a script is set, so SDL's queue does not fill up and the
    // window still repaints.
    std::vector<WindowMessage> devices;
    bool exposed = false;
    if (started_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // With a script set, real keys are recorded as not held, so AsyncKeyState does not mix
            // them into the scripted run.
            if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)
                keyHeld_[VirtualKeyFromSdl(e.key.keysym.sym) & 0xFF] = e.type == SDL_KEYDOWN && !script_;
            if (e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                exposed = true;
            TranslateEvent(e, devices, ScreenBounds{width_, height_});
        }
    }
    // Done once after the loop, however many expose events came in.
    if (exposed) Repaint();
    // frames_ is raised only after collecting, so the first pump asks the script for frame 0.
    if (script_) script_->TakeDue(frames_, out);  // the devices are read but not heard
    else out.insert(out.end(), devices.begin(), devices.end());
}

void WindowLayer::CollectTimers(std::vector<WindowMessage>& out)
{
    const std::uint32_t now = Milliseconds();
    for (Timer& t : timers_) {
        // The unsigned difference stays right when the clock wraps. A late timer ticks once and
        // does not catch up: with interval 50, last 100 and now 260, one tick goes out and last
        // becomes 260.
        if (now - t.last < t.interval) continue;
        t.last = now;
        out.push_back(WindowMessage::TimerTick(t.id));
    }
}

void WindowLayer::Dispatch(const WindowProcedure& procedure, const WindowMessage& message)
{
    const bool handled = procedure && procedure(message);
    // A close request that no procedure claims ends in the exit callback.
    if (!handled && message.kind == MessageKind::Close && onExit_) onExit_(0);
}

void WindowLayer::Pump() { PumpTo(procedure_); }

void WindowLayer::PumpTo(const WindowProcedure& procedure)
{
    std::vector<WindowMessage> messages;
    {
        std::lock_guard lock(posted_->mutex);
        // Swapping keeps the lock short and lets a procedure call Post while messages are
        // dispatched; what it posts waits for the next pump.
        messages.swap(posted_->messages);
    }
    // Gives a frame that Present had to put off its chance to appear.
    ShowWaitingFrameIfDue();
    CollectInput(messages);
    CollectTimers(messages);
    for (MessageSource* source : sources_) source->CollectMessages(messages);
    // Raised before dispatch, so a frame presented from a procedure during the first pump is
    // captured as frame 1.
    ++frames_;
    for (const WindowMessage& m : messages) {
        // Marked before dispatch, so the procedure already sees the press through AsyncKeyState.
        // Scripted and posted keys count too.
        if (m.kind == MessageKind::KeyDown) keyPressedSinceQuery_[m.key & 0xFF] = true;
        Dispatch(procedure, m);
    }
}

int WindowLayer::AsyncKeyState(int virtualKey)
{
    const int k = virtualKey & 0xFF;
    // Bit 15 means held now, bit 0 pressed since the last query. Asking clears bit 0, so a second
    // query in a row loses it.
    int state = keyHeld_[k] ? 0x8000 : 0;
    if (keyPressedSinceQuery_[k]) state |= 1;
    keyPressedSinceQuery_[k] = false;
    return state;
}

bool WindowLayer::StartTimer(int id, std::uint32_t intervalMs)
{
    if (intervalMs == 0) return false;
    // Starting a running id again replaces it, and its first tick comes a full interval from now.
    StopTimer(id);
    timers_.push_back(Timer{id, intervalMs, Milliseconds()});
    return true;
}

void WindowLayer::StopTimer(int id)
{
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

bool WindowLayer::SetDisplayMode(int width, int height, bool fullScreen)
{
    const bool sizeChanged = width != width_ || height != height_;
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    const bool modeChanged = fullScreen != fullScreen_;
    fullScreen_ = fullScreen;
    if (!window_) return true;
    // The mode changes before the size, as the new size is meant for the window outside full
    // screen.
    if (modeChanged) SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (sizeChanged || modeChanged) {
        SDL_SetWindowMinimumSize(window_, width_, height_);
        if (!fullScreen_) {
            const int scale = WindowScale(width_, height_);
            SDL_SetWindowSize(window_, width_ * scale, height_ * scale);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    if (!renderer_->renderer) return RebuildRenderer();
    SDL_RenderSetLogicalSize(renderer_->renderer, width_, height_);
    return true;
}

DesktopMetrics WindowLayer::QueryDesktopMetrics() const
{
    DesktopMetrics m{1024, 768, 4};
    SDL_Rect usable{};
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        m.fullScreenWidth = usable.w;
        m.fullScreenHeight = usable.h;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (window_ && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && left > 0) m.frameWidth = left;
    return m;
}

// A picture of its own size, shown fitted whatever the game's screen size.
void WindowLayer::ShowRgbPicture(const void* pixels, int pitch, int width, int height)
{
    if (!renderer_->renderer) return;
    waiting_ = nullptr;  // the picture replaces a frame still waiting
    if (!renderer_->EnsureTexture(SDL_PIXELFORMAT_RGB24, width, height)) return;
    if (SDL_UpdateTexture(renderer_->texture, nullptr, pixels, pitch) != 0) return;
    SDL_Renderer* r = renderer_->renderer;
    // The logical size becomes the picture's for this one drawing, so SDL fits it to the window at
    // any factor. Both settings are put back afterwards, since game frames and mouse positions
    // depend on them.
    SDL_RenderSetLogicalSize(r, width, height);
    SDL_RenderSetIntegerScale(r, SDL_FALSE);
    ShowTexture();
    SDL_RenderSetLogicalSize(r, width_, height_);
    SDL_RenderSetIntegerScale(r, SDL_TRUE);
}

void WindowLayer::ShowTexture()
{
    SDL_Renderer* r = renderer_->renderer;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    // Also blackens the bars round the scaled screen.
    SDL_RenderClear(r);
    SDL_RenderCopy(r, renderer_->texture, nullptr, nullptr);
    SDL_RenderPresent(r);
}

// The window lost its picture (uncovered, resized): show the last frame again.
void WindowLayer::Repaint()
{
    if (!renderer_->renderer || !renderer_->texture) return;
    ShowTexture();
}

void WindowLayer::SetFrameCapture(bool on)
{
    capture_ = on;
    if (!on) captureSource_ = nullptr;
}

const CapturedFrame& WindowLayer::LastFrame() const
{
    // Most presented frames are never looked at: the copy is made on the first read.
    if (captureSource_ != nullptr) {
        // Copies the pixels as they are at this first read, not as they were at Present, so read
        // the frame before drawing into the buffer again. Clearing captureSource_ makes later
        // reads return the same copy.
        lastFrame_.width = captureSource_->Width();
        lastFrame_.height = captureSource_->Height();
        lastFrame_.pixels.assign(captureSource_->Pixels().begin(), captureSource_->Pixels().end());
        captureSource_ = nullptr;
    }
    return lastFrame_;
}

void WindowLayer::Present(const Buffer& buffer)
{
    const int w = buffer.Width(), h = buffer.Height();
    if (w == 0 || h == 0) return;
    const Palette& palette = DisplayPalette();
    // Comes before the renderer check, so frames are captured even when nothing can be drawn.
    // Frame number and palette are copied at once; a hook forces the pixel copy as well.
    if (capture_ || presentHook_) {
        lastFrame_.frame = frames_;
        lastFrame_.palette = palette;
        captureSource_ = &buffer;
        if (presentHook_) presentHook_(LastFrame());
    }
    if (!renderer_->renderer) return;
    // The palette is taken now: a fade changes it before the frame may be shown.
    MakeArgbTable(palette, waitingTable_);
    // Only the pointer is kept: the buffer has to live until it is shown or replaced, and what is
    // drawn into it meanwhile appears. A newer Present replaces a waiting frame, which is then
    // skipped.
    waiting_ = &buffer;
    ShowWaitingFrameIfDue();
}

std::uint64_t WindowLayer::FrameClockNow() const
{
    if (frameClock_ != nullptr) return frameClock_();
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void WindowLayer::ShowWaitingFrameIfDue()
{
    if (waiting_ == nullptr) return;
    const std::uint64_t now = FrameClockNow();
    // At 16666 microseconds a refresh, a frame shown at 100000 holds the next back until 116666.
    // The interval counts from the actual showing, so a delay is not followed by a burst.
    if (now < nextShowAt_) return;
    ShowWaitingFrame();
    nextShowAt_ = now + refreshInterval_;
}

void WindowLayer::ShowWaitingFrame()
{
    const Buffer* buffer = waiting_;
    // Cleared first, so a frame that fails below is dropped and not tried at every pump.
    waiting_ = nullptr;
    const int w = buffer->Width(), h = buffer->Height();
    if (w == 0 || h == 0 || !renderer_->renderer) return;
    if (!renderer_->EnsureTexture(SDL_PIXELFORMAT_ARGB8888, w, h)) return;
    // Converted straight into the texture's memory: no copy of the frame on the way.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(renderer_->texture, nullptr, &pixels, &pitch) != 0) return;
    // SDL chooses the pitch, which may exceed w * 4 bytes, so rows are placed by it and not by the
    // width.
    ConvertBufferToArgb(*buffer, waitingTable_, pixels, pitch);
    // Has to come before drawing, as the written pixels reach the texture with the unlock.
    SDL_UnlockTexture(renderer_->texture);
    ShowTexture();
    ++shownFrames_;
}

void WindowLayer::PresentRgb(const RgbImage& image)
{
    if (image.width <= 0 || image.height <= 0) return;
    // SDL would read height rows of width * 3 bytes, so a shorter vector is refused.
    if (image.rgb.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) return;
    ShowRgbPicture(image.rgb.data(), image.width * 3, image.width, image.height);
}

void WindowLayer::SetCursor(const Cursor& cursor)
{
    if (!started_) return;
    SDL_SetCursor(cursor.IsNull() ? SDL_GetDefaultCursor() : cursor.Native());
}

bool WindowLayer::SetIconFromFile(const std::string& icoFile)
{
    if (!window_) return false;
    SDL_Surface* icon = IMG_Load(icoFile.c_str());
    if (!icon) return false;
    SDL_SetWindowIcon(window_, icon);
    // SDL_SetWindowIcon makes its own copy, so the surface can go at once.
    SDL_FreeSurface(icon);
    return true;
}

} // namespace plat
