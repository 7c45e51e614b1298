// Standard Windows cursor (.cur) and icon (.ico) files of one 32 x 32 image:
// an ICONDIR, one entry and a 32-bit BMP DIB with its AND mask.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "formats/picture.h"

namespace starter {

enum class IconKind { Icon = 1, Cursor = 2 };

// The shape's opaque pixels in the palette's colours, placed at the top left
// of the 32 x 32 image; the hot spot is the shape's origin (cursors only).
std::vector<std::uint8_t> EncodeWindowsIcon(const fmt::Shape8& shape, const std::array<std::uint8_t, 768>& palette,
                                            IconKind kind);

} // namespace starter
