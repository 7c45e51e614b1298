/*
 * Renders the sheets, pictures and fonts found under a folder as PNG files for viewing.
 * WriteContactSheets gathers and sorts the paths, decodes each file by its kind into one Image of
 * palette indexes, and passes that to the PNG writer. Sheets and fonts are shown in the game
 * palette, while a picture brings its own. A file that fails is noted with its message and the
 * loop goes on to the next.
 */
#include "starter/builder/contact_sheet.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "formats/file_io.h"
#include "formats/font.h"
#include "formats/game_palette.h"
#include "formats/lbm.h"
#include "formats/shp.h"

#include "platform/png_writer.h"

namespace starter {

namespace fs = std::filesystem;

namespace {

constexpr int kSheetWidth = 1300;
constexpr int kGap = 4;
constexpr std::uint8_t kPaper = 52;   // a mid grey between the frames
constexpr std::uint8_t kBorder = 15;  // the box round each frame
constexpr std::uint8_t kEmpty = 250;  // transparent pixels inside a frame

plat::Palette ToPalette(const std::array<std::uint8_t, 768>& raw)
{
    plat::Palette p{};
    // Colour i is taken from bytes 3i, 3i + 1 and 3i + 2.
    for (int i = 0; i < 256; ++i) p[std::size_t(i)] = {raw[std::size_t(i) * 3], raw[std::size_t(i) * 3 + 1], raw[std::size_t(i) * 3 + 2]};
    return p;
}

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

// Frames flow left to right in rows, each in a one-pixel box.
Image LayOut(const fmt::ShapeSheet& sheet)
{
    struct Place {
        int x, y;
    };
    // The first pass only decides positions, because the pixel array cannot be indexed by row
    // until the final width is known. The second pass reads places with the same index as the
    // sheet.
    std::vector<Place> places;
    int x = kGap, y = kGap, rowHeight = 0, width = 0;
    for (const fmt::Shape8& s : sheet) {
        const int w = s.width + 2, h = s.height + 2;
        // The first frame of a row never wraps, so a frame wider than the sheet gets a row to
        // itself and widens the image instead of leaving an empty row. Frames 100 pixels wide take
        // 106 each with box and gap, so twelve fit and the thirteenth, at x 1276, moves down.
        if (x + w + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
        // x has already moved past the gap after the frame, so the width includes the right
        // margin.
        width = std::max(width, x);
    }
    Image img;
    // The minimum gives an empty sheet a real image, 16 by 8 pixels of paper.
    img.width = std::max(width, 16);
    img.height = y + rowHeight + kGap;
    img.pixels.assign(std::size_t(img.width) * std::size_t(img.height), kPaper);
    for (std::size_t k = 0; k < sheet.size(); ++k) {
        const fmt::Shape8& s = sheet[k];
        const int ox = places[k].x, oy = places[k].y;
        for (int yy = 0; yy < s.height + 2; ++yy)
            for (int xx = 0; xx < s.width + 2; ++xx) {
                const bool edge = yy == 0 || xx == 0 || yy == s.height + 1 || xx == s.width + 1;
                std::uint8_t v = kBorder;
                if (!edge) {
                    // Subtracting one steps over the box line, turning a position in the box into
                    // one in the frame.
                    const std::size_t at = std::size_t(yy - 1) * std::size_t(s.width) + std::size_t(xx - 1);
                    // The mask decides, so a transparent pixel shows kEmpty whatever index is
                    // stored under it.
                    v = s.mask[at] ? s.pixels[at] : kEmpty;
                }
                img.pixels[std::size_t(oy + yy) * std::size_t(img.width) + std::size_t(ox + xx)] = v;
            }
    }
    return img;
}

// A font specimen: every printable character, then a sentence.
Image FontSpecimen(const fmt::Font& font)
{
    const std::string lines[] = {
        " !\"#$%&'()*+,-./0123456789:;<=>?@",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`",
        "abcdefghijklmnopqrstuvwxyz{|}~",
        "SAVED GAMES  Turn 12  T-72B1 (Russia) 1,250 pts",
    };
    Image img;
    for (const std::string& line : lines) {
        int w = 0;
        for (unsigned char c : line) w += font.glyphs[c].width;
        // The image is as wide as the widest line plus a gap on either side, which keeps the
        // unchecked pixel writes below in range.
        img.width = std::max(img.width, w + 2 * kGap);
    }
    img.height = int(std::size(lines)) * (font.lineHeight + kGap) + kGap;
    img.pixels.assign(std::size_t(img.width) * std::size_t(img.height), 0);
    int y = kGap;
    for (const std::string& line : lines) {
        int x = kGap;
        for (unsigned char c : line) {
            const fmt::FontGlyph& g = font.glyphs[c];
            for (int gy = 0; gy < font.lineHeight; ++gy)
                for (int gx = 0; gx < g.width; ++gx) {
                    const std::uint8_t v = g.pixels[std::size_t(gy) * std::size_t(g.width) + std::size_t(gx)];
                    // Ink is tested first, then the font's marker value; other nonzero values get
                    // a colour of their own so that they stand out from the background.
                    const std::uint8_t colour = v == fmt::kFontInk ? 11 : v == font.marker ? 255 : v ? 14 : 0;
                    img.pixels[std::size_t(y + gy) * std::size_t(img.width) + std::size_t(x + gx)] = colour;
                }
            x += g.width;
        }
        y += font.lineHeight + kGap;
    }
    return img;
}

// Flattens the path into one file name. The old extension stays, so a.shp and a.lbm become
// a.shp.png and a.lbm.png and do not overwrite each other.
std::string PngName(const fs::path& rel)
{
    std::string name = rel.generic_string();
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), ' ', '_');
    return name + ".png";
}

} // namespace

ContactResult WriteContactSheets(const std::string& gameFolder, const std::string& outDir)
{
    ContactResult result;
    std::error_code ec;
    fs::create_directories(outDir, ec);
    std::vector<fs::path> files;
    // Errors go to ec instead of being thrown. The walk ends at the first one, and the files found
    // up to then are still rendered; a folder that cannot be opened gives an empty result.
    for (auto it = fs::recursive_directory_iterator(gameFolder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        // A .dat file counts as a font only directly inside a folder named exactly fonts; the
        // extension may be in either case.
        const bool font = ext == ".dat" && it->path().parent_path().filename() == "fonts";
        if (ext == ".shp" || ext == ".lbm" || font) files.push_back(it->path());
    }
    // Directory order is unspecified, so sorting keeps the result lists in a stable order.
    std::sort(files.begin(), files.end());
    const plat::Palette gamePalette = ToPalette(fmt::GamePalette());
    for (const fs::path& file : files) {
        const fs::path rel = fs::relative(file, gameFolder, ec);
        std::vector<std::uint8_t> bytes;
        std::string error;
        Image img;
        plat::Palette palette = gamePalette;
        bool ok = fmt::ReadWholeFile(file.string(), bytes, &error);
        // The filter above lets through three extensions, which differ in their last letter: t for
        // .dat, p for .shp and m for .lbm. It also ensures the extension is not empty, as back()
        // requires.
        const char kind = char(std::tolower(file.extension().string().back()));
        if (ok && kind == 't') {
            fmt::Font font;
            ok = fmt::DecodeFont(bytes, font, error);
            if (ok) img = FontSpecimen(font);
        } else if (ok && kind == 'p') {
            fmt::ShapeSheet sheet;
            ok = fmt::DecodeShpSheet(bytes, sheet, error);
            if (ok) img = LayOut(sheet);
        } else if (ok) {
            fmt::Picture8 pic;
            ok = fmt::DecodeLbm(bytes, pic, error);
            if (ok) {
                img = {pic.width, pic.height, pic.pixels};
                palette = ToPalette(pic.palette);
            }
        }
        const std::string out = (fs::path(outDir) / PngName(rel)).string();
        // A failed write is reported the same way as a failed decode, since both leave ok false.
        if (ok) ok = plat::WritePalettePng(out, img.width, img.height, img.pixels, palette, &error);
        if (ok)
            result.written.push_back(out);
        else
            result.failed.push_back(rel.generic_string() + ": " + error);
    }
    return result;
}

} // namespace starter
