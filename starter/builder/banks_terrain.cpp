// The full-size terrain banks "ter%2.2dz4.shp": hexagon tiles of 53 x 57
// pixels (the 52 x 56 cell with its closing edge), drawn procedurally.
// Ground banks hold the 31 edge overlays (frames 0..30, each covering the
// sides of one entry of the edge masks) and then the whole-hex variants;
// line banks hold one frame per line piece; the others trees, buildings,
// smoke and fire, and the map cursor.
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "formats/shp.h"

#include "starter/builder/banks.h"
#include "starter/builder/canvas.h"
#include "starter/builder/text_source.h"

namespace starter {
namespace {

constexpr int kTileW = 53, kTileH = 57;
constexpr int kEdgeFrames = kTerrainEdgeFrames;
constexpr int kVariants = 40;  // the most any ground code picks from

// Corners of the cell's hexagon, clockwise from the top.
constexpr std::array<std::pair<int, int>, 6> kCorners = {{{26, 0}, {52, 13}, {52, 44}, {26, 56}, {0, 44}, {0, 13}}};
// The side towards neighbour direction d runs between these two corners.
constexpr std::array<std::pair<int, int>, 6> kSideCorners = {{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {0, 1}}};

} // namespace

// Sides covered by each edge frame, as bits by direction.
const std::array<int, kTerrainEdgeFrames> kEdgeMasks = {
    1 << 2, 1 << 3, 1 << 4, 1 << 5, 1 << 0, 1 << 1,
    0x06, 0x0C, 0x18, 0x30, 0x21, 0x03,
    0x0E, 0x1C, 0x38, 0x31, 0x23, 0x07,
    0x1E, 0x3C, 0x39, 0x33, 0x27, 0x0F,
    0x1F, 0x3E, 0x3D, 0x3B, 0x37, 0x2F,
    0x3F,
};
const std::array<int, kTerrainEdgeFrames>& TerrainEdgeMasks() { return kEdgeMasks; }

namespace {

std::uint32_t Hash(int x, int y, int seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

bool InsideHex(int x, int y)
{
    // Pointed top: the shoulders slope by 13 over 26. A pixel of bleed past
    // the slopes keeps the tiles closed when they are scaled up.
    if (x < 0 || x > 52 || y < 0 || y > 56) return false;
    const int dx = x <= 26 ? 26 - x : x - 26;
    return y * 26 >= 13 * dx - 26 && (56 - y) * 26 >= 12 * dx - 26;
}

double SideDistance(int x, int y, int direction)
{
    const auto [a, b] = kSideCorners[std::size_t(direction)];
    const double x0 = kCorners[std::size_t(a)].first, y0 = kCorners[std::size_t(a)].second;
    const double x1 = kCorners[std::size_t(b)].first, y1 = kCorners[std::size_t(b)].second;
    const double len = std::hypot(x1 - x0, y1 - y0);
    return std::fabs((x1 - x0) * (y0 - y) - (x0 - x) * (y1 - y0)) / len;
}

// A ground texture: a base ramp of eight colours, the shades used and an
// optional second ramp sprinkled over it (stones, water, snow).
struct Ground {
    int ramp;
    int lo, hi;
    int speck = -1;
    int speckChance = 0;  // in 256
    bool rows = false;    // furrows for fields
};

std::uint8_t GroundPixel(const Ground& g, int x, int y, int variant)
{
    const std::uint32_t h = Hash(x / 2, y / 2, variant);
    if (g.speck >= 0 && static_cast<int>(h & 255) < g.speckChance)
        return static_cast<std::uint8_t>(g.speck + static_cast<int>((h >> 8) % 3));
    int shade = g.lo + static_cast<int>((h >> 8) % static_cast<std::uint32_t>(g.hi - g.lo + 1));
    if (g.rows && ((y + variant) / 3) % 2 == 0) shade = g.lo;
    return static_cast<std::uint8_t>(g.ramp + shade);
}

Canvas GroundTile(const Ground& g, int variant)
{
    Canvas c(kTileW, kTileH);
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x)
            if (InsideHex(x, y)) c.Set(x, y, GroundPixel(g, x, y, variant));
    return c;
}

// The sides of the mask, a solid band with a ragged inner fringe.
Canvas EdgeTile(const Ground& g, int mask)
{
    Canvas c(kTileW, kTileH);
    for (int y = 0; y < kTileH; ++y) {
        for (int x = 0; x < kTileW; ++x) {
            if (!InsideHex(x, y)) continue;
            for (int d = 0; d < 6; ++d) {
                if (!(mask & (1 << d))) continue;
                const double dist = SideDistance(x, y, d);
                if (dist < 5 || (dist < 10 && Hash(x, y, d) % 3 == 0)) {
                    c.Set(x, y, GroundPixel(g, x, y, 0));
                    break;
                }
            }
        }
    }
    return c;
}

fmt::ShapeSheet GroundBank(const Ground& g)
{
    fmt::ShapeSheet sheet;
    for (int f = 0; f < kEdgeFrames; ++f) sheet.push_back(EdgeTile(g, kEdgeMasks[std::size_t(f)]).Take());
    for (int v = 0; v < kVariants; ++v) sheet.push_back(GroundTile(g, v).Take());
    return sheet;
}

// The midpoint of the side a line piece leaves by: side s faces the
// neighbour in direction (s + 3) mod 6.
std::pair<int, int> SideMidpoint(int side)
{
    const int d = (side + 3) % 6;
    const auto [a, b] = kSideCorners[std::size_t(d)];
    return {(kCorners[std::size_t(a)].first + kCorners[std::size_t(b)].first) / 2,
            (kCorners[std::size_t(a)].second + kCorners[std::size_t(b)].second) / 2};
}

struct LineStyle {
    std::uint8_t edge, fill;
    int width;
    bool ties = false;    // railway sleepers
    bool dashed = false;  // hedgerow bushes
};

void ThickLine(Canvas& c, int x0, int y0, int x1, int y1, int width, std::uint8_t colour)
{
    for (int dx = -width / 2; dx <= width / 2; ++dx)
        for (int dy = -width / 2; dy <= width / 2; ++dy) c.Line(x0 + dx, y0 + dy, x1 + dx, y1 + dy, colour);
}

Canvas LinePiece(const std::vector<int>& sides, const LineStyle& s)
{
    Canvas c(kTileW, kTileH);
    const int cx = 26, cy = 28;
    for (int side : sides) {
        const auto [mx, my] = SideMidpoint(side);
        ThickLine(c, cx, cy, mx, my, s.width + 2, s.edge);
    }
    for (int side : sides) {
        const auto [mx, my] = SideMidpoint(side);
        if (s.dashed) {
            for (int t = 0; t <= 8; ++t) c.Disc(cx + (mx - cx) * t / 8, cy + (my - cy) * t / 8, 2, s.fill);
        } else {
            ThickLine(c, cx, cy, mx, my, s.width, s.fill);
        }
        if (s.ties)
            for (int t = 1; t < 6; ++t) c.Disc(cx + (mx - cx) * t / 6, cy + (my - cy) * t / 6, 1, s.edge);
    }
    return c;
}

} // namespace

// Road and rail pieces by frame (piece - 936), both road kinds.
const PieceSides& RoadPieces()
{
    static const PieceSides pieces = {
        {936, {0, 3}}, {937, {2, 5}}, {952, {1, 4}}, {940, {0, 2}}, {941, {0, 4}}, {943, {1, 3}}, {945, {1, 5}},
        {944, {2, 4}}, {942, {3, 5}}, {974, {0, 3}}, {975, {2, 5}}, {976, {1, 4}}, {955, {1, 5}}, {954, {2, 4}},
        {979, {1, 5}}, {978, {2, 4}}, {946, {0, 1, 3}}, {947, {1, 2, 5}}, {948, {2, 3, 5}}, {949, {0, 3, 4}},
        {950, {1, 3, 5}}, {951, {0, 2, 4}}, {963, {1, 3, 4}}, {964, {0, 2, 5}}, {965, {0, 1, 4}}, {966, {0, 3, 5}},
        {967, {1, 2, 4}}, {968, {0, 2, 3}}, {969, {2, 4, 5}}, {985, {1, 4, 5}}, {938, {0, 2, 3, 5}},
        {939, {1, 2, 4, 5}}, {953, {0, 1, 3, 4}}, {960, {0, 2, 3, 4}}, {961, {0, 1, 3, 5}}, {970, {1, 3, 4, 5}},
        {971, {1, 2, 3, 5}}, {972, {0, 1, 2, 4}}, {973, {0, 2, 4, 5}}, {983, {0, 2, 3, 4}}, {984, {0, 1, 3, 5}},
    };
    return pieces;
}

// Stream, hedgerow and trench pieces by frame.
const PieceSides& StreamPieces()
{
    static const PieceSides pieces = {
        {133, {0, 3}}, {160, {2, 5}}, {134, {1, 4}}, {140, {0, 2}}, {138, {0, 4}}, {139, {1, 3}},
        {136, {1, 5}}, {135, {2, 4}}, {137, {3, 5}}, {141, {1, 2}}, {142, {4, 5}}, {143, {2, 3}},
        {157, {0, 1}}, {158, {3, 4}}, {159, {0, 5}}, {161, {0, 3, 4}}, {162, {0, 2, 3}}, {163, {0, 1, 3}},
        {164, {0, 3, 5}}, {165, {1, 4, 5}}, {166, {2, 4, 5}}, {167, {1, 2, 5}}, {168, {1, 2, 4}},
    };
    return pieces;
}

namespace {

int StreamFrame(int piece) { return piece - 133 <= 13 ? piece - 133 : piece - 146; }

fmt::ShapeSheet RoadBank(const LineStyle& secondary, const LineStyle& paved)
{
    fmt::ShapeSheet sheet(104);
    for (auto& s : sheet) s = Canvas(kTileW, kTileH).Take();
    for (const auto& [piece, sides] : RoadPieces()) {
        sheet[std::size_t(piece - 936)] = LinePiece(sides, secondary).Take();
        sheet[std::size_t(piece - 936 + 52)] = LinePiece(sides, paved).Take();
    }
    return sheet;
}

fmt::ShapeSheet StreamBank(const LineStyle& style)
{
    fmt::ShapeSheet sheet(23);
    for (auto& s : sheet) s = Canvas(kTileW, kTileH).Take();
    for (const auto& [piece, sides] : StreamPieces()) sheet[std::size_t(StreamFrame(piece))] = LinePiece(sides, style).Take();
    return sheet;
}

// Stream mouths: the water of the stream spreading to the whole hex, one
// frame a stream piece (0..22), then the five whole-hex variants of the mouth
// codes from frame 31 (the frames between stay empty).
fmt::ShapeSheet MouthBank(const Ground& water)
{
    constexpr int kMouthVariants = 5;
    fmt::ShapeSheet sheet;
    for (int f = 0; f < 23; ++f) sheet.push_back(GroundTile(water, f).Take());
    while (sheet.size() < std::size_t(kEdgeFrames)) sheet.push_back(Canvas(kTileW, kTileH).Take());
    for (int v = 0; v < kMouthVariants; ++v) sheet.push_back(GroundTile(water, 23 + v).Take());
    return sheet;
}

Canvas TreeClump(int variant, int ramp, bool orchard, bool bare)
{
    Canvas c(kTileW, kTileH);
    const int count = orchard ? 9 : 7 + variant % 5;
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (orchard) {
            x = 13 + (i % 3) * 13;
            y = 14 + (i / 3) * 14;
        } else {
            const std::uint32_t h = Hash(i, variant, 77);
            x = 10 + static_cast<int>(h % 33);
            y = 10 + static_cast<int>((h >> 8) % 36);
        }
        const int r = orchard ? 4 : 5 + static_cast<int>(Hash(i, variant, 5) % 3);
        c.Disc(x, y, r, static_cast<std::uint8_t>(ramp + 1));
        c.Disc(x - 1, y - 1, r - 2, static_cast<std::uint8_t>(ramp + (bare ? 6 : 4)));
        c.Set(x - 2, y - 2, static_cast<std::uint8_t>(ramp + 7));
    }
    return c;
}

fmt::ShapeSheet TreeBank(int frames, int ramp, bool orchard, bool bare)
{
    fmt::ShapeSheet sheet;
    for (int f = 0; f < frames; ++f) sheet.push_back(TreeClump(f, ramp, orchard, bare).Take());
    return sheet;
}

// Buildings: roofs seen from above with a ridge line, wooden (brown) or stone (red and grey).
Canvas Building(int variant, bool stone)
{
    Canvas c(kTileW, kTileH);
    const std::uint32_t h = Hash(variant, stone ? 1 : 2, 9);
    const int w = 18 + static_cast<int>(h % 14), d = 14 + static_cast<int>((h >> 8) % 12);
    const int x0 = 26 - w / 2, y0 = 28 - d / 2;
    const int roof = stone ? (variant % 3 == 0 ? 48 : 56) : 32;
    c.FillRect(x0, y0, x0 + w, y0 + d, static_cast<std::uint8_t>(roof + 3));
    c.FillRect(x0, y0, x0 + w, y0 + d / 2, static_cast<std::uint8_t>(roof + 5));
    c.Line(x0, y0 + d / 2, x0 + w - 1, y0 + d / 2, static_cast<std::uint8_t>(roof + 1));
    c.FrameRect(x0, y0, x0 + w, y0 + d, static_cast<std::uint8_t>(roof));
    return c;
}

// The hexes each large building frame roofs, as the game's building pass
// reads its frame (wooden frames 0..8 of bank 26, stone frames 0..46 of bank
// 27 as rows 9..55): 4 columns by 3 rows, "#" roofed, anchored at the top-left
// hex. The templates the generator places them by differ for a few frames; the
// pass sets the building flags by these.
constexpr const char* kLargeFootprints[56] = {
    "..../.##./....", "..../.##./....", "##../.##./....", "..../.##./.##.", "..../.##./....", ".#../.##./.#..",
    "##../.###/....", "##../.##./....", "##../.#../....", ".#../.##./.#..", "###./.##./....", "##../..../....",
    "..../.##./....", ".#../.##./.#..", "..../.##./....", ".#../.##./.#..", "##../.#../....", "..../.##./###.",
    ".#../.#../....", "##../###./....", ".#../###./###.", "##../.###/....", ".#../####/###.", "##../###./##..",
    "..../.##./....", "..../.##./##..", "#.../.##./....", ".#../.##./.#..", ".##./.###/.##.", "###./####/###.",
    ".#../.##./###.", "###./####/###.", "###./.##./###.", "###./####/###.", "#.../####/####", "##../####/#...",
    ".#../.##./.#..", "####/###./###.", "###./####/###.", "###./####/....", "##../.##./....", "##../.##./##..",
    "###./.##./###.", "###./####/###.", "###./####/###.", "###./###./###.", "###./####/###.", "##../.##./....",
    "###./.##./###.", "..../###./##..", "##../##../##..", "###./###./###.", "##../.##./##..", ".##./####/###.",
    "###./####/###.", "##../###./##..",
};

// The hex pitches of the drawn map: columns 52 apart, rows 44, the middle
// row of a footprint half a column to the left of the anchor's.
constexpr int kColumnPitch = 52, kRowPitch = 44, kRowShift = 26;

// A large building drawn over every hex of its footprint: one roof over the
// occupied hexes, darker where the roof meets open ground, a ridge along each row.
Canvas LargeBuilding(int templateIndex, bool stone)
{
    const char* mask = kLargeFootprints[templateIndex];
    Canvas c(3 * kColumnPitch + kTileW, 2 * kRowPitch + kTileH);
    std::vector<std::uint8_t> roofed(std::size_t(c.Width()) * std::size_t(c.Height()), 0);
    const auto at = [&](int x, int y) -> std::uint8_t& { return roofed[std::size_t(y) * std::size_t(c.Width()) + std::size_t(x)]; };
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 4; ++col) {
            if (mask[r * 5 + col] != '#') continue;
            const int ox = col * kColumnPitch - (r == 1 ? kRowShift : 0), oy = r * kRowPitch;
            for (int y = 4; y < kTileH - 4; ++y)
                for (int x = 4; x < kTileW - 4; ++x)
                    if (InsideHex(x, y) && ox + x >= 0 && ox + x < c.Width()) at(ox + x, oy + y) = 1;
        }
    const int roof = stone ? (templateIndex % 3 == 0 ? 48 : 56) : 32;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            if (!at(x, y)) continue;
            const bool edge = x == 0 || y == 0 || x == c.Width() - 1 || y == c.Height() - 1 || !at(x - 1, y) ||
                              !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1);
            const int band = (y % kRowPitch) < kRowPitch / 2 ? 5 : 3;
            c.Set(x, y, static_cast<std::uint8_t>(edge ? roof : (y % kRowPitch == kRowPitch / 2 ? roof + 1 : roof + band)));
        }
    return c;
}

fmt::ShapeSheet LargeBuildingBank(int frames, int firstTemplate, int templates)
{
    fmt::ShapeSheet sheet;
    for (int f = 0; f < frames; ++f)
        sheet.push_back(f < templates ? LargeBuilding(firstTemplate + f, firstTemplate > 0).Take()
                                      : Building(f, firstTemplate > 0).Take());
    return sheet;
}

fmt::ShapeSheet BuildingBank(int frames, int stoneFrom)
{
    fmt::ShapeSheet sheet;
    for (int f = 0; f < frames; ++f) sheet.push_back(Building(f, f >= stoneFrom).Take());
    return sheet;
}

// Smoke puffs (frames 0..19, densest first) and fires (20 and up).
fmt::ShapeSheet SmokeBank()
{
    fmt::ShapeSheet sheet;
    for (int f = 0; f < 60; ++f) {
        Canvas c(kTileW, kTileH);
        const bool fire = f >= 20;
        const int puffs = fire ? 4 : (f < 5 ? 9 : f < 15 ? 6 : 3);
        for (int i = 0; i < puffs; ++i) {
            const std::uint32_t h = Hash(i, f, 31);
            const int x = 14 + static_cast<int>(h % 25), y = 14 + static_cast<int>((h >> 8) % 28);
            if (fire) {
                c.Disc(x, y, 6, 117);
                c.Disc(x, y - 1, 4, 118);
                c.Disc(x, y - 2, 2, 119);
            } else {
                c.Disc(x, y, 7, static_cast<std::uint8_t>(97 + i % 3));
                c.Disc(x - 2, y - 2, 3, 101);
            }
        }
        sheet.push_back(c.Take());
    }
    return sheet;
}

// Frame 1 is the map cursor: the hexagon's outline, centred on the cell.
fmt::ShapeSheet CursorBank(const Ground& g)
{
    fmt::ShapeSheet sheet;
    sheet.push_back(GroundTile(g, 0).Take());
    Canvas cursor(kTileW, kTileH);
    for (int i = 0; i < 6; ++i) {
        const auto [a, b] = kCorners[std::size_t(i)];
        const auto [x1, y1] = kCorners[std::size_t((i + 1) % 6)];
        cursor.Line(a, b, x1, y1, 14);
        cursor.Line(a + (a < 26 ? 1 : a > 26 ? -1 : 0), b + (b < 28 ? 1 : -1), x1 + (x1 < 26 ? 1 : x1 > 26 ? -1 : 0),
                    y1 + (y1 < 28 ? 1 : -1), 14);
    }
    cursor.SetOrigin(26, 26);
    sheet.push_back(cursor.Take());
    for (int v = 2; v < kEdgeFrames + kVariants; ++v) sheet.push_back(GroundTile(g, v).Take());
    return sheet;
}

// The ground of every terrain family's picture bank.
const std::map<int, Ground>& GroundBanks()
{
    const Ground grass{16, 2, 5}, tall{16, 0, 3}, rough{32, 2, 5, 48, 50}, snow{96, 0, 3};
    const Ground snowRough{96, 0, 3, 48, 40}, sand{40, 1, 3}, desertRough{40, 2, 5, 32, 50};
    const Ground water{64, 3, 5, 112, 40}, field{16, 3, 6, -1, 0, true}, wheat{88, 4, 7, -1, 0, true};
    const Ground stone{48, 3, 5}, mud{32, 0, 2}, dark{80, 2, 5}, tilled{32, 2, 4, -1, 0, true};
    const Ground redSand{56, 4, 7}, greySand{48, 4, 6}, greyRough{48, 2, 5, 32, 50}, stubble{88, 2, 5, -1, 0, true};
    const Ground ice{96, 2, 5, 64, 30}, earth{32, 3, 6}, beach{40, 0, 2}, brick{56, 2, 4, 48, 60};
    const Ground forest{24, 3, 6}, marsh{16, 1, 3, 64, 70}, paddy{64, 4, 6, 16, 90}, redEarth{56, 2, 4, 32, 60};
    // The winter marsh of January streams: open water on snow, not summer green.
    const Ground winterMarsh{96, 1, 3, 64, 70};
    static const std::map<int, Ground> banks = {
        {0, grass}, {1, grass}, {2, rough}, {3, rough}, {4, field}, {39, field}, {5, marsh}, {7, tall}, {8, tall},
        {10, snow}, {11, snow}, {12, snowRough}, {13, snowRough}, {14, sand}, {15, sand}, {16, winterMarsh},
        {17, {96, 2, 5, -1, 0, true}}, {41, {96, 2, 5, -1, 0, true}}, {18, desertRough}, {19, desertRough},
        {20, sand}, {21, sand}, {22, water}, {25, grass}, {28, stone}, {33, wheat}, {40, wheat}, {35, snow},
        {36, snow}, {37, {96, 3, 7}}, {38, {96, 3, 7}}, {42, paddy}, {43, paddy}, {44, mud}, {45, mud},
        {48, dark}, {49, dark}, {55, dark}, {56, dark}, {58, tilled}, {59, tilled}, {60, {96, 1, 4, -1, 0, true}},
        {61, {96, 1, 4, -1, 0, true}}, {62, marsh}, {63, redSand}, {64, redSand}, {65, greySand}, {66, greySand},
        {67, greyRough}, {68, greyRough}, {70, {16, 4, 7, 96, 60}}, {71, {16, 4, 7, 96, 60}}, {72, grass},
        {73, grass}, {74, stubble}, {75, stubble}, {76, ice}, {79, redSand}, {80, redSand}, {81, earth},
        {82, earth}, {83, beach}, {84, beach}, {85, brick}, {86, stone}, {87, grass}, {88, grass},
        {89, {16, 3, 6}}, {90, {16, 3, 6}}, {93, forest}, {94, forest}, {95, redEarth}, {96, redEarth},
    };
    return banks;
}

} // namespace

std::vector<TerrainBank> BuildTerrainBanks()
{
    std::vector<TerrainBank> banks;
    for (const auto& [bank, ground] : GroundBanks())
        if (bank != 23) banks.push_back({bank, GroundBank(ground)});
    banks.push_back({23, CursorBank(GroundBanks().at(0))});
    const Ground water{64, 3, 5, 112, 40}, ice{96, 2, 5, 64, 30};
    banks.push_back({34, MouthBank(water)});
    banks.push_back({78, MouthBank(ice)});
    banks.push_back({6, StreamBank({66, 113, 5})});
    banks.push_back({77, StreamBank({98, 101, 5})});
    banks.push_back({24, RoadBank({33, 37, 5}, {50, 54, 6})});
    banks.push_back({57, RoadBank({81, 52, 3, true}, {81, 50, 3, true})});
    banks.push_back({50, StreamBank({25, 27, 3, false, true})});
    banks.push_back({51, StreamBank({97, 27, 3, false, true})});
    banks.push_back({52, StreamBank({32, 81, 3})});
    banks.push_back({53, StreamBank({98, 81, 3})});
    banks.push_back({54, StreamBank({42, 81, 3})});
    banks.push_back({9, TreeBank(18, 24, false, false)});
    banks.push_back({69, TreeBank(18, 24, false, true)});
    banks.push_back({30, TreeBank(18, 96, false, true)});
    banks.push_back({91, TreeBank(36, 88, false, false)});
    banks.push_back({31, TreeBank(18, 16, false, false)});
    banks.push_back({46, TreeBank(18, 24, true, false)});
    banks.push_back({47, TreeBank(18, 24, true, true)});
    banks.push_back({92, TreeBank(18, 88, true, false)});
    banks.push_back({26, LargeBuildingBank(60, 0, 9)});
    banks.push_back({27, LargeBuildingBank(60, 9, 47)});
    banks.push_back({29, BuildingBank(100, 12)});
    banks.push_back({32, SmokeBank()});
    return banks;
}

bool WriteTerrainBanks(const std::string& outDir, std::string& error)
{
    for (const TerrainBank& b : BuildTerrainBanks()) {
        char name[64];
        std::snprintf(name, sizeof name, "/game data/graphics/ter%2.2dz4.shp", b.bank);
        if (!WriteGameFile(outDir + name, fmt::EncodeShpSheet(b.sheet), error)) return false;
    }
    return true;
}

} // namespace starter
