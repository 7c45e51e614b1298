// Damaged pictures and sheets: truncated and randomly altered files must give
// a picture or a message, never a crash or a read out of bounds.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/byte_reader.h"
#include "formats/file_io.h"
#include "formats/lbm.h"
#include "formats/shp.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Mixes seven equal pixels with stretches of changing ones, so a packed form meets both runs and
// literals. In each 21-pixel row the first seven are 9, then i * 31 wraps in a byte: i = 7 gives
// 217. The width 21 is no multiple of 8, so bit-plane rows end in padding.
fmt::Picture8 SamplePicture(int w, int h)
{
    fmt::Picture8 pic;
    pic.width = w;
    pic.height = h;
    pic.hasPalette = true;
    for (int i = 0; i < 768; ++i) pic.palette[std::size_t(i)] = std::uint8_t(i);
    for (int i = 0; i < w * h; ++i) pic.pixels.push_back(std::uint8_t((i / 7) % 3 == 0 ? 9 : i * 31));
    return pic;
}

// Four sprites of 9x6, 14x7, 19x8 and 24x9. The mask clears every fourth pixel, starting at
// another place for each k, so skips fall differently in each sprite.
fmt::ShapeSheet SampleSheet()
{
    fmt::ShapeSheet sheet;
    for (int k = 0; k < 4; ++k) {
        fmt::Shape8 s;
        s.width = 9 + k * 5;
        s.height = 6 + k;
        for (int i = 0; i < s.width * s.height; ++i) {
            s.pixels.push_back(std::uint8_t(i % 5 == 0 ? 4 : i));
            s.mask.push_back((i + k) % 4 != 0);
        }
        sheet.push_back(s);
    }
    return sheet;
}

std::vector<Bytes> Samples()
{
    const fmt::Picture8 pic = SamplePicture(21, 5);
    return {
        fmt::EncodeLbm(pic, fmt::LbmForm::Pbm, true),   fmt::EncodeLbm(pic, fmt::LbmForm::Pbm, false),
        fmt::EncodeLbm(pic, fmt::LbmForm::Ilbm, true),  fmt::EncodeLbm(pic, fmt::LbmForm::Ilbm, false),
        fmt::EncodeShpSheet(SampleSheet()),
    };
}

// Runs every reader over the bytes; each must either succeed with a
// consistent result or fail with a message.
void ReadAll(const Bytes& file)
{
    fmt::Picture8 pic;
    std::string error;
    // Picture files go through the sheet reader too and the other way round, so both readers also
    // meet wholly foreign input.
    if (fmt::DecodeLbm(file, pic, error)) {
        // The product is formed in size_t, so large sizes cannot overflow an int. A failed ASSERT
        // leaves only this function; the calling loop goes on.
        ASSERT_EQ(pic.pixels.size(), std::size_t(pic.width) * std::size_t(pic.height));
    } else {
        ASSERT_FALSE(error.empty());
    }
    fmt::ShapeSheet sheet;
    if (fmt::DecodeShpSheet(file, sheet, error)) {
        for (const auto& s : sheet) ASSERT_EQ(s.pixels.size(), std::size_t(s.width) * std::size_t(s.height));
    } else {
        ASSERT_FALSE(error.empty());
    }
    fmt::Shape8 one;
    // The first sprite, the last of SampleSheet's four, and the highest index below the editor's
    // limit of 255.
    for (int index : {0, 3, 254}) {
        if (!fmt::DecodeShpSprite(file, index, one, error, fmt::kEditorShpLimit, 240)) {
            ASSERT_FALSE(error.empty());
        }
    }
}

TEST(Mutation, TruncatedFilesNeverOverrun)
{
    // The cut runs from the empty file to one byte short of the whole. Each prefix becomes its own
    // vector, so size() tells the reader the shortened length.
    for (const Bytes& sample : Samples())
        for (std::size_t n = 0; n < sample.size(); ++n) ReadAll(Bytes(sample.begin(), sample.begin() + long(n)));
}

TEST(Mutation, RandomByteChangesNeverOverrun)
{
    // The fixed seed gives the same damage in every run, so a failing round can be repeated.
    std::mt19937 rng(20261221);
    for (const Bytes& sample : Samples())
        for (int round = 0; round < 1500; ++round) {
            Bytes file = sample;
            const int changes = 1 + int(rng() % 6);
            for (int c = 0; c < changes; ++c) {
                // One change in four writes 0xFF or 0x80, which turn a signed field negative when
                // they hit its top byte. The others flip a single bit.
                const std::size_t at = rng() % file.size();
                // Header fields get extreme values now and then, not only flips.
                file[at] = rng() % 4 == 0 ? std::uint8_t(rng() % 2 ? 0xFF : 0x80) : std::uint8_t(file[at] ^ (1u << (rng() % 8)));
            }
            ReadAll(file);
        }
}

// The folder's own files, as the game meets them, damaged the same way.
TEST(Mutation, FolderFilesNeverOverrun)
{
    std::mt19937 rng(7);
    for (const char* rel : {"game data/pictures/interface/palette.lbm", "game data/graphics/pref.shp",
                            "game data/graphics/menubut3.shp"}) {
        Bytes sample;
        ASSERT_TRUE(fmt::ReadWholeFile(std::string(KRV_GAMEFOLDER) + "/" + rel, sample)) << rel;
        for (int round = 0; round < 300; ++round) {
            Bytes file = sample;
            // Every third round also cuts the file, possibly to nothing; the empty() test below
            // then prevents a modulo by zero.
            if (round % 3 == 0) file.resize(rng() % file.size());
            for (int c = 0; c < 4 && !file.empty(); ++c) file[rng() % file.size()] ^= std::uint8_t(1u << (rng() % 8));
            ReadAll(file);
        }
    }
}

TEST(Mutation, HugeHeadersAreRefusedNotAllocated)
{
    Bytes lbm = fmt::EncodeLbm(SamplePicture(4, 4), fmt::LbmForm::Pbm, false);
    // FORM, its size, the type, BMHD and its length take 4 bytes each, so width and height start
    // at byte 20.
    lbm[20] = lbm[21] = lbm[22] = lbm[23] = 0xFF;  // 65535 x 65535
    fmt::Picture8 pic;
    std::string error;
    EXPECT_FALSE(fmt::DecodeLbm(lbm, pic, error));
    // The exact message shows that the size check refused the file, not a later lack of data.
    EXPECT_EQ(error, fmt::kPictureTooLarge);
    Bytes shp = fmt::EncodeShpSheet(SampleSheet());
    // The signature and the count fill 8 bytes, so the first directory entry holds the offset of
    // sprite 0, whose header begins with height and width.
    const std::size_t sprite = fmt::ReadAt<std::uint32_t>(shp, 8);
    shp[sprite] = shp[sprite + 1] = shp[sprite + 2] = shp[sprite + 3] = 0xFF;
    fmt::Shape8 s;
    EXPECT_FALSE(fmt::DecodeShpSprite(shp, 0, s, error));
    EXPECT_EQ(error, fmt::kPictureTooLarge);
}

TEST(Mutation, ManyEntriesOnOneLargeSpriteAreRefused)
{
    // 4000 x 4000 is a sprite one may allow; a thousand of them is not a sheet.
    std::vector<std::uint8_t> file{'1', '.', '1', '0'};
    // The header ends at 8 + 8 * 1000 = 8008, and there the single sprite lies.
    const std::uint32_t count = 1000, header = 8 + 8 * count;
    for (int i = 0; i < 4; ++i) file.push_back(std::uint8_t(count >> (8 * i)));
    // Every entry holds the offset 8008, low byte first (48 1F 00 00), and four zero bytes, so all
    // thousand share one sprite.
    for (std::uint32_t k = 0; k < count; ++k)
        for (int i = 0; i < 8; ++i) file.push_back(i < 4 ? std::uint8_t(header >> (8 * i)) : 0);
    // 0x0FA0 is 4000, for height and width. The zero rest codes a single row, which the zero bytes
    // below end.
    const std::uint8_t sprite[24] = {0xA0, 0x0F, 0xA0, 0x0F};
    file.insert(file.end(), sprite, sprite + 24);
    file.push_back(0);
    file.push_back(0);
    fmt::ShapeSheet sheet;
    std::string error;
    // Decoded in full this would be 1000 * 16,000,000 pixels from a file of about 8 KB, so the sum
    // over the sheet has to be limited too.
    EXPECT_FALSE(fmt::DecodeShpSheet(file, sheet, error));
    EXPECT_EQ(error, fmt::kPictureTooLarge);
    fmt::Shape8 one;
    EXPECT_TRUE(fmt::DecodeShpSprite(file, 999, one, error)) << error;
    EXPECT_EQ(one.width, 4000);
}

} // namespace
