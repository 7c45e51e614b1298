/*
 * Fills the editor's folder with two files copied unchanged from the content directory and two
 * JPEG pictures painted in code. WritePicture paints the scene into an RGB buffer, lays an
 * optional title over it, then encodes and writes it. The first failure ends the build with false,
 * and files written before it are not removed.
 */
#include "starter/builder/editor_files.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "formats/file_io.h"

#include "starter/builder/canvas.h"
#include "starter/builder/fonts.h"
#include "starter/builder/jpeg_writer.h"
#include "starter/builder/text_source.h"

namespace starter {

namespace {

namespace fs = std::filesystem;

struct Rgb {
    std::uint8_t r, g, b;
};

// A dusk sky over a plain, a tank's silhouette on the skyline.
std::vector<std::uint8_t> DuskPicture(int w, int h)
{
    std::vector<std::uint8_t> rgb(std::size_t(w) * std::size_t(h) * 3);
    // The skyline lies two thirds down: row 320 in a picture 480 high.
    int horizon = h * 2 / 3;
    auto put = [&](int x, int y, Rgb c) {
        // Parts of the tank that fall outside the picture are dropped here instead of writing past
        // the buffer.
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
        rgb[i] = c.r, rgb[i + 1] = c.g, rgb[i + 2] = c.b;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double t = double(y) / horizon;
            Rgb sky{std::uint8_t(40 + 200 * t), std::uint8_t(50 + 110 * t), std::uint8_t(110 - 40 * t)};
            // The ground darkens towards the viewer: 159 rows below the skyline, red has gone from
            // 50 to 31 and green from 60 to 45.
            Rgb ground{std::uint8_t(50 - (y - horizon) / 8), std::uint8_t(60 - (y - horizon) / 10), 30};
            put(x, y, y < horizon ? sky : ground);
        }
    // The tank: hull, turret and gun, black against the sky.
    int s = w / 64;
    // The tank is measured in units of s, a sixty-fourth of the width rounded down. At width 640 s
    // is 10, so the hull is 240 by 50 pixels; at 400 it is 6.
    int cx = w / 2, base = horizon;
    Rgb black{12, 12, 16};
    for (int y = base - 5 * s; y < base; ++y)
        for (int x = cx - 12 * s; x < cx + 12 * s; ++x) put(x, y, black);
    for (int y = base - 9 * s; y < base - 5 * s; ++y)
        for (int x = cx - 6 * s; x < cx + 4 * s; ++x) put(x, y, black);
    // The gun starts at the turret's right end, cx + 4s, so the two must be moved together.
    for (int y = base - 8 * s; y < base - 7 * s; ++y)
        for (int x = cx + 4 * s; x < cx + 20 * s; ++x) put(x, y, black);
    // Road wheels.
    for (int k = -4; k <= 4; ++k)
        for (int dy = -s; dy <= s; ++dy)
            for (int dx = -s; dx <= s; ++dx)
                if (dx * dx + dy * dy <= s * s) put(cx + k * 5 * s / 2 + dx, base - s + dy, Rgb{30, 30, 30});
    return rgb;
}

// The title depends on this font file being installed; if RenderFont fails, so does the whole
// build of the editor's files.
constexpr const char* kTitleFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The program's name across the sky, light on the dusk.
bool DrawTitle(std::vector<std::uint8_t>& rgb, int w, const char* title, int size, int top, std::string& error)
{
    fmt::Font font;
    if (!RenderFont(kTitleFont, size, font, error)) return false;
    Canvas c(w, size * 2);
    // Colour 15 never reaches the picture, because only the mask is read below and marked pixels
    // get a fixed RGB value.
    c.TextCentred(font, 0, 0, w, size * 2, title, 15);
    const fmt::Shape8& s = c.Shape();
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.mask[std::size_t(y * s.width + x)]) {
                // This index is not checked, so top plus twice the size must stay within the
                // picture's height.
                std::size_t i = (std::size_t(top + y) * std::size_t(w) + std::size_t(x)) * 3;
                rgb[i] = 250, rgb[i + 1] = 235, rgb[i + 2] = 200;
            }
    return true;
}

bool WritePicture(const std::string& path, int w, int h, const char* title, std::string& error)
{
    std::vector<std::uint8_t> rgb = DuskPicture(w, h);
    // A height of 480 gives size 48 and top 60, so the title band covers rows 60 to 155, well
    // above the skyline. A null title leaves the scene bare.
    if (title && !DrawTitle(rgb, w, title, h / 10, h / 8, error)) return false;
    std::vector<std::uint8_t> jpeg;
    if (!EncodeJpeg(w, h, rgb, 90, jpeg, error)) return false;
    return WriteGameFile(path, jpeg, error);
}

} // namespace

bool BuildEditorFiles(const std::string& contentDir, const std::string& outDir, std::string& error)
{
    const fs::path folder = fs::path(outDir) / kEditorFolder;
    for (const char* name : {"GVKRV.ini", "GVKRVHelp.htm"}) {
        std::vector<std::uint8_t> bytes;
        if (!fmt::ReadWholeFile((fs::path(contentDir) / "editor" / name).string(), bytes, &error)) return false;
        if (!WriteGameFile((folder / name).string(), bytes, error)) return false;
    }
    return WritePicture((folder / "GVKRVSplash.jpg").string(), 640, 480, "GravlinKRV", error) &&
           WritePicture((folder / "GVKRVAbout.jpg").string(), 400, 300, nullptr, error);
}

} // namespace starter
