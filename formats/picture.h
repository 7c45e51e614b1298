// Decoded 8-bit pictures and shapes: what the .lbm and .shp decoders produce
// and what the drawing layer draws.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace fmt {

// A palette picture (.lbm): width x height colour indices, row by row.
struct Picture8 {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool hasPalette = false;
    std::array<std::uint8_t, 768> palette{};  // red, green, blue per colour, 0..255
};

// One shape of a .shp sheet. Pixels are row by row; mask is 1 where the
// shape has a pixel and 0 where it is transparent.
struct Shape8 {
    int width = 0;
    int height = 0;
    std::int16_t originX = 0;  // the shape's two 16-bit values (its hot spot)
    std::int16_t originY = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> mask;
};

using ShapeSheet = std::vector<Shape8>;

} // namespace fmt
