/*
 * Checks the LBM picture reader against files assembled byte by byte, then the writer and the
 * ByteRun1 packer by round trips. LbmBuilder lays out the chunks, each test changes the fields it
 * cares about, and the result goes through Decode or DecodeError, which also check success or
 * failure. Damaged pixel data still decodes to a picture, while a bad header or a cut before the
 * body is an error.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/lbm.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies exactly four characters, so a shorter id has to be padded with a space, as "PBM " is.
void Id(Bytes& v, const char* id)
{
    for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(id[i]));
}
// IFF numbers are stored high byte first: 160 becomes 0x00, 0xA0.
void Be16(Bytes& v, unsigned x) { v.push_back(std::uint8_t(x >> 8)), v.push_back(std::uint8_t(x)); }
void Be32(Bytes& v, std::uint32_t x) { Be16(v, x >> 16), Be16(v, x & 0xffff); }

// An IFF picture made by hand, so the reader is checked against the layout
// rather than against our own writer.
struct LbmBuilder {
    // The defaults describe an unpacked 4 x 2 picture with two colours, so a full body is 8 bytes.
    const char* form = "PBM ";
    int width = 4, height = 2, planes = 8, compression = 0;
    std::size_t cmapBytes = 6;
    Bytes extraChunk;  // whole chunk placed between CMAP and BODY
    bool body = true;
    Bytes bodyData;

    Bytes Build() const
    {
        Bytes v;
        Id(v, "FORM");
        // The FORM length stays 0 in these files, and the reader has to accept them all the same.
        Be32(v, 0);
        Id(v, form);
        Id(v, "BMHD");
        // The fields that follow must add up to this 20: 2 + 2 + 4 + 1 + 1 + 1 + 1 + 8.
        Be32(v, 20);
        Be16(v, unsigned(width));
        Be16(v, unsigned(height));
        Be32(v, 0);
        v.push_back(std::uint8_t(planes));
        v.push_back(0);
        v.push_back(std::uint8_t(compression));
        v.push_back(0);
        v.insert(v.end(), 8, 0);
        Id(v, "CMAP");
        Be32(v, std::uint32_t(cmapBytes));
        for (std::size_t i = 0; i < cmapBytes; ++i) v.push_back(std::uint8_t(i + 1));
        // IFF chunks start at even offsets. The pad byte is not counted in the chunk length, so a
        // reader has to skip it separately.
        if (cmapBytes & 1) v.push_back(0);
        v.insert(v.end(), extraChunk.begin(), extraChunk.end());
        if (body) {
            Id(v, "BODY");
            Be32(v, std::uint32_t(bodyData.size()));
            v.insert(v.end(), bodyData.begin(), bodyData.end());
        }
        return v;
    }
};

fmt::Picture8 Decode(const Bytes& file)
{
    fmt::Picture8 pic;
    std::string error;
    EXPECT_TRUE(fmt::DecodeLbm(file, pic, error)) << error;
    return pic;
}

std::string DecodeError(const Bytes& file)
{
    fmt::Picture8 pic;
    // A marker value that shows whether a failed decode touched the caller's picture.
    pic.width = 77;
    std::string error;
    EXPECT_FALSE(fmt::DecodeLbm(file, pic, error));
    EXPECT_EQ(pic.width, 77) << "a failed read leaves the picture as it was";
    return error;
}

// The bit-plane rows of a picture whose pixel x of row y is (x * 7 + y) & 255.
Bytes PlaneRows(int width, int height)
{
    // Each plane row is rounded up to whole 16-bit words: width 100 takes 7 words, so 14 bytes,
    // and 8 planes make 112 bytes per row.
    const std::size_t planeBytes = std::size_t((width + 15) / 16) * 2;
    Bytes v;
    for (int y = 0; y < height; ++y) {
        // A row holds its eight planes one after another. Pixel x lies in byte x / 8 of each
        // plane, with the leftmost pixel in the top bit.
        Bytes row(planeBytes * 8, 0);
        for (int x = 0; x < width; ++x)
            for (int p = 0; p < 8; ++p)
                if ((((x * 7 + y) & 255) >> p) & 1) row[std::size_t(p) * planeBytes + std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        // The padding bits are set on purpose: the reader must ignore them.
        for (int x = width; x < int(planeBytes * 8); ++x)
            for (int p = 0; p < 8; ++p) row[std::size_t(p) * planeBytes + std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        v.insert(v.end(), row.begin(), row.end());
    }
    return v;
}

TEST(Lbm, InterleavedPlanesAtWidths160And100)
{
    // 160 fills its words exactly, while 100 leaves 12 padding bits in each plane row.
    for (int width : {160, 100}) {
        LbmBuilder b;
        b.form = "ILBM";
        b.width = width;
        b.height = 3;
        b.bodyData = PlaneRows(width, 3);
        ASSERT_EQ(b.bodyData.size(), std::size_t(width == 160 ? 160 : 112) * 3);
        fmt::Picture8 pic = Decode(b.Build());
        ASSERT_EQ(pic.width, width);
        ASSERT_EQ(pic.height, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(pic.pixels[std::size_t(y * width + x)], (x * 7 + y) & 255) << width << " " << x << "," << y;
    }
}

TEST(Lbm, ChunkyRowsArePaddedToEvenLength)
{
    LbmBuilder b;
    b.width = 101;
    b.height = 2;
    // Each row is stored as 102 bytes, the last being a pad of 0xEE. Should the pad be taken for a
    // pixel, index 101 would hold 0xEE and not 1.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 102; ++x) b.bodyData.push_back(std::uint8_t(x == 101 ? 0xEE : x + y));
    fmt::Picture8 pic = Decode(b.Build());
    ASSERT_EQ(pic.pixels.size(), 202u);
    EXPECT_EQ(pic.pixels[100], 100);
    EXPECT_EQ(pic.pixels[101], 1) << "row 1 starts after the pad byte";
    EXPECT_EQ(pic.pixels[201], 101);
}

TEST(Lbm, OddColourMapIsPaddedAndBodyStillFound)
{
    LbmBuilder b;
    // Both the odd colour map and the 3-byte ANNO chunk carry a pad byte; missing either would put
    // the search for BODY one byte off.
    b.cmapBytes = 255;  // 85 colours
    Id(b.extraChunk, "ANNO");
    Be32(b.extraChunk, 3);
    for (std::uint8_t c : {97, 98, 99, 0}) b.extraChunk.push_back(c);
    b.bodyData = {1, 2, 3, 4, 5, 6, 7, 8};
    fmt::Picture8 pic = Decode(b.Build());
    EXPECT_EQ(pic.pixels, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(pic.palette[254], 255);
    EXPECT_EQ(pic.palette[255], 0) << "colours beyond the map are black";
}

TEST(Lbm, ByteRun1RunsLiteralsAndNoOps)
{
    LbmBuilder b;
    b.compression = 1;
    // A control byte n from 0 to 127 copies n + 1 literal bytes; a negative one repeats the next
    // byte 1 - n times, so 0xFD (-3) gives 4. Damage fills the whole picture with 255, including
    // the part already unpacked.
    b.bodyData = {0x80, 0xFD, 7, 0x01, 1, 2, 0xFE, 9};  // no-op, 4 x 7, literal 1 2, 3 x 9 (one too many)
    b.width = 4;
    b.height = 2;
    // 4 + 2 + 3 = 9 bytes into a target of 8: the last run is damage.
    EXPECT_EQ(Decode(b.Build()).pixels, Bytes(8, 255));
    // 0xFF is -1, a run of 2, which fills the 8 bytes exactly.
    b.bodyData = {0x80, 0xFD, 7, 0x01, 1, 2, 0xFF, 9};
    EXPECT_EQ(Decode(b.Build()).pixels, (Bytes{7, 7, 7, 7, 1, 2, 9, 9}));
}

TEST(Lbm, DamagedByteRun1FillsWith255)
{
    LbmBuilder b;
    b.compression = 1;
    b.bodyData = {0xFD, 7, 0x05, 1};  // a literal of 6 whose data is missing
    EXPECT_EQ(Decode(b.Build()).pixels, Bytes(8, 255));
    // A lone control byte at the very end is not damage: the rest stays 0.
    b.bodyData = {0xFD, 7, 0x05};
    EXPECT_EQ(Decode(b.Build()).pixels, (Bytes{7, 7, 7, 7, 0, 0, 0, 0}));
}

TEST(Lbm, MissingBodyGivesColour0)
{
    // A file that ends without a BODY is still a successful read, with all pixels 0.
    LbmBuilder b;
    b.body = false;
    Id(b.extraChunk, "DPPS");
    Be32(b.extraChunk, 2);
    b.extraChunk.push_back(1), b.extraChunk.push_back(1);
    fmt::Picture8 pic = Decode(b.Build());
    EXPECT_EQ(pic.pixels, Bytes(8, 0));
    // A chunk claiming more than the file holds ends the search too.
    b.extraChunk.clear();
    Id(b.extraChunk, "DPPS");
    Be32(b.extraChunk, 1000);
    EXPECT_EQ(Decode(b.Build()).pixels, Bytes(8, 0));
}

TEST(Lbm, ShortBodyLeavesTheRestAt0)
{
    LbmBuilder b;
    // Three of 8 bytes without compression: unlike a damaged packed body, a short one keeps what
    // was read.
    b.bodyData = {5, 6, 7};
    EXPECT_EQ(Decode(b.Build()).pixels, (Bytes{5, 6, 7, 0, 0, 0, 0, 0}));
}

TEST(Lbm, Errors)
{
    LbmBuilder good;
    good.bodyData = Bytes(8, 1);
    Bytes f = good.Build();
    Bytes noForm = f;
    // The offsets follow from Build: FORM at 0, BMHD at 12, CMAP at 40. A change to the layout
    // there moves them.
    noForm[0] = 'X';
    EXPECT_EQ(DecodeError(noForm), fmt::kLbmInvalidFile);
    Bytes noHeader = f;
    noHeader[12] = 'X';
    EXPECT_EQ(DecodeError(noHeader), fmt::kLbmInvalidFile);
    Bytes noCmap = f;
    noCmap[40] = 'X';
    EXPECT_EQ(DecodeError(noCmap), fmt::kLbmInvalidFile);
    LbmBuilder planes = good;
    planes.planes = 5;
    EXPECT_EQ(DecodeError(planes.Build()), fmt::kLbmOnly8Planes);
    LbmBuilder packed = good;
    packed.compression = 2;
    EXPECT_EQ(DecodeError(packed.Build()), fmt::kLbmBadCompression);
    // 30 bytes end inside the BMHD data, and 47 end one byte short of the CMAP length.
    EXPECT_EQ(DecodeError(Bytes(f.begin(), f.begin() + 30)), fmt::kStreamReadError);
    EXPECT_EQ(DecodeError(Bytes(f.begin(), f.begin() + 47)), fmt::kStreamReadError);
    EXPECT_EQ(DecodeError({}), fmt::kStreamReadError);
}

TEST(Lbm, WriterRoundTripsEveryForm)
{
    fmt::Picture8 pic;
    // Width 37 needs padding in both forms: 38 bytes per chunky row, or 48 bits per plane row.
    pic.width = 37;
    pic.height = 9;
    pic.hasPalette = true;
    for (int i = 0; i < 768; ++i) pic.palette[std::size_t(i)] = std::uint8_t(i * 5);
    // Of each 11 pixels six are 200 and five vary, so packing meets both runs and literals.
    for (int i = 0; i < 37 * 9; ++i) pic.pixels.push_back(std::uint8_t(i % 11 < 6 ? 200 : i * 13));
    for (auto form : {fmt::LbmForm::Pbm, fmt::LbmForm::Ilbm})
        for (bool packed : {false, true}) {
            fmt::Picture8 back = Decode(fmt::EncodeLbm(pic, form, packed));
            EXPECT_EQ(back.width, 37);
            EXPECT_EQ(back.pixels, pic.pixels) << int(form) << packed;
            EXPECT_EQ(back.palette, pic.palette);
        }
}

TEST(Lbm, PackByteRun1RoundTripsLongRunsAndLiterals)
{
    Bytes row;
    // One control byte covers at most 128 bytes, so 300 equal bytes and 300 changing ones must
    // each be split. The short pairs at the end test the switch between runs and literals.
    row.insert(row.end(), 300, 4);
    for (int i = 0; i < 300; ++i) row.push_back(std::uint8_t(i));
    for (std::uint8_t c : {1, 1, 2, 2, 3}) row.push_back(c);
    Bytes packed = fmt::PackByteRun1(row);
    // Sized beforehand, because unpacking fills a target of known length.
    Bytes back(row.size());
    EXPECT_TRUE(fmt::UnpackByteRun1(packed, back));
    EXPECT_EQ(back, row);
}

} // namespace
