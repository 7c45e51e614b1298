// The impact pictures of the missile defences in the starter folder: the
// smoke dischargers' shot (picture 1500, 14 frames from frame 0 of icon bank
// 15) and the close-in weapon's intercept burst (picture 6415, 31 frames from
// frame 15 of icon bank 64) each have every frame they play drawn.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/picture.h"
#include "formats/shp.h"

namespace {

fmt::ShapeSheet IconBank(const char* file)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    const std::string path = std::string(KRV_GAMEFOLDER) + "/game data/graphics/" + file;
    EXPECT_TRUE(fmt::ReadWholeFile(path, bytes, &error)) << path << ": " << error;
    fmt::ShapeSheet sheet;
    EXPECT_TRUE(fmt::DecodeShpSheet(bytes, sheet, error)) << path << ": " << error;
    return sheet;
}

bool Drawn(const fmt::Shape8& s)
{
    for (std::uint8_t m : s.mask)
        if (m) return true;
    return false;
}

} // namespace

TEST(ImpactPicturesStarter, TheDischargerShotAndTheInterceptBurstHaveTheirFrames)
{
    struct Case {
        int picture, frames;
    };
    for (const Case c : {Case{1500, 14}, Case{6415, 31}}) {
        char file[32];
        std::snprintf(file, sizeof file, "icon%4.4d.shp", c.picture / 100);
        const fmt::ShapeSheet sheet = IconBank(file);
        const int first = c.picture % 100;
        // The last frame of a sequence is its end mark: frames - 1 pictures show.
        ASSERT_GE(static_cast<int>(sheet.size()), first + c.frames - 1) << c.picture;
        for (int f = first; f < first + c.frames - 1; ++f)
            EXPECT_TRUE(Drawn(sheet[static_cast<std::size_t>(f)])) << c.picture << " frame " << f;
    }
}
