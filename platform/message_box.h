// Modal message boxes. Without a display (the dummy video driver) the message
// goes to standard error and the game carries on.
#pragma once

#include <functional>
#include <string>

struct SDL_Window;

namespace plat {

enum class MessageBoxIcon { Error, Warning, Information };

void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon = MessageBoxIcon::Error,
                    SDL_Window* owner = nullptr);

// Tests see every box here instead (nullptr: boxes again).
using MessageBoxSink = std::function<void(const std::string& caption, const std::string& text, MessageBoxIcon icon)>;
void SetMessageBoxSink(MessageBoxSink sink);

} // namespace plat
