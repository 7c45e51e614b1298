// The screen sizes for a requested width and height.
#pragma once

namespace plat {

inline constexpr int kLayoutWidth = 640;
inline constexpr int kLayoutHeight = 480;

// In: the requested width and height. Out: the screen width and height to use
// (at least 640 x 480; a wider request gets the height of the usual display
// mode of that width, 4:3 or 1280 x 1024) and the extra width and height
// beyond the 640 x 480 layout.
void SetScreenSizes(int& width, int& height, int& extraWidth, int& extraHeight);

} // namespace plat
