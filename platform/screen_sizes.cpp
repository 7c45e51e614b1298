/*
 * Fits a requested size to the supported range and reports the excess over the layout.
 */
#include "platform/screen_sizes.h"

#include <algorithm>

namespace plat {

namespace {

constexpr int kMaxSide = 8192;

int UsualHeightForWidth(int width)
{
    if (width == 1280) return 1024;
    return width * 3 / 4;
}

} // namespace

void SetScreenSizes(int& width, int& height, int& extraWidth, int& extraHeight)
{
    width = std::clamp(width, kLayoutWidth, kMaxSide);
    // Uses the clamped width: 1024 x 600 becomes 1024 x 768.
    height = std::clamp(std::max(height, UsualHeightForWidth(width)), kLayoutHeight, kMaxSide);
    extraWidth = width - kLayoutWidth;
    extraHeight = height - kLayoutHeight;
}

} // namespace plat
