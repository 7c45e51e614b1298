// JPEG pictures (the intro picture) decoded with libjpeg to true colour.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/rgb_image.h"

namespace plat {

// Largest picture accepted, in pixels, so a forged header cannot ask for
// gigabytes.
inline constexpr std::uint64_t kMaxJpegPixels = 64ull * 1024 * 1024;

// False with a message (out emptied) for a corrupt, truncated or unsupported file.
bool DecodeJpeg(std::span<const std::uint8_t> file, RgbImage& out, std::string& error);
bool LoadJpegFile(const std::string& path, RgbImage& out, std::string& error);

} // namespace plat
