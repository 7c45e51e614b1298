/*
 * Shows a JPEG full screen until a key, a close request or the time limit ends it. The picture is
 * loaded before the window is touched, so a bad file changes nothing on screen. The loop repaints,
 * sleeps and pumps messages to its own procedure, and then a window that was not full screen is
 * put back.
 */
#include "platform/splash.h"

#include <SDL.h>

#include "platform/clock.h"
#include "platform/jpeg_picture.h"
#include "platform/window_layer.h"

namespace plat {

namespace {

constexpr std::uint32_t kPollMs = 5;
constexpr std::uint32_t kRepaintMs = 100;  // keeps the picture up when the window is uncovered

bool EndsSplash(const WindowMessage& m)
{
    return m.kind == MessageKind::KeyDown && (m.key == vk::kReturn || m.key == vk::kEscape || m.key == vk::kSpace);
}

} // namespace

bool ShowSplashPicture(WindowLayer& layer, const std::string& path, std::uint32_t maxMs)
{
    if (!layer.HasWindow()) return false;
    RgbImage picture;
    std::string error;
    if (!LoadJpegFile(path, picture, error)) return false;

    SDL_Window* window = layer.NativeWindow();
    const bool wasWindowed = !layer.FullScreen();
    if (wasWindowed) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);

    bool playing = true;
    const WindowProcedure procedure = [&playing](const WindowMessage& m) {
        // A close request during the intro ends the intro, not the game.
        if (EndsSplash(m) || m.kind == MessageKind::Close) playing = false;
        // Claims every message, so Dispatch does not run the exit callback on a close.
        return true;
    };
    const std::uint32_t start = Milliseconds();
    // Makes the first repaint due at once; unsigned wrap-around keeps the difference right even
    // when start is below 100.
    std::uint32_t lastPaint = start - kRepaintMs;
    while (playing && Milliseconds() - start < maxMs) {
        if (Milliseconds() - lastPaint >= kRepaintMs) {
            layer.PresentRgb(picture);
            lastPaint = Milliseconds();
        }
        SleepMs(kPollMs);
        layer.PumpTo(procedure);
    }
    if (wasWindowed) SDL_SetWindowFullscreen(window, 0);
    return true;
}

} // namespace plat
