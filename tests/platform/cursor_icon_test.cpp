/*
 * Checks the reading of Windows cursor and icon files and the key state taken from scripted input.
 * MakeCursorFile builds a valid image file in memory, Write stores it, and the tests read it back
 * whole, cut short or with a false offset. The key test needs no files: it pumps a window layer
 * that takes its input from a script.
 */
#include <SDL_image.h>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/cursors.h"
#include "platform/window_layer.h"

#include "test_files.h"

namespace {

using namespace plat;

// A 32 x 32, 32-bit Windows cursor (type 2) or icon (type 1) file: a
// directory of one image, then the image as a bitmap of double height
// (colour rows bottom-up, then the 1-bit mask).
std::vector<std::uint8_t> MakeCursorFile(std::uint16_t type, std::uint16_t hotX, std::uint16_t hotY)
{
    std::vector<std::uint8_t> f;
    const auto u16 = [&](std::uint16_t v) { f.push_back(static_cast<std::uint8_t>(v)); f.push_back(static_cast<std::uint8_t>(v >> 8)); };
    const auto u32 = [&](std::uint32_t v) { u16(static_cast<std::uint16_t>(v)); u16(static_cast<std::uint16_t>(v >> 16)); };
    // The 40-byte header, 4096 bytes of colour and 32 mask rows of 4 bytes make 4264.
    const std::uint32_t imageSize = 40 + 32 * 32 * 4 + 32 * 4;
    u16(0); u16(type); u16(1);
    f.push_back(32); f.push_back(32); f.push_back(0); f.push_back(0);
    // The same two fields hold the hot spot in a cursor, but planes and bits per pixel in an icon.
    u16(type == 2 ? hotX : 1); u16(type == 2 ? hotY : 32);
    // The image starts after the 6-byte file header and one 16-byte directory entry, at 22.
    u32(imageSize); u32(22);
    // The height is 64 because the colour rows and the mask rows are counted together.
    u32(40); u32(32); u32(64); u16(1); u16(32); u32(0); u32(32 * 32 * 4); u32(0); u32(0); u32(0); u32(0);
    // Stored low byte first as blue, green, red and alpha, this is opaque green.
    for (int i = 0; i < 32 * 32; ++i) u32(0xFF00FF00u);
    f.resize(f.size() + 32 * 4, 0);
    return f;
}

std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    return plat_test::WriteTestFile("cursor_files", name, bytes);
}

TEST(CursorFiles, HotSpotAndPictureOfAStandardCursorAreRead)
{
    WindowLayer layer;
    ASSERT_TRUE(layer.Start("cursor", nullptr));
    ASSERT_TRUE(layer.CreateMainWindow(WindowDescription{}));
    // Different values for x and y, so that swapped fields would be noticed.
    const std::string cur = Write("gunsight.cur", MakeCursorFile(2, 15, 16));
    CursorHotSpot hot;
    ASSERT_TRUE(ReadCursorHotSpot(cur, hot));
    EXPECT_EQ(hot.x, 15);
    EXPECT_EQ(hot.y, 16);
    // A second reader confirms that the built file is a proper cursor; it reports 32 rows because
    // the mask is not part of the picture.
    SDL_Surface* image = IMG_Load(cur.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 32);
    EXPECT_EQ(image->h, 32);
    SDL_FreeSurface(image);
    // The dummy display has no cursors; a real one gets this cursor. Either way no crash.
    const Cursor cursor = Cursor::FromFile(cur);
    layer.SetCursor(cursor);
    layer.SetCursor(Cursor::System(SystemCursorKind::Crosshair));

    const std::string ico = Write("small.ico", MakeCursorFile(1, 0, 0));
    ASSERT_TRUE(ReadCursorHotSpot(ico, hot));
    // The icon has 1 planes where a cursor has its x, so 0 shows that the field was not taken for
    // a hot spot.
    EXPECT_EQ(hot.x, 0);
    EXPECT_TRUE(layer.SetIconFromFile(ico));
}

TEST(CursorFiles, TruncatedOrForgedFilesAreRefused)
{
    std::vector<std::uint8_t> good = MakeCursorFile(2, 1, 1);
    std::vector<std::uint8_t> forged = good;
    // The offset field is at 6 + 12 = 18. With byte 21 left at 0 it reads 0x00FFFFF0, about 16
    // million, in a file of 4286 bytes.
    forged[18] = 0xF0;  // image offset far past the end
    forged[19] = 0xFF;
    forged[20] = 0xFF;
    // Ten bytes end inside the directory entry; a hundred hold the bitmap header but only 38 bytes
    // of its pixels.
    const std::vector<std::uint8_t> cases[] = {
        {}, std::vector<std::uint8_t>(good.begin(), good.begin() + 10),
        std::vector<std::uint8_t>(good.begin(), good.begin() + 100), forged};
    WindowLayer layer;
    ASSERT_TRUE(layer.Start("cursor", nullptr));
    ASSERT_TRUE(layer.CreateMainWindow(WindowDescription{}));
    int i = 0;
    for (const auto& bytes : cases) {
        const std::string path = Write("bad" + std::to_string(i++) + ".cur", bytes);
        EXPECT_TRUE(Cursor::FromFile(path).IsNull());
        layer.SetIconFromFile(path);  // refused or not, never a crash
    }
}

TEST(KeyState, AScriptedShiftCountsAsPressedSinceTheLastQuery)
{
    WindowLayer layer;
    ASSERT_TRUE(layer.Start("keys", nullptr));
    ScriptedInput script;
    // Steps count from 0, one for each Pump, so the key arrives with the second one.
    script.Key(1, vk::kShift);
    layer.SetScriptedInput(&script);
    layer.Pump();
    EXPECT_EQ(layer.AsyncKeyState(vk::kShift), 0);
    layer.Pump();
    // The value 1 is the low bit alone: pressed since the last query, but not held down now.
    EXPECT_EQ(layer.AsyncKeyState(vk::kShift), 1);
    EXPECT_EQ(layer.AsyncKeyState(vk::kShift), 0);  // the query used it up
    // The script is declared after the layer and so destroyed before it; detaching leaves the
    // layer no pointer to a dead object.
    layer.SetScriptedInput(nullptr);
}

} // namespace
