// Decoded .lbm pictures drawn into panes, and their palettes.
#pragma once

#include <cstdint>
#include <span>

#include "formats/picture.h"

#include "platform/draw_surface.h"

namespace plat {

// Draws the picture with its top-left corner at (x, y) of the pane, clipped.
void DrawPicture(const Pane& pane, const fmt::Picture8& picture, int x = 0, int y = 0);

// Copies the picture's 768-byte palette; false (out untouched) when it has none.
bool CopyPicturePalette(const fmt::Picture8& picture, std::span<std::uint8_t, 768> out);

} // namespace plat
