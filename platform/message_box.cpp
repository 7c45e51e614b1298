/*
 * Shows a message in an SDL box, or passes it to a sink if one is set, or prints it to standard
 * error when no box can be shown.
 */
#include "platform/message_box.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>

namespace plat {

namespace {

MessageBoxSink& Sink()
{
    static MessageBoxSink sink;
    return sink;
}

bool HaveDisplay()
{
    // Asked first because there is no current video driver to name before video is initialised.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

} // namespace

void SetMessageBoxSink(MessageBoxSink sink) { Sink() = std::move(sink); }

void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon, SDL_Window* owner)
{
    if (Sink()) {
        Sink()(caption, text, icon);
        return;
    }
    const Uint32 flags = icon == MessageBoxIcon::Error     ? SDL_MESSAGEBOX_ERROR
                         : icon == MessageBoxIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                           : SDL_MESSAGEBOX_INFORMATION;
    // A box that fails to open falls through to standard error, so the text is not lost.
    if (HaveDisplay() && SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), owner) == 0) return;
    std::fprintf(stderr, "%s: %s%s", caption.c_str(), text.c_str(), !text.empty() && text.back() == '\n' ? "" : "\n");
}

} // namespace plat
