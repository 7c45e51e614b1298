/*
 * Rewrites the map arrays in whole-map sweeps: the pictures where grounds meet, the border ring,
 * water with its ice and shores, and building flags. The passes share the global map arrays,
 * chiefly gTerId for ground codes, gBlock for levels and flags, and gRiver, gRoad and gPaved for
 * pictures laid on top. Edges are derived from the codes, so BuildTerrainEdges has to follow a
 * change of codes; ResetMapBorder calls it itself, and the wipe ends with ResetMapBorder. The
 * water pass does not call it. The building pass takes the pictures in gPaved as given and bends
 * flags and levels to them.
 */
#include "game/rules/map/terrain_passes.h"

#include <cstring>
#include <string_view>

#include "game/core/hex/hexgeom.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/editor/generator_state.h"
#include "game/data/editor/line_pictures.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_painting.h"

namespace tc = TerrainCodes;

namespace {

// Bit s stands for side s, so {0, 5} gives 1 + 32 = 33. The byte has room for sides 0 to 7; hex
// directions need 0 to 5.
constexpr std::uint8_t Mask(std::initializer_list<int> sides)
{
    std::uint8_t m = 0;
    for (int s : sides) m = static_cast<std::uint8_t>(m | (1 << s));
    return m;
}

// One footprint row written as "cccc cccc cccc".
constexpr std::array<std::uint8_t, kFootprintCells> Row(std::string_view cells)
{
    // Cells without a digit stay 0. Blanks do not advance k, so the text may hold at most
    // kFootprintCells digits, or the write runs past the array.
    std::array<std::uint8_t, kFootprintCells> row{};
    std::size_t k = 0;
    for (char c : cells)
        if (c == '0' || c == '1') row[k++] = static_cast<std::uint8_t>(c - '0');
    return row;
}

HexCell& Cell(int i) { return gBlock[i]; }
// The field is signed; the casts here and in SetFlags let masks be combined as unsigned bits.
// SetFlags replaces the whole word, so adding or dropping one flag starts from Flags(i).
std::uint32_t Flags(int i) { return static_cast<std::uint32_t>(gBlock[i].TerrainFlags); }
void SetFlags(int i, std::uint32_t f) { gBlock[i].TerrainFlags = static_cast<std::int32_t>(f); }
// Height class outweighs edge rank as long as edge ranks stay below 1000: class 1 with rank 5
// gives 1005 and beats class 0 with rank 900.
int Rank(const TerrainCodeRecord& r) { return r.edgeRank + 1000 * r.heightClass; }

// Lists the edge pictures that higher-ranked neighbours throw onto this hex. Of two neighbouring
// hexes the lower-ranked one carries the edge, and equal ranks give none. Groups are taken from
// the lowest rank up, so the highest ground stands last in EdgePicture.
void BuildHexEdges(std::int16_t x, std::int16_t y)
{
    const int i = HexIndex(x, y);
    HexEdgeRecord& edges = gEdge[i];
    edges.Count = 0;
    const TerrainCodeRecord& own = TerrainCode(gTerId[i]);
    // Count is already 0 here, so a hex whose ground takes no edges does not keep an old list.
    if (own.edgeRank == -1) return;
    const int ownRank = Rank(own);
    std::int16_t candidate[6];
    int left = 0;
    for (std::int16_t d = 0; d < 6; ++d) {
        candidate[d] = -1;
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, x, y, nx, ny);
        if (IsOffMap(nx, ny)) continue;
        const std::int16_t code = gTerId[HexIndex(nx, ny)];
        const TerrainCodeRecord& r = TerrainCode(code);
        if (r.edgeRank < 0 || Rank(r) <= ownRank) continue;
        candidate[d] = code;
        ++left;
    }
    int n = 0;
    while (left > 0) {
        int best = -1;
        // The strict comparison leaves a tie to the lowest direction. Two codes of equal rank
        // still form two groups, because the sides are gathered by code below.
        for (int d = 0; d < 6; ++d)
            if (candidate[d] >= 0 && (best < 0 || Rank(TerrainCode(candidate[d])) < Rank(TerrainCode(candidate[best]))))
                best = d;
        const std::int16_t code = candidate[best];
        const TerrainCodeRecord& r = TerrainCode(code);
        std::int16_t pictureCode = code;
        // At equal height the codes of a family share the picture of their base code. A different
        // height class makes this hex a slope halfway up the last step: class 2 gives 2 * 10 - 5 =
        // 15. A hex below level 0 keeps its level but still gets the flag. With several such
        // groups the last one, the highest in rank, sets the level.
        if (r.heightClass == own.heightClass) {
            if (r.familyBase != -1) pictureCode = r.familyBase;
        } else {
            HexCell& h = Cell(i);
            if (h.Level >= 0) h.Level = static_cast<std::int16_t>(r.heightClass * 10 - 5);
            SetFlags(i, Flags(i) | Terrain::Slope);
        }
        std::uint8_t sides = 0;
        for (int d = 0; d < 6; ++d)
            if (candidate[d] == code) {
                sides = static_cast<std::uint8_t>(sides | (1 << d));
                // Clearing the entry and lowering left go together: if left stayed above the real
                // number, the next search would find nothing and best would index the array as -1.
                candidate[d] = -1;
                --left;
            }
        const int bank = TerrainCode(pictureCode).pictureGroup;
        // Takes the widest frame that fits inside the open sides, then covers what remains. Sides
        // 0, 1 and 3 give frame 11 for 0 and 1, then frame 1 for 3. Frames 0 to 5 cover one side
        // each, so sides is empty at the end, and a hex gets at most six pictures.
        for (int f = kEdgeFrameCount - 1; f >= 0 && sides != 0; --f) {
            const std::uint8_t m = EdgeMaskTable[std::size_t(f)];
            if ((m & ~sides) != 0) continue;
            edges.EdgePicture[n++] = static_cast<std::int16_t>(bank * kPictureBank + f);
            sides = static_cast<std::uint8_t>(sides & ~m);
        }
    }
    edges.Count = static_cast<std::uint8_t>(n);
}

// The border hex takes the map border's picture and the code of the hex beside it.
void RepaintBorderHex(std::int16_t x, std::int16_t y, std::int16_t innerX, std::int16_t innerY)
{
    const int i = HexIndex(x, y);
    gRoad[i] = gPaved[i] = gRiver[i] = gField[i] = -1;
    PaintHexCode(tc::Pavement, x, y);
    // Written after the painting, so the inner hex's code stands whatever PaintHexCode stored. The
    // edge pass then compares inner hexes with that ground and not with pavement.
    gTerId[i] = gTerId[HexIndex(innerX, innerY)];
}

// The edge pass fills the border ring like any other hex, so this must run after it.
void ClearBorderEdges()
{
    for (std::int16_t y = 0; y < MapHeight; ++y) {
        gEdge[HexIndex(0, y)].Count = 0;
        gEdge[HexIndex(MapWidth - 1, y)].Count = 0;
    }
    for (std::int16_t x = 0; x < MapWidth; ++x) {
        gEdge[HexIndex(x, 0)].Count = 0;
        gEdge[HexIndex(x, MapHeight - 1)].Count = 0;
    }
}

bool LocationIs(std::initializer_list<int> ids)
{
    for (int id : ids)
        if (ScenarioState.LocationId == id) return true;
    return false;
}

bool WinterIceMonths()
{
    return ScenarioState.Season == 2 && JungleMap == 0 && (ScenarioState.Month == 1 || ScenarioState.Month == 2);
}

std::int16_t ShoreCode()
{
    std::int16_t code = tc::BeachSand;
    // The first match wins: outside the jungle, location 84 in month 1 of season 2 gets ThickIce,
    // not GreyRough.
    if (WinterIceMonths())
        code = tc::ThickIce;
    else if (ScenarioState.LocationId == 100 && JungleMap == 1)
        code = tc::VolcanicSand;
    else if (ScenarioState.LocationId == 84)
        code = tc::GreyRough;
    // These lists replace the choice above. They cannot displace ice, since WinterIceMonths asks
    // for season 2.
    if (ScenarioState.Season == 0) {
        if (LocationIs({20, 34, 72, 145, 148, 153, 159, 171, 174}))
            code = tc::RedSandRough;
        else if (LocationIs({140, 143, 146, 150, 151, 154, 162}))
            code = tc::GreyRough;
        else if (LocationIs({155, 161}))
            code = tc::GreySand;
    }
    return code;
}

void MakeShore(std::int16_t x, std::int16_t y, std::int16_t shore)
{
    // Level -1 marks the hex as wet ground but lies above the "below -2" limit of
    // IsWaterPassWater, so the running sweep does not take a shore for water by its level.
    // ShoreAround also leaves it alone later, as it converts plain ground from level 0 up.
    Cell(HexIndex(x, y)).Level = -1;
    PaintHexCode(shore, x, y);
}

// Water or ice of one water hex, with its bridges put back.
void SetWaterHex(std::int16_t x, std::int16_t y, bool ice)
{
    const int i = HexIndex(x, y);
    HexCell& h = Cell(i);
    // Read before any painting, because the open-water branch below replaces the whole flag word
    // and the bridges are rebuilt from this copy. A hex flagged with both bridges counts as
    // wooden.
    const std::uint32_t f = Flags(i);
    const bool wood = (f & Terrain::WoodBridge) != 0, stone = !wood && (f & Terrain::StoneBridge) != 0;
    const bool rail = (f & (Terrain::Railway | Terrain::Tramlines)) != 0;
    // Water is at most three levels deep: -5 becomes -3. This decides the ice test below, which
    // looks at the level.
    if (gTerId[i] == tc::Water && h.Level < -3) h.Level = -3;
    h.TopLevel = 0;
    if (ice) {
        // Level -3 freezes only with gWideRiver set; anything deeper stays as it is. Frozen hexes
        // settle at -2, which IsWaterPassWater no longer counts as deep water.
        if (h.Level >= -2 || (h.Level == -3 && gWideRiver != 0)) {
            PaintHexCode(tc::ThickIce, x, y);
            SetFlags(i, Flags(i) & ~Terrain::Water);
            h.Level = -2;
        }
    } else {
        PaintHexCode(tc::Water, x, y);
        SetFlags(i, Terrain::Water);
    }
    std::uint32_t bridges = 0;
    // A road bridge needs its picture in gRoad or gPaved to return. A rail bridge returns on its
    // flags alone, and tramlines come back as Railway.
    if (wood && gRoad[i] != -1) bridges |= Terrain::WoodBridge;
    if (stone && gPaved[i] != -1) bridges |= Terrain::StoneBridge;
    if (rail && wood) bridges |= Terrain::WoodBridge | Terrain::Railway;
    if (rail && stone) bridges |= Terrain::StoneBridge | Terrain::Railway;
    SetFlags(i, Flags(i) | bridges);
}

void RingStreamMouth(std::int16_t x, std::int16_t y, std::int16_t shore)
{
    // Taken together, the two halves of the test spare just two kinds of neighbour: Water and
    // FrozenStreamMouth below level 0. The rest become shore, whatever they were.
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t mx = 0, my = 0;
        StepHex(d, 1, x, y, mx, my);
        if (IsOffMap(mx, my)) continue;
        const int m = HexIndex(mx, my);
        const std::int16_t code = gTerId[m];
        // As the game has always ringed a mouth: also wet hexes of any code but 433 and 40.
        if ((Cell(m).Level >= 0 && code != tc::StreamMouth) || (code != tc::FrozenStreamMouth && code != tc::Water))
            MakeShore(mx, my, shore);
    }
}

void ShoreAround(std::int16_t x, std::int16_t y, std::int16_t shore, bool ice)
{
    // Turns each neighbour of a water hex into a shore, or into a stream mouth where a stream
    // picture reaches the water. Neighbours already below level 0 and without a river picture are
    // left as they are.
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, x, y, nx, ny);
        if (IsOffMap(nx, ny)) continue;
        const int n = HexIndex(nx, ny);
        bool changed = false;
        // A hedgerow or trench piece on a shore is no stream mouth: it keeps
        // its picture and its ground.
        if (gRiver[n] != -1 && !IsStreamPicture(gRiver[n])) continue;
        if (gRiver[n] == -1) {
            if (Cell(n).Level >= 0) {
                MakeShore(nx, ny, shore);
                changed = true;
            }
        } else {
            // The mouth picture is derived from the stream picture, so gRiver may be cleared only
            // after this line.
            gTerrain[n] = StreamMouthPicture(gRiver[n]);
            gRiver[n] = -1;
            gTerId[n] = FrozenStreams() ? tc::FrozenStreamMouth : tc::StreamMouth;
            Cell(n).Level = -1;
            RingStreamMouth(nx, ny, shore);
            changed = true;
        }
        // Beside open water, new shores and mouths carry the Water flag too, which later keeps
        // building marks off them in MarkFootprint.
        if (changed && !ice) SetFlags(n, Flags(n) | Terrain::Water);
    }
}

// The hexes a building picture covers, marked with its kind (1 wooden, 2 stone).
void MarkFootprint(std::int16_t* marks, std::int16_t x, std::int16_t y)
{
    const std::int16_t picture = gPaved[HexIndex(x, y)];
    if (picture < 0) return;
    const int bank = picture / kPictureBank;
    int frame = picture % kPictureBank, kind = 0;
    if (bank == TerrainCode(tc::LargeWoodenBuildings).pictureGroup) {
        kind = 1;
    } else if (bank == TerrainCode(tc::LargeStoneBuildings).pictureGroup) {
        // Large stone frames use the table rows from 9 on, so stone frame 0 reads row 9.
        frame += 9;
        kind = 2;
    } else if (bank == TerrainCode(tc::SmallBuildings).pictureGroup) {
        // As the placer flags them: frames below 12 are stone houses, the rest
        // wooden ones (the map editor's "Wooden House" draws frames from 30 up).
        kind = frame < 12 ? 2 : 1;
        frame = kBuildingFrames - 1;  // the row that covers the hex alone
    } else {
        return;
    }
    if (frame >= kBuildingFrames) return;
    const auto& row = BuildingFootprintTable[std::size_t(frame)];
    for (int k = 0; k < kFootprintCells; ++k) {
        if (row[std::size_t(k)] == 0) continue;
        const int dy = k / 4;
        // Shifts the middle row for the hex stagger. With cells "0000 0110 0000" a picture at (10,
        // 4) covers (10, 5) and (11, 5), while one at (10, 5) covers (11, 6) and (12, 6).
        const int dx = k % 4 - (dy == 1 && y % 2 == 0 ? 1 : 0);
        const auto cx = static_cast<std::int16_t>(x + dx), cy = static_cast<std::int16_t>(y + dy);
        if (IsOffMap(cx, cy)) continue;
        // A footprint cell the coast or a river took stays wet: no building flag on it.
        if ((Flags(HexIndex(cx, cy)) & Terrain::Water) != 0 || IsWaterPassWater(cx, cy)) continue;
        std::int16_t& mark = marks[HexIndex(cx, cy)];
        // Where two footprints overlap, the picture met first in the sweep keeps the hex.
        if (mark == 0) mark = static_cast<std::int16_t>(kind);
    }
}

// Mean level of the neighbours outside building footprints, cut toward zero: 5, 5 and 0 give 3. A
// hex with no such neighbour gets 0.
std::int16_t AverageUnmarkedLevel(const std::int16_t* marks, std::int16_t x, std::int16_t y)
{
    int sum = 0, count = 0;
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, x, y, nx, ny);
        if (IsOffMap(nx, ny) || marks[HexIndex(nx, ny)] != 0) continue;
        sum += gBlock[HexIndex(nx, ny)].Level;
        ++count;
    }
    return static_cast<std::int16_t>(count == 0 ? 0 : sum / count);
}

void MatchBuildingFlags(std::int16_t* marks, std::int16_t x, std::int16_t y)
{
    const int i = HexIndex(x, y);
    HexCell& h = Cell(i);
    constexpr std::uint32_t kBuildings = Terrain::WoodBuilding | Terrain::StoneBuilding;
    const std::int16_t kind = marks[i];
    const bool rough = (Flags(i) & Terrain::Rough) != 0, building = (Flags(i) & kBuildings) != 0;
    bool changed = false;
    // Rough ground carries no building, so a flag there goes even under a footprint. If the hex
    // already has a building flag on its footprint, neither branch runs and the flag is not
    // changed to the picture's kind.
    if ((kind == 0 || rough) && building) {
        SetFlags(i, Flags(i) & ~kBuildings);
        h.TopLevel = 0;
        changed = true;
    } else if (kind != 0 && !rough && !building) {
        SetFlags(i, Flags(i) | (kind == 1 ? Terrain::WoodBuilding : Terrain::StoneBuilding));
        h.TopLevel = kind == 1 ? 15 : 20;
        h.FeatureValue = 110;
        changed = true;
    }
    // Footprint hexes are levelled even when their flags already agreed. Clearing the mark
    // afterwards lets hexes handled later count this one in their average, so the level spreads
    // inward through a wide building.
    if (changed || (kind != 0 && !rough)) {
        h.Level = AverageUnmarkedLevel(marks, x, y);
        marks[i] = 0;
    }
    // With both kinds set, stone wins.
    if ((Flags(i) & kBuildings) == kBuildings) SetFlags(i, Flags(i) & ~Terrain::WoodBuilding);
}

} // namespace

// Frames run from one side to all six, each a run of adjacent sides around the hex. BuildHexEdges
// counts down from the end and relies on this order to try wide frames first.
const std::array<std::uint8_t, 31> EdgeMaskTable = {
    Mask({2}), Mask({3}), Mask({4}), Mask({5}), Mask({0}), Mask({1}),
    Mask({1, 2}), Mask({2, 3}), Mask({3, 4}), Mask({4, 5}), Mask({0, 5}), Mask({0, 1}),
    Mask({1, 2, 3}), Mask({2, 3, 4}), Mask({3, 4, 5}), Mask({0, 4, 5}), Mask({0, 1, 5}), Mask({0, 1, 2}),
    Mask({1, 2, 3, 4}), Mask({2, 3, 4, 5}), Mask({0, 3, 4, 5}), Mask({0, 1, 4, 5}), Mask({0, 1, 2, 5}),
    Mask({0, 1, 2, 3}),
    Mask({0, 1, 2, 3, 4}), Mask({1, 2, 3, 4, 5}), Mask({0, 2, 3, 4, 5}), Mask({0, 1, 3, 4, 5}),
    Mask({0, 1, 2, 4, 5}), Mask({0, 1, 2, 3, 5}),
    Mask({0, 1, 2, 3, 4, 5}),
};

// Large wooden pictures read from row 0 and large stone ones from row 9. The last row marks the
// picture's own hex alone and serves the small buildings, so it must stay last.
const std::array<std::array<std::uint8_t, kFootprintCells>, kBuildingFrames> BuildingFootprintTable = {
    Row("0000 0110 0000"), Row("0000 0110 0000"), Row("1100 0110 0000"), Row("0000 0110 0110"),
    Row("0000 0110 0000"), Row("0100 0110 0100"), Row("1100 0111 0000"), Row("1100 0110 0000"),
    Row("1100 0100 0000"), Row("0100 0110 0100"), Row("1110 0110 0000"), Row("1100 0000 0000"),
    Row("0000 0110 0000"), Row("0100 0110 0100"), Row("0000 0110 0000"), Row("0100 0110 0100"),
    Row("1100 0100 0000"), Row("0000 0110 1110"), Row("0100 0100 0000"), Row("1100 1110 0000"),
    Row("0100 1110 1110"), Row("1100 0111 0000"), Row("0100 1111 1110"), Row("1100 1110 1100"),
    Row("0000 0110 0000"), Row("0000 0110 1100"), Row("1000 0110 0000"), Row("0100 0110 0100"),
    Row("0110 0111 0110"), Row("1110 1111 1110"), Row("0100 0110 1110"), Row("1110 1111 1110"),
    Row("1110 0110 1110"), Row("1110 1111 1110"), Row("1000 1111 1111"), Row("1100 1111 1000"),
    Row("0100 0110 0100"), Row("1111 1110 1110"), Row("1110 1111 1110"), Row("1110 1111 0000"),
    Row("1100 0110 0000"), Row("1100 0110 1100"), Row("1110 0110 1110"), Row("1110 1111 1110"),
    Row("1110 1111 1110"), Row("1110 1110 1110"), Row("1110 1111 1110"), Row("1100 0110 0000"),
    Row("1110 0110 1110"), Row("0000 1110 1100"), Row("1100 1100 1100"), Row("1110 1110 1110"),
    Row("1100 0110 1100"), Row("0110 1111 1110"), Row("1110 1111 1110"), Row("1100 1110 1100"),
    Row("1000 0000 0000"), Row("1000 0000 0000"), Row("1000 0000 0000"), Row("1000 0000 0000"),
};

// Each hex reads neighbours' codes but writes its own edges, level and flags, so the order of the
// sweep does not matter.
void BuildTerrainEdges()
{
    for (std::int16_t x = 0; x < MapWidth; ++x)
        for (std::int16_t y = 0; y < MapHeight; ++y) BuildHexEdges(x, y);
}

void ResetMapBorder()
{
    const auto w = static_cast<std::int16_t>(MapWidth), h = static_cast<std::int16_t>(MapHeight);
    for (std::int16_t y = 0; y < h; ++y) {
        RepaintBorderHex(0, y, 1, y);
        RepaintBorderHex(static_cast<std::int16_t>(w - 1), y, static_cast<std::int16_t>(w - 2), y);
        gEdge[HexIndex(0, y)].Count = 0;
    }
    // Runs after the columns so that the corners come out right: (0, 0) copies (0, 1), which the
    // loop above has just filled from (1, 1).
    for (std::int16_t x = 0; x < w; ++x) {
        RepaintBorderHex(x, 0, x, 1);
        RepaintBorderHex(x, static_cast<std::int16_t>(h - 1), x, static_cast<std::int16_t>(h - 2));
        gEdge[HexIndex(x, 0)].Count = 0;
        gEdge[HexIndex(x, h - 1)].Count = 0;
    }
    BuildTerrainEdges();
    ClearBorderEdges();
}

void ClearMapToBaseTerrain()
{
    // Numbers below 1000 are left in place.
    for (std::int16_t n = 1000; n < kMapObjects; ++n) RemoveMapObject(n);
    for (std::int16_t x = 0; x < kMapColumns; ++x) {
        for (std::int16_t y = 0; y < kMapRows; ++y) {
            const int i = HexIndex(x, y);
            // Painting comes first, so the levels and flags set below stand over anything it
            // writes to them. The loops cover the full arrays, beyond MapWidth and MapHeight too.
            PaintHexCode(BaseTerrainCode, x, y);
            gRiver[i] = gRoad[i] = gPaved[i] = gField[i] = gSmoke[i] = -1;
            TownBlockMask[i] = gMine[i] = gWire[i] = gMineDetect[i] = gDragon[i] = 0;
            HexCell& h = gBlock[i];
            h.Level = h.TopLevel = h.FeatureValue = 0;
            h.Shading = 0;
            h.TerrainFlags = 0;
            h.SmokeFire = 0;
            h.MapTextIndex = 0;
        }
    }
    ResetMapBorder();
    SetMinimapDirty();
}

// One sweep by columns, in which each water hex also rewrites its neighbours; hexes further on are
// then judged by their new code and level.
void ApplyRegionTerrainSet()
{
    const std::int16_t shore = ShoreCode();
    // Open water can still meet icy shores: ShoreCode looks at the months alone, while theme 3, or
    // a wide river with location option 0, keeps the water from freezing.
    bool ice = WinterIceMonths() && ScenarioState.Theme != 3;
    if (gWideRiver != 0 && GetLocationOption() == 0) ice = false;
    for (std::int16_t x = 0; x < MapWidth; ++x) {
        for (std::int16_t y = 0; y < MapHeight; ++y) {
            const int i = HexIndex(x, y);
            HexCell& h = Cell(i);
            if ((Flags(i) & Terrain::Stream) != 0 && h.Level >= 0) {
                h.Level = -1;
                h.TopLevel = 0;
            }
            // Wet or sunken hexes lose the slope that an earlier edge pass may have given them.
            if ((Flags(i) & (Terrain::Stream | Terrain::Water)) != 0 || gTerId[i] == tc::ThickIce || h.Level < 0)
                SetFlags(i, Flags(i) & ~Terrain::Slope);
            if ((Flags(i) & Terrain::WoodBuilding) != 0) {
                h.TopLevel = 15;
                if (h.FeatureValue < 100) h.FeatureValue = 100;
            } else if ((Flags(i) & Terrain::StoneBuilding) != 0) {
                h.TopLevel = 20;
                if (h.FeatureValue < 100) h.FeatureValue = 100;
            }
            if (!IsWaterPassWater(x, y)) continue;
            SetWaterHex(x, y, ice);
            ShoreAround(x, y, shore, ice);
        }
    }
}

bool IsWaterPassWater(std::int16_t x, std::int16_t y)
{
    // Tests the array limits, not the map's, so a hex outside the arrays is simply not water.
    // Level -3 counts under any code; ice at -2 and shores at -1 do not count by level.
    if (!IsInMapArrays(x, y)) return false;
    const int i = HexIndex(x, y);
    return gTerId[i] == tc::Water || Cell(i).Level < -2;
}

bool BesideWaterPassWater(std::int16_t x, std::int16_t y)
{
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, x, y, nx, ny);
        if (!IsOffMap(nx, ny) && IsWaterPassWater(nx, ny)) return true;
    }
    return false;
}

void RemapTerrainPictures()
{
    // A grid of its own: taken from the memory pool, a short pool skipped
    // the pass and left building flags and pictures disagreeing.
    static std::int16_t marks[kHexes];
    // The grid is static and keeps its marks between calls, so it is wiped each time.
    std::memset(marks, 0, sizeof marks);
    for (std::int16_t x = 0; x < MapWidth; ++x)
        for (std::int16_t y = 0; y < MapHeight; ++y) MarkFootprint(marks, x, y);
    // Matching waits until the whole map is marked, since a footprint can reach a column to the
    // left and the level average reads marks on all sides.
    for (std::int16_t x = 0; x < MapWidth; ++x)
        for (std::int16_t y = 0; y < MapHeight; ++y) MatchBuildingFlags(marks, x, y);
}
