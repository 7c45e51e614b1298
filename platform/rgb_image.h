// A true-colour picture (the intro picture), red, green, blue per pixel.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, row by row
};

} // namespace plat
