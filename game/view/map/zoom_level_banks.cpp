/*
 * Scales the full-size terrain sheets to the other zoom levels and writes one file per bank and
 * level. ScaleTerrainShape does one shape, BuildZoomLevelFile a whole sheet, and
 * WriteAllZoomLevelFiles the banks found on disk. The last reads all its banks first, scales them
 * on threads and then writes from the calling thread, so an unreadable bank stops it before any
 * file is written.
 */
#include "game/view/map/zoom_level_banks.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "formats/file_io.h"
#include "formats/shp.h"

#include "platform/draw_primitives.h"
#include "platform/draw_shapes.h"

#include "game/core/files/data_files.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/picture_banks.h"

namespace {

// The work squares the scaled tiles are composed in, per zoom level.
constexpr int kWorkSquare[kZoomLevels] = {90, 120, 150, 180, 220, 330};
constexpr std::uint8_t kWorkTransparent = 255;

// A level out of range falls back to full size, which keeps the table lookups within bounds.
int LevelIndex(int level) { return level >= 0 && level < kZoomLevels ? level : kFullSizeZoomLevel; }

// The bank is padded to two digits: bank 3 gives ter03z4.shp.
std::string FullSizeFileName(int bank)
{
    char name[64];
    std::snprintf(name, sizeof name, "Game Data\\Graphics\\ter%2.2dz%d.shp", bank, kFullSizeZoomLevel);
    return name;
}

} // namespace

plat::Buffer ZoomWorkSquare(int level)
{
    const int side = kWorkSquare[LevelIndex(level)];
    return plat::Buffer(side, side);
}

fmt::Shape8 ScaleTerrainShape(const fmt::ShapeSheet& full, int i, int level, plat::Buffer& work)
{
    const std::int32_t scale = ZoomGeometryOf(LevelIndex(level)).shapeScale;
    const plat::Pane pane = plat::WholePane(work);
    // This also wipes the previous shape, since one work square serves a whole sheet. Pixels left
    // at 255 become transparent in the cut-out shape.
    plat::FillPane(pane, kWorkTransparent);
    const plat::ShapeSize size = plat::GetShapeSize(full, i);
    // The scale is 16.16 fixed point: 32768 is one half, so a width of 90 becomes 45. The 64-bit
    // product cannot overflow.
    const int w = static_cast<int>(static_cast<std::int64_t>(size.width) * scale / 65536);
    const int h = static_cast<int>(static_cast<std::int64_t>(size.height) * scale / 65536);
    // A shape that shrinks to nothing comes back empty but keeps its index in the sheet.
    if (w <= 0 || h <= 0) return {};
    // The transform centres the scaled tile where the full-size one would be.
    plat::DrawShapeTransformed(pane, full, i, (w - size.width) / 2, (h - size.height) / 2, nullptr, 0, scale, scale);
    // At half scale a shape 100 wide was offset by (50 - 100) / 2 = -25, which moves its centred
    // span from 25..75 to the corner cut out here.
    fmt::Shape8 s = plat::ShapeFromPane(pane, {0, 0, w, h}, kWorkTransparent);
    s.originX = static_cast<std::int16_t>(full[std::size_t(i)].originX * scale / 65536);
    s.originY = static_cast<std::int16_t>(full[std::size_t(i)].originY * scale / 65536);
    return s;
}

std::vector<std::uint8_t> BuildZoomLevelFile(const fmt::ShapeSheet& full, int level)
{
    plat::Buffer work = ZoomWorkSquare(level);
    fmt::ShapeSheet scaled(full.size());
    for (std::size_t i = 0; i < full.size(); ++i) scaled[i] = ScaleTerrainShape(full, static_cast<int>(i), level, work);
    return fmt::EncodeShpSheet(scaled);
}

std::string ZoomLevelFileName(int bank, int level)
{
    char name[64];
    std::snprintf(name, sizeof name, "Game Data\\Graphics\\TER%2.2dz%d.shp", bank, level);
    return name;
}

bool WriteZoomLevelFile(int bank, int level, const std::vector<std::uint8_t>& file, std::string* error)
{
    return fmt::WriteFileAtomic(ResolveGamePath(ZoomLevelFileName(bank, level)), file, error);
}

bool WriteAllZoomLevelFiles(int& written, std::string& error)
{
    written = 0;
    struct Job {
        int bank;
        fmt::ShapeSheet full;
        std::array<std::vector<std::uint8_t>, kZoomLevels> files;
    };
    std::vector<Job> jobs;
    for (int bank = 0; bank < kTerrainBanks; ++bank) {
        const std::string path = ResolveGamePath(FullSizeFileName(bank));
        // A bank without a full-size file is skipped, not reported as an error.
        if (!std::filesystem::is_regular_file(path)) continue;
        std::vector<std::uint8_t> bytes;
        Job job{bank, {}, {}};
        if (!fmt::ReadWholeFile(path, bytes, &error) || !fmt::DecodeShpSheet(bytes, job.full, error)) {
            error = FullSizeFileName(bank) + ": " + error;
            return false;
        }
        jobs.push_back(std::move(job));
    }
    // The banks are independent: scaled on every core, written in bank order.
    const unsigned workers = std::max(1u, std::min(std::thread::hardware_concurrency(), 4u));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < workers; ++t)
        threads.emplace_back([&jobs, t, workers] {
            // With 4 workers, worker 1 takes jobs 1, 5, 9 and so on. No two threads touch the same
            // job, so no lock is needed.
            for (std::size_t j = t; j < jobs.size(); j += workers)
                for (int z = 0; z < kZoomLevels; ++z)
                    if (z != kFullSizeZoomLevel) jobs[j].files[std::size_t(z)] = BuildZoomLevelFile(jobs[j].full, z);
        });
    for (std::thread& t : threads) t.join();
    for (const Job& job : jobs)
        for (int z = 0; z < kZoomLevels; ++z) {
            if (z == kFullSizeZoomLevel) continue;
            // The first failure ends the run; files written before it stay and remain counted.
            if (!WriteZoomLevelFile(job.bank, z, job.files[std::size_t(z)], &error)) {
                error = ZoomLevelFileName(job.bank, z) + ": " + error;
                return false;
            }
            ++written;
        }
    return true;
}
