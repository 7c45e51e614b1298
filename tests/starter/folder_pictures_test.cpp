// The pictures of the built folder: they round-trip through our writers, the
// contact sheets render, the cursors, icon and intro picture are well formed,
// and a second build gives the same bytes.
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <jpeglib.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "formats/byte_reader.h"
#include "formats/file_io.h"
#include "formats/lbm.h"
#include "formats/shp.h"

#include "platform/cursors.h"

#include "starter/builder/contact_sheet.h"
#include "starter/builder/gamefolder.h"

namespace fs = std::filesystem;

namespace {

const std::string kFolder = KRV_GAMEFOLDER;

// Returns a value, so it can only use EXPECT, as gtest's ASSERT macros need a void function. After
// a failed read the caller carries on with whatever bytes came back, so it must check the size
// before indexing.
std::vector<std::uint8_t> Load(const fs::path& path)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(fmt::ReadWholeFile(path.string(), bytes, &error)) << error;
    return bytes;
}

// Matches extensions without regard to case, so "BIGLCD2.SHP" is found by ".shp"; ext itself must
// be given in lower case with its dot.
std::vector<fs::path> FilesWithExtension(const std::string& ext)
{
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(kFolder)) {
        std::string x = e.path().extension().string();
        // std::tolower is undefined for negative values other than EOF, hence the unsigned char
        // parameter.
        std::transform(x.begin(), x.end(), x.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (e.is_regular_file() && x == ext) out.push_back(e.path());
    }
    // Directory iteration has no specified order; sorting keeps the results and failure messages
    // in a stable one.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(FolderPictures, SheetsRoundTripThroughTheWriter)
{
    const auto sheets = FilesWithExtension(".shp");
    ASSERT_GE(sheets.size(), 15u);
    for (const fs::path& path : sheets) {
        const std::vector<std::uint8_t> bytes = Load(path);
        fmt::ShapeSheet sheet, again;
        std::string error;
        ASSERT_TRUE(fmt::DecodeShpSheet(bytes, sheet, error)) << path << ": " << error;
        const std::vector<std::uint8_t> rewritten = fmt::EncodeShpSheet(sheet);
        ASSERT_TRUE(fmt::DecodeShpSheet(rewritten, again, error)) << path << ": " << error;
        // The loop below indexes both sheets by the same k, so a differing frame count has to stop
        // the test here.
        ASSERT_EQ(again.size(), sheet.size()) << path;
        for (std::size_t k = 0; k < sheet.size(); ++k) {
            EXPECT_EQ(again[k].mask, sheet[k].mask) << path << " frame " << k;
            EXPECT_EQ(again[k].pixels, sheet[k].pixels) << path << " frame " << k;
        }
        // Stricter than the frame checks: two files can decode to the same frames yet differ in
        // their encoding, and this demands the exact bytes.
        EXPECT_EQ(rewritten, bytes) << path << ": the writer is what made the file";
    }
}

TEST(FolderPictures, PicturesRoundTripInEveryForm)
{
    const auto pictures = FilesWithExtension(".lbm");
    ASSERT_FALSE(pictures.empty());
    for (const fs::path& path : pictures) {
        fmt::Picture8 pic;
        std::string error;
        ASSERT_TRUE(fmt::DecodeLbm(Load(path), pic, error)) << path << ": " << error;
        // Each picture goes through four encodings, two forms each packed and unpacked, whichever
        // one its file uses; size, pixels and palette must survive them all.
        for (auto form : {fmt::LbmForm::Pbm, fmt::LbmForm::Ilbm})
            for (bool packed : {false, true}) {
                fmt::Picture8 back;
                ASSERT_TRUE(fmt::DecodeLbm(fmt::EncodeLbm(pic, form, packed), back, error)) << error;
                EXPECT_EQ(back.width, pic.width);
                EXPECT_EQ(back.height, pic.height);
                EXPECT_EQ(back.pixels, pic.pixels) << path;
                EXPECT_EQ(back.palette, pic.palette) << path;
            }
    }
}

TEST(FolderPictures, ContactSheetsRenderEveryPicture)
{
    const std::string out = std::string(KRV_TEST_OUTPUT) + "/contact";
    const starter::ContactResult r = starter::WriteContactSheets(kFolder, out);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(r.failed.empty()) << r.failed.front();
    // One image per .shp and .lbm file plus seven more: 15 sheets and 2 pictures would give 24.
    // Adding a further contact sheet means changing this count.
    EXPECT_EQ(r.written.size(), FilesWithExtension(".shp").size() + FilesWithExtension(".lbm").size() + 7);
    for (const std::string& png : r.written) {
        const auto bytes = Load(png);
        ASSERT_GT(bytes.size(), 8u);
        // Bytes 1 to 3 of a PNG signature spell "PNG"; the size check above makes the indexing
        // valid.
        EXPECT_EQ(bytes[1], 'P');
        EXPECT_EQ(bytes[2], 'N');
    }
}

TEST(FolderPictures, CursorsAndIconAreWindowsFiles)
{
    const fs::path dir = fs::path(kFolder) / "game data/pictures/interface";
    // The type is the one stored in the file header: 2 for a cursor, 1 for an icon. The hot spot
    // is counted in pixels from the top left.
    const struct {
        const char* name;
        int type, hotX, hotY;
    } files[] = {{"arrow.cur", 2, 0, 0}, {"Gunsight.cur", 2, 12, 12}, {"hourglass.cur", 2, 7, 11}, {"small.ico", 1, 0, 0}};
    for (const auto& f : files) {
        const auto bytes = Load(dir / f.name);
        // A 6-byte header, one 16-byte directory entry, a 40-byte bitmap header, 32 x 32 pixels of
        // 4 bytes, and a 1-bit mask of 4 bytes per row: 4286 bytes in all.
        ASSERT_EQ(bytes.size(), 6u + 16u + 40u + 32u * 32u * 4u + 32u * 4u) << f.name;
        EXPECT_EQ(fmt::ReadAt<std::uint16_t>(bytes, 0), 0);
        EXPECT_EQ(fmt::ReadAt<std::uint16_t>(bytes, 2), f.type) << f.name;
        EXPECT_EQ(fmt::ReadAt<std::uint16_t>(bytes, 4), 1);
        EXPECT_EQ(bytes[6], 32);
        EXPECT_EQ(bytes[7], 32);
        // The entry's last field is the offset of the image data, 6 + 16 = 22, which is where the
        // bitmap header starts.
        EXPECT_EQ(fmt::ReadAt<std::uint32_t>(bytes, 18), 22u);
        EXPECT_EQ(fmt::ReadAt<std::uint32_t>(bytes, 22), 40u);
        EXPECT_EQ(fmt::ReadAt<std::int32_t>(bytes, 26), 32);
        // The bitmap height in these formats covers the colour rows and the mask rows together, so
        // a 32-pixel image states 64.
        EXPECT_EQ(fmt::ReadAt<std::int32_t>(bytes, 30), 64);
        plat::CursorHotSpot hot;
        ASSERT_TRUE(plat::ReadCursorHotSpot((dir / f.name).string(), hot)) << f.name;
        EXPECT_EQ(hot.x, f.hotX) << f.name;
        EXPECT_EQ(hot.y, f.hotY) << f.name;
    }
}

// The window layer reads these through SDL_image: the images must come out
// 32 x 32 with the shape opaque and the rest transparent.
TEST(FolderPictures, CursorsAndIconLoadThroughSdlImage)
{
    const fs::path dir = fs::path(kFolder) / "game data/pictures/interface";
    for (const char* name : {"arrow.cur", "Gunsight.cur", "hourglass.cur", "small.ico"}) {
        SDL_Surface* loaded = IMG_Load((dir / name).string().c_str());
        ASSERT_NE(loaded, nullptr) << name << ": " << IMG_GetError();
        // Converting to one known format puts alpha in the top byte of each pixel, whatever layout
        // the loader chose. The result is a separate surface, so the loaded one can be freed at
        // once.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(argb, nullptr);
        EXPECT_EQ(argb->w, 32) << name;
        EXPECT_EQ(argb->h, 32) << name;
        int opaque = 0, clear = 0;
        for (int y = 0; y < argb->h; ++y)
            for (int x = 0; x < argb->w; ++x) {
                // pitch is the row length in bytes and may include padding, so the row is found by
                // bytes before it is read as 32-bit pixels.
                const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
                const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[x];
                (px >> 24) == 0xFF ? ++opaque : (px >> 24) == 0 ? ++clear : 0;
            }
        SDL_FreeSurface(argb);
        EXPECT_GT(opaque, 20) << name;
        EXPECT_GT(clear, 100) << name;
        // A partly transparent pixel is counted in neither total, so a single one makes the sum
        // fall short of 1024.
        EXPECT_EQ(opaque + clear, 32 * 32) << name;
    }
}

TEST(FolderPictures, IntroPictureIsAFullScreenJpeg)
{
    const auto bytes = Load(fs::path(kFolder) / "game data/pictures/interface/splash.jpg");
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    // The error manager must be in place before jpeg_create_decompress, which already reports its
    // errors through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    // The decompressor reads straight from this buffer, so bytes must stay alive and unchanged
    // until it is destroyed. Only the header is read; no pixels are decoded.
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
    EXPECT_EQ(info.image_width, 640u);
    EXPECT_EQ(info.image_height, 480u);
    jpeg_destroy_decompress(&info);
}

// Keys are paths relative to root with forward slashes, so trees built in different places compare
// equal. Empty directories leave no trace in the map.
std::map<std::string, std::vector<std::uint8_t>> Snapshot(const fs::path& root)
{
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = Load(e.path());
    return files;
}

TEST(FolderPictures, BuildIsReproducible)
{
    // The process id keeps test programs running at the same time out of each other's folders;
    // remove_all clears leftovers from an earlier run with the same id.
    const fs::path base = fs::temp_directory_path() / ("krv_repro_" + std::to_string(::getpid()));
    fs::remove_all(base);
    std::string error;
    const std::string content = std::string(KRV_SOURCE_DIR) + "/starter/content";
    ASSERT_TRUE(starter::BuildGameFolder(content, (base / "a").string(), error)) << error;
    ASSERT_TRUE(starter::BuildGameFolder(content, (base / "b").string(), error)) << error;
    const auto a = Snapshot(base / "a");
    // Without a minimum count, two empty builds would compare equal and pass.
    EXPECT_GT(a.size(), 40u);
    EXPECT_TRUE(a == Snapshot(base / "b"));
    fs::remove_all(base);
}

} // namespace
