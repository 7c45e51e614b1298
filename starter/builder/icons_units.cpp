// The icon banks "icon%4.4d.shp". Unit icon n keeps its hull in frame n % 100
// of bank 1 + 2 x (n / 100) and its turret in the same frame of the next bank
// (the game's icon picture table says the same); pictures face east and are
// centred on their origin, so the map can turn and mirror them. Bank 14
// holds craters, obstacles, mines, wire, debris and wrecks, bank 18 the
// mission markers, bank 21 the parachutes, bank 96 the victory flags past frame 99 of the small-flag
// sheet (bank 95), banks 97 and 98 the nationality tags.
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>

#include "formats/shp.h"

#include "starter/builder/banks.h"
#include "starter/builder/canvas.h"
#include "starter/builder/icons_effects.h"
#include "starter/builder/text_source.h"

namespace starter {
namespace {

constexpr int kBankFrames = 102;  // frame 99 plus the largest direction offset
constexpr std::uint8_t kOlive = 74, kOliveLight = 77, kOliveDark = 72, kTrack = 81, kKhaki = 91;

Canvas Centred(int w, int h)
{
    Canvas c(w, h);
    c.SetOrigin(w / 2, h / 2);
    return c;
}

void Soldier(Canvas& c, int x, int y)
{
    c.Disc(x, y, 2, kOlive);
    c.Set(x, y, 90);
    c.Set(x + 2, y, kOliveDark);  // the rifle, pointing east
    c.Set(x + 3, y, kOliveDark);
}

Canvas Infantry(int men, bool heavy)
{
    Canvas c = Centred(22, 16);
    const int spots[6][2] = {{6, 4}, {13, 5}, {5, 11}, {12, 11}, {17, 8}, {9, 8}};
    for (int i = 0; i < men && i < 6; ++i) Soldier(c, spots[i][0], spots[i][1]);
    if (heavy) {
        c.Line(9, 8, 19, 8, kTrack);
        c.Line(9, 9, 19, 9, kTrack);
    }
    return c;
}

Canvas Tracked(int length, int width, std::uint8_t body)
{
    Canvas c = Centred(length + 2, width + 2);
    c.FillRect(1, 1, length + 1, 4, kTrack);
    c.FillRect(1, width - 2, length + 1, width + 1, kTrack);
    c.FillRect(2, 3, length, width - 1, body);
    c.FrameRect(2, 3, length, width - 1, kOliveDark);
    return c;
}

Canvas Wheeled(int length, int width, std::uint8_t body, bool cab)
{
    Canvas c = Centred(length + 2, width + 4);
    for (int i = 0; i < 3; ++i) {
        const int x = 3 + i * (length - 5) / 2;
        c.FillRect(x, 0, x + 3, 2, kTrack);
        c.FillRect(x, width + 2, x + 3, width + 4, kTrack);
    }
    c.FillRect(1, 2, length + 1, width + 2, body);
    if (cab) c.FillRect(length - 5, 2, length + 1, width + 2, kOliveLight);
    c.FrameRect(1, 2, length + 1, width + 2, kOliveDark);
    return c;
}

Canvas Turret(int radius, int barrel, std::uint8_t colour)
{
    Canvas c = Centred(2 * (radius + barrel) + 2, 2 * radius + 2);
    const int cx = c.Width() / 2, cy = c.Height() / 2;
    c.Line(cx, cy, cx + radius + barrel, cy, kOliveDark);
    c.Disc(cx, cy, radius, colour);
    c.Set(cx - 1, cy - 1, kOliveLight);
    return c;
}

Canvas Launcher(int length, std::uint8_t colour)
{
    Canvas c = Centred(2 * length + 2, 10);
    c.FillRect(length - 3, 2, length + length / 2, 8, colour);
    c.FrameRect(length - 3, 2, length + length / 2, 8, kOliveDark);
    return c;
}

Canvas TowedGun(int barrel)
{
    Canvas c = Centred(2 * barrel + 4, 14);
    const int cx = c.Width() / 2;
    c.Line(cx - barrel, 3, cx, 7, kOliveDark);
    c.Line(cx - barrel, 11, cx, 7, kOliveDark);
    c.FillRect(cx - 2, 2, cx + 2, 4, kTrack);
    c.FillRect(cx - 2, 10, cx + 2, 12, kTrack);
    c.FillRect(cx - 3, 5, cx + 3, 9, kOlive);
    c.Line(cx, 7, cx + barrel, 7, kOliveDark);
    return c;
}

Canvas Boat(int length)
{
    Canvas c = Centred(length + 2, 12);
    c.Polygon({{1, 2}, {length - 6, 2}, {length + 1, 6}, {length - 6, 10}, {1, 10}}, 50);
    c.FillRect(4, 4, length - 8, 8, 52);
    return c;
}

Canvas Helicopter(int length)
{
    Canvas c = Centred(length + 2, 12);
    c.Line(1, 6, length / 2, 6, kOliveDark);
    c.FillRect(length / 2 - 2, 3, length, 9, kOlive);
    c.Disc(length - 2, 6, 3, kOliveLight);
    return c;
}

Canvas Rotor(int radius)
{
    Canvas c = Centred(2 * radius + 1, 2 * radius + 1);
    c.Line(0, radius, 2 * radius, radius, 84);
    c.Line(radius, 0, radius, 2 * radius, 84);
    return c;
}

Canvas Jet(int length)
{
    Canvas c = Centred(length + 2, length);
    const int m = length / 2;
    c.Polygon({{length + 1, m}, {2, 1}, {8, m}, {2, length - 1}}, 50);
    c.Line(4, m, length, m, 53);
    return c;
}

struct UnitPictures {
    Canvas hull;
    Canvas turret;
};

bool PicturesOfKind(const std::string& kind, UnitPictures& out)
{
    const std::map<std::string, std::function<UnitPictures()>> kinds = {
        {"hq", [&] { return UnitPictures{Infantry(3, false), Centred(1, 1)}; }},
        {"squad", [&] { return UnitPictures{Infantry(5, false), Centred(1, 1)}; }},
        {"team", [&] { return UnitPictures{Infantry(2, false), Centred(1, 1)}; }},
        {"heavyteam", [&] { return UnitPictures{Infantry(3, true), Centred(1, 1)}; }},
        {"mortar", [&] { return UnitPictures{Infantry(3, true), Turret(2, 3, kKhaki)}; }},
        {"gun", [&] { return UnitPictures{TowedGun(12), Centred(1, 1)}; }},
        {"tank", [&] { return UnitPictures{Tracked(26, 16, kOlive), Turret(5, 14, kOliveLight)}; }},
        {"heavytank", [&] { return UnitPictures{Tracked(30, 18, kOlive), Turret(6, 16, kOliveLight)}; }},
        {"lighttank", [&] { return UnitPictures{Tracked(22, 14, kOlive), Turret(4, 10, kOliveLight)}; }},
        {"assaultgun", [&] { return UnitPictures{Tracked(26, 16, kOliveLight), Turret(2, 16, kOlive)}; }},
        {"tracked", [&] { return UnitPictures{Tracked(24, 14, kOlive), Turret(3, 5, kOliveLight)}; }},
        {"launcher", [&] { return UnitPictures{Tracked(24, 14, kOlive), Launcher(8, kOliveLight)}; }},
        {"wheeled", [&] { return UnitPictures{Wheeled(22, 10, kOlive, false), Turret(4, 8, kOliveLight)}; }},
        {"truck", [&] { return UnitPictures{Wheeled(24, 10, kKhaki, true), Centred(1, 1)}; }},
        {"jeep", [&] { return UnitPictures{Wheeled(14, 8, kKhaki, true), Centred(1, 1)}; }},
        {"boat", [&] { return UnitPictures{Boat(24), Centred(1, 1)}; }},
        {"helo", [&] { return UnitPictures{Helicopter(26), Rotor(12)}; }},
        {"jet", [&] { return UnitPictures{Jet(26), Centred(1, 1)}; }},
    };
    const auto k = kinds.find(kind);
    if (k == kinds.end()) return false;
    out = k->second();
    return true;
}

fmt::ShapeSheet EmptyBank()
{
    fmt::ShapeSheet sheet(kBankFrames);
    for (auto& s : sheet) s = Centred(1, 1).Take();
    return sheet;
}

bool UnitBanks(const std::string& path, std::map<int, fmt::ShapeSheet>& banks, std::string& error)
{
    std::vector<std::string> lines;
    if (!ReadSourceLines(path, lines, error)) return false;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        int icon = 0;
        std::string kind;
        in >> icon >> kind;
        UnitPictures p{Centred(1, 1), Centred(1, 1)};
        if (!in || icon < 1 || icon > 199 || !PicturesOfKind(kind, p))
            return error = "icons.txt: bad line: " + line, false;
        const int hullBank = 1 + 2 * (icon / 100), frame = icon % 100;
        for (int b : {hullBank, hullBank + 1})
            if (!banks.count(b)) banks[b] = EmptyBank();
        banks[hullBank][std::size_t(frame)] = p.hull.Take();
        banks[hullBank + 1][std::size_t(frame)] = p.turret.Take();
    }
    return true;
}

// Bank 14 by frame: craters, dragon's teeth, minefields, wire, debris,
// rubble, burning and burnt-out wrecks.
Canvas ObstacleFrame(int f)
{
    Canvas c = Centred(24, 20);
    if (f >= 30 && f <= 33) {  // vehicle pits: an earth berm open to the rear
        c.FillRect(3, 4, 21, 7, 33);
        c.FillRect(3, 4, 6, 16, 33);
        c.FillRect(18, 4, 21, 16, 33);
        c.FillRect(6, 7, 18, 16, 81);
        return c;
    }
    if (f >= 64 && f <= 66) {  // foxholes: two or three dug scrapes
        for (int i = 0; i <= f - 63; ++i) {
            c.Disc(5 + i * 7, 8 + (i % 2) * 5, 3, 33);
            c.Disc(5 + i * 7, 8 + (i % 2) * 5, 1, 81);
        }
        return c;
    }
    if (f == 80) {  // a downed aircraft: fuselage, wings and a smoke smudge
        c.FillRect(3, 9, 21, 12, 82);
        c.FillRect(10, 3, 13, 18, 82);
        c.FillRect(3, 6, 5, 15, 80);
        c.Disc(17, 10, 2, 84);
        return c;
    }
    if (f == 91) {  // barbed wire on its pickets
        for (int i = 0; i < 5; ++i) {
            c.Line(2 + i * 4, 6, 5 + i * 4, 14, 50);
            c.Line(5 + i * 4, 14, 6 + i * 4, 6, 50);
        }
        c.Line(1, 10, 22, 10, 52);
        return c;
    }
    if (f <= 20) {  // craters and scattered debris
        c.Disc(12, 10, 5 + f % 3, 34);
        c.Disc(12, 10, 3, 81);
    } else if (f <= 25) {  // dragon's teeth
        for (int i = 0; i < 3; ++i) c.Polygon({{3 + i * 7, 15}, {6 + i * 7, 5}, {9 + i * 7, 15}}, 52);
    } else if (f <= 35) {  // minefield signs
        c.Polygon({{12, 3}, {20, 16}, {4, 16}}, 15);
        c.Polygon({{12, 7}, {16, 14}, {8, 14}}, 11);
    } else if (f <= 47) {  // barbed wire coils
        for (int i = 0; i < 5; ++i) {
            c.Line(2 + i * 4, 6, 5 + i * 4, 14, 50);
            c.Line(5 + i * 4, 14, 6 + i * 4, 6, 50);
        }
    } else if (f <= 63) {  // timber and stone debris, rubble
        const std::uint8_t colour = f < 56 ? 33 : 51;
        for (int i = 0; i < 6; ++i) c.FillRect(3 + (i * 7) % 18, 3 + (i * 5) % 13, 7 + (i * 7) % 18, 6 + (i * 5) % 13, colour);
    } else if (f >= 67 && f <= 69) {  // burning wreck
        c.FillRect(4, 6, 20, 14, 82);
        c.Disc(12, 8, 4, 117);
        c.Disc(12, 7, 2, 119);
    } else {  // burnt-out hulks
        c.FillRect(4, 6, 20, 14, 82);
        c.FrameRect(4, 6, 20, 14, 80);
        c.Disc(12, 10, 3, 84);
    }
    return c;
}

// Bank 18: fire-mission targets (0..2), smoke targets (3..5), the ten
// priority targets (6..15, drawn with the east frame offset of one), transport
// and light-aircraft mission targets (16, 17).
Canvas MarkerFrame(int f)
{
    Canvas c = Centred(21, 21);
    std::uint8_t colour = 15;
    if (f >= 3 && f <= 5) colour = 99;
    else if (f >= 6 && f <= 15) colour = 14;
    else if (f == 16 || f == 17) colour = 13;
    c.Line(10, 0, 10, 20, colour);
    c.Line(0, 10, 20, 10, colour);
    for (int a = 0; a < 360; a += 6) {
        const double r = a * 3.14159265 / 180;
        c.Set(10 + static_cast<int>(7 * std::cos(r)), 10 + static_cast<int>(7 * std::sin(r)), colour);
    }
    if (f >= 6 && f <= 15)  // the target's number as a row of dots
        for (int i = 0; i <= f - 6; ++i) c.Set(1 + i * 2, 19, 11);
    return c;
}

// Bank 21, frames 29..31: a paratrooper under his canopy, three ways of swinging.
Canvas ParachuteFrame(int f)
{
    Canvas c = Centred(21, 25);
    if (f < 29 || f > 31) return c;
    const int sway = f - 30;
    c.Polygon({{2, 8}, {6, 2}, {14, 2}, {18, 8}}, 15);
    c.Line(2, 8, 10 + sway, 18, 11);
    c.Line(18, 8, 10 + sway, 18, 11);
    c.Disc(10 + sway, 20, 2, kOlive);
    return c;
}

fmt::ShapeSheet FramesOf(Canvas (*frame)(int))
{
    fmt::ShapeSheet sheet;
    for (int f = 0; f < kBankFrames; ++f) sheet.push_back(frame(f).Take());
    return sheet;
}

// Flags by their small-flag frame, the frames of one bank (first to first + 99).
// The origin says where the flag stands from the point it is drawn at.
fmt::ShapeSheet FlagBank(const std::vector<FlagRow>& flags, int first, int w, int h, int originX, int originY)
{
    fmt::ShapeSheet sheet = EmptyBank();
    for (const FlagRow& f : flags) {
        const int frame = f.smallFrame - first;
        if (frame < 0 || frame >= 100) continue;
        Canvas c(w, h);
        c.SetOrigin(originX, originY);
        DrawFlag(c, 1, 1, w - 1, h - 1, f);
        c.FrameRect(0, 0, w, h, 80);
        sheet[std::size_t(frame)] = c.Take();
    }
    return sheet;
}

} // namespace

bool BuildIconBanks(const std::string& iconListPath, const std::vector<FlagRow>& flags, std::vector<IconBank>& out,
                    std::string& error)
{
    std::map<int, fmt::ShapeSheet> banks;
    if (!UnitBanks(iconListPath, banks, error)) return false;
    banks[14] = FramesOf(ObstacleFrame);
    banks[18] = FramesOf(MarkerFrame);
    if (!banks.count(21)) banks[21] = FramesOf(ParachuteFrame);  // no unit icons of the 1000s
    banks[15] = ImpactBank();
    banks[64] = FireBank();
    banks[96] = FlagBank(flags, 100, 24, 16, 0, 0);  // victory flags 9600 on, as the small-flag sheet
    // Nationality tags, 9700 + the small-flag frame: in the hex's top-left
    // corner, clear of the units stacked down its middle.
    banks[97] = FlagBank(flags, 0, 12, 8, 6 + 16, 4 + 16);
    banks[98] = FlagBank(flags, 100, 12, 8, 6 + 16, 4 + 16);
    out.clear();
    for (auto& [bank, sheet] : banks) out.push_back({bank, std::move(sheet)});
    return true;
}

bool WriteIconBanks(const std::string& contentDir, const std::string& outDir, const std::vector<FlagRow>& flags,
                    std::string& error)
{
    std::vector<IconBank> banks;
    if (!BuildIconBanks(contentDir + "/icons.txt", flags, banks, error)) return false;
    for (const IconBank& b : banks) {
        char name[64];
        std::snprintf(name, sizeof name, "/game data/graphics/icon%4.4d.shp", b.bank);
        if (!WriteGameFile(outDir + name, fmt::EncodeShpSheet(b.sheet), error)) return false;
    }
    return true;
}

} // namespace starter
