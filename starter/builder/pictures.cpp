/*
 * Draws the interface pictures and writes them to the picture folder under the output directory.
 * Most are painted in palette indexes, on a Canvas or straight into a pixel array, and then
 * encoded together with the game palette. The intro picture alone is turned into RGB first, as it
 * is stored as a JPEG. BuildPictures runs the steps in turn and stops at the first failure,
 * leaving the files already written in place.
 */
#include "starter/builder/pictures.h"

#include <algorithm>

#include "formats/game_palette.h"
#include "formats/lbm.h"

#include "starter/builder/canvas.h"
#include "starter/builder/fonts.h"
#include "starter/builder/jpeg_writer.h"
#include "starter/builder/sheet_pictures.h"
#include "starter/builder/text_source.h"
#include "starter/builder/windows_icons.h"

namespace starter {

// Joined directly to the output directory and a file name, so it needs the slash at both ends.
static constexpr const char* kInterface = "/game data/pictures/interface/";
// Read from the system when the pictures are built; if RenderFont fails on it, the whole build of
// the pictures fails.
static constexpr const char* kTitleFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

fmt::Picture8 PalettePicture()
{
    fmt::Picture8 pic;
    pic.width = 128;
    pic.height = 128;
    pic.hasPalette = true;
    pic.palette = fmt::GamePalette();
    pic.pixels.resize(128 * 128);
    // Sixteen swatches of 8 pixels a side in each direction: the pixel at x 20, y 9 lies in column
    // 2 of row 1 and gets colour 1 * 16 + 2 = 18.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) pic.pixels[std::size_t(y * 128 + x)] = std::uint8_t((y / 8) * 16 + x / 8);
    return pic;
}

// A tank in profile facing right, its hull bottom at (x, y).
static void DrawTank(Canvas& c, int x, int y, int scale, std::uint8_t body, std::uint8_t dark)
{
    // Shape offsets are in tank units, and scale is the number of pixels to a unit. With the gun
    // the tank is 36 units long and 12 high.
    auto s = [&](int v) { return v * scale; };
    c.Polygon({{x, y - s(3)}, {x + s(4), y}, {x + s(26), y}, {x + s(30), y - s(3)}, {x + s(28), y - s(7)},
               {x + s(2), y - s(7)}},
              body);
    c.Polygon({{x + s(8), y - s(7)}, {x + s(10), y - s(12)}, {x + s(20), y - s(12)}, {x + s(22), y - s(7)}}, body);
    c.FillRect(x + s(21), y - s(11), x + s(36), y - s(10), dark);
    for (int w = 0; w < 5; ++w) c.Disc(x + s(6) + w * s(5), y - s(2), s(2), dark);
}

fmt::Shape8 WindowIconShape()
{
    Canvas c(32, 32);
    c.Polygon({{8, 1}, {23, 1}, {31, 15}, {23, 30}, {8, 30}, {0, 15}}, 20);
    c.Polygon({{8, 1}, {23, 1}, {31, 15}, {23, 30}, {8, 30}, {0, 15}}, 18);
    // Drawn slightly smaller than the hexagon beneath, which stays visible as a rim.
    c.Polygon({{9, 3}, {22, 3}, {29, 15}, {22, 28}, {9, 28}, {2, 15}}, 21);
    DrawTank(c, 6, 22, 1, 75, 81);
    return c.Take();
}

// The intro picture: a column of tanks on a ridge under an evening sky.
static bool SplashPicture(std::vector<std::uint8_t>& jpeg, std::string& error)
{
    Canvas c(640, 480);
    // The sky is laid in flat bands: colours 64 to 71 going down to row 109, then 243 down to 240
    // in steps of 55 rows.
    for (int y = 0; y < 330; ++y) c.FillRect(0, y, 640, y + 1, std::uint8_t(y < 110 ? 64 + y / 14 : 243 - std::min(3, (y - 110) / 55)));
    for (int x = 0; x < 640; ++x) {
        // Two sine waves of different length make the ridge uneven; its top stays between rows 288
        // and 372.
        const int ridge = 330 - int(30 * __builtin_sin(x / 90.0)) - int(12 * __builtin_sin(x / 23.0));
        c.FillRect(x, ridge, x + 1, 480, 17);
        c.FillRect(x, ridge + 40 + x % 7, x + 1, 480, 16);
    }
    for (int i = 0; i < 4; ++i) DrawTank(c, 90 + i * 130, 318 + (i % 2) * 6 - i * 4, 3, 80, 83);
    fmt::Font title;
    if (!RenderFont(kTitleFont, 64, title, error)) return false;
    fmt::Font small;
    if (!RenderFont(kTitleFont, 18, small, error)) return false;
    // The dark copy, 4 pixels lower and to the right, must come first to serve as the title's
    // shadow.
    c.TextCentred(title, 4, 84, 644, 204, "KARVODEN", 83);
    c.TextCentred(title, 0, 80, 640, 200, "KARVODEN", 240);
    c.TextCentred(small, 0, 190, 640, 230, "The Quorvale's Karvoden", 83);
    c.TextCentred(small, 0, 430, 640, 470, "Modern tactical warfare on the hex map", 99);

    const auto& pal = fmt::GamePalette();
    const fmt::Shape8& s = c.Shape();
    std::vector<std::uint8_t> rgb;
    rgb.reserve(s.pixels.size() * 3);
    // The palette holds three bytes a colour, so index 10 takes bytes 30 to 32.
    for (std::uint8_t p : s.pixels)
        for (int k = 0; k < 3; ++k) rgb.push_back(pal[p * 3u + unsigned(k)]);
    return EncodeJpeg(640, 480, rgb, 90, jpeg, error);
}

bool BuildPictures(const std::string& outDir, std::string& error)
{
    const std::string dir = outDir + kInterface;
    const auto& pal = fmt::GamePalette();
    if (!WriteGameFile(dir + "palette.lbm", fmt::EncodeLbm(PalettePicture(), fmt::LbmForm::Pbm, true), error))
        return false;
    const fmt::ShapeSheet mouse = MouseSheet();
    // The frame numbers follow the order in which MouseSheet pushes its shapes; a change there
    // must be matched here.
    const struct {
        const char* name;
        int frame;
    } cursors[] = {{"arrow.cur", 0}, {"Gunsight.cur", 1}, {"hourglass.cur", 2}};
    for (const auto& cur : cursors)
        if (!WriteGameFile(dir + cur.name, EncodeWindowsIcon(mouse[std::size_t(cur.frame)], pal, IconKind::Cursor), error))
            return false;
    if (!WriteGameFile(dir + "small.ico", EncodeWindowsIcon(WindowIconShape(), pal, IconKind::Icon), error)) return false;
    std::vector<std::uint8_t> jpeg;
    if (!SplashPicture(jpeg, error)) return false;
    return WriteGameFile(dir + "splash.jpg", jpeg, error);
}

} // namespace starter
