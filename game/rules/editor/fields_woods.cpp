/*
 * Covers the map with crops, tall grass, woods, orchards and tree lines by picking random centres
 * and filling a square or a rough disc round each. A tree is a picture in gField together with a
 * top height, a cover value and the Trees flag, while a crop carries the Field flag. Fields and
 * orchards look for sites where gField is still empty, so trees planted by one builder push later
 * patches elsewhere and the order of the builders shapes the map. Season, month and theme choose
 * the codes.
 */
#include "game/rules/editor/fields_woods.h"

#include <algorithm>
#include <initializer_list>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/locations/locations.h"
#include "game/data/map/map_bounds.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_painting.h"

namespace tc = TerrainCodes;

namespace {

constexpr std::uint8_t kDesert = 0, kSummer = 1, kWinter = 2;
constexpr std::int16_t kNoFieldsLocation = 240;
constexpr int kPicksPerPatch = 100;
constexpr int kPicksPerWood = 1001;

HexCell& Cell(int x, int y) { return gBlock[HexIndex(x, y)]; }
std::uint32_t Flags(int x, int y) { return static_cast<std::uint32_t>(Cell(x, y).TerrainFlags); }
int Month() { return ScenarioState.Month; }
bool MonthsIn(int first, int last) { return Month() >= first && Month() <= last; }
bool Arid() { return LocationArid != 0; }
bool AnyPicture(int x, int y, std::initializer_list<const std::int16_t*> planes)
{
    for (const std::int16_t* p : planes)
        if (p[HexIndex(x, y)] != -1) return true;
    return false;
}

// The tree code of the season; woods of the desert and the jungle theme differ.
std::int16_t TreeCode(bool woods)
{
    // Savannah and arid ground override the season. After them winter decides, then the cold and
    // autumn months of a temperate summer, and only what is left reaches the jungle test.
    const std::uint8_t season = ScenarioState.Season;
    const bool temperate = season == kSummer && JungleMap == 0 && !Arid();
    if (LocationSavannah != 0 || Arid()) return tc::Woods;
    if (season == kWinter) return MonthsIn(3, 11) ? tc::ColdWoods : tc::DeepWinterWoods;
    if (temperate && MonthsIn(1, 3)) return tc::ColdWoods;
    if (temperate && Month() == 10) return tc::AutumnWoods;
    if (temperate && MonthsIn(11, 12)) return tc::ColdWoods;
    // In the desert season on ground that is not arid and without a jungle map, a wood gets jungle
    // trees while a single tree gets the plain code.
    const bool jungle = woods ? (season == kDesert || ScenarioState.Theme == 3) : JungleMap != 0;
    return jungle ? tc::JungleWoods : tc::Woods;
}

std::int16_t OrchardPicture()
{
    std::int16_t code = tc::Orchard;
    const bool temperate = ScenarioState.Season == kSummer && JungleMap == 0 && !Arid();
    if (LocationSavannah != 0 || Arid())
        code = tc::Orchard;
    else if (ScenarioState.Season == kWinter || (temperate && (MonthsIn(1, 3) || MonthsIn(11, 12))))
        code = tc::ColdOrchard;
    else if (temperate && Month() == 10)
        code = tc::AutumnOrchard;
    // Always the first picture of the group, so the hexes of an orchard look alike, unlike trees,
    // which draw a variant.
    return static_cast<std::int16_t>(TerrainCode(code).pictureGroup * kPictureBank);
}

// A tree in gField: a frame of the tree bank counted from frame 0.
void PlantTree(int x, int y, std::int16_t frame, std::int16_t cover)
{
    gField[HexIndex(x, y)] = frame;
    HexCell& h = Cell(x, y);
    // Set and not added, so planting on a hex twice does not make the tree taller.
    h.TopLevel = 8;
    h.FeatureValue = cover;
    h.TerrainFlags = static_cast<std::int32_t>(Flags(x, y) | Terrain::Trees);
}

// The lower cover of 30 comes up once in oneIn draws, otherwise it is 40.
std::int16_t TreeCover(int oneIn) { return RandomRange1(static_cast<std::int16_t>(oneIn)) == 1 ? 30 : 40; }


// A random site for a patch of half-side s; false when the picks used up the
// rest of the count.
bool PickSite(int& x, int& y, std::int16_t s, int index, int& count)
{
    // Each 100 failed picks take one patch off the caller's count, which ends the search on a
    // crowded map. With index 5 and count 8 the count falls to 7, 6 and 5, and the search gives up
    // after 300 failures. The loss lasts, because count belongs to the caller's loop.
    for (int fails = 1;; ++fails) {
        x = Random(static_cast<std::int16_t>(MapWidth));
        y = Random(static_cast<std::int16_t>(MapHeight));
        if (IsFieldSiteFree(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), s)) return true;
        if (fails % kPicksPerPatch == 0 && --count <= index) return false;
    }
}

// Each hex of the square of half-side s round (x, y) inside the border ring.
template <typename Fn>
void ForSquare(int x, int y, int s, Fn&& fn)
{
    for (int hx = x - s; hx <= x + s; ++hx)
        for (int hy = y - s; hy <= y + s; ++hy)
            if (!IsOffMap(static_cast<std::int16_t>(hx), static_cast<std::int16_t>(hy))) fn(hx, hy);
}

int Distance(int x0, int y0, int x1, int y1)
{
    return HexDistance(static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0), static_cast<std::int16_t>(x1),
                       static_cast<std::int16_t>(y1));
}

constexpr std::uint32_t kNoFieldFlags = Terrain::Stream | Terrain::Water | Terrain::Impassable | Terrain::Rough |
                                        Terrain::Swamp | Terrain::WoodBuilding | Terrain::StoneBuilding |
                                        Terrain::SecondaryRoad | Terrain::PavedRoad | Terrain::WoodBridge |
                                        Terrain::StoneBridge;

std::int16_t JungleField() { return LocationTreeOptionA != 0 ? tc::Field : tc::RicePaddies; }

// The crop of the next field; `plain` is the switch carried from patch to patch.
void ChooseCrop(std::int16_t& crop, bool& plain)
{
    // Crop and switch live on between patches. After a fall back to the plain field, the next call
    // may draw a crop of the month. If no draw hits, the crop remains Field with the switch off,
    // and no later call changes it.
    if (plain) {
        if (MonthsIn(7, 10) && RandomRange1(4) == 2)
            crop = tc::WheatField;
        else if (Month() == 3)
            crop = tc::TilledField;
        else if (MonthsIn(4, 6) && RandomRange1(8) == 2)
            crop = tc::TilledField;
        else if (MonthsIn(8, 10) && RandomRange1(8) == 2)
            crop = tc::TilledField;
        // Theme 3 overrides the month's crop. Rice paddies therefore come back on the patch after
        // a fall back.
        if (ScenarioState.Theme == 3) crop = JungleField();
        plain = false;
    }
    bool fallBack = false;
    if (crop == tc::WheatField)
        fallBack = MonthsIn(7, 10) && RandomRange1(4) == 2;
    else if (crop == tc::TilledField)
        fallBack = (MonthsIn(4, 6) || MonthsIn(8, 10)) && RandomRange1(8) == 2;
    else if (crop == tc::RicePaddies)
        fallBack = RandomRange1(3) == 1;
    if (fallBack) {
        crop = tc::Field;
        plain = true;
    }
}

// The floor under a new wood.
void PaintWoodFloor(int x, int y)
{
    HexCell& h = Cell(x, y);
    // Sunken, river and road hexes keep their ground; the tree is planted on them without a new
    // floor where the caller allows it.
    if (h.Level < 0 || gRiver[HexIndex(x, y)] != -1 || (Flags(x, y) & (Terrain::PavedRoad | Terrain::SecondaryRoad))) return;
    const int c = HeightClassOfLevel(h.Level);
    // A base of -1 leaves the ground as it is, which happens in the desert season, on arid ground
    // and in winter during months 1 and 2.
    int base = -1;
    const std::uint8_t season = ScenarioState.Season;
    if (season == kWinter && !Arid() && ScenarioState.Theme < 3 && Month() >= 3)
        base = tc::ForestCover;
    else if (season == kSummer && !Arid())
        base = ScenarioState.Theme < 3 ? tc::ForestCover : tc::RedEarth;
    if (base < 0) return;
    // The height class picks both the code and the level: class 2 paints base + 2 and sets level
    // 21.
    PaintHexCode(static_cast<std::int16_t>(base + c), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    h.TerrainFlags = 0;
    h.Level = static_cast<std::int16_t>(10 * c + 1);
}

} // namespace

void PlantTreeHex(std::int16_t x, std::int16_t y, std::int16_t treeCode)
{
    const TerrainCodeRecord& t = TerrainCode(treeCode);
    const auto frame = static_cast<std::int16_t>(Random(t.variantCount) + t.pictureGroup * kPictureBank);
    PlantTree(x, y, frame, TreeCover(3));
}

// Looks one hex further than the patch, so for r = 3 it checks a square of 9 by 9. One sunken,
// town or gField hex refuses the site. Hexes off the map are passed over, so a patch may hang over
// the edge, where ForSquare cuts it off.
bool IsFieldSiteFree(std::int16_t x, std::int16_t y, std::int16_t r)
{
    for (int hx = x - r - 1; hx <= x + r + 1; ++hx)
        for (int hy = y - r - 1; hy <= y + r + 1; ++hy) {
            if (!IsOnMap(hx, hy)) continue;
            const int i = HexIndex(hx, hy);
            if (gBlock[i].Level < 0 || TownBlockMask[i] != 0 || gField[i] != -1) return false;
        }
    return true;
}

// Starts with the hex next to (x, y), so the starting hex itself gets no tree. The line ends at
// the border, at sunken ground or at a hex that already has a picture.
void GrowTreeLine(std::int16_t x, std::int16_t y, std::int16_t direction)
{
    std::int16_t d = direction;
    // The step limit ends a line that would otherwise keep turning within open ground.
    for (int count = 0, steps = 0; steps < kHexes; ++steps) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, x, y, nx, ny);
        x = nx;
        y = ny;
        if (IsOffMap(x, y) || Cell(x, y).Level < 0 || AnyPicture(x, y, {gField, gRiver, gRoad, gPaved})) return;
        ++count;
        // Some hexes are left bare, but they still count towards the next bend.
        if (Random(99) < 75) {
            const std::int16_t code = TreeCode(false);
            PlantTreeHex(x, y, code);
        }
        // After every ten hexes the line bends by one direction to either side.
        if (count == 10) {
            count = 0;
            d = WrapDirection(static_cast<std::int16_t>(Random(99) < 50 ? d + 1 : d - 1));
        }
    }
}

void BuildFieldHedges(std::int16_t x, std::int16_t y, std::int16_t r)
{
    // The tree level sets the odds: level 3 gives 6, so each of the six lines grows on a draw
    // below 6.
    const int l = 2 * GenTreeLevel;
    struct Line {
        int dx, dy;
        std::int16_t d;
    };
    // The lines start at the four corners and at the middle of the left and right sides, each with
    // its own direction.
    const Line sides[] = {{-r, -r, 4}, {r, -r, 5}, {-r, 0, 3}, {r, 0, 0}, {r, r, 1}, {-r, r, 2}};
    for (const Line& s : sides)
        if (Random(10) < l) GrowTreeLine(static_cast<std::int16_t>(x + s.dx), static_cast<std::int16_t>(y + s.dy), s.d);
    for (int dy : {-r, static_cast<int>(r)})
        if (Random(8) < l) GrowTreeLine(static_cast<std::int16_t>(x - r), static_cast<std::int16_t>(y + dy), 0);
}

void PlantRoadsideTrees(std::int16_t x, std::int16_t y)
{
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, x, y, nx, ny);
        if (IsOffMap(nx, ny) || Cell(nx, ny).Level < 0 || AnyPicture(nx, ny, {gField, gRiver, gRoad, gPaved})) continue;
        // A tree level of 0 plants nothing, as no draw is below it.
        if (Random(11) < GenTreeLevel) PlantTreeHex(nx, ny, TreeCode(false));
    }
}

void BuildFields(std::int16_t grassChance)
{
    const std::uint8_t season = ScenarioState.Season;
    if (ScenarioState.LocationId == kNoFieldsLocation || season == kDesert) return;
    // Later lines override earlier ones. In October without a jungle map, wheat may be drawn first
    // but tilled ground then replaces it; theme, winter and the tree option can each replace that
    // again.
    std::int16_t field = tc::Field, grass = tc::TallGrass;
    if (MonthsIn(8, 10) && Random(99) < 67) field = tc::WheatField;
    if ((MonthsIn(1, 4) || MonthsIn(10, 12)) && JungleMap == 0) field = tc::TilledField;
    if (season == kSummer && JungleMap == 0 && (MonthsIn(1, 3) || MonthsIn(11, 12))) grass = tc::Grass;
    if (ScenarioState.Theme == 3) field = JungleField();
    // Field level 0 gives 9 to 20 patches; level 10 gives a draw up to 5, plus 5, plus 2, so 8 to
    // 12.
    int count = GenFieldLevel == 0 ? RandomRange1(12) + 8
                                   : RandomRange1(static_cast<std::int16_t>(GenFieldLevel / 2)) + GenFieldLevel / 2 + 2;
    if (season == kWinter) {
        if (MonthsIn(3, 11)) {
            if (Random(99) < 40) {
                grass = tc::WinterClear;
                field = tc::LightSnowField;
            } else {
                grass = tc::Grass;
                field = tc::CropStubble;
            }
        } else {
            grass = tc::WinterClear;
            field = tc::SnowField;
        }
        count /= 2;
    }
    // Applied after the winter halving, so in a winter November 12 patches become 6 and then 12
    // again.
    if (MonthsIn(4, 12)) count *= 2;
    // ChooseCrop has no case for these codes while its switch is off, so the whole run keeps them.
    if (LocationTreeOptionB != 0) field = grass = season == kWinter ? tc::WinterClear : tc::TallGrass;
    bool plain = false;
    for (int i = 0; i < count; ++i) {
        auto s = static_cast<std::int16_t>(2 + RandomRange1(2));
        int x = 0, y = 0;
        if (!PickSite(x, y, s, i, count)) return;
        const bool grassland = Random(100) < grassChance;
        if (!grassland) ChooseCrop(field, plain);
        // Grass grows after the site was checked with the smaller size, so it can reach past the
        // free square. The tests inside the loop protect what it meets there.
        if (grassland) s = static_cast<std::int16_t>(s + Random(static_cast<std::int16_t>(s + 1)));
        if (!grassland && GenTreeLevel > 0)
            BuildFieldHedges(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), s);
        ForSquare(x, y, s, [&](int hx, int hy) {
            if (Cell(hx, hy).Level < 0) return;
            // Grass is cut to a disc with a ragged rim, while a crop fills its whole square.
            if (grassland && Distance(x, y, hx, hy) + Random(2) > s) return;
            if ((Flags(hx, hy) & kNoFieldFlags) != 0 || gTerId[HexIndex(hx, hy)] == tc::ThickIce) return;
            if (AnyPicture(hx, hy, {gRoad, gPaved})) return;
            const auto px = static_cast<std::int16_t>(hx), py = static_cast<std::int16_t>(hy);
            if (grassland) {
                // Grass changes only the look of the hex and leaves its flags.
                PaintHexTileB(px, py);
                PaintHexTileC(px, py);
            } else {
                PaintHexByCode(field, px, py);
                // Replaces all flags; the filter above has already kept water, roads, buildings
                // and bridges out.
                Cell(hx, hy).TerrainFlags = static_cast<std::int32_t>(Terrain::Field);
            }
        });
    }
}

void BuildWoods(std::int16_t level)
{
    // With level 2 and no urban level this gives 2 to 6 times 2 times 4, so 16 to 48 woods. Any
    // urban level halves that.
    int count = (RandomRange1(3) + RandomRange1(3)) * level * (GenUrbanLevel == 0 ? 4 : 2);
    if (ScenarioState.Season == kDesert) count = level;
    const std::int16_t tree = TreeCode(true);
    for (int i = 0; i < count; ++i) {
        int cx = 0, cy = 0;
        // Centres snap to the middle of a block of ten, so 37 becomes 35. The search ends at the
        // first centre without trees; if none turns up, the last pick is used and the wood grows
        // into what stands there.
        for (int pick = 0; pick < kPicksPerWood; ++pick) {
            cx = Random(static_cast<std::int16_t>(MapWidth)) / 10 * 10 + 5;
            cy = Random(static_cast<std::int16_t>(MapHeight)) / 10 * 10 + 5;
            if (!IsInMapArrays(cx, cy) || (Flags(cx, cy) & Terrain::Trees) == 0) break;
        }
        const int r = 4 + RandomRange1(4);
        ForSquare(cx, cy, r, [&](int hx, int hy) {
            if (Distance(cx, cy, hx, hy) + Random(3) > r) return;
            if (AnyPicture(hx, hy, {gRoad, gPaved, gField, gRiver})) return;
            if ((Flags(hx, hy) & (Terrain::Water | Terrain::Stream | Terrain::Swamp | Terrain::Field)) != 0) return;
            if (gTerId[HexIndex(hx, hy)] == tc::ThickIce) return;
            // The three lowest draws leave a clearing. They weigh more when r is small, so small
            // woods are thinner than large ones.
            if (Random(static_cast<std::int16_t>(r + 1)) <= 2) return;
            // The floor must come first, because it clears the flags and PlantTree then adds
            // Trees.
            PaintWoodFloor(hx, hy);
            const TerrainCodeRecord& t = TerrainCode(tree);
            const auto frame = static_cast<std::int16_t>(Random(t.variantCount) + t.pictureGroup * kPictureBank);
            PlantTree(hx, hy, frame, TreeCover(2));
        });
    }
}

void BuildOrchards(std::int16_t level)
{
    // Also keeps a level of 0 or less out of the random draw below.
    if (level <= 0) return;
    int count = RandomRange1(level) + 2;
    // Fields and trees are on this list, so an orchard fills in around crops and woods and does
    // not replace them.
    constexpr std::uint32_t kNoOrchard = Terrain::Stream | Terrain::Water | Terrain::Swamp | Terrain::WoodBuilding |
                                         Terrain::StoneBuilding | Terrain::SecondaryRoad | Terrain::PavedRoad |
                                         Terrain::WoodBridge | Terrain::StoneBridge | Terrain::Field | Terrain::Trees;
    for (int i = 0; i < count; ++i) {
        auto s = static_cast<std::int16_t>(2 + RandomRange1(2));
        int x = 0, y = 0;
        if (!PickSite(x, y, s, i, count)) return;
        // As with grass, the patch may grow past the square that was checked.
        s = static_cast<std::int16_t>(s + Random(static_cast<std::int16_t>(s + 1)));
        const std::int16_t picture = OrchardPicture();
        ForSquare(x, y, s, [&](int hx, int hy) {
            HexCell& h = Cell(hx, hy);
            if (h.Level < 0 || Distance(x, y, hx, hy) + Random(2) > s) return;
            if ((Flags(hx, hy) & kNoOrchard) != 0 || gTerId[HexIndex(hx, hy)] == tc::ThickIce) return;
            if (AnyPicture(hx, hy, {gRoad, gPaved})) return;
            gField[HexIndex(hx, hy)] = picture;
            // An orchard stands half as high as a planted tree, whose top is 8.
            h.TopLevel = 4;
            h.FeatureValue = 30;
            h.TerrainFlags = static_cast<std::int32_t>(Flags(hx, hy) | Terrain::Trees);
        });
    }
}
