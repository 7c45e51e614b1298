// Palette PNG files of captured frames, for tests and screenshots, encoded by
// SDL2_image (compressed, 8-bit indexed).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/draw_surface.h"

namespace plat {

// The PNG file's bytes; empty when the size does not match the pixels or encoding fails.
std::vector<std::uint8_t> EncodePalettePng(int width, int height, std::span<const std::uint8_t> pixels,
                                           const Palette& palette);
// False with a message when the size does not match the pixels or the file cannot be written.
bool WritePalettePng(const std::string& path, int width, int height, std::span<const std::uint8_t> pixels,
                     const Palette& palette, std::string* error = nullptr);

} // namespace plat
