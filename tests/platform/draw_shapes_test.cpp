/*
 * Checks the drawing of shapes, pictures and glyphs by comparing small buffers as text. MakeShape
 * turns rows of characters into a shape, a draw call puts it into a fresh Buffer through a pane,
 * and Rows turns the buffer back into characters for the comparison. The tests share the constant
 * sheet kSheet. One test also changes the selected translation table, which outlives it, and so
 * puts the identity table back at its end.
 */
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/draw_glyphs.h"
#include "platform/draw_pictures.h"
#include "platform/draw_primitives.h"
#include "platform/draw_shapes.h"

namespace {

using namespace plat;

// A shape from rows of characters: '.' transparent, digits their colour.
fmt::Shape8 MakeShape(std::initializer_list<const char*> rows, std::int16_t ox = 0, std::int16_t oy = 0)
{
    fmt::Shape8 s;
    s.height = static_cast<int>(rows.size());
    // The width comes from the first row, so the list needs at least one row, and no later row may
    // be shorter because r[x] is read up to this width.
    s.width = static_cast<int>(std::strlen(*rows.begin()));
    s.originX = ox;
    s.originY = oy;
    for (const char* r : rows)
        for (int x = 0; x < s.width; ++x) {
            // A '0' is an opaque pixel of colour 0 while '.' is a transparent one; both store
            // pixel 0 and differ in the mask alone.
            s.pixels.push_back(r[x] == '.' ? 0 : static_cast<std::uint8_t>(r[x] - '0'));
            s.mask.push_back(r[x] == '.' ? 0 : 1);
        }
    return s;
}

// Prints a buffer one line per row, colour 0 as '.' and any other colour as its last decimal
// digit, so 7 prints '7' and 255 prints '5'. Colours that share a last digit look alike here.
std::string Rows(const Buffer& b)
{
    std::string s;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) s += b.Row(y)[x] == 0 ? '.' : static_cast<char>('0' + b.Row(y)[x] % 10);
        s += '\n';
    }
    return s;
}

// Shape 0 has an origin of (5, -7), yet the tests below expect its first pixel exactly at the x
// and y passed in: drawing does not apply the origin.
const fmt::ShapeSheet kSheet = {MakeShape({"12.", ".34"}, 5, -7), MakeShape({"5"})};

TEST(ShapeQueries, CountSizeAndOriginValues)
{
    EXPECT_EQ(ShapeCount(kSheet), 2);
    EXPECT_EQ(GetShapeSize(kSheet, 0), (ShapeSize{3, 2}));
    // Width 3 sits in the upper sixteen bits and height 2 in the lower sixteen.
    EXPECT_EQ(PackedShapeSize(kSheet, 0), 0x00030002u);
    EXPECT_EQ(GetShapeOrigin(kSheet, 0), (ShapeOrigin{5, -7}));
    // The sheet holds shapes 0 and 1, so 2 is the first index past its end; it and -1 both give
    // the default size.
    EXPECT_EQ(GetShapeSize(kSheet, 2), (ShapeSize{}));
    EXPECT_EQ(GetShapeSize(kSheet, -1), (ShapeSize{}));
}

TEST(ShapeDrawing, LeavesMaskedPixelsAndClipsAtEveryEdge)
{
    struct Case {
        int x, y;
        const char* expected;
    } cases[] = {
        {0, 0, "12..\n.34.\n....\n"},
        {2, 1, "....\n..12\n...3\n"},   // cut right and bottom
        {-1, -1, "34..\n....\n....\n"},  // cut left and top
        {9, 0, "....\n....\n....\n"},
    };
    // A new buffer for each case keeps pixels of one position out of the next. At (2, 1), for
    // instance, the row "12." lands on columns 2 and 3, and of ".34" the 4 would fall on column 4
    // and is cut.
    for (const Case& c : cases) {
        Buffer b(4, 3);
        DrawShape(WholePane(b), kSheet, 0, c.x, c.y);
        EXPECT_EQ(Rows(b), c.expected) << c.x << "," << c.y;
    }
    Buffer b(4, 3);
    DrawShape(WholePane(b), kSheet, 7, 0, 0);  // no such shape
    EXPECT_EQ(Rows(b), "....\n....\n....\n");
}

// The plain draw copies eight or sixteen pixels a step; drawn through the identity
// table (one pixel at a time) every shape gives the same buffer: widths round
// the step, masks of any non-zero byte, solid and empty runs, clipped at
// every edge of a pane inside its buffer.
TEST(ShapeDrawing, ThePlainDrawEqualsTheOneByOneDraw)
{
    // A fixed seed makes each run draw the same 300 shapes, so a failing round can be repeated.
    std::uint32_t seed = 12345;
    // The comma expression first advances the seed, wrapping at 32 bits, and then returns it
    // without its low eight bits, which vary least in a generator of this kind.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    const TranslationTable identity = IdentityTranslation();
    for (int round = 0; round < 300; ++round) {
        fmt::Shape8 shape;
        shape.width = 1 + static_cast<int>(next() % 41);
        shape.height = 1 + static_cast<int>(next() % 9);
        const int kind = round % 3;  // speckled, solid, or runs of both
        for (int i = 0; i < shape.width * shape.height; ++i) {
            shape.pixels.push_back(static_cast<std::uint8_t>(next()));
            const std::uint32_t r = next();
            // Kind 2 alternates nine opaque and nine transparent pixels, counted through the whole
            // shape and not per row. Nine does not divide the eight-pixel step, so the runs begin
            // at changing places within a step.
            const bool on = kind == 0 ? r % 2 == 0 : kind == 1 ? true : (i / 9) % 2 == 0;
            // 1 + r % 255 lies in 1 to 255, so an opaque pixel never gets a zero mask byte by
            // chance.
            shape.mask.push_back(on ? static_cast<std::uint8_t>(1 + r % 255) : 0);
        }
        const fmt::ShapeSheet sheet = {shape};
        Buffer plain(64, 24), oneByOne(64, 24);
        // Both buffers start with the same noise. The comparison covers the whole buffer, so a
        // pixel written outside the pane or through a transparent spot shows up too.
        for (std::size_t i = 0; i < plain.Pixels().size(); ++i)
            plain.Pixels()[i] = oneByOne.Pixels()[i] = static_cast<std::uint8_t>(next());
        // x runs from -45 to 24 and y from -10 to 19. With shapes of at most 41 by 9, that reaches
        // from wholly outside the left or top edge to hanging over the right or bottom one.
        const int x = static_cast<int>(next() % 70) - 45, y = static_cast<int>(next() % 30) - 10;
        DrawShape(MakePane(plain, 3, 2, 60, 20), sheet, 0, x, y);
        DrawShapeTranslated(MakePane(oneByOne, 3, 2, 60, 20), sheet, 0, x, y, identity);
        ASSERT_TRUE(std::equal(plain.Pixels().begin(), plain.Pixels().end(), oneByOne.Pixels().begin()))
            << "round " << round << ": " << shape.width << " x " << shape.height << " at " << x << "," << y;
    }
}

TEST(ShapeDrawing, BrokenShapeRecordsDrawNothing)
{
    fmt::ShapeSheet sheet = {MakeShape({"11", "11"})};
    // The mask now has one entry for four pixels. Both draw paths must notice the mismatch and
    // leave the buffer alone.
    sheet[0].mask.resize(1);
    Buffer b(2, 2);
    DrawShape(WholePane(b), sheet, 0, 0, 0);
    DrawShapeTransformed(WholePane(b), sheet, 0, 0, 0, nullptr, 450, 0x10000, 0x10000);
    EXPECT_EQ(Rows(b), "..\n..\n");
}

TEST(ShapeDrawing, TranslationMapsEveryDrawnPixel)
{
    // Colours 1 and 3 are mapped while 2 and 4 keep their identity entries, so "12." becomes "72."
    // and ".34" becomes ".84".
    TranslationTable table = IdentityTranslation();
    table[1] = 7;
    table[3] = 8;
    Buffer b(3, 2);
    DrawShapeTranslated(WholePane(b), kSheet, 0, 0, 0, table);
    EXPECT_EQ(Rows(b), "72.\n.84\n");
    // The overload without a table argument draws through the table selected here, and must match
    // the draw that was handed the same table.
    SelectTranslationTable(table);
    Buffer c(3, 2);
    DrawShapeTranslated(WholePane(c), kSheet, 0, 0, 0);
    EXPECT_EQ(Rows(c), Rows(b));
    SelectTranslationTable(IdentityTranslation());
}

TEST(ShapeTransform, FullSizeUnrotatedEqualsThePlainDraw)
{
    const fmt::ShapeSheet sheet = {MakeShape({"123", "4.5", "678", "9.1"})};
    // At -2 two of the three columns are cut on the left; at 3 the shape ends exactly at the right
    // edge of the six columns.
    for (const int x : {-2, 0, 3}) {
        Buffer plain(6, 6), transformed(6, 6);
        DrawShape(WholePane(plain), sheet, 0, x, 1);
        DrawShapeTransformed(WholePane(transformed), sheet, 0, x, 1, nullptr, 0, 0x10000, 0x10000);
        EXPECT_EQ(Rows(plain), Rows(transformed)) << x;
    }
}

TEST(ShapeTransform, NegativeScaleMirrorsAndQuarterTurnsRotate)
{
    // Angles count tenths of a degree, so 900 is a quarter turn, and scales are 16.16 fixed point,
    // so 0x10000 is full size. A negative scale mirrors the shape within the place it already
    // covers.
    const fmt::ShapeSheet sheet = {MakeShape({"12", "34"})};
    struct Case {
        int angle, xs, ys;
        const char* expected;
    } cases[] = {
        {0, -0x10000, 0x10000, "21\n43\n"},   // mirrored left to right
        {0, 0x10000, -0x10000, "34\n12\n"},   // upside down
        {900, 0x10000, 0x10000, "31\n42\n"},  // a quarter turn clockwise
        {1800, 0x10000, 0x10000, "43\n21\n"},
        {-900, 0x10000, 0x10000, "24\n13\n"},
        {0, 0, 0x10000, "..\n..\n"},  // no width: nothing
    };
    for (const Case& c : cases) {
        Buffer b(2, 2);
        DrawShapeTransformed(WholePane(b), sheet, 0, 0, 0, nullptr, c.angle, c.xs, c.ys);
        EXPECT_EQ(Rows(b), c.expected) << c.angle << " " << c.xs << " " << c.ys;
    }
}

TEST(ShapeTransform, DoubleScaleGrowsAboutTheCentreThroughTheTable)
{
    const fmt::ShapeSheet sheet = {MakeShape({"12", "34"})};
    TranslationTable table = IdentityTranslation();
    table[4] = 9;
    Buffer b(6, 6);
    // The 2 by 2 shape at (2, 2) has its centre at (3, 3). Doubled about that point it covers
    // columns and rows 1 to 4, not 2 to 5.
    DrawShapeTransformed(WholePane(b), sheet, 0, 2, 2, &table, 0, 0x20000, 0x20000);
    EXPECT_EQ(Rows(b), "......\n.1122.\n.1122.\n.3399.\n.3399.\n......\n");
    // Clipped by a small pane without touching what lies beyond it.
    Buffer c(6, 6);
    DrawShapeTransformed(MakePane(c, 0, 0, 3, 3), sheet, 0, 2, 2, nullptr, 0, 0x20000, 0x20000);
    EXPECT_EQ(Rows(c), "......\n.11...\n.11...\n......\n......\n......\n");
}

TEST(ShapeFromPane, Colour255IsLeftOutOfTheMask)
{
    Buffer b(4, 3);
    FillPane(WholePane(b), 255);
    SetPixel(WholePane(b), 1, 1, 6);
    // Colour 0 is set on purpose: it must come out opaque, since 255 is the colour that means
    // transparent here.
    SetPixel(WholePane(b), 2, 1, 0);
    // The rectangle's right and bottom are exclusive: 1 to 3 gives two columns and two rows.
    const fmt::Shape8 s = ShapeFromPane(WholePane(b), Rect{1, 1, 3, 3});
    ASSERT_EQ(s.width, 2);
    ASSERT_EQ(s.height, 2);
    EXPECT_EQ(s.mask, (std::vector<std::uint8_t>{1, 1, 0, 0}));
    EXPECT_EQ(s.pixels[0], 6);
    // Drawing it back puts only the two opaque pixels.
    Buffer out(2, 2);
    DrawShape(WholePane(out), fmt::ShapeSheet{s}, 0, 0, 0);
    EXPECT_EQ(Rows(out), "6.\n..\n");
    // A rectangle wholly outside the 4 by 3 pane gives an empty shape.
    EXPECT_EQ(ShapeFromPane(WholePane(b), Rect{5, 5, 9, 9}).width, 0);
}

TEST(Pictures, DrawClippedAndHandTheirPalette)
{
    fmt::Picture8 pic;
    pic.width = 3;
    pic.height = 2;
    pic.pixels = {1, 2, 3, 4, 5, 6};
    Buffer b(4, 4);
    DrawPicture(MakePane(b, 2, 1, 4, 4), pic);
    EXPECT_EQ(Rows(b), "....\n..12\n..45\n....\n");
    std::array<std::uint8_t, 768> out{};
    // Without hasPalette the copy is refused and the return value says so.
    EXPECT_FALSE(CopyPicturePalette(pic, out));
    pic.hasPalette = true;
    pic.palette[3] = 200;
    EXPECT_TRUE(CopyPicturePalette(pic, out));
    EXPECT_EQ(out[3], 200);
    pic.pixels.pop_back();  // inconsistent picture: nothing drawn
    Buffer c(3, 2);
    DrawPicture(WholePane(c), pic);
    EXPECT_EQ(Rows(c), "...\n...\n");
}

TEST(Glyphs, DrawInkThroughTheTableAndLeaveBackgroundAndMarker)
{
    fmt::Font font;
    font.lineHeight = 2;
    font.marker = 4;
    // The glyph is three wide and two lines high: 9 0 4 above 0 9 9. With marker 4, the third
    // pixel of the first line must stay unpainted although its colour entry is 255, which would
    // print as '5'.
    font.glyphs['A'] = fmt::FontGlyph{3, {9, 0, 4, 0, 9, 9}};
    GlyphColourTable colours{};
    colours[9] = 7;
    colours[4] = 255;
    Buffer b(4, 2);
    FillPane(WholePane(b), 1);
    EXPECT_EQ(DrawGlyph(WholePane(b), 1, 0, font, 'A', colours), 3);
    EXPECT_EQ(Rows(b), "1711\n1177\n");
    EXPECT_EQ(GlyphWidth(font, 'A'), 3);
    EXPECT_EQ(GlyphWidth(font, 'B'), 0);
    // A coloured background entry paints the glyph's background; clipped at the right.
    colours[0] = 2;
    Buffer c(2, 2);
    DrawGlyph(WholePane(c), 0, 0, font, 'A', colours);
    EXPECT_EQ(Rows(c), "72\n27\n");
}

} // namespace
