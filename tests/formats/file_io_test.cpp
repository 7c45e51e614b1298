/*
 * Checks bounded reads from memory, replacing a file on disk, and the font encoder against its
 * decoder. The disk test works in a folder named after the process id and clears it before and
 * after.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "formats/byte_reader.h"
#include "formats/file_io.h"
#include "formats/font.h"

namespace fs = std::filesystem;

TEST(ByteReader, OverrunFailsAndZeroFills)
{
    const std::uint8_t data[] = {1, 2, 3};
    fmt::ByteReader r(data);
    // Low byte first: 1 + 2 * 256 = 0x0201.
    EXPECT_EQ(r.U16(), 0x0201);
    EXPECT_EQ(r.U16(), 0);  // only one byte left
    EXPECT_TRUE(r.Failed());
    // Byte 3 is still unread, yet the result is 0: once a read has failed, later ones fail too.
    EXPECT_EQ(r.U8(), 0);
    EXPECT_EQ(fmt::ReadAt<std::uint32_t>(data, 0), 0u);
    EXPECT_EQ(fmt::ReadAt<std::uint8_t>(data, 2), 3);
    // Offset plus size would wrap round to 0 here, so a bounds check made by adding them would let
    // it through.
    EXPECT_EQ(fmt::ReadAt<std::uint8_t>(data, SIZE_MAX), 0);
}

TEST(FileIo, AtomicWriteReplacesAndKeepsOldFileOnFailure)
{
    fs::path dir = fs::temp_directory_path() / ("krv_file_io_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string path = (dir / "a.dat").string();
    ASSERT_TRUE(fmt::WriteFileAtomic(path, std::string("first")));
    ASSERT_TRUE(fmt::WriteFileAtomic(path, std::string("second")));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(fmt::ReadWholeFile(path, back));
    EXPECT_EQ(std::string(back.begin(), back.end()), "second");

    // A target in a folder that does not exist cannot be written; nothing else is touched.
    std::string error;
    EXPECT_FALSE(fmt::WriteFileAtomic((dir / "missing" / "b.dat").string(), std::string("x"), &error));
    EXPECT_FALSE(error.empty());
    // Just a.dat remains, so the failed write left neither a temporary file nor the missing folder
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

TEST(Font, RoundTripAndTruncation)
{
    fmt::Font f;
    f.lineHeight = 3;
    f.marker = 7;
    f.glyphs['A'].width = 2;
    // Width 2 times line height 3 gives six pixels; one equals the marker value 7.
    f.glyphs['A'].pixels = {9, 0, 9, 9, 0, 7};
    auto bytes = fmt::EncodeFont(f);
    fmt::Font g;
    std::string error;
    ASSERT_TRUE(fmt::DecodeFont(bytes, g, error)) << error;
    EXPECT_EQ(g.lineHeight, 3);
    EXPECT_EQ(g.marker, 7);
    EXPECT_EQ(g.glyphs['A'].pixels, f.glyphs['A'].pixels);
    EXPECT_EQ(fmt::ReadAt<std::int32_t>(bytes, 8), 3);
    EXPECT_EQ(fmt::ReadAt<std::int32_t>(bytes, 12), 7);
    // Cuts at nothing, inside the header, one byte short of it, and one byte short of the whole.
    for (std::size_t cut : {std::size_t(0), std::size_t(10), fmt::kFontHeaderSize - 1, bytes.size() - 1}) {
        fmt::Font h;
        EXPECT_FALSE(fmt::DecodeFont(std::span(bytes).first(cut), h, error)) << cut;
    }
}
