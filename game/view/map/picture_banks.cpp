#include "game/view/map/picture_banks.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/file_io.h"
#include "formats/shp.h"

#include "platform/draw_primitives.h"
#include "platform/draw_shapes.h"

#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/shell/exit_codes.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/zoom_level_banks.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

std::array<void*, kIconBanks> gIconBanks{};
std::array<std::array<void*, kTerrainBanks>, kZoomLevels> gTerrainBanks{};
int gIconGroup = -1;
std::array<int, kZoomLevels> gTerrainGroups{-1, -1, -1, -1, -1, -1};

namespace {
constexpr std::int32_t kGroupReadOnly = 1;
constexpr std::int32_t kSizeFromFile = -1;
} // namespace

bool RegisterShapeGroups()
{
    gIconGroup = RegisterBlockGroup(kIconBanks, kSizeFromFile, gIconBanks.data(), kGroupReadOnly);
    bool ok = gIconGroup >= 0;
    for (int z = 0; z < kZoomLevels; ++z) {
        gTerrainGroups[z] = RegisterBlockGroup(kTerrainBanks, kSizeFromFile, gTerrainBanks[z].data(), kGroupReadOnly);
        ok = ok && gTerrainGroups[z] >= 0;
    }
    return ok;
}

bool OpenPictureCache()
{
    if (InitBlockCache(kBlockCacheSlots, PoolAlloc, PoolFree, GetDataFileSize, ShapeFileNameCallback, LoadWholeFile) < 1)
        return false;
    gIconBanks.fill(nullptr);
    ClearTerrainBankTable();
    ForgetDecodedBanks();
    SetPoolExhaustedCallback(OnPoolExhausted);
    return RegisterShapeGroups();
}

void ClosePictureCache()
{
    FreeBlockCache();
    SetPoolExhaustedCallback(nullptr);
    gIconBanks.fill(nullptr);
    ClearTerrainBankTable();
    ForgetDecodedBanks();
}

void ShapeFileNameCallback(char* path, std::size_t capacity, int group, int index)
{
    if (group == gIconGroup) {
        std::snprintf(path, capacity, "Game Data\\Graphics\\icon%4.4d.shp", index);
        return;
    }
    for (int z = 0; z < kZoomLevels; ++z) {
        if (group == gTerrainGroups[z]) {
            std::snprintf(path, capacity, "Game Data\\Graphics\\ter%2.2dz%1.1d.shp", index, z);
            return;
        }
    }
}

void ClearTerrainBankTable()
{
    for (auto& level : gTerrainBanks) level.fill(nullptr);
}

namespace {

// A decoded copy of a resident bank, kept while the cache holds the same block.
struct DecodedBank {
    const void* raw = nullptr;
    bool valid = false;
    fmt::ShapeSheet sheet;
};

std::array<DecodedBank, kIconBanks> gIconDecoded;
std::array<std::array<DecodedBank, kTerrainBanks>, kZoomLevels> gTerrainDecoded;
std::string gLastBankError;

constexpr int kFullSizeLevel = kFullSizeZoomLevel;
constexpr std::uint32_t kBuildStepWaitMs = 50;

std::int64_t ResidentBytes(const void* raw, const char* path)
{
    std::int64_t size = GetDataFileSize(path);
    const std::int64_t block = PoolBlockSize(raw);
    if (block > kPoolHeaderSize) size = std::min<std::int64_t>(size, block - kPoolHeaderSize - 1);
    return size;
}

const fmt::ShapeSheet* Decoded(DecodedBank& d, const void* raw, int group, int bank)
{
    if (raw == nullptr) return nullptr;
    if (d.raw == raw) return d.valid ? &d.sheet : nullptr;
    char path[kBlockPathSize] = {};
    ShapeFileNameCallback(path, sizeof path, group, bank);
    const std::int64_t size = ResidentBytes(raw, path);
    std::string error;
    d.raw = raw;
    d.sheet.clear();
    d.valid = size > 0 &&
              fmt::DecodeShpSheet({static_cast<const std::uint8_t*>(raw), static_cast<std::size_t>(size)}, d.sheet, error);
    if (!d.valid) {
        if (error.empty()) error = "empty file";
        gLastBankError = std::string(path) + ": " + error;
        std::fprintf(stderr, "%s\n", gLastBankError.c_str());
    }
    return d.valid ? &d.sheet : nullptr;
}

int CurrentZoom()
{
    const int z = ViewState.ZoomLevel;
    return z >= 0 && z < kZoomLevels ? z : kFullSizeLevel;
}

// One tile scaled into the work square and taken back as a shape.
fmt::Shape8 ScaledShape(const fmt::ShapeSheet& sheet, int i, int level, plat::Buffer& work)
{
    const plat::ShapeSize size = plat::GetShapeSize(sheet, i);
    // The transform works through a buffer from the pool; without one the game cannot go on.
    void* transform = PoolAlloc(std::max<std::int64_t>(static_cast<std::int64_t>(size.width) * size.height, 1));
    if (transform == nullptr) {
        std::printf("\nCan't create shape tranbuf\n");
        std::fflush(stdout);
        std::exit(kExitShapeScaling);
    }
    PoolFree(transform);
    return ScaleTerrainShape(sheet, i, level, work);
}

// The message bar shown as it stands. Unlike PumpAndRefreshPane it dispatches no window messages: a
// key pressed while a bank is built would otherwise be taken and lost in the middle of the build.
void ShowMessageBar()
{
    if (ScreenUpdatesOn && gRefreshHook != nullptr) gRefreshHook(kPaneMessageBar);
    PresentScreen();
}

// The pass's mark in the message bar every 16 shapes.
void ShowBuildMark(std::size_t i, const char* mark)
{
    if (i % 16 != 0) return;
    PrintAtCursor("%s", mark);
    ShowMessageBar();
}

// One shape of the building pass: its mark, then a frame and the pause.
void ShowBuildStep(std::size_t i, const char* mark)
{
    ShowBuildMark(i, mark);
    PresentScreen();
    WaitMs(kBuildStepWaitMs);
}

// The message bar, cleared and shown, takes the progress marks of a build; the pane that was current
// is returned for the build to put back.
std::int32_t StartBuildProgress()
{
    const std::int32_t previous = CurrentPane;
    CurrentPane = kPaneMessageBar;
    plat::FillPane(gPanes[kPaneMessageBar], 0);
    ShowMessageBar();
    SetTextCursor(0, 0);
    return previous;
}

} // namespace

const std::string& LastPictureBankError() { return gLastBankError; }

void ForgetDecodedBanks()
{
    for (auto& d : gIconDecoded) d = DecodedBank{};
    for (auto& level : gTerrainDecoded)
        for (auto& d : level) d = DecodedBank{};
}

const fmt::ShapeSheet* IconBankSheet(int bank)
{
    if (bank < 0 || bank >= kIconBanks) return nullptr;
    if (!LoadBlock(gIconGroup, bank)) return nullptr;
    return Decoded(gIconDecoded[std::size_t(bank)], gIconBanks[std::size_t(bank)], gIconGroup, bank);
}

const fmt::ShapeSheet* TerrainBankSheet(int bank, bool build)
{
    if (bank < 0 || bank >= kTerrainBanks) return nullptr;
    const int z = CurrentZoom();
    if (!LoadBlock(gTerrainGroups[z], bank) && !(build && BuildTerrainShapes(static_cast<std::int16_t>(bank))))
        return nullptr;
    const int level = CurrentZoom();  // a failed build falls back to full size
    return Decoded(gTerrainDecoded[level][std::size_t(bank)], gTerrainBanks[level][std::size_t(bank)],
                   gTerrainGroups[level], bank);
}

const fmt::ShapeSheet* ResidentTerrainBankSheet(int bank)
{
    if (bank < 0 || bank >= kTerrainBanks) return nullptr;
    const int z = CurrentZoom();
    return Decoded(gTerrainDecoded[z][std::size_t(bank)], gTerrainBanks[z][std::size_t(bank)], gTerrainGroups[z], bank);
}

bool BuildTerrainShapes(std::int16_t b)
{
    if (b < 0 || b >= kTerrainBanks) return false;
    const int z = CurrentZoom();
    if (gTerrainBanks[z][std::size_t(b)] != nullptr) return true;
    if (LoadBlock(gTerrainGroups[z], b)) return true;
    if (!LoadBlock(gTerrainGroups[kFullSizeLevel], b) || gTerrainBanks[kFullSizeLevel][std::size_t(b)] == nullptr)
        return false;
    LockBlock(gTerrainGroups[kFullSizeLevel], b);
    const fmt::ShapeSheet* full = Decoded(gTerrainDecoded[kFullSizeLevel][std::size_t(b)],
                                          gTerrainBanks[kFullSizeLevel][std::size_t(b)], gTerrainGroups[kFullSizeLevel], b);
    bool built = false;
    if (full != nullptr) {
        plat::Buffer work = ZoomWorkSquare(z);
        fmt::ShapeSheet scaled(full->size());
        const std::int32_t pane = StartBuildProgress();
        // A measuring pass, then a building pass that draws every shape again. Only the building pass
        // pauses after each shape: a second pause a shape would double a zoom's wait, and every pause
        // takes input the screen behind it never sees.
        for (std::size_t i = 0; i < full->size(); ++i) {
            ScaledShape(*full, static_cast<int>(i), z, work);
            ShowBuildMark(i, ">");
        }
        for (std::size_t i = 0; i < full->size(); ++i) {
            scaled[i] = ScaledShape(*full, static_cast<int>(i), z, work);
            ShowBuildStep(i, ".");
        }
        CurrentPane = pane;
        const std::vector<std::uint8_t> file = fmt::EncodeShpSheet(scaled);
        void* block = PoolAlloc(static_cast<std::int64_t>(file.size()));
        if (block != nullptr) {
            std::memcpy(block, file.data(), file.size());
            gTerrainBanks[z][std::size_t(b)] = block;
            DecodedBank& d = gTerrainDecoded[z][std::size_t(b)];
            d.raw = block;
            d.valid = true;
            d.sheet = std::move(scaled);
            WriteZoomLevelFile(b, z, file, nullptr);  // unwritable: usable for this run only
            built = true;
        }
    }
    UnlockBlock(gTerrainGroups[kFullSizeLevel], b);
    if (!built) SetZoomLevel(-1);
    return built;
}

void BuildAllZoomShapes()
{
    if (!gSettings.FLAGBuildAllTer) return;
    for (const std::int16_t level : {std::int16_t{0}, std::int16_t{1}, std::int16_t{2}, std::int16_t{3}, std::int16_t{5}}) {
        SetZoomLevel(level);
        for (int bank = 0; bank < kTerrainBanks; ++bank) BuildTerrainShapes(static_cast<std::int16_t>(bank));
    }
    SetZoomLevel(std::int16_t{5});
}
