/*
 * Checks JPEG decoding and the splash picture. MakeJpeg encodes a two-coloured picture in memory
 * with libjpeg; its bytes go straight to DecodeJpeg, or through WriteFile to disk for
 * ShowSplashPicture. The splash tests run on a ManualClock, put in force by a ScopedClock, so a
 * ten-second display can be measured without waiting for it.
 */
#include <cstdio>
#include <filesystem>
#include <jpeglib.h>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/jpeg_picture.h"
#include "platform/splash.h"
#include "platform/window_layer.h"

#include "test_files.h"

namespace {

using namespace plat;

// A small JPEG: the left half red, the right half blue.
std::vector<std::uint8_t> MakeJpeg(int width, int height)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    // The error manager must be in place before jpeg_create_compress, which may already report
    // errors through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 libjpeg allocates the output itself and enlarges it as needed.
    // The caller owns that memory, hence the free at the end.
    jpeg_mem_dest(&info, &mem, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are derived from in_color_space, so that has to be set first; the quality then
    // replaces part of the defaults.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row serves for all scanlines. It starts zeroed, so the green bytes stay 0; at width 64
    // columns 0 to 31 are red and 32 to 63 blue.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[static_cast<std::size_t>(x) * 3 + 0] = x < width / 2 ? 255 : 0;
        row[static_cast<std::size_t>(x) * 3 + 2] = x < width / 2 ? 0 : 255;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied after jpeg_finish_compress, which writes out the rest and sets the
    // final mem and size. Destroying the compressor does not free mem.
    std::vector<std::uint8_t> out(mem, mem + size);
    jpeg_destroy_compress(&info);
    std::free(mem);
    return out;
}

std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    return plat_test::WriteTestFile("jpeg", name, bytes);
}

TEST(Jpeg, DecodesToTrueColour)
{
    RgbImage image;
    std::string error;
    ASSERT_TRUE(DecodeJpeg(MakeJpeg(64, 16), image, error)) << error;
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 16);
    ASSERT_EQ(image.rgb.size(), 64u * 16u * 3u);
    // Row 8, columns 4 and 60, far from the colour border at column 32. JPEG is lossy, so the
    // checks use loose limits instead of exact values.
    const std::uint8_t* left = &image.rgb[(8 * 64 + 4) * 3];
    const std::uint8_t* right = &image.rgb[(8 * 64 + 60) * 3];
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[2], 60);
    EXPECT_GT(right[2], 200);
    EXPECT_LT(right[0], 60);
}

TEST(Jpeg, BadFilesGiveAMessageAndNoPicture)
{
    std::vector<std::uint8_t> good = MakeJpeg(32, 32);
    std::vector<std::uint8_t> corrupt = good;
    // Bytes 0 and 1 stay, so the data still begins like a JPEG and the failure has to come from
    // the broken markers behind them.
    for (std::size_t i = 2; i < 40 && i < corrupt.size(); ++i) corrupt[i] = 0x55;  // header markers gone
    std::vector<std::uint8_t> huge = good;
    // The frame header's height and width (after FFC0, length and precision) set to 65000.
    for (std::size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            // 0xFDE8 is 65000. At three bytes a pixel such a picture would need over 12 GB, so it
            // must be refused for its size.
            huge[i + 5] = 0xFD;
            huge[i + 6] = 0xE8;
            huge[i + 7] = 0xFD;
            huge[i + 8] = 0xE8;
            break;
        }
    // Besides the altered files: no bytes at all, a bare start marker, plain text, and a file cut
    // off after 100 bytes.
    const std::vector<std::uint8_t> cases[] = {{}, {0xFF, 0xD8}, {'n', 'o', 't', ' ', 'j', 'p', 'g'}, corrupt, huge,
                                               std::vector<std::uint8_t>(good.begin(), good.begin() + 100)};
    for (const auto& bytes : cases) {
        RgbImage image;
        std::string error;
        EXPECT_FALSE(DecodeJpeg(bytes, image, error)) << bytes.size();
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(image.width, 0);
    }
    RgbImage image;
    std::string error;
    EXPECT_FALSE(LoadJpegFile(std::string(KRV_TEST_OUTPUT) + "/jpeg/none.jpg", image, error));
}

struct SplashFixture : ::testing::Test {
    WindowLayer layer;
    // One clock serves a whole test and keeps its time between scopes, which is why each
    // measurement takes its own start value.
    ManualClock clock{1'000'000};
    void SetUp() override
    {
        ASSERT_TRUE(layer.Start("splash", nullptr));
        ASSERT_TRUE(layer.CreateMainWindow(WindowDescription{}));
    }
};

TEST_F(SplashFixture, StopsAfterTenSecondsOrAtEscape)
{
    const std::string path = WriteFile("splash.jpg", MakeJpeg(80, 60));
    {
        ScopedClock use(clock);
        const std::uint32_t start = Milliseconds();
        EXPECT_TRUE(ShowSplashPicture(layer, path));
        // Nothing in the test advances the clock, so the time measured is what the splash itself
        // let pass on it.
        EXPECT_GE(Milliseconds() - start, kSplashMaxMs);
        EXPECT_LT(Milliseconds() - start, kSplashMaxMs + 50);
    }
    ScriptedInput script;
    // Frames were already counted during the first showing, so Esc is set relative to the current
    // count: three frames on, well within the 100 ms allowed below.
    script.Key(layer.FrameCount() + 3, vk::kEscape);
    layer.SetScriptedInput(&script);
    {
        ScopedClock use(clock);
        const std::uint32_t start = Milliseconds();
        EXPECT_TRUE(ShowSplashPicture(layer, path));
        EXPECT_LT(Milliseconds() - start, 100u);
    }
    // The layer outlives this local script, so it must be detached before the test returns.
    layer.SetScriptedInput(nullptr);
    EXPECT_FALSE(layer.FullScreen());
}

TEST_F(SplashFixture, AMissingOrBrokenPictureShowsNothing)
{
    ScopedClock use(clock);
    const std::uint32_t start = Milliseconds();
    EXPECT_FALSE(ShowSplashPicture(layer, std::string(KRV_TEST_OUTPUT) + "/jpeg/missing.jpg"));
    // The file starts with a JPEG marker but holds no picture. It must fail like the missing one,
    // with the clock unmoved.
    EXPECT_FALSE(ShowSplashPicture(layer, WriteFile("broken.jpg", {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3})));
    EXPECT_EQ(Milliseconds(), start);
}

} // namespace
