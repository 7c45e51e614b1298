// A small drawing surface over one shape: what the builder draws pictures,
// buttons and flags with before they are written as .shp or .lbm.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/font.h"
#include "formats/picture.h"

namespace starter {

class Canvas {
public:
    // A transparent canvas; Fill makes it opaque.
    Canvas(int width, int height);

    int Width() const { return shape_.width; }
    int Height() const { return shape_.height; }
    void SetOrigin(int x, int y);

    void Set(int x, int y, std::uint8_t colour);
    void Clear(int x, int y);
    // Rectangles take exclusive right and bottom edges.
    void Fill(std::uint8_t colour) { FillRect(0, 0, Width(), Height(), colour); }
    void FillRect(int x0, int y0, int x1, int y1, std::uint8_t colour);
    void FrameRect(int x0, int y0, int x1, int y1, std::uint8_t colour);
    // A raised (or, pressed, sunk) box with two-pixel edges.
    void Bevel(int x0, int y0, int x1, int y1, std::uint8_t face, bool pressed);
    void Line(int x0, int y0, int x1, int y1, std::uint8_t colour);
    void Disc(int cx, int cy, int radius, std::uint8_t colour);
    void Polygon(const std::vector<std::pair<int, int>>& points, std::uint8_t colour);
    // Draws the ink pixels of the text; returns the x after it.
    int Text(const fmt::Font& font, int x, int y, std::string_view text, std::uint8_t colour);
    void TextCentred(const fmt::Font& font, int x0, int y0, int x1, int y1, std::string_view text,
                     std::uint8_t colour);
    static int TextWidth(const fmt::Font& font, std::string_view text);

    const fmt::Shape8& Shape() const { return shape_; }
    fmt::Shape8 Take() { return std::move(shape_); }

private:
    fmt::Shape8 shape_;
};

} // namespace starter
