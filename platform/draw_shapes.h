// Shapes of a decoded .shp sheet: queries, plain, translated and
// rotated/scaled drawing, and shapes built from a pane.
//
// A shape is drawn with the top-left pixel of its bitmap at (x, y) of the pane;
// its two 16-bit values (the sheet's origin of the shape) are only reported,
// callers that centre a shape on a point use them. Pixels whose mask is 0 are
// never drawn.
#pragma once

#include <array>
#include <cstdint>

#include "formats/picture.h"

#include "platform/draw_surface.h"

namespace plat {

// Maps a pixel value to the colour drawn for it.
using TranslationTable = std::array<std::uint8_t, 256>;
TranslationTable IdentityTranslation();

// The table DrawShapeTranslated without a table uses; starts as the identity.
void SelectTranslationTable(const TranslationTable& table);
const TranslationTable& SelectedTranslationTable();

struct ShapeSize {
    int width = 0;
    int height = 0;
    bool operator==(const ShapeSize&) const = default;
};
struct ShapeOrigin {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const ShapeOrigin&) const = default;
};

int ShapeCount(const fmt::ShapeSheet& sheet);
// 0 x 0 and (0, 0) for a shape number outside the sheet.
ShapeSize GetShapeSize(const fmt::ShapeSheet& sheet, int n);
ShapeOrigin GetShapeOrigin(const fmt::ShapeSheet& sheet, int n);
// The width in the high 16 bits and the height in the low 16, as callers that
// keep one 32-bit value expect.
std::uint32_t PackedShapeSize(const fmt::ShapeSheet& sheet, int n);

// Shape numbers outside the sheet draw nothing.
void DrawShape(const Pane& pane, const fmt::ShapeSheet& sheet, int n, int x, int y);
void DrawShapeTranslated(const Pane& pane, const fmt::ShapeSheet& sheet, int n, int x, int y,
                         const TranslationTable& table);
void DrawShapeTranslated(const Pane& pane, const fmt::ShapeSheet& sheet, int n, int x, int y);

// Draws shape n rotated by angleTenths (tenths of a degree, clockwise on the
// screen) and scaled by xScale and yScale (16.16 fixed point; 0x10000 is full
// size, a negative scale mirrors on that axis), about the shape's centre,
// which lands where the plain draw would put it. table may be null (plain
// colours). Angle 0 at full size gives exactly the plain draw.
void DrawShapeTransformed(const Pane& pane, const fmt::ShapeSheet& sheet, int n, int x, int y,
                          const TranslationTable* table, int angleTenths, std::int32_t xScale, std::int32_t yScale);

// A shape from the pane's pixels in the rectangle (pane coordinates, cut to
// the pane); pixels equal to `transparent` are left out of its mask.
fmt::Shape8 ShapeFromPane(const Pane& pane, const Rect& region, std::uint8_t transparent = 255);
fmt::Shape8 ShapeFromPane(const Pane& pane, std::uint8_t transparent = 255);

} // namespace plat
