/*
 * Puts buildings, paving and town streets on the map's hexes, from one building up to blocks of
 * streets with houses between them. The town builders pick a centre and hand it to BuildTownBlock,
 * which lays streets on the rows and columns divisible by ten and sends the remaining ground
 * through PlaceBuilding, where the site checks decide. Results go into the shared picture layers
 * gPaved, gRoad and gField and into the flags and levels of gBlock. BuildTownBlock also marks
 * TownBlockMask, which BuildVillages reads, so villages avoid only blocks laid before them.
 * SearchTown needs paved pictures on the ten-hex grid before it can place anything.
 */
#include "game/rules/editor/towns.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/line_tiles.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/locations/generator_settings.h"
#include "game/data/locations/locations.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/records_tables.h"

#include "game/rules/editor/generator_hex.h"
#include "game/rules/editor/road_lines.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_painting.h"
#include "game/rules/map/terrain_passes.h"

namespace tc = TerrainCodes;

// Each mask is three rows of four cells, '#' being a built cell. Order matters: the first nine
// entries are the wooden templates and the only ones of category 2, and the index also selects the
// picture within its bank. A new entry must keep that split in step with kWoodenTemplates.
const std::array<LargeBuildingTemplate, kLargeBuildingTemplates> LargeBuildingTemplates = {{
    {2, "..../.##./...."}, {2, "..../.##./...."}, {2, "##../.##./...."}, {2, "..../.##./.##."},
    {2, "..../.##./...."}, {2, ".#../.##./.#.."}, {2, "##../.##./...."}, {2, "##../.##./...."},
    {2, "##../.#../...."}, {3, ".#../.##./.#.."}, {3, "###./.##./...."}, {3, "##../..../...."},
    {3, "###./.##./...."}, {3, ".#../.##./.#.."}, {3, "..../.##./...."}, {3, ".#../.##./.#.."},
    {3, "##../.##./...."}, {3, "#.../.#../...."}, {3, ".#../.#../...."}, {3, "##../###./##.."},
    {3, ".#../###./###."}, {1, "###./.###/.#.."}, {1, ".#../####/###."}, {1, "##../.##./###."},
    {1, "..../.##./...."}, {1, "..../.##./##.."}, {1, "#.../.##./...."}, {0, ".#../.##./.#.."},
    {0, ".##./.###/.##."}, {0, "###./####/###."}, {0, ".#../.##./###."}, {0, "###./####/###."},
    {4, "###./.##./###."}, {4, "###./####/###."}, {4, "#.../####/####"}, {4, "##../####/#..."},
    {4, ".#../.##./.#.."}, {4, "####/###./###."}, {4, "###./####/###."}, {5, "###./####/...."},
    {5, "##../.##./...."}, {5, "##../.##./##.."}, {5, "###./.##./###."}, {5, "###./####/###."},
    {5, "###./####/###."}, {5, "###./###./###."}, {5, "###./####/###."}, {6, "##../.##./...."},
    {6, "###./.##./###."}, {6, "..../###./##.."}, {6, "##../##../##.."}, {6, "###./###./###."},
    {6, "##../.##./##.."}, {6, ".##./####/###."}, {6, "###./####/###."}, {6, "##../###./##.."},
}};

bool TemplateCellOccupied(int templateIndex, int column, int row)
{
    // The stride is 5 because a slash follows each four-cell row: column 2 of row 1 is character
    // 7, which is '#' in "##../.##./....".
    return LargeBuildingTemplates[std::size_t(templateIndex)].mask[row * 5 + column] == '#';
}

namespace {

constexpr int kWoodenTemplates = 9;
constexpr int kVillagePicks = 251;
constexpr int kCityTriesForEdges = 80;
constexpr int kCityTriesAnyGround = 99;
constexpr std::uint32_t kBuildings = Terrain::WoodBuilding | Terrain::StoneBuilding;
constexpr std::uint32_t kRoads = Terrain::PavedRoad | Terrain::SecondaryRoad;
constexpr std::int16_t kCrossing = 1012, kRowStreet = 988, kColumnStreetEven = 1006, kColumnStreetOdd = 1007;
constexpr std::int16_t kRowBridge = 1026, kColumnBridgeEven = 1030, kColumnBridgeOdd = 1031;


// The hex as the builders see it (GeneratorHex): outside the arrays a cleared
// hex whose writes go nowhere.

std::int16_t BankOf(std::int16_t code) { return S16(TerrainCode(code).pictureGroup * kPictureBank); }

bool ForbiddenCode(std::int16_t code)
{
    return code == tc::StreamMarsh || code == tc::WinterStreamMarsh || code == tc::Swamp || code == tc::ThickIce ||
           code == tc::Water;
}

bool BadGround(const GeneratorHex& h)
{
    return IsRoughTerrainCode(S16(h.x), S16(h.y)) || IsMudPaddyOrImpassableCode(S16(h.x), S16(h.y));
}

// A shore hex may carry FlagWater on dry-looking ground (a pond's beach
// ring), and a hex beside open water becomes shore in the water pass: no
// building stands on either.
bool WetSite(const GeneratorHex& h)
{
    if (!h.inside()) return false;
    return (h.flags() & Terrain::Water) != 0 || BesideWaterPassWater(S16(h.x), S16(h.y));
}

// Mode 2 skips every test here. Otherwise a hex already flagged as built passes only if it has a
// paved picture, and even then it must meet the other conditions.
bool SiteAllowsBuilding(const GeneratorHex& h)
{
    if (GenTownMode == 2) return true;
    const std::uint32_t f = h.flags();
    if (h.hasPicture(gField) || h.hasPicture(gRiver) || h.cover() >= 110 || (f & kRoads) != 0) return false;
    if ((f & kBuildings) != 0 && !h.hasPicture(gPaved)) return false;
    if (WetSite(h)) return false;
    return !ForbiddenCode(h.code()) && !BadGround(h);
}

void PlaceSmallBuilding(const GeneratorHex& h, std::int16_t requested)
{
    // Request 8 draws layouts 0 to 29, request 9 draws 30 to 99 and any other 0 to 23. The drawn
    // number goes into LastHouseLayout before a lock can replace it, so that variable holds the
    // draw and not necessarily the layout built.
    std::int16_t v = requested == 8 ? Random(30) : requested == 9 ? S16(30 + Random(70)) : Random(24);
    LastHouseLayout = v;
    if (LockedHouseLayout >= 0) v = LockedHouseLayout;
    if (!h.inside()) return;
    HexCell& c = gBlock[h.index()];
    gPaved[h.index()] = S16(BankOf(tc::SmallBuildings) + v);
    c.TopLevel = S16(c.TopLevel + 10 + Random(4) - Random(4));
    c.FeatureValue = 100;
    gRoad[h.index()] = gField[h.index()] = -1;
    // Layouts 0 to 11 count as stone and the rest as wood, so request 9, which starts at 30, gives
    // wooden houses unless a layout is locked.
    h.setFlags(h.flags() | (v < 12 ? Terrain::StoneBuilding : Terrain::WoodBuilding));
    gTerId[h.index()] = tc::LargeStoneBuildings;
}

bool RailwayNear(int x, int y)
{
    // The window is wider than the template, which covers x to x+3 and y to y+2: it leaves two
    // hexes free of railway on the left, above and below, and one on the right. It may run over
    // the map edge, where a hex reads as cleared.
    for (int a = x - 2; a <= x + 4; ++a)
        for (int b = y - 2; b <= y + 4; ++b)
            if ((GeneratorHex{a, b}.flags() & Terrain::Railway) != 0) return true;
    return false;
}

bool FootprintClear(int x, int y)
{
    if (GenTownMode == 2) return true;
    for (int a = x - 1; a <= x + 2; ++a)
        for (int b = y - 1; b <= y + 2; ++b) {
            const GeneratorHex h{a, b};
            if (h.hasPicture(gRoad) || h.hasPicture(gPaved) || h.hasPicture(gField) || h.hasPicture(gRiver)) return false;
            // Coordinates ending in 9 lie next to a street line. Refusing them in the square x-1
            // to x+2 limits an inner anchor to last digits 1 to 6: at x = 16 the square ends at 18
            // and the four-column template at 19, so column 20 stays free for the street.
            if (a % 10 == 9 || b % 10 == 9 || h.cover() >= 110) return false;
            if ((h.flags() & (kBuildings | Terrain::Railway)) != 0 || WetSite(h)) return false;
            if (ForbiddenCode(h.code()) || BadGround(h)) return false;
        }
    return true;
}

// The template reaches a column beyond the clear square: none of its cells may be wet.
bool WetUnderTemplate(int t, int x, int y)
{
    if (GenTownMode == 2) return false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (TemplateCellOccupied(t, c, r) && WetSite(GeneratorHex{x + c, y + r})) return true;
    return false;
}

// Kind 1 accepts any template outside category 2, hence any stone one; other kinds need their own
// category. The draw repeats until one fits, so kind must be 0 to 6, or the loop would not end.
int ChooseTemplate(int kind)
{
    if (LockedHouseLayout >= 0) return LockedHouseLayout;
    for (;;) {
        const int t = Random(kLargeBuildingTemplates);
        LastHouseLayout = S16(t);
        const int category = LargeBuildingTemplates[std::size_t(t)].category;
        if (kind == 1 ? category != 2 : category == kind) return t;
    }
}

int LevelRise(int kind, bool wood)
{
    if (wood) return 10;
    if (kind == 1) return 13;
    if (kind == 3) return 11;
    return 12;
}

void PlaceLargeBuilding(int x, int y, int kind)
{
    if (RailwayNear(x, y) || !FootprintClear(x, y)) return;
    // The clamp matters for a locked layout, which is returned unchecked: the same lock serves
    // small houses, whose numbers run to 99, while templates stop at 55.
    const int t = std::clamp(ChooseTemplate(kind), 0, kLargeBuildingTemplates - 1);
    if (WetUnderTemplate(t, x, y)) return;
    const bool wood = t < kWoodenTemplates;
    if (wood) kind = 2;
    const GeneratorHex anchor{x, y};
    // The whole building is one picture held by the anchor, the template's top left cell, even
    // where the mask leaves that cell empty. Stone pictures count from the end of the wooden ones,
    // so template 12 is picture 3 of the stone bank.
    anchor.set(gPaved, S16(wood ? BankOf(tc::LargeWoodenBuildings) + t
                                : BankOf(tc::LargeStoneBuildings) + t - kWoodenTemplates));
    if (anchor.inside()) gBlock[anchor.index()].FeatureValue = 110;
    anchor.set(gRoad, -1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            if (!TemplateCellOccupied(t, c, r)) continue;
            const GeneratorHex h{x + c, y + r};
            // Drawn before the map-edge test, so a template hanging over the edge uses up as many
            // random numbers as one fully inside.
            const int height = wood ? 15 + Random(6) - Random(6) : 20 + Random(6) - Random(6);
            if (!h.inside()) continue;
            HexCell& cell = gBlock[h.index()];
            h.setFlags(h.flags() | (wood ? Terrain::WoodBuilding : Terrain::StoneBuilding));
            cell.TopLevel = S16(cell.TopLevel + height);
            cell.Level = S16(cell.Level + LevelRise(kind, wood));
            // Encodes the cell's place in the template: column 2 of row 1 gives 110 + 2 + 10 =
            // 122. Small houses use 100, so values from 110 up belong to large buildings.
            cell.FeatureValue = S16(110 + c + 10 * r);
            gRoad[h.index()] = gField[h.index()] = -1;
            // Covered cells without a picture get -2 instead of -1, so they no longer read as
            // empty although the anchor holds the picture.
            if (gPaved[h.index()] == -1) gPaved[h.index()] = -2;
        }
    // Only mode 0 adds a yard: a random hex within one step of the anchor and its six neighbours.
    if (GenTownMode != 0) return;
    const int px = x - 1 + Random(3), py = y - 1 + Random(3);
    if (!IsOffMap(S16(px), S16(py))) PaveHex(S16(px), S16(py));
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, S16(px), S16(py), nx, ny);
        if (!IsOffMap(nx, ny)) PaveHex(nx, ny);
    }
}

} // namespace

void PaveHex(std::int16_t x, std::int16_t y)
{
    const GeneratorHex h{x, y};
    if (!h.inside() || h.hasPicture(gRiver)) return;
    // Paved at level 0, open water would stand as a dry island.
    if (IsWaterPassWater(x, y)) return;
    // A bridge is part of its road: paving it would cut the road in two.
    if ((h.flags() & (kRoads | Terrain::Railway | Terrain::WoodBridge | Terrain::StoneBridge)) != 0) return;
    const bool bare = UrbanMap == 0 && (JungleMap == 1 || LocationArid == 1 || LocationSavannah == 1);
    PaintHexCode(bare ? tc::BareEarth : UrbanGroundSet, x, y);
    // Replaces the whole flag word instead of adding to it, which is why roads, railways and
    // bridges have to be turned away above.
    h.setFlags(Terrain::PavedArea);
    gBlock[h.index()].Level = 0;
}

// Kinds 0 to 6 are large buildings, 7 and up small ones. The site is judged at the given hex
// first; a large building then checks its wider surroundings as well. A refusal leaves the map
// unchanged and is not reported to the caller.
void PlaceBuilding(std::int16_t x, std::int16_t y, std::int16_t kind)
{
    const std::int16_t requested = kind;
    // Kinds 8 and up are handled as 7, but the original number is kept in requested because it
    // selects the range of house layouts.
    if (kind > 7) kind = 7;
    const GeneratorHex h{x, y};
    if ((h.flags() & Terrain::Railway) != 0) return;
    if (kind == 7 && EditorActive == 0 && GenTownMode == 0) {
        if ((h.flags() & kRoads) != 0 || h.code() == tc::Water || h.code() == tc::ThickIce) return;
        if (h.hasPicture(gPaved) || h.hasPicture(gRoad)) return;
    }
    if (!SiteAllowsBuilding(h)) return;
    // A locked layout therefore has effect only while GenTownMode is not 0.
    if (GenTownMode == 0) LockedHouseLayout = -1;
    if (kind == 7)
        PlaceSmallBuilding(h, requested);
    else
        PlaceLargeBuilding(x, y, kind);
}

bool IsAreaDry(std::int16_t x, std::int16_t y, std::int16_t r)
{
    // Looks one hex further than r and stops at the map edges: r = 15 tests 16 hexes each way. A
    // single hex below level 0 fails the area.
    for (int a = std::max(0, x - r - 1); a <= std::min(MapWidth - 1, x + r + 1); ++a)
        for (int b = std::max(0, y - r - 1); b <= std::min(MapHeight - 1, y + r + 1); ++b)
            if (gBlock[HexIndex(a, b)].Level < 0) return false;
    return true;
}

void BuildVillages(std::int16_t level)
{
    if (level <= 0) return;
    const int villages = RandomRange1(6) * level;
    for (int v = 0; v < villages; ++v) {
        int x = 0, y = 0;
        // Looks for a road or paved hex outside the town blocks. If no pick fits, the last one is
        // used anyway, and the inner test below drops hexes too near the edge.
        for (int pick = 0; pick < kVillagePicks; ++pick) {
            x = Random(S16(LastInnerColumn())) + 2;
            y = Random(S16(LastInnerRow())) + 2;
            const GeneratorHex h{x, y};
            if ((h.hasPicture(gRoad) || h.hasPicture(gPaved)) && (!h.inside() || TownBlockMask[h.index()] == 0)) break;
        }
        if (v == 0 && level < 4) {
            x = ScenarioState.VictoryHexTable.X[0];
            y = ScenarioState.VictoryHexTable.Y[0];
        }
        // Read before the houses go up, because a small house writes its own picture into gPaved
        // and would make an unpaved centre look paved.
        const bool paved = GeneratorHex{x, y}.hasPicture(gPaved);
        const auto inner = [](int a, int b) { return a > 1 && a < LastInnerColumn() && b > 1 && b < LastInnerRow(); };
        for (int a = x - 2; a <= x + 2; ++a)
            for (int b = y - 2; b <= y + 2; ++b)
                if (inner(a, b) && Random(15) < level + 1) PlaceBuilding(S16(a), S16(b), 7);
        if (!paved) continue;
        for (int a = x - 1; a <= x + 1; ++a)
            for (int b = y - 1; b <= y + 1; ++b)
                if (inner(a, b) && Random(5) < level + 1) PaveHex(S16(a), S16(b));
    }
}

namespace {

bool UnderStreet(const GeneratorHex& h)
{
    return (h.flags() & (Terrain::Stream | Terrain::Water | Terrain::Railway)) != 0 || h.code() == tc::ThickIce;
}

void ClearForStreet(const GeneratorHex& h)
{
    HexCell& c = gBlock[h.index()];
    for (std::uint32_t f : {static_cast<std::uint32_t>(Terrain::Trees), static_cast<std::uint32_t>(Terrain::StoneBuilding),
                            static_cast<std::uint32_t>(Terrain::WoodBuilding)}) {
        if ((h.flags() & f) == 0) continue;
        h.setFlags(h.flags() & ~f);
        c.TopLevel = 0;
        c.FeatureValue = 0;
        gRoad[h.index()] = -1;
    }
}

// The order matters. ClearForStreet may empty gRoad, so formerRoad is saved after it. During the
// merge gRoad holds the picture the street replaces and gPaved the new piece; then the saved road
// picture returns, and whatever the merge left in gRoad is dropped.
void LayStreet(const GeneratorHex& h, std::int16_t piece)
{
    ClearForStreet(h);
    const int i = h.index();
    const std::int16_t formerRoad = gRoad[i];
    gRoad[i] = gPaved[i];
    gPaved[i] = static_cast<std::int16_t>(LineFeatureTileId(piece));
    MergeRoadJunction(S16(h.x), S16(h.y));
    gRoad[i] = formerRoad;
    gField[i] = -1;
    h.setFlags(h.flags() | Terrain::PavedRoad);
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, S16(h.x), S16(h.y), nx, ny);
        if (!IsOffMap(nx, ny) && Random(99) < 25) PaveHex(nx, ny);
    }
}

// Takes the first layer that is empty or already shows this picture, so laying the same bridge
// twice adds nothing. With both layers taken, the gRoad picture moves to gField, replacing what
// was there. On a water crossing with a picture in gRoad, the row bridge goes to gPaved, the
// column bridge to gRoad and the old picture to gField.
void LayBridge(const GeneratorHex& h, std::int16_t piece)
{
    const std::int16_t picture = static_cast<std::int16_t>(LineFeatureTileId(piece));
    const int i = h.index();
    if (gPaved[i] == -1 || gPaved[i] == picture) {
        gPaved[i] = picture;
    } else if (gRoad[i] == -1 || gRoad[i] == picture) {
        gRoad[i] = picture;
    } else {
        gField[i] = gRoad[i];
        gRoad[i] = picture;
    }
    h.setFlags(h.flags() | Terrain::StoneBridge);
}

int TownCategory()
{
    int k = 2;
    if (Random(99) < 10)
        k = 1;
    else if (Random(99) < 33)
        k = 3;
    // Category 0 resets GenBigTowns, so one setting yields at most one such block, and about half
    // the blocks pass it up.
    if (GenBigTowns > 0 && Random(99) < 50) {
        k = 0;
        GenBigTowns = 0;
    }
    return k;
}

} // namespace

void BuildTownBlock(std::int16_t x, std::int16_t y, std::int16_t r)
{
    const int k = TownCategory();
    for (int i = x - r; i <= x + r; ++i)
        for (int j = y - r; j <= y + r; ++j) {
            const GeneratorHex h{i, j};
            // The border ring and beyond take no street, bridge or building.
            if (IsOffMap(S16(i), S16(j))) continue;
            TownBlockMask[h.index()] = 1;
            const bool row = j % 10 == 0, column = i % 10 == 0;
            if (!row && !column) {
                // Large buildings are tried on odd rows only; those that do not fit are refused by
                // PlaceBuilding.
                if (j % 2 == 1) PlaceBuilding(S16(i), S16(j), S16(k));
                continue;
            }
            const bool even = j % 2 == 0;
            if (!UnderStreet(h)) {
                LayStreet(h, row && column ? kCrossing : row ? kRowStreet : even ? kColumnStreetEven : kColumnStreetOdd);
                continue;
            }
            const bool strictlyInside = i > x - r && i < x + r && j > y - r && j < y + r;
            // Bridges stay off the block's outer edge, and a hex with a paved picture is skipped,
            // so building the same block again does not stack bridges.
            if (!strictlyInside || h.hasPicture(gPaved)) continue;
            // A crossing over water carries both streets: the row's bridge and the column's.
            if (row) LayBridge(h, kRowBridge);
            if (column) LayBridge(h, even ? kColumnBridgeEven : kColumnBridgeOdd);
        }
    RefitLinePieces();
    // Categories 1, 2 and 3 go on to fill hexes without a road picture with small houses, as kinds
    // 8, 9 and 10. Category 0 gets none.
    if (k == 0) return;
    for (int i = x - r; i <= x + r; ++i)
        for (int j = y - r; j <= y + r; ++j)
            if (!IsOffMap(S16(i), S16(j)) && gRoad[HexIndex(i, j)] == -1 && Random(99) < 15)
                PlaceBuilding(S16(i), S16(j), S16(k + 7));
}

namespace {

void BuildTown(int x, int y, int r)
{
    MarkZoneUse(x, y, ZoneOccupied);
    BuildTownBlock(S16(x), S16(y), S16(r));
}

// A paved picture on some on-map hex of the 10-hex grid: without one the
// search for a town centre could never end.
bool AnyPavedGridHex()
{
    for (int x = 0; x < MapWidth; x += 10)
        for (int y = 0; y < MapHeight; y += 10)
            if (gPaved[HexIndex(x, y)] != -1) return true;
    return false;
}

// Picks grid hexes until one has a paved picture and dry surroundings. From the 99th try wet
// ground will do, but the paved picture is still required. Below level 6 the first 80 tries lean
// towards the map edges; later ones are spread evenly, so an existing paved grid hex is found in
// the end.
void SearchTown(int level)
{
    if (!AnyPavedGridHex()) return;
    for (int tries = 0;;) {
        int x = Random(S16(MapWidth));
        int y = Random(S16(MapHeight));
        if (level < 6 && tries < kCityTriesForEdges) {
            if (Random(99) < 25)
                x = 2;
            else if (Random(99) < 30)
                x = MapWidth - 3;
            else if (Random(99) < 35)
                y = 1;
            else if (Random(99) < 40)
                y = static_cast<int>(MapHeight * 0.78);  // the 64-bit double: 117 at height 150
        }
        const int r = 15 + Random(5);
        // Rounding down puts the centre on a street crossing: 117 becomes 110.
        x = x / 10 * 10;
        y = y / 10 * 10;
        ++tries;
        if (gPaved[HexIndex(x, y)] == -1) continue;
        if (IsAreaDry(S16(x), S16(y), S16(r)) || tries >= kCityTriesAnyGround) {
            BuildTown(x, y, r);
            return;
        }
    }
}

} // namespace

void BuildCityBlocks(std::int16_t level)
{
    if (level < 5) return;
    const bool bigMap = MapWidth > 120 || MapHeight > 120;
    // A map over 120 in either direction gets an extra pass of level + 1 searched towns. The
    // normal pass uses victory hexes 0, 7 and 14 for its first three and searches for the rest. At
    // level 5 that is up to 6 towns on a small map and 12 on a big one.
    for (int pass = bigMap ? 0 : 1; pass < 2; ++pass) {
        const bool big = pass == 0;
        for (int t = 0; t <= level; ++t) {
            if (!big && t < 3) {
                const VictoryHexTableRecord& v = ScenarioState.VictoryHexTable;
                const int key = t * 7;
                const int r = 15 + Random(5);
                if (v.X[key] != 222) BuildTown(v.X[key], v.Y[key], r);
                continue;
            }
            SearchTown(level);
        }
    }
}

void BuildRoadsideTown()
{
    if (GenUrbanLevel == 0) return;
    const int count = 4 + Random(2);
    int x = ScenarioState.VictoryHexTable.X[Random(kVictoryHexes)];
    if (ScenarioState.Mission[0] == ScenarioState.Mission[1] || Random(99) < 20) x = 50 + Random(25) - Random(25);
    if (x == 222) return;
    const int y0 = MapHeight / 2 + Random(S16(MapHeight / 3)) - Random(S16(MapHeight / 3));
    const auto onRoad = [x](int y) { return (GeneratorHex{x, y}.flags() & kRoads) != 0; };
    int y = -1;
    // Searches towards higher rows first and turns back only if that finds nothing, so a road
    // there wins over a nearer one on the other side. Without any road the starting row stands.
    for (int row = y0; row <= LastInnerRow() && y < 0; ++row)
        if (onRoad(row)) y = row;
    for (int row = y0; row >= 1 && y < 0; --row)
        if (onRoad(row)) y = row;
    if (y < 0) y = y0;
    // Rounding moves the centre by at most 9 and the block reaches 12 hexes, so the road hex found
    // stays inside it.
    x = x / 10 * 10;
    y = y / 10 * 10;
    MarkZoneUse(x, y, ZoneOccupied);
    // Repeats the block on the same centre. Each round draws a new category and tries again where
    // earlier rounds left ground free, which makes the town denser.
    for (int n = 0; n < count; ++n) BuildTownBlock(S16(x), S16(y), 12);
}
