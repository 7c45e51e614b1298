/*
 * Loads the fonts, interface sheets and palette that the interface draws with, and checks
 * beforehand which of their files are missing or damaged. Each loader reads a file into a pool
 * block and decodes it; fonts and sheets go into gResources together with their block, while the
 * palette goes into gGamePalette and its block is freed. The two checks work on the same file
 * lists but leave gResources alone.
 */
#include "game/view/toolkit/game_resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <type_traits>

#include "formats/lbm.h"
#include "formats/shp.h"

#include "platform/draw_pictures.h"

#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"

#include "game/view/toolkit/drawing_surfaces.h"

GameResources gResources;

namespace {

constexpr const char* kFontFiles[kGameFontCount] = {
    "game data/fonts/font1.dat",   "game data/fonts/font2.dat",   "game data/fonts/qdfont4.dat",
    "game data/fonts/qdfont6.dat", "game data/fonts/qdfont1.dat", "game data/fonts/qdfont7.dat",
    "game data/fonts/qdfont8.dat",
};

// The first three from their full names, the menu sheets from the graphics folder.
constexpr const char* kSheetFiles[kInterfaceSheetCount] = {
    "Game Data\\Graphics\\mouse.shp", "Game Data\\Graphics\\krmuz.shp", "Game Data\\Graphics\\pzbut.shp",
    "menubut1.shp", "menubut2.shp", "menubut3.shp", "actmenu.shp",
};
// Sheets below this id are read by their full name, the others through the graphics folder.
// StartupSheetName and LoadInterfaceSheet both split on it, so the order of kSheetFiles matters.
constexpr int kFirstMenuSheet = kMenuBut1;

constexpr const char* kPaletteFile = "Game Data/Pictures/Interface/palette.lbm";

// The sheet's file as start-up looks for it.
std::string StartupSheetName(int id)
{
    return id < kFirstMenuSheet ? std::string(kSheetFiles[id]) : std::string(kGraphicsFolder) + kSheetFiles[id];
}

// The span only views the block, so the block must stay allocated while the span is in use.
std::span<const std::uint8_t> Bytes(const void* block, std::int64_t size)
{
    return {static_cast<const std::uint8_t*>(block), static_cast<std::size_t>(size)};
}

} // namespace

const fmt::Font& CurrentFont() { return gResources.fonts[static_cast<std::size_t>(gResources.currentFont)]; }

// The id indexes the tables unchecked and must be from 0 to kGameFontCount - 1. On success the
// block stays allocated and is recorded in fontBlocks; on a failed decode it is freed and the
// recorded block is left as it was.
bool LoadGameFont(int id)
{
    std::int64_t size = 0;
    void* block = ReadFileToPool(kFontFiles[id], nullptr, &size);
    if (block == nullptr) return false;
    std::string error;
    if (!fmt::DecodeFont(Bytes(block, size), gResources.fonts[id], error)) {
        PoolFree(block);
        return false;
    }
    gResources.fontBlocks[id] = block;
    return true;
}

bool LoadInterfaceSheet(int id)
{
    std::int64_t size = 0;
    void* block = id < kFirstMenuSheet ? ReadFileToPool(kSheetFiles[id], nullptr, &size)
                                       : LoadGraphicsShape(kSheetFiles[id], &size);
    if (block == nullptr) return false;
    std::string error;
    if (!fmt::DecodeShpSheet(Bytes(block, size), gResources.sheets[id], error)) {
        PoolFree(block);
        return false;
    }
    gResources.sheetBlocks[id] = block;
    return true;
}

bool LoadGamePalette()
{
    std::int64_t size = 0;
    void* block = ReadFileToPool(kPaletteFile, nullptr, &size);
    if (block == nullptr) return false;
    fmt::Picture8 picture;
    std::string error;
    // A picture that decodes but carries no palette counts as a failure, and gGamePalette then
    // keeps its old colours.
    const bool decoded = fmt::DecodeLbm(Bytes(block, size), picture, error) && picture.hasPalette;
    CheckPool();
    if (decoded) {
        std::array<std::uint8_t, 768> rgb{};
        plat::CopyPicturePalette(picture, rgb);
        // Three bytes make one entry, so colour 5 comes from bytes 15, 16 and 17.
        for (int i = 0; i < 256; ++i) gGamePalette[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    }
    CheckPool();
    PoolFree(block);
    return decoded;
}

// Tests only that each file exists; DamagedStartupFiles looks at the contents. The names come back
// as listed, not as resolved paths.
std::vector<std::string> MissingStartupFiles()
{
    std::vector<std::string> missing;
    const auto need = [&](const std::string& name) {
        // With an error code the test returns false instead of throwing, so a path that cannot be
        // examined is listed as missing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(ResolveGamePath(name), error)) missing.push_back(name);
    };
    for (const char* font : kFontFiles) need(font);
    for (int id = 0; id < kInterfaceSheetCount; ++id)
        need(StartupSheetName(id));
    need(kPaletteFile);
    return missing;
}

namespace {

// The file's bytes, or none when it cannot be read.
std::vector<std::uint8_t> FileBytes(const std::string& name)
{
    std::ifstream in(ResolveGamePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Decodes every start-up file into local objects that are thrown away, so nothing already loaded
// is disturbed and no pool memory is used for the file bytes.
std::vector<std::string> DamagedStartupFiles()
{
    std::vector<std::string> damaged;
    std::string error;
    for (const char* name : kFontFiles) {
        fmt::Font font;
        if (!fmt::DecodeFont(FileBytes(name), font, error)) damaged.push_back(name);
    }
    for (int id = 0; id < kInterfaceSheetCount; ++id) {
        const std::string name = StartupSheetName(id);
        // Indexing the array yields a reference type, which has to be stripped to declare a
        // separate sheet.
        std::remove_reference_t<decltype(gResources.sheets[0])> sheet;
        if (!fmt::DecodeShpSheet(FileBytes(name), sheet, error)) damaged.push_back(name);
    }
    fmt::Picture8 picture;
    if (!fmt::DecodeLbm(FileBytes(kPaletteFile), picture, error) || !picture.hasPalette) damaged.push_back(kPaletteFile);
    return damaged;
}

plat::TranslationTable DefaultTranslationTable()
{
    plat::TranslationTable t{};
    // Indices 16 to 127 move up by 112, so 16 becomes 128 and 127 becomes 239; 15 and 128 stay as
    // they are.
    for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(i >= 16 && i < 128 ? i + 112 : i);
    return t;
}

// Resets the decoded fonts and sheets and clears the block pointers without calling PoolFree, so
// code that still needs those addresses must take them first. The current font number is kept.
void ReleaseGameResourceCopies()
{
    const GameResources empty;
    gResources.fonts = empty.fonts;
    gResources.sheets = empty.sheets;
    gResources.fontBlocks = {};
    gResources.sheetBlocks = {};
    gResources.workBuffer = nullptr;
}
