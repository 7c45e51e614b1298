/*
 * Checks the sprite sheet reader against files built byte by byte, then the writer by reading its
 * output back. Sheet lays out the signature, count, directory, sprite headers and row codes;
 * DecodeOne reads one sprite and At picks a pixel from it. In the row codes 0 ends a row and 1
 * skips the number of pixels that follows. A larger even code repeats the next byte code / 2
 * times, and a larger odd one is followed by code / 2 literal bytes.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/lbm.h"
#include "formats/shp.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first: 300 becomes 2C 01 00 00.
void Le32(Bytes& v, std::uint32_t x)
{
    for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(x >> (8 * i)));
}
void Le16(Bytes& v, unsigned x) { v.push_back(std::uint8_t(x)), v.push_back(std::uint8_t(x >> 8)); }

// lastRow is inclusive, so the defaults 0 and 0 mean one coded row. The codes go into the file
// unchanged and must bring their own row ends.
struct Sprite {
    int width = 8, height = 12;
    std::int32_t xStart = 0, firstRow = 0, lastRow = 0;
    Bytes codes;
};

// A sheet made by hand from sprite headers and row codes.
Bytes Sheet(const std::vector<Sprite>& sprites)
{
    Bytes v{'1', '.', '1', '0'};
    Le32(v, std::uint32_t(sprites.size()));
    // An index rather than a pointer, because v grows below and may move its storage.
    std::size_t dir = v.size();
    v.resize(v.size() + 8 * sprites.size());
    for (std::size_t k = 0; k < sprites.size(); ++k) {
        std::uint32_t pos = std::uint32_t(v.size());
        // Only the first half of the 8-byte entry is filled; the rest stays zero from resize. With
        // one sprite the directory is at 8 and the sprite at 16.
        std::memcpy(&v[dir + 8 * k], &pos, 4);
        const Sprite& s = sprites[k];
        // Height comes before width. The header is 24 bytes long, two 16-bit and five 32-bit
        // values, and the codes follow directly.
        Le16(v, unsigned(s.height));
        Le16(v, unsigned(s.width));
        Le32(v, 0);
        Le32(v, std::uint32_t(s.xStart));
        Le32(v, std::uint32_t(s.firstRow));
        Le32(v, 0);
        Le32(v, std::uint32_t(s.lastRow));
        v.insert(v.end(), s.codes.begin(), s.codes.end());
    }
    return v;
}

fmt::Shape8 DecodeOne(const Bytes& file, int index = 0, std::uint8_t transparent = 240)
{
    fmt::Shape8 s;
    std::string error;
    // EXPECT rather than ASSERT, since a fatal check can only be used in a function returning
    // void.
    EXPECT_TRUE(fmt::DecodeShpSprite(file, index, s, error, fmt::kEditorShpLimit, transparent)) << error;
    return s;
}

// Pixels lie row after row, so (1, 1) in a sprite 10 wide is index 11. The caller must keep x and
// y inside the sprite.
std::uint8_t At(const fmt::Shape8& s, int x, int y) { return s.pixels[std::size_t(y * s.width + x)]; }

TEST(Shp, RowCodes)
{
    Sprite s;
    s.width = 10;
    s.height = 3;
    s.lastRow = 2;
    s.xStart = 1;
    // row 0: skip 2, literal 3 bytes, repeat 4 x 9; row 1: repeat 2 x 5; then the end.
    s.codes = {1, 2, 7, 11, 12, 13, 8, 9, 0, 4, 5, 0, 0};
    fmt::Shape8 shape = DecodeOne(Sheet({s}));
    // xStart 1 and the skip of 2 leave three background pixels, then 3 literals and 4 repeats fill
    // the ten columns.
    const Bytes row0 = {240, 240, 240, 11, 12, 13, 9, 9, 9, 9};
    EXPECT_EQ(Bytes(shape.pixels.begin(), shape.pixels.begin() + 10), row0);
    // Each row begins again at xStart, so the two 5s are in columns 1 and 2.
    EXPECT_EQ(At(shape, 1, 1), 5);
    EXPECT_EQ(At(shape, 2, 1), 5);
    EXPECT_EQ(At(shape, 3, 1), 240);
    EXPECT_EQ(shape.mask[3], 1);
    EXPECT_EQ(shape.mask[2], 0) << "skipped pixels stay transparent";
}

TEST(Shp, FirstAndLastRowPlaceTheCodedRows)
{
    Sprite s;
    s.firstRow = 5;
    s.lastRow = 9;
    // Seven rows are coded but only rows 5 to 9 are asked for, so the values 1 to 5 appear and the
    // rows of 6 and 7 are left out.
    for (int r = 0; r < 7; ++r) s.codes.insert(s.codes.end(), {16, std::uint8_t(r + 1), 0});  // 8 x value, row end
    fmt::Shape8 shape = DecodeOne(Sheet({s}));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(At(shape, x, y), (y >= 5 && y <= 9) ? y - 4 : 240) << x << "," << y;
}

TEST(Shp, FirstRowOutsideTheSpriteCountsFromTheTop)
{
    Sprite s;
    s.height = 4;
    s.firstRow = 20;
    s.lastRow = 21;  // two rows from row 0
    // The distance from firstRow to lastRow still sets the number of rows, 21 - 20 + 1 = 2. The
    // third coded row, of 5s, must not appear.
    s.codes = {4, 3, 0, 4, 4, 0, 4, 5, 0, 0};
    fmt::Shape8 shape = DecodeOne(Sheet({s}));
    EXPECT_EQ(At(shape, 0, 0), 3);
    EXPECT_EQ(At(shape, 0, 1), 4);
    EXPECT_EQ(At(shape, 0, 2), 240);
}

TEST(Shp, LiteralClippedAtTheRightEdgeKeepsStep)
{
    Sprite s;
    s.width = 4;
    s.height = 2;
    s.lastRow = 1;
    s.xStart = 2;
    // Only 1 and 2 fit into columns 2 and 3. The bytes 3 and 4 must still be consumed, or they
    // would be taken for codes.
    s.codes = {9, 1, 2, 3, 4, 0, 2 * 2, 7, 0, 0};  // 4 literal bytes from column 2, then 2 x 7
    fmt::Shape8 shape = DecodeOne(Sheet({s}));
    EXPECT_EQ(Bytes(shape.pixels.begin(), shape.pixels.begin() + 4), (Bytes{240, 240, 1, 2}));
    EXPECT_EQ(Bytes(shape.pixels.begin() + 4, shape.pixels.end()), (Bytes{240, 240, 7, 7}));
}

TEST(Shp, IndexMustBeBelowTheCount)
{
    std::vector<Sprite> three(3);
    for (int k = 0; k < 3; ++k) {
        three[std::size_t(k)].height = 1;
        // One pixel per sprite, valued 50, 51 and 52, shows which directory entry was followed.
        three[std::size_t(k)].codes = {2, std::uint8_t(k + 50), 0, 0};
    }
    Bytes file = Sheet(three);
    EXPECT_EQ(DecodeOne(file, 2).pixels[0], 52);
    fmt::Shape8 shape;
    std::string error;
    EXPECT_FALSE(fmt::DecodeShpSprite(file, 3, shape, error));
    EXPECT_EQ(error, fmt::kShpIconNotAvailable);
    // Sprite 0 is still intact, so only the changed signature can cause this refusal.
    file[0] = '2';
    EXPECT_FALSE(fmt::DecodeShpSprite(file, 0, shape, error));
    EXPECT_EQ(error, fmt::kShpInvalidFile);
}

TEST(Shp, TransparentColourIsBackgroundAndSkip)
{
    Sprite s;
    s.width = 3;
    s.height = 1;
    // Column 0 is skipped and column 2 is never coded; both must get the colour passed by the
    // caller.
    s.codes = {1, 1, 2, 9, 0};
    Bytes file = Sheet({s});
    EXPECT_EQ(DecodeOne(file, 0, 240).pixels, (Bytes{240, 9, 240}));
    EXPECT_EQ(DecodeOne(file, 0, 17).pixels, (Bytes{17, 9, 17}));
}

TEST(Shp, EditorStopsAt255GameReadsAll)
{
    fmt::ShapeSheet sheet(300);
    for (int k = 0; k < 300; ++k) {
        sheet[std::size_t(k)].width = 2;
        sheet[std::size_t(k)].height = 1;
        // The values wrap in a byte, so sprite 299 holds 43 and 44.
        sheet[std::size_t(k)].pixels = {std::uint8_t(k), std::uint8_t(k + 1)};
        sheet[std::size_t(k)].mask = {1, 1};
    }
    Bytes file = fmt::EncodeShpSheet(sheet);
    fmt::ShapeSheet all;
    std::string error;
    ASSERT_TRUE(fmt::DecodeShpSheet(file, all, error)) << error;
    ASSERT_EQ(all.size(), 300u);
    EXPECT_EQ(all[299].pixels, sheet[299].pixels);
    fmt::Shape8 one;
    // The file has 300 sprites, so index 260 fails only because of the limit passed here; without
    // it the same call succeeds below.
    EXPECT_FALSE(fmt::DecodeShpSprite(file, 260, one, error, fmt::kEditorShpLimit));
    EXPECT_EQ(error, fmt::kShpIconNotAvailable);
    EXPECT_TRUE(fmt::DecodeShpSprite(file, 260, one, error));
    int count = 0;
    EXPECT_TRUE(fmt::ShpShapeCount(file, count, error, fmt::kEditorShpLimit));
    EXPECT_EQ(count, 255);
}

TEST(Shp, NegativeCountIsAnEmptySheet)
{
    Bytes file{'1', '.', '1', '0'};
    // As a signed number this is -16.
    Le32(file, 0xFFFFFFF0u);
    // Starting with three shapes shows that the reader empties the sheet it is given.
    fmt::ShapeSheet sheet(3);
    std::string error;
    EXPECT_TRUE(fmt::DecodeShpSheet(file, sheet, error));
    EXPECT_TRUE(sheet.empty());
}

TEST(Shp, WriterRoundTripsMaskAndPixels)
{
    fmt::Shape8 s;
    s.width = 300;  // long rows need split skips, runs and literals
    s.height = 7;
    s.originX = -3;
    s.originY = 12;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 300; ++x) {
            // The first and last rows and the three left columns are fully transparent. Between
            // columns 40 and 290 the gaps come in blocks of five pixels that shift from row to
            // row.
            const bool opaque = y > 0 && y < 6 && x > 2 && (x < 40 || x > 290 || (x / 5 + y) % 3 != 0);
            // Up to column 199 neighbours differ, which suits literals; from there on 33 repeats,
            // which suits runs. Some opaque pixels have the value 0, so only the mask tells them
            // from transparent ones.
            s.pixels.push_back(opaque ? std::uint8_t(x < 200 ? x % 7 : 33) : 0);
            s.mask.push_back(opaque ? 1 : 0);
        }
    Bytes file = fmt::EncodeShpSheet({s});
    fmt::ShapeSheet back;
    std::string error;
    ASSERT_TRUE(fmt::DecodeShpSheet(file, back, error)) << error;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].mask, s.mask);
    EXPECT_EQ(back[0].pixels, s.pixels);
    EXPECT_EQ(back[0].originX, -3);
    EXPECT_EQ(back[0].originY, 12);
}

TEST(Shp, PaletteHoldsTheQuotedColours)
{
    const auto& p = fmt::ShpPalette();
    // Three bytes per colour; as ints they print as numbers when a check fails.
    auto rgb = [&](int i) { return std::vector<int>{p[std::size_t(i) * 3], p[std::size_t(i) * 3 + 1], p[std::size_t(i) * 3 + 2]}; };
    EXPECT_EQ(rgb(0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(rgb(1), (std::vector<int>{23, 23, 23}));
    EXPECT_EQ(rgb(15), (std::vector<int>{210, 0, 0}));
    EXPECT_EQ(rgb(240), (std::vector<int>{239, 171, 35}));
    EXPECT_EQ(rgb(255), (std::vector<int>{175, 167, 159}));
}

} // namespace
