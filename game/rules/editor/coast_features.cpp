/*
 * Reworks the hex table in place: each step reads a hex's flags, level and picture planes and
 * writes them back, so later steps build on what earlier ones laid. A coast sets gBeach, which
 * stops the conversion of river beds from touching the new sea. The location's road code and
 * terrain modifier then choose which dressing steps run and in what order. Hedgerows pass through
 * HexMarks: hexes beside roads or fields are marked, the marks are thinned and joined, and the
 * flagged hexes are finished last. Nearly all steps draw random numbers, so adding or reordering a
 * draw changes what follows it.
 */
#include "game/rules/editor/coast_features.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/narrowing.h"
#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/locations/locations.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/battle/broken_bridges.h"
#include "game/rules/combat/smoke_fire.h"
#include "game/rules/editor/river_lines.h"
#include "game/rules/editor/stream_lines.h"
#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_painting.h"
#include "game/rules/map/terrain_passes.h"

namespace tc = TerrainCodes;

namespace {

constexpr std::uint8_t kDesert = 0, kSummer = 1, kWinter = 2;
constexpr std::uint8_t kAssault = 0;
constexpr std::uint32_t kRoads = Terrain::PavedRoad | Terrain::SecondaryRoad;
constexpr std::uint32_t kBuildings = Terrain::WoodBuilding | Terrain::StoneBuilding;
constexpr std::uint32_t kWet = Terrain::Water | Terrain::Stream | Terrain::Swamp;

HexCell& Cell(int x, int y) { return gBlock[HexIndex(x, y)]; }
std::uint32_t Flags(int x, int y)
{
    // Reads as 0 outside the arrays, so a neighbour's flags can be tested without a bounds check.
    // Cell has no such guard and needs valid coordinates.
    return IsInMapArrays(x, y) ? static_cast<std::uint32_t>(Cell(x, y).TerrainFlags) : 0u;
}
void SetFlags(int x, int y, std::uint32_t f) { Cell(x, y).TerrainFlags = static_cast<std::int32_t>(f); }
void AddFlags(int x, int y, std::uint32_t f) { SetFlags(x, y, Flags(x, y) | f); }
int W() { return MapWidth; }
int H() { return MapHeight; }
std::int16_t Location() { return ScenarioState.LocationId; }
std::uint8_t Season() { return ScenarioState.Season; }

struct Neighbour {
    int x, y;
};
Neighbour NeighbourOf(int x, int y, int d)
{
    std::int16_t nx = 0, ny = 0;
    StepHex(S16(d), 1, S16(x), S16(y), nx, ny);
    return {nx, ny};
}

// Each hex of the map inside the border ring, column by column.
template <typename Fn>
void ForInterior(Fn&& fn)
{
    for (int x = 1; x <= W() - 2; ++x)
        for (int y = 1; y <= H() - 2; ++y) fn(x, y);
}

template <typename Fn>
void ForWholeMap(Fn&& fn)
{
    for (int x = 0; x < W(); ++x)
        for (int y = 0; y < H(); ++y) fn(x, y);
}

// In these picture planes -1 means that no picture lies on the hex.
void ClearLinePictures(int i) { gRiver[i] = gField[i] = gPaved[i] = gRoad[i] = -1; }

// ---- the coast ----------------------------------------------------------

bool AtAny(std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), Location()) != ids.end();
}

// The first match wins, so the order counts: winter off a jungle map gives grey sand before a
// location is looked at. The location lists under desert apply to that season only: location 148
// gets red sand in the desert season but plain beach sand in summer.
std::int16_t SandCode()
{
    if (Season() == kWinter && JungleMap == 0) return tc::GreySand;
    if (Location() == 100 && JungleMap == 1 && Season() == kSummer) return tc::VolcanicSand;
    if (Location() == 84) return tc::GreySand;
    if (Season() == kDesert) {
        if (AtAny({148, 153, 155, 171, 20, 34, 72, 159, 174})) return tc::RedSand;
        if (AtAny({140, 143, 146, 150, 151, 154, 161, 162})) return tc::GreySand;
        if (Location() == 145) return tc::RedSandRough;
    }
    return tc::BeachSand;
}

// Columns of a band: the integer part of W x fraction, as the game's extended reals give it.
int Column(long double fraction) { return static_cast<int>(static_cast<long double>(W()) * fraction); }

// Both columns are included, while the top and bottom border rows are left alone.
void LaySea(int firstColumn, int lastColumn)
{
    for (int x = firstColumn; x <= lastColumn; ++x)
        for (int y = 1; y <= H() - 2; ++y) {
            const int i = HexIndex(x, y);
            ClearLinePictures(i);
            HexCell& c = gBlock[i];
            c.TopLevel = 0;
            // A stream keeps its flags and lies at -3, while other hexes lose all their flags and
            // lie at -4. The beach and the shallows rely on that difference to tell open sea from
            // a stream running into it.
            if ((Flags(x, y) & Terrain::Stream) != 0) {
                c.Level = -3;
                AddFlags(x, y, Terrain::Water);
            } else {
                c.Level = -4;
                SetFlags(x, y, Terrain::Water);
            }
            PaintHexCode(tc::Water, S16(x), S16(y));
        }
}

void LayBeachHex(int x, int y, std::int16_t sand)
{
    const int i = HexIndex(x, y);
    HexCell& c = gBlock[i];
    // Only land and open sea at -4 turn to sand. A stream mouth at -3 keeps its water, so the
    // stream still reaches the sea through the beach.
    if (!(c.Level >= 0 || c.Level == -4)) return;
    const bool stream = (Flags(x, y) & Terrain::Stream) != 0;
    if (!stream) {
        gRiver[i] = -1;
        SetFlags(x, y, Terrain::Slope);
    }
    gField[i] = gPaved[i] = gRoad[i] = -1;
    c.TopLevel = 0;
    c.Level = 0;
    // SetFlags replaces the flags, so on these locations the special ground takes the place of the
    // slope set above instead of joining it.
    if (!stream) {
        if (Location() == 100 && JungleMap == 1) SetFlags(x, y, Terrain::VolcanicSand);
        if (Location() == 84 || (Location() == 145 && Season() == kDesert)) SetFlags(x, y, Terrain::Rough);
    }
    PaintHexCode(sand, S16(x), S16(y));
}

// Lays the beach row by row as a band from first up to but not including last. Each row may shift
// the band a column either way, and drift keeps it within two columns of where it began. The
// random test stands first in both conditions, so each row uses two draws even when the band is at
// its limit.
void LayBeach(std::int16_t sand)
{
    int first = Column(0.47L), last = Column(0.53L);
    int drift = 0;
    for (int y = 1; y <= H() - 2; ++y) {
        if (Random(99) < 20 && drift < 2) {
            ++first;
            ++last;
            ++drift;
        }
        if (Random(99) < 20 && drift > -2) {
            --first;
            --last;
            --drift;
        }
        for (int x = std::max(first, 0); x < std::min(last, W()); ++x) LayBeachHex(x, y, sand);
    }
}

// The first pass lifts open sea in the strip from -4 to -1. The second lets shallow water spread
// into deeper neighbours, also outside the strip, which frays its edge. A hex raised ahead of the
// scan inside the strip can spread in its turn. The beach must be laid before this, because
// LayBeachHex refuses a hex at -1.
void LayShallows(int first, int last)
{
    for (int x = std::max(first, 0); x < std::min(last, W()); ++x)
        for (int y = 1; y <= H() - 2; ++y)
            if (Cell(x, y).Level == -4) Cell(x, y).Level = -1;
    for (int y = 1; y <= H() - 2; ++y)
        for (int x = std::max(first, 0); x < std::min(last, W()); ++x) {
            if (Cell(x, y).Level != -1 || (Flags(x, y) & Terrain::Water) == 0) continue;
            for (int d = 0; d < 6; ++d) {
                const Neighbour n = NeighbourOf(x, y, d);
                if (IsOffMap(S16(n.x), S16(n.y)) || Random(99) <= 80) continue;
                if ((Flags(n.x, n.y) & Terrain::Water) != 0 && Cell(n.x, n.y).Level < -1) Cell(n.x, n.y).Level = -1;
            }
        }
}

} // namespace

void BuildCoast(std::int16_t edge)
{
    const std::int16_t sand = SandCode();
    bool left = edge == 0;
    // The assaulting side's home edge decides where the sea lies, with side 0 asked first. When
    // neither side assaults, side 0's edge is used.
    if (edge < 0) {
        int side = 0;
        if (ScenarioState.Mission[0] == kAssault)
            side = 0;
        else if (ScenarioState.Mission[1] == kAssault)
            side = 1;
        else
            gBeach = 0;
        left = ScenarioState.HomeEdge[side] == 0;
    }
    // On a map 100 columns wide half is 50, so a left sea covers columns 0 to 49 and a right sea
    // columns 50 to 99.
    const int half = Column(0.5L);
    if (left)
        LaySea(0, half - 1);
    else
        LaySea(half, W() - 1);
    // The beach straddles the middle of the map, so it covers the edge of the sea and some land
    // beyond. The shallows' strip overlaps it, but sand at level 0 is passed over there.
    LayBeach(sand);
    if (left)
        LayShallows(Column(0.44L), Column(0.51L));
    else
        LayShallows(Column(0.45L), Column(0.56L));
    ApplyRegionTerrainSet();
    BuildTerrainEdges();
    // ConvertMarkedHexes returns at once while this is 1. Without it the new sea could be turned
    // into swamp.
    gBeach = 1;
    gWideRiver = 0;
}

void ConvertMarkedHexes()
{
    // Values above 100 carry a chance for the whole map, not for single hexes: with 130 the
    // conversion goes on when the draw is 30 or less. At 100 or below nothing is converted.
    if (GenRiverRough < 101 || gWideRiver == 1 || gBeach == 1) return;
    if (RandomRange1(100) > GenRiverRough - 100) return;
    // The rough code is settled once, before the loop, so all dried streams of a map share one
    // kind of ground.
    std::int16_t rough = tc::Rough;
    if (Season() == kWinter)
        rough = tc::WinterRough;
    else if (Season() == kDesert)
        rough = IsRockyDesertLocation(Location()) ? tc::RedSandRough : Random(99) < 50 ? tc::Rough : tc::GreyRough;
    ForInterior([rough](int x, int y) {
        const std::uint32_t f = Flags(x, y);
        // The bridge must be read before the hex is changed, because SetFlags below drops all
        // other flags. If both kinds are set, the wooden one is kept.
        const std::uint32_t bridge = (f & Terrain::WoodBridge) != 0    ? Terrain::WoodBridge
                                     : (f & Terrain::StoneBridge) != 0 ? Terrain::StoneBridge
                                                                       : 0u;
        HexCell& c = Cell(x, y);
        const int i = HexIndex(x, y);
        if ((f & Terrain::Water) != 0) {
            PaintHexCode(tc::Swamp, S16(x), S16(y));
            gRiver[i] = -1;
            c.Level = S16(-1 - Random(2));
            c.TopLevel = 2;
            SetFlags(x, y, Terrain::Swamp | bridge);
        } else if ((f & Terrain::Stream) != 0) {
            // The bed stands at level 0 while it is painted and gets its sunken level only
            // afterwards.
            c.Level = 0;
            PaintHexByTheme(S16(x), S16(y), rough);
            gRiver[i] = -1;
            c.Level = -2;
            c.TopLevel = 2;
            SetFlags(x, y, Terrain::Rough | bridge);
        }
    });
}

namespace {

// ---- dressing -------------------------------------------------------------

struct Dressing {
    std::int16_t tree, rough;
};

// Picks the tree and rough codes by the first test that holds. In summer with theme 1 and no arid
// ground, month 10 fails the test for the early months and gives autumn woods, while month 11
// falls through to the cold ones. The deep winter test does not ask about arid ground, so an arid
// location gets those woods in December too.
Dressing DressingCodes()
{
    const int month = ScenarioState.Month;
    const int theme = ScenarioState.Theme;
    const bool arid = LocationArid != 0;
    if (LocationSavannah != 0) return {tc::Woods, tc::Rough};
    if (Season() == kWinter && !arid && month >= 3 && month <= 11) return {tc::ColdWoods, tc::WinterRough};
    if (Season() == kWinter && (month > 11 || month < 3)) return {tc::DeepWinterWoods, tc::WinterRough};
    if (Season() == kSummer && !arid && theme != 3 && month <= 3) return {tc::ColdWoods, tc::Rough};
    if (Season() == kSummer && theme <= 2 && !arid && month == 10) return {tc::AutumnWoods, tc::Rough};
    if (Season() == kSummer && !arid && theme != 3 && month >= 11) return {tc::ColdWoods, tc::Rough};
    if (Season() == kDesert || theme == 3) return {tc::JungleWoods, tc::Rough};
    return {tc::Woods, tc::Rough};
}

bool IsFieldCode(std::int16_t code)
{
    return code == tc::Field || code == tc::LightSnowField || code == tc::WheatField || code == tc::SoftSand ||
           code == tc::TilledField || code == tc::SnowField || code == tc::CropStubble;
}

// A neighbour a margin or roadside may dress: no line or building picture,
// dry, off the border.
bool Dressable(int x, int y)
{
    // The bounds test has to come first, since the planes below are indexed without a check.
    if (IsOffMap(S16(x), S16(y))) return false;
    const int i = HexIndex(x, y);
    return gRoad[i] == -1 && gPaved[i] == -1 && gRiver[i] == -1 && (Flags(x, y) & kWet) == 0;
}

// The height is added to what stands there, 2 or 3 levels at a time. A margin hex is visited once
// from each field or road hex it touches, so several visits can pile it higher.
void DressRough(int x, int y, std::int16_t rough)
{
    PaintHexByTheme(S16(x), S16(y), rough);
    HexCell& c = Cell(x, y);
    c.TopLevel = S16(c.TopLevel + RandomRange1(2) + 1);
    c.FeatureValue = 20;
    AddFlags(x, y, Terrain::Rough);
}

void DressTree(int x, int y, std::int16_t tree)
{
    const TerrainCodeRecord& t = TerrainCode(tree);
    // A picture number is a variant within the group plus the group's offset in the picture banks.
    gField[HexIndex(x, y)] = S16(Random(t.variantCount) + t.pictureGroup * kPictureBank);
    HexCell& c = Cell(x, y);
    c.TopLevel = S16(c.TopLevel + 8);
    c.FeatureValue = 30;
    AddFlags(x, y, Terrain::Trees);
}

// Wipes the hex down to bare ground at level 10. It has to run before rough or trees are laid,
// because it clears flags, pictures and top height alike.
void RaiseMargin(int x, int y)
{
    PaintHexCode(S16(BaseTerrainCode + 1), S16(x), S16(y));
    const int i = HexIndex(x, y);
    SetFlags(x, y, 0);
    HexCell& c = Cell(x, y);
    c.SmokeFire = 0;
    gSmoke[i] = gRoad[i] = gPaved[i] = gField[i] = gRiver[i] = -1;
    c.TopLevel = 0;
    c.Level = 10;
}

} // namespace

// Works outward from each field hex onto its neighbours; the fields themselves stay as they are.
void DressFieldMargins(std::int16_t mode)
{
    const Dressing dress = DressingCodes();
    // Mode 1 raises the margins and dresses them thickly, mode 2 raises them with less rough and
    // fewer trees, mode 3 dresses without raising and mode 4 only raises.
    const int roughChance = mode == 1 ? 100 : mode == 2 ? 30 : 10;
    const int treeChance = mode == 1 ? 80 : mode == 2 ? 60 : 66;
    ForInterior([&](int x, int y) {
        if (!IsFieldCode(gTerId[HexIndex(x, y)])) return;
        for (int d = 0; d < 6; ++d) {
            const Neighbour n = NeighbourOf(x, y, d);
            if (!Dressable(n.x, n.y) || IsFieldCode(gTerId[HexIndex(n.x, n.y)])) continue;
            // A raised hex is at level 10 and fails this test on later visits, so its dressing is
            // not wiped again by the next field hex that touches it.
            if ((mode == 1 || mode == 2 || mode == 4) && Cell(n.x, n.y).Level < 10 && Random(20) < 18)
                RaiseMargin(n.x, n.y);
            if (mode >= 1 && mode <= 3) {
                if (Random(99) < 96 && Random(100) < roughChance) DressRough(n.x, n.y, dress.rough);
                if (Random(99) < treeChance) DressTree(n.x, n.y, dress.tree);
            }
        }
    });
}

// A location road code of 255 turns roadside dressing off altogether.
void DressRoadsides()
{
    if (LocationRoadCode == 255) return;
    const Dressing dress = DressingCodes();
    if (GenRoadCode == 1) {
        // Road code 1 lines the roads with hedgerows in place of rough and trees. Secondary roads
        // are always included, paved ones only when the draw is 5 or more.
        MarkFeatureNeighbours(Random(30) >= 5 ? 1 : 0, 1);
        return;
    }
    ForInterior([&](int x, int y) {
        const std::uint32_t f = Flags(x, y);
        if ((f & kRoads) == 0) return;
        for (int d = 0; d < 6; ++d) {
            const Neighbour n = NeighbourOf(x, y, d);
            if (!Dressable(n.x, n.y)) continue;
            // Seen from a secondary road, a hex flagged as paved is left alone even when it
            // carries no road picture.
            if ((Flags(n.x, n.y) & Terrain::PavedRoad) != 0 && (f & Terrain::SecondaryRoad) != 0) continue;
            if (Random(99) < 96 && GenRoadCode != 2) DressRough(n.x, n.y, dress.rough);
            // Road code 0 has a fixed tree chance. For the others a fresh draw per neighbour
            // chooses the low or the high chance, which mixes sparse and dense spots along one
            // road.
            const int chance = GenRoadCode == 0 ? 20 : Random(99) > 50 ? 15 : 75;
            if (Random(99) < chance) DressTree(n.x, n.y, dress.tree);
        }
    });
}

void RaiseRoadEmbankments(std::int16_t pavedOnly)
{
    ForInterior([pavedOnly](int x, int y) {
        const int i = HexIndex(x, y);
        const std::uint32_t f = Flags(x, y);
        // A road counts by its flag or its picture. A paved picture on a building hex does not
        // make it a road.
        const bool road = (f & kRoads) != 0 || gRoad[i] != -1 || (gPaved[i] != -1 && (f & kBuildings) == 0);
        if (!road || (pavedOnly == 1 && (f & Terrain::PavedRoad) == 0)) return;
        HexCell& c = Cell(x, y);
        // Sunken and higher hexes keep their level. A hex already raised to 5 passes this test
        // again, so a second call would add another 5 to its top height.
        if (c.Level < 0 || c.Level > 9) return;
        PaintHexCode(S16(BaseTerrainCode + 1), S16(x), S16(y));
        c.TopLevel = S16(c.TopLevel + 5);
        c.Level = 5;
    });
}

void ScatterTerrain(std::int16_t passes, std::int16_t firstColumn, std::int16_t lastColumn)
{
    if (passes == 0) return;
    // The band of heavier damage needs two non-zero columns in rising order. With 40 and 60 those
    // columns are hit on draws above 60, the rest of the map only above 80.
    const bool band = firstColumn != 0 && lastColumn != 0 && lastColumn > firstColumn;
    const bool earlyWar = ScenarioState.Year < 30;
    // The low years get two more passes, so 3 become 5, and each pass strikes every wood,
    // building, road and bridge hex instead of a rare one. A call with 0 passes has already
    // returned and stays without effect.
    if (earlyWar) passes = S16(passes + 2);
    constexpr std::uint32_t kTargets = Terrain::Trees | kBuildings | kRoads | Terrain::WoodBridge | Terrain::StoneBridge;
    for (int p = 0; p < passes; ++p)
        for (int x = 0; x < W(); ++x) {
            const int threshold = band && x >= firstColumn && x <= lastColumn ? 60 : 80;
            for (int y = 0; y < H(); ++y) {
                if ((Flags(x, y) & kTargets) != 0 && (earlyWar || Random(99) > 95))
                    DamageTerrainAtHex(S16(x), S16(y), 99);
                // The water flag is read again here, after the heavy hit above may have changed
                // the hex.
                if (Random(99) > threshold && (Flags(x, y) & Terrain::Water) == 0)
                    DamageTerrainAtHex(S16(x), S16(y), S16(5 + Random(5)));
            }
        }
}

namespace {

// ---- hedgerows --------------------------------------------------------------

bool Marked(int x, int y) { return IsInMapArrays(x, y) && HexMarks[HexIndex(x, y)] == 1; }
void Mark(int x, int y, std::uint8_t v)
{
    if (IsInMapArrays(x, y)) HexMarks[HexIndex(x, y)] = v;
}

// Covers the full arrays and not just the current map, so no marks from earlier use survive
// outside it.
void MarkFromHedgerows()
{
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y)
            HexMarks[HexIndex(x, y)] = (Flags(x, y) & Terrain::Hedgerow) != 0 ? 1 : 0;
}

// Marks the neighbours of each source hex that may carry a hedgerow; true when one was marked.
template <typename IsSource>
bool MarkNeighbours(IsSource&& isSource, std::uint32_t refuse)
{
    // Set even when the neighbour was marked already. It says only whether a road or field gave a
    // candidate; hedgerows marked beforehand do not count.
    bool any = false;
    ForWholeMap([&](int x, int y) {
        if (!isSource(Flags(x, y))) return;
        for (int d = 0; d < 6; ++d) {
            const Neighbour n = NeighbourOf(x, y, d);
            if (IsOffMap(S16(n.x), S16(n.y)) || Cell(n.x, n.y).Level < 0) continue;
            if ((Flags(n.x, n.y) & refuse) != 0 || TownBlockMask[HexIndex(n.x, n.y)] != 0) continue;
            Mark(n.x, n.y, 1);
            any = true;
        }
    });
    return any;
}

// Joins each marked hex to its first marked neighbour in direction order and then stops. Further
// links come about when those neighbours take their own turn.
void JoinMarkedHexes()
{
    ForWholeMap([](int x, int y) {
        if (!Marked(x, y)) return;
        for (int d = 0; d < 6; ++d) {
            const Neighbour n = NeighbourOf(x, y, d);
            if (!Marked(n.x, n.y)) continue;
            std::int16_t out = 0;
            BuildHedgerow(S16(x), S16(y), S16(n.x), S16(n.y), out);
            // Hedgerow pictures live in gRiver, the same plane that rivers use. Both ends get
            // theirs after the link is built, since they need the value it hands back in out.
            gRiver[HexIndex(n.x, n.y)] = HedgerowHexStep(S16(n.x), S16(n.y), out);
            gRiver[HexIndex(x, y)] = HedgerowHexStep(S16(x), S16(y), out);
            return;
        }
    });
}

constexpr std::uint32_t kHedgeRefuse = kRoads | kBuildings | Terrain::PavedArea | Terrain::Railway | Terrain::Tramlines;

} // namespace

void SpreadTerrainEdges()
{
    ForWholeMap([](int x, int y) {
        const std::uint32_t f = Flags(x, y);
        const bool blocked = (f & (kBuildings | Terrain::PavedArea | Terrain::Water)) != 0 ||
                             TownBlockMask[HexIndex(x, y)] != 0 || Cell(x, y).Level < 0;
        if (blocked) {
            // Clearing the marks all round keeps hedgerows one hex away from buildings, paving,
            // water, town blocks and sunken ground.
            for (int d = 0; d < 6; ++d) {
                const Neighbour n = NeighbourOf(x, y, d);
                if (!IsOffMap(S16(n.x), S16(n.y))) Mark(n.x, n.y, 0);
            }
            return;
        }
        if (!Marked(x, y)) return;
        bool busy = (f & Terrain::PavedRoad) != 0;
        for (int d = 0; d < 6 && !busy; ++d) {
            const Neighbour n = NeighbourOf(x, y, d);
            busy = (Flags(n.x, n.y) & Terrain::SecondaryRoad) != 0;
        }
        // Opens a random gap in the hedgerow, more often on a paved road or beside a secondary
        // one.
        if (Random(99) < (busy ? 3 : 1)) Mark(x, y, 0);
    });
}

// Turns the hex into nothing but a hedgerow: all other flags, pictures and smoke go. The caller
// must set the hedgerow picture afterwards, because gRiver is cleared as well.
void MakeHedgerowHex(std::int16_t x, std::int16_t y)
{
    if (!IsInMapArrays(x, y)) return;
    HexCell& c = Cell(x, y);
    if (c.Level < 0) return;
    const int i = HexIndex(x, y);
    gRiver[i] = gRoad[i] = gPaved[i] = gField[i] = gSmoke[i] = -1;
    c.SmokeFire = 0;
    SetFlags(x, y, Terrain::Hedgerow);
    // The top is counted from the ground level here, so a hex at level 0 gets a top of 4 or 5.
    c.TopLevel = S16(c.Level + RandomRange1(2) + 3);
    c.FeatureValue = 20;
}

// Making a hex clears its picture, so it is worked out again at once. The flagged neighbours are
// then refreshed, because those finished earlier in the scan may now need a different shape. A
// negative step means no picture and is not stored.
void ApplyHedgerowHexes()
{
    ForWholeMap([](int x, int y) {
        if ((Flags(x, y) & Terrain::Hedgerow) == 0) return;
        MakeHedgerowHex(S16(x), S16(y));
        std::int16_t out = 0;
        const std::int16_t own = HedgerowHexStep(S16(x), S16(y), out);
        if (own >= 0) gRiver[HexIndex(x, y)] = own;
        for (int d = 0; d < 6; ++d) {
            const Neighbour n = NeighbourOf(x, y, d);
            // An off-map neighbour reads as flag 0 and is skipped here, which guards the plane
            // access below.
            if ((Flags(n.x, n.y) & Terrain::Hedgerow) == 0) continue;
            const std::int16_t step = HedgerowHexStep(S16(n.x), S16(n.y), out);
            if (step >= 0) gRiver[HexIndex(n.x, n.y)] = step;
        }
    });
}

void MarkFeatureNeighbours(std::uint8_t pavedToo, std::uint8_t secondary)
{
    MarkFromHedgerows();
    const bool any = MarkNeighbours(
        [&](std::uint32_t f) {
            return (secondary != 0 && (f & Terrain::SecondaryRoad) != 0) || (pavedToo != 0 && (f & Terrain::PavedRoad) != 0);
        },
        kHedgeRefuse);
    SpreadTerrainEdges();
    if (any) JoinMarkedHexes();
    ApplyHedgerowHexes();
    if (!any) return;
    // Links the surviving marks once more after the hexes have been finished. Looking in direction
    // 5 alone handles each pair from one end only.
    ForWholeMap([](int x, int y) {
        if (!Marked(x, y)) return;
        const Neighbour n = NeighbourOf(x, y, 5);
        std::int16_t out = 0;
        if (Marked(n.x, n.y)) BuildHedgerow(S16(x), S16(y), S16(n.x), S16(n.y), out);
    });
}

void BuildAllTerrainEdges()
{
    MarkFromHedgerows();
    // Fields are refused as hedgerow ground here, so the line runs round the outside of a field
    // and not between its own hexes.
    const bool any =
        MarkNeighbours([](std::uint32_t f) { return (f & Terrain::Field) != 0; }, kHedgeRefuse | Terrain::Field);
    SpreadTerrainEdges();
    if (any) JoinMarkedHexes();
    ApplyHedgerowHexes();
}

void GenerateMapFeatures()
{
    if (GenRoadCode != 0 || LocationRoadCode > 0) DressRoadsides();
    // Roadsides are dressed before this. The modifier is not the margin mode: modifier 2 calls
    // mode 4, and modifier 4 calls mode 2.
    switch (static_cast<std::uint16_t>(GenTerrainModifier)) {
    case 1:
        DressFieldMargins(1);
        // Comes after the margins, so where a hedgerow runs it replaces the trees and rough just
        // laid there.
        BuildAllTerrainEdges();
        break;
    case 2: DressFieldMargins(4); break;
    case 3: DressFieldMargins(3); break;
    case 4: DressFieldMargins(2); break;
    case 5:
        // Fails only when the first draw is not 4 and the second is 4: with even draws 3/4 x 1/4,
        // so embankments are raised in 13 cases of 16.
        if (RandomRange1(4) == 4 || RandomRange1(4) < 4) RaiseRoadEmbankments(1);
        if (RandomRange1(4) == 4) DressFieldMargins(3);
        break;
    case 6:
        if (RandomRange1(5) >= 4) DressFieldMargins(3);
        break;
    case 7:
        ScatterTerrain(3, 40, 60);
        // Has to follow the scatter, whose targets include bridges.
        if (ScenarioState.Year < 20) ClearBrokenBridges();
        break;
    default: break;
    }
}
