// Baseline JPEG files through libjpeg (the intro picture).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace starter {

// rgb holds width * height * 3 bytes, row by row. False with a message on failure.
bool EncodeJpeg(int width, int height, std::span<const std::uint8_t> rgb, int quality, std::vector<std::uint8_t>& out,
                std::string& error);

} // namespace starter
