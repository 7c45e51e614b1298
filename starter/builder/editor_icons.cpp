/*
 * Writes the sprite sheets the unit editor shows. BuildEditorIcons builds the icon banks in
 * memory, copies the hull and turret frames of each listed icon to the sprite numbers given by a
 * table, adds four sheets of drawn soldiers, and writes one .shp per sheet. The steps share a map
 * from file number to sheet, and the soldier sheets go in after the copied frames.
 */
#include "starter/builder/editor_icons.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "formats/game_palette.h"
#include "formats/shp.h"

#include "starter/builder/banks.h"
#include "starter/builder/canvas.h"
#include "starter/builder/text_source.h"
#include "tools/unitdb/model/unit_icons.h"

namespace starter {
namespace {

constexpr int kSoldierSheets[] = {10, 11, 12, 13};
constexpr int kSoldierEntries = 62;   // directory indexes 1..61 are used

std::uint8_t Nearest(int r, int g, int b)
{
    const auto& p = fmt::GamePalette();
    // The largest possible distance is 3 * 255 * 255 = 195075, so the first colour tried always
    // replaces this start value. On a tie the lower index wins.
    int best = 0, bestDist = 1 << 30;
    for (int i = 16; i < 112; ++i) {   // the plain ramps, clear of the cycling ranges
        int dr = p[std::size_t(3 * i)] - r, dg = p[std::size_t(3 * i + 1)] - g, db = p[std::size_t(3 * i + 2)] - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDist) bestDist = d, best = i;
    }
    return static_cast<std::uint8_t>(best);
}

// A single transparent pixel fills unused slots; Frame takes a shape of this size to mean that no
// picture is there.
fmt::Shape8 Blank()
{
    Canvas c(1, 1);
    return c.Take();
}

void Put(std::map<int, fmt::ShapeSheet>& files, int sprite, const fmt::Shape8& frame)
{
    // The sprite number divided by 100 names the file, so sprite 1234 goes to file 12; SpriteIndex
    // gives the slot in it.
    fmt::ShapeSheet& sheet = files[sprite / 100];
    std::size_t index = std::size_t(unitdb::SpriteIndex(sprite));
    while (sheet.size() <= index) sheet.push_back(Blank());
    // A second frame for the same sprite replaces the first.
    sheet[index] = frame;
}

// Soldier figures: b men of the group's uniform, or a team round a heavy weapon.
fmt::Shape8 Soldiers(int men, bool heavyWeapon, std::uint8_t uniform, std::uint8_t dark)
{
    Canvas c(30, 22);
    c.SetOrigin(15, 11);
    for (int i = 0; i < men; ++i) {
        // Five men stand in a row, and odd rows shift right by two. Man 7 lands at x = 4 + 10 + 2
        // = 16, y = 4 + 7 = 11. Thirteen men need three rows, which still fit the 30 by 22 canvas.
        int x = 4 + (i % 5) * 5 + (i / 5 % 2) * 2, y = 4 + (i / 5) * 7;
        c.Disc(x, y, 2, uniform);
        // Drawn after the disc because the first dark pixel covers the disc's right edge.
        c.Set(x + 2, y, dark);
        c.Set(x + 3, y, dark);
    }
    if (heavyWeapon) {
        c.Line(8, 17, 24, 17, dark);
        c.Line(8, 18, 24, 18, dark);
        c.Disc(10, 19, 2, dark);
    }
    return c.Take();
}

void SoldierSheets(std::map<int, fmt::ShapeSheet>& files)
{
    const int uniforms[4][3] = {{96, 110, 60}, {110, 110, 100}, {150, 130, 90}, {170, 150, 110}};
    for (int g = 0; g < 4; ++g) {
        std::uint8_t uniform = Nearest(uniforms[g][0], uniforms[g][1], uniforms[g][2]);
        std::uint8_t dark = Nearest(uniforms[g][0] / 2, uniforms[g][1] / 2, uniforms[g][2] / 2);
        fmt::ShapeSheet& sheet = files[kSoldierSheets[g]];
        // Assigning replaces whatever the map held under this file number. Slot 0 stays blank, as
        // the loop starts at 1.
        sheet.assign(kSoldierEntries, Blank());
        for (int index = 1; index < kSoldierEntries; ++index) {
            // Index 40 - 3b holds b men (37 for one, 1 for thirteen); the rest are teams.
            bool squad = index <= 37 && (40 - index) % 3 == 0;
            // Teams have two to five men: index 38 gives 2 + 38 % 4 = 4.
            int men = squad ? (40 - index) / 3 : 2 + index % 4;
            sheet[std::size_t(index)] = Soldiers(men, !squad, uniform, dark);
        }
    }
}

// The result points into banks, so it holds only while that map's sheets are left unchanged. A
// missing bank, a frame out of range and a blank one all give null.
const fmt::Shape8* Frame(const std::map<int, fmt::ShapeSheet>& banks, int bank, int frame)
{
    auto it = banks.find(bank);
    if (it == banks.end() || frame < 0 || frame >= int(it->second.size())) return nullptr;
    const fmt::Shape8& s = it->second[std::size_t(frame)];
    return s.width > 1 || s.height > 1 ? &s : nullptr;
}

std::vector<int> StarterIcons(const std::string& path, std::string& error)
{
    std::vector<std::string> lines;
    std::vector<int> icons;
    if (!ReadSourceLines(path, lines, error)) return icons;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        int n = -1;
        // Only the number at the start of a line is used. Lines without one, or with one outside 0
        // to kLastIcon, are skipped silently, and the limit guards the table lookup in
        // BuildEditorIcons.
        if (in >> n && n >= 0 && n <= unitdb::kLastIcon) icons.push_back(n);
    }
    return icons;
}

} // namespace

bool BuildEditorIcons(const std::string& contentDir, const std::string& outDir, const std::vector<FlagRow>& flags,
                      std::string& error)
{
    std::vector<IconBank> built;
    if (!BuildIconBanks(contentDir + "/icons.txt", flags, built, error)) return false;
    std::map<int, fmt::ShapeSheet> banks;
    for (IconBank& b : built) banks[b.bank] = std::move(b.sheet);
    std::vector<int> icons = StarterIcons(contentDir + "/icons.txt", error);
    // An empty list is valid, so failure is told by the message alone. The caller must therefore
    // pass in an empty error string, or an old message would stop the build here.
    if (!error.empty()) return false;

    // The editor's table files the sprites apart from the game's banks: each
    // starter icon's pictures are copied to the sprites the table names.
    std::map<int, fmt::ShapeSheet> files;
    for (int n : icons) {
        const unitdb::IconPair pair = unitdb::IconPairTable()[std::size_t(n)];
        // Each hundred icons has a hull bank and a turret bank: icon 234 is frame 34 of banks 5
        // and 6.
        const fmt::Shape8* hull = Frame(banks, 1 + 2 * (n / 100), n % 100);
        const fmt::Shape8* turret = Frame(banks, 2 + 2 * (n / 100), n % 100);
        // Hull and turret are handled separately, so an icon with only one of them still gets that
        // one copied.
        for (auto [sprite, frame] : {std::pair{int(pair.hull), hull}, std::pair{int(pair.turret), turret}})
            if (sprite >= 0 && frame) Put(files, sprite, *frame);
    }
    SoldierSheets(files);
    for (auto& [file, sheet] : files) {
        // A sheet numbered like a game bank is refused before it is written. The map runs in
        // ascending order, so sheets with lower numbers are already on disk by then.
        if (banks.count(file)) return error = "editor sprites would replace the game's bank " + std::to_string(file), false;
        char name[64];
        // The number is padded to four digits, so file 12 becomes Icon0012.shp.
        std::snprintf(name, sizeof name, "/game data/graphics/Icon%.4d.shp", file);
        if (!WriteGameFile(outDir + name, fmt::EncodeShpSheet(sheet), error)) return false;
    }
    return true;
}

} // namespace starter
