// The intro picture: a JPEG shown full screen for a while at start-up.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

class WindowLayer;

inline constexpr std::uint32_t kSplashMaxMs = 10000;

// Shows the picture full screen until maxMs have passed or Enter, Esc or
// Space is pressed (or the window is asked to close); the window's messages
// meanwhile go to the splash alone.
// False, showing nothing, when the picture cannot be read or there is no window.
bool ShowSplashPicture(WindowLayer& layer, const std::string& path, std::uint32_t maxMs = kSplashMaxMs);

} // namespace plat
