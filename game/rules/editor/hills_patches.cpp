/*
 * Shapes the relief and then lays ground patches over it, working directly on the shared hex
 * records and picture planes. Hills are discs raised along a straight ridge, and the first three
 * also fill the victory hex table. Most patches come from random walks that drift around a home
 * direction and call a painter on the hexes they reach. Terracing looks for level 20 ground left
 * by the earlier passes and steps the land down around it, so it has to follow them.
 */
#include "game/rules/editor/hills_patches.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/records_tables.h"

#include "game/rules/editor/river_lines.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_painting.h"

namespace tc = TerrainCodes;

namespace {

constexpr std::uint8_t kDesert = 0, kSummer = 1;
constexpr int kWalksPerPatch = 20;
constexpr int kHillTriesPerIndex = 10;

// There is no bounds check here; callers keep x and y inside the hex planes.
HexCell& Cell(int x, int y) { return gBlock[HexIndex(x, y)]; }
void AddFlags(int x, int y, std::uint32_t f)
{
    Cell(x, y).TerrainFlags = static_cast<std::int32_t>(static_cast<std::uint32_t>(Cell(x, y).TerrainFlags) | f);
}

// The rough family of the relief; the desert's grey rough comes above the threshold.
std::int16_t RoughFamily(int desertThreshold)
{
    // Both callers roll this once per pass, so one pass uses a single rough family. Seasons other
    // than summer and desert fall through to winter rough.
    if (ScenarioState.Season == kSummer) return Random(99) < 50 ? tc::Rough : tc::GreyRough;
    if (ScenarioState.Season == kDesert) {
        if (IsRockyDesertLocation(ScenarioState.LocationId)) return tc::RedSandRough;
        return Random(99) < desertThreshold ? tc::DesertRough : tc::GreyRough;
    }
    return tc::WinterRough;
}

std::int16_t Step(int d, int& x, int& y)
{
    std::int16_t nx = 0, ny = 0;
    // The walks pass home - 1 plus a roll, which can lie outside 0 to 5, so the direction is
    // wrapped before the step.
    StepHex(WrapDirection(S16(d)), 1, S16(x), S16(y), nx, ny);
    x = nx;
    y = ny;
    return 0;
}

// A walk from a random inner hex, heading its home direction or one either
// side; visit(x, y) runs on each hex the walk stands on while it stays off
// the border ring, at most `steps` times.
template <typename Visit>
void RandomWalk(int steps, Visit&& visit)
{
    int x = Random(S16(MapWidth - 8)) + 4;
    int y = Random(S16(MapHeight - 8)) + 4;
    const int home = Random(6);
    for (int n = 0; n < steps && IsInsideMapBorder(S16(x), S16(y)); ++n) {
        visit(x, y);
        Step(Random(3) + home - 1, x, y);
    }
}

// As RandomWalk, but the hex is stepped onto first and may be a border hex.
template <typename Visit>
void StepFirstWalk(int steps, Visit&& visit)
{
    int x = Random(S16(MapWidth - 8)) + 4;
    int y = Random(S16(MapHeight - 8)) + 4;
    const int home = Random(6);
    for (int n = 0; n < steps && IsInsideMapBorder(S16(x), S16(y)); ++n) {
        Step(Random(3) + home - 1, x, y);
        // The border test runs only at the next turn of the loop, so the hex just stepped onto may
        // already be outside the planes. The starting hex itself is not visited.
        if (IsInMapArrays(x, y)) visit(x, y);
    }
}

struct Hill {
    int s = 0, length = 0, d = 0, top = 0, x = 0, y = 0;
};

// Radius, ridge, direction and top class of hill i.
Hill HillShape(int i, int maxH, int base, int density)
{
    Hill h;
    h.s = RandomRange1(S16(maxH * base - 1)) + 1;
    h.s = std::min(std::max(h.s, base), 30);
    if (i > 5) h.s = std::min(h.s, 12);
    h.length = RandomRange1(3) * (density / 2 + 1);
    h.d = Random(6);
    // One level class for each base size of radius: with s = 9 and base = 4 the top class is 2.
    // Where a cap on s leaves it smaller than base, the class is 0 and RaiseAround lifts nothing.
    h.top = h.s / base;
    if (h.top > maxH || h.top > 15) h.top = maxH;
    if (i == 1) h.top = std::max(maxH - Random(3), 1);
    return h;
}

// The first three hills stand by victory hex 0, whatever the search found.
void PlaceByKeyPosition(int i, Hill& h, int maxH, int base)
{
    const VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    const int vx = v.X[0], vy = v.Y[0];
    if (i == 0) {
        h.length = Random(4) + 6;
        h.d = RandomRange1(2);
        // The radius cap does not lower this hill's top, while the next two derive theirs from the
        // capped radius. With maxH = 6 and base = 10, hill 0 gets radius 50 and top 6; hills 1 and
        // 2 get radius 45 and top 4.
        h.s = std::min(maxH * base, 50);
        h.top = maxH;
        h.y = vy - 5;
        h.x = h.d == 2 ? vx + 3 : vx - 3;
        return;
    }
    h.length = Random(3) + 5;
    h.d = RandomRange1(2);
    h.s = std::min(maxH * base, 45);
    h.top = std::min(h.s / base, maxH);
    // Hill 1 goes to the lower rows and hill 2 to the higher ones. The limits 12 and 60 hold when
    // the key position is near an end: with vy = 40, hill 2 starts from 65 minus a roll and is cut
    // to 60.
    if (i == 1)
        h.y = std::max(Random(12) + vy - 25, 12);
    else
        h.y = std::min(vy + 25 - Random(12), 60);
    h.x = vx < 50 ? Random(20) + vx - 5 : vx + 5 - Random(20);
}

void RaiseAround(int i, const Hill& h, int cx, int cy, int base, int density, int& keys)
{
    VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
    for (int a = std::max(1, cx - h.s); a <= std::min(LastInnerColumn(), cx + h.s); ++a)
        for (int b = std::max(1, cy - h.s - 1); b <= std::min(LastInnerRow(), cy + h.s + 1); ++b) {
            const int dist = HexDistance(S16(a), S16(b), S16(cx), S16(cy));
            if (dist > h.s) continue;
            // The class drops by one for each base size of distance, and the roll frays the edge
            // of each step. With top 3 and base 4, the centre gets class 2, level 30; a hex at
            // distance 3 gets level 30 or 20 by the roll.
            const int c = h.top - (dist + Random(2)) / base - 1;
            HexCell& cell = Cell(a, b);
            const auto f = static_cast<std::uint32_t>(cell.TerrainFlags);
            // Ground is only ever raised here, so overlapping discs along a ridge and from other
            // hills keep the higher level. Streams and water stay as they are.
            if (c < 0 || cell.Level >= (c + 1) * 10 || (f & (Terrain::Stream | Terrain::Water)) != 0) continue;
            PaintFeatureHex(S16(c), S16(a), S16(b), S16(density));
            cell.Level = S16((c + 1) * 10);
            // Hills 0, 1 and 2 may fill the table up to 7, 14 and 21 entries, with hexes of level
            // 20 or more. Counting starts at entry 0, so the first such hex moves victory hex 0,
            // and later hills are placed from there. A hex raised twice can be stored twice.
            if (i < 3 && keys < kVictoryHexes && c > 0 && keys < (i + 1) * 7) {
                v.X[keys] = static_cast<std::uint8_t>(a);
                v.Y[keys] = static_cast<std::uint8_t>(b);
                v.Owner[keys] = v.Owner[0];
                ++keys;
            }
        }
}

// Searches a site for hill i; false when the search moved the index to the end.
bool FindHillSite(int& i, int n, Hill& h)
{
    for (int fails = 1; i < n; ++fails) {
        h.x = Random(S16(MapWidth));
        h.y = i == 1 ? MapHeight - (RandomRange1(5) + Random(S16(MapHeight / 3)) + 3) : Random(S16(MapHeight));
        if (IsHexLowerThan(S16(h.x), S16(h.y), S16(h.top))) return true;
        // i is the caller's loop index, so every tenth failure uses up one hill and a crowded map
        // cannot hold the search for ever. The shape in h stays the one made for the old index.
        if (fails % kHillTriesPerIndex == 0) ++i;
    }
    return false;
}

} // namespace

void BuildHills(std::int16_t density, std::int16_t maxHeight, std::int16_t baseSize)
{
    // A base size below 1 would divide by zero: it counts as 1.
    const int base = std::max<int>(baseSize, 1);
    // A density of 0 makes n 0 and no hill is built.
    const int n = (RandomRange1(3) + RandomRange1(3)) * density * 3;
    int keys = 0;
    for (int i = 0; i < n; ++i) {
        Hill h = HillShape(i, maxHeight, base, density);
        if (!FindHillSite(i, n, h)) break;
        if (i < 3) PlaceByKeyPosition(i, h, maxHeight, base);
        int x = h.x, y = h.y;
        int ex = x, ey = y;
        // The end is found with the same steps the ridge will take, so the loop below meets it
        // exactly unless it leaves the map first. The end hex gets no disc of its own: a length of
        // 6 raises at most six.
        for (int k = 0; k < h.length; ++k) Step(h.d, ex, ey);
        while (!(x == ex && y == ey) && x >= 0 && x < MapWidth && y >= 0 && y < MapHeight) {
            RaiseAround(i, h, x, y, base, density, keys);
            Step(h.d, x, y);
        }
    }
}

void BuildLowRidges(std::int16_t density)
{
    int walks = density;
    // The count also sets the length below: density 3 on a map 140 high gives 4 walks of at most
    // 20 steps.
    if (MapHeight >= 140 && density > 2) ++walks;
    for (int w = 0; w < walks; ++w) {
        int x = Random(S16(MapWidth - 8)) + 4;
        int y = Random(S16(MapHeight - 8)) + 4;
        const int home = Random(6);
        int d = home;
        for (int n = 0; n < 5 * walks && IsInsideMapBorder(S16(x), S16(y)); ++n) {
            HexCell& c = Cell(x, y);
            const std::int16_t code = gTerId[HexIndex(x, y)];
            // Hills, already raised ground, marsh and swamp are crossed unchanged; the walk goes
            // on beyond them.
            if (c.Level == 0 && code != tc::StreamMarsh && code != tc::WinterStreamMarsh && code != tc::Swamp) {
                c.Level = 10;
                c.TopLevel = 0;
                c.FeatureValue = 0;
                PaintHexCode(S16(BaseTerrainCode + 1), S16(x), S16(y));
            }
            if (Random(99) < 33) d = WrapDirection(S16(Random(3) + home - 1));
            Step(d, x, y);
        }
    }
}

namespace {

struct Terrace {
    int halfSide, reach, lowest, highest, level, add, chanceBonus;
};

void TerraceRing(int x, int y, const Terrace& t, std::int16_t rough)
{
    for (int a = std::max(1, x - t.halfSide); a <= std::min(LastInnerColumn(), x + t.halfSide); ++a)
        for (int b = std::max(1, y - t.halfSide); b <= std::min(LastInnerRow(), y + t.halfSide); ++b) {
            HexCell& c = Cell(a, b);
            const int d = HexDistance(S16(a), S16(b), S16(x), S16(y));
            if (Random(2) + d >= t.reach || c.Level < t.lowest || c.Level > t.highest) continue;
            const int i = HexIndex(a, b);
            // The hex starts afresh, losing its flags and its river, field, paved and road
            // pictures. Lines that must survive on the slopes therefore have to be laid after
            // terracing.
            c.TerrainFlags = 0;
            gRiver[i] = gField[i] = gPaved[i] = gRoad[i] = -1;
            c.TopLevel = 0;
            c.Level = S16(t.level);
            PaintHexCode(S16(BaseTerrainCode + t.add), S16(a), S16(b));
            // Integer arithmetic gives a chance out of 50 that grows with height. With density 4
            // and rough level 50 the lowest ring compares the roll with 2, the highest with 4.
            if (Random(50) < (GenHillDensity + t.chanceBonus) * GenRoughLevel / 100) {
                PaintHexCode(S16(rough + t.add), S16(a), S16(b));
                AddFlags(a, b, Terrain::Rough);
            }
        }
}

} // namespace

void TerraceHills(std::int16_t radius)
{
    const std::int16_t rough = RoughFamily(50);
    const int r = radius;
    // The order matters, because each ring takes the levels the one before it wrote: 0 to 9
    // becomes 11, 10 to 11 becomes 21, 20 to 21 becomes 30. With radius 4 the second ring covers
    // only the centre, which is too high for it, and the third is empty, so just the first step
    // appears.
    const Terrace rings[] = {{r, r + 1, 0, 9, 11, 1, 0}, {r - 4, r - 2, 10, 11, 21, 2, 2}, {r - 6, r - 4, 20, 21, 30, 3, 4}};
    for (int x = 1; x <= LastInnerColumn(); ++x)
        for (int y = 1; y <= LastInnerRow(); ++y) {
            // Only exact 20 is a centre. The terraces written as 21 are odd so that the scan does
            // not take them for new centres and spread without end.
            if (Cell(x, y).Level != 20) continue;
            for (const Terrace& t : rings) TerraceRing(x, y, t, rough);
        }
    // Clearing the lowest bit turns the working levels 11 and 21 into 10 and 20; 30 is unchanged.
    for (int x = 1; x <= LastInnerColumn(); ++x)
        for (int y = 1; y <= LastInnerRow(); ++y)
            if (Cell(x, y).Level > 0) Cell(x, y).Level = S16(Cell(x, y).Level & 0x00FE);
}

void ScatterRough(std::int16_t walks)
{
    int n = walks;
    // n is the number of walks and also sets their length, so doubling it allows four times the
    // steps: 3 walks of 12 become 6 of 24.
    if (GenUrbanLevel == 0) n *= 2;
    const std::int16_t rough = RoughFamily(85);
    for (int w = 0; w < n; ++w)
        RandomWalk(4 * n, [&](int x, int y) {
            if (Random(100) >= GenRoughLevel) return;
            HexCell& c = Cell(x, y);
            if (c.Level < 0) return;
            // Low ground is set to level 2, while higher ground keeps its level and is painted
            // through the theme.
            if (c.Level <= 5) {
                c.Level = 2;
                PaintHexCode(rough, S16(x), S16(y));
            } else {
                PaintHexByTheme(S16(x), S16(y), rough);
            }
            c.TopLevel = 2;
            c.FeatureValue = 20;
            AddFlags(x, y, Terrain::Rough);
        });
}

void WalkGrassland(std::int16_t steps)
{
    for (int w = 0; w < kWalksPerPatch; ++w) RandomWalk(steps, [](int x, int y) { PaintHexTileB(S16(x), S16(y)); });
}

void WalkTallGrass(std::int16_t steps)
{
    for (int w = 0; w < kWalksPerPatch; ++w)
        RandomWalk(steps, [](int x, int y) { PaintGroundCoverHex(S16(x), S16(y)); });
}

void WalkLakes(std::int16_t steps)
{
    for (int w = 0; w < kWalksPerPatch; ++w)
        StepFirstWalk(steps, [](int x, int y) { PaintHexTileD(S16(x), S16(y)); });
}

void WalkMarshes(std::int16_t steps)
{
    for (int w = 0; w < kWalksPerPatch; ++w)
        StepFirstWalk(steps, [](int x, int y) { PaintHexTileE(S16(x), S16(y)); });
}

namespace {

void PaintMud(int x, int y)
{
    // A splash beyond the edge is pulled back onto the rim instead of being lost; row 0 and column
    // 0 are never painted.
    x = std::clamp(x, 1, MapWidth - 1);
    y = std::clamp(y, 1, MapHeight - 1);
    if (IsInMapArrays(x, y)) PaintHexTileF(S16(x), S16(y));
}

// The neighbour directions of a mud splash: each sum held to 0 when above 5.
int NextSplash(int e, int add) { return e + add > 5 ? 0 : e + add; }

} // namespace

void WalkMudPatches(std::int16_t mudLevel)
{
    // Without this return a tall map would get mud from the height bonus alone. Level 5 on a map
    // 140 high gives a budget of 2 + 2 = 4.
    if (mudLevel == 0) return;
    int budget = mudLevel / 2;
    if (MapHeight > 100) budget += (MapHeight - 100) / 20;
    for (int w = 0; w < kWalksPerPatch; ++w) {
        int x = Random(S16(MapWidth - 8)) + 4;
        int y = Random(S16(MapHeight - 8)) + 4;
        const int home = Random(6);
        for (int n = 0; n < budget && IsInsideMapBorder(S16(x), S16(y)); ++n) {
            PaintMud(x, y);
            Step(Random(3) + home - 1, x, y);
            PaintMud(x, y);
            const int e = Random(6);
            Step(e, x, y);
            PaintMud(x, y);
            int d = e;
            // The direction runs on from one splash to the next. From e = 2 it goes 3, 5, 0, 4, 0,
            // so a neighbour can be painted twice and others missed.
            for (int add = 1; add <= 5; ++add) {
                d = NextSplash(d, add);
                int nx = x, ny = y;
                Step(d, nx, ny);
                PaintMud(nx, ny);
            }
        }
    }
}
