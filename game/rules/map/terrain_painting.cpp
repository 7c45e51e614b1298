/*
 * Gives single map hexes their ground by writing terrain code, picture, flags, heights and cover
 * value, which live partly in gBlock and partly in parallel arrays. Painters that keep a hill's
 * shape read the height class from the old level first, paint the code for that class, then write
 * a new level from the same class. Code and picture are set through PaintHexCode, while season,
 * month, theme and location steer the choice of ground. AdjustThemeForLocation and
 * ChooseTerrainTheme change BaseTerrainCode, which PaintHexTileA and PaintFeatureHex read, so a
 * change reaches only hexes painted after it.
 */
#include "game/rules/map/terrain_painting.h"

#include <algorithm>
#include <initializer_list>

#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/locations/locations.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_passes.h"

namespace tc = TerrainCodes;

namespace {

// The values are compared directly with ScenarioState.Season, so they must stay equal to the
// stored numbers.
enum Season : std::uint8_t { kDesert = 0, kSummer = 1, kWinter = 2 };
constexpr std::uint8_t kJungleTheme = 3;
constexpr std::int16_t kVolcanicLocation = 100;

HexCell& Cell(std::int16_t x, std::int16_t y) { return gBlock[HexIndex(x, y)]; }
// The sign of Level is the whole test; TerrainFlags are not consulted. Thick ice therefore counts
// as wet although PaintHexTileD gives it no flag.
bool Wet(std::int16_t x, std::int16_t y) { return Cell(x, y).Level < 0; }
int ClassOf(std::int16_t x, std::int16_t y) { return HeightClassOfLevel(Cell(x, y).Level); }

std::uint8_t SeasonNow() { return ScenarioState.Season; }
int Month() { return ScenarioState.Month; }
// Ordinary means a theme below 3, while VolcanicLocation asks for one above 2, so the two can
// never hold together.
bool OrdinaryTheme() { return ScenarioState.Theme < kJungleTheme; }
bool MonthIn(std::initializer_list<int> months) { return std::find(months.begin(), months.end(), Month()) != months.end(); }
bool LocationIn(std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), ScenarioState.LocationId) != ids.end();
}
// Desert locations of red ground, of grey ground.
bool RedDesertLocation() { return IsRockyDesertLocation(ScenarioState.LocationId); }
bool GreyDesertLocation() { return LocationIn({140, 143, 146, 150, 151, 154, 162}); }
bool VolcanicLocation() { return ScenarioState.LocationId == kVolcanicLocation && ScenarioState.Theme > 2; }

// Replaces the whole mask, so flags from an earlier painter are lost; AddFlags is the one that
// keeps them.
void SetFlags(std::int16_t x, std::int16_t y, std::uint32_t flags) { Cell(x, y).TerrainFlags = static_cast<std::int32_t>(flags); }
void AddFlags(std::int16_t x, std::int16_t y, std::uint32_t flags)
{
    Cell(x, y).TerrainFlags = static_cast<std::int32_t>(static_cast<std::uint32_t>(Cell(x, y).TerrainFlags) | flags);
}

// The first settings of a painter that starts the hex afresh.
void StartHex(std::int16_t x, std::int16_t y, std::uint32_t flags, std::int16_t height)
{
    // Level is not touched, and the code and picture stay as they were. A caller that paints
    // nothing afterwards leaves the old ground with these new settings.
    HexCell& h = Cell(x, y);
    h.TerrainFlags = static_cast<std::int32_t>(flags);
    h.TopLevel = height;
    h.FeatureValue = 10;
    ClearHexFeatures(x, y);
}

// The three painted forms of a level at a height class.
std::int16_t FlatLevel(int c) { return static_cast<std::int16_t>(c * 10 + 1); }
// The three forms differ only in the last digit: for class 3 FlatLevel gives 31, LowLevel gives
// 30, and this one 32 plus the draw.
std::int16_t GroundLevel(int c) { return static_cast<std::int16_t>(c * 10 + 2 + Random(2)); }
std::int16_t LowLevel(int c) { return static_cast<std::int16_t>(c * 10); }

void PaintFamily(int family, int c, std::int16_t x, std::int16_t y) { PaintHexCode(FamilyCode(family, c), x, y); }

// Paints F[class] of a family with flags and the ground level.
void PaintGround(int family, std::uint32_t flags, std::int16_t x, std::int16_t y, int c)
{
    // TopLevel, FeatureValue and the overlays on the hex are left alone, so they keep what the
    // caller set before.
    PaintFamily(family, c, x, y);
    SetFlags(x, y, flags);
    Cell(x, y).Level = GroundLevel(c);
}

// Zero drops the height class altogether; the other two keep it.
enum class LevelForm { Flat, Low, Zero };
// The wide signed type keeps this value apart from every 32-bit flag mask, even one with all bits
// set.
constexpr std::int64_t kKeepFlags = -1;
constexpr std::int16_t kKeepCover = -1;

// The fixed-ground painters of the editor's tools.
bool PaintFixed(std::int16_t x, std::int16_t y, int family, std::int64_t flags, std::int16_t height,
                std::int16_t cover, LevelForm form)
{
    // The result tells the caller whether the hex was painted; a wet one is refused before
    // anything changes.
    if (Wet(x, y)) return false;
    // Read before Level is overwritten below; with LevelForm::Zero the old class could not be
    // recovered afterwards.
    const int c = ClassOf(x, y);
    ClearHexFeatures(x, y);
    PaintFamily(family, c, x, y);
    HexCell& h = Cell(x, y);
    if (flags != kKeepFlags) h.TerrainFlags = static_cast<std::int32_t>(flags);
    h.TopLevel = height;
    if (cover != kKeepCover) h.FeatureValue = cover;
    h.Level = form == LevelForm::Flat ? FlatLevel(c) : form == LevelForm::Low ? LowLevel(c) : std::int16_t{0};
    return true;
}

// These are the codes PaintHexByCode may paint on raised ground, by height class.
bool IsFieldBase(std::int16_t code)
{
    for (std::int16_t b : {tc::Field, tc::LightSnowField, tc::WheatField, tc::RicePaddies, tc::TilledField,
                           tc::SnowField, tc::CropStubble})
        if (code == b) return true;
    return false;
}

// On these grounds PaintFeatureHex raises the chance of rough.
bool SandBase()
{
    return BaseTerrainCode == tc::DesertGround || BaseTerrainCode == tc::VolcanicSand ||
           BaseTerrainCode == tc::RedSand || BaseTerrainCode == tc::GreySand;
}

// The ground and rough families of a hill on the map's ground.
struct HillGround {
    // Both are family bases, to which FamilyCode applies the height class; flags belong to the
    // ground only, not to the rough.
    std::int16_t ground, rough;
    std::uint32_t flags;
};
HillGround HillGroundOf(std::int16_t base)
{
    switch (base) {
    case tc::SummerClear: return {tc::SummerClear, tc::Rough, 0};
    case tc::WinterGround: return {tc::WinterGround, tc::WinterRough, 0};
    case tc::VolcanicSand: return {tc::VolcanicSand, tc::Rough, Terrain::VolcanicSand};
    case tc::RedSand: return {tc::RedSand, tc::RedSandRough, 0};
    case tc::GreySand: return {tc::GreySand, tc::GreyRough, 0};
    case tc::WinterGrass:
    case tc::BareEarth:
    case tc::ShortGrass:
    case tc::ShortGrass2:
    case tc::RedEarth: return {base, tc::Rough, 0};
    // Any base not listed above is treated as desert, both for the ground and for its rough.
    default: return {tc::DesertGround, tc::DesertRough, 0};
    }
}

} // namespace

const std::array<std::int16_t, 11> RockyDesertLocations = {20, 34, 72, 145, 148, 153, 155, 159, 161, 171, 174};

bool IsRockyDesertLocation(std::int16_t location)
{
    return std::find(RockyDesertLocations.begin(), RockyDesertLocations.end(), location) != RockyDesertLocations.end();
}

void PaintHexCode(std::int16_t code, std::int16_t x, std::int16_t y)
{
    // A record with a negative picture group gets picture -1, but its code is still stored.
    // Otherwise the group picks a bank and the draw a frame in it: with banks of 250 starting at
    // 31, group 2 and draw 4 give 4 + 500 + 31 = 535.
    const TerrainCodeRecord& r = TerrainCode(code);
    const int i = HexIndex(x, y);
    gTerrain[i] = r.pictureGroup < 0
                      ? std::int16_t{-1}
                      : static_cast<std::int16_t>(Random(r.variantCount) + r.pictureGroup * kPictureBank + kFirstVariantFrame);
    gTerId[i] = code;
}

void ClearHexFeatures(std::int16_t x, std::int16_t y)
{
    const int i = HexIndex(x, y);
    // Smoke in the cell is cleared to 0, whereas the overlay arrays use -1 for nothing there,
    // since 0 is not their empty value.
    gBlock[i].SmokeFire = 0;
    gSmoke[i] = gRiver[i] = gRoad[i] = gPaved[i] = gField[i] = -1;
}

void PaintHexByCode(std::int16_t code, std::int16_t x, std::int16_t y)
{
    // For these three codes the season decides the ground, not the code passed in, and wet hexes
    // are skipped.
    if (code == tc::SummerClear || code == tc::SoftSand || code == tc::WinterClear) {
        PaintHexTileB(x, y);
        return;
    }
    HexCell& h = Cell(x, y);
    int level = 0;
    // Negative levels pass this test too, so a field can be laid on a wet hex; it is then handled
    // as class 0.
    if (h.Level < 10) {
        PaintHexCode(code, x, y);
    } else {
        // Leaves before anything is written, so a raised hex keeps its old ground when the code is
        // not a field.
        if (!IsFieldBase(code)) return;
        level = h.Level / 10;
        // A field on a hex of level 160 or more keeps class 15 of its own
        // family instead of running into the next family's codes.
        PaintFamily(code, std::min(level, kHeightClasses - 1), x, y);
    }
    ClearHexFeatures(x, y);
    h.TopLevel = 1;
    // The class is kept and the last digit reset: level 47 gives 4 and then 41, which wheat below
    // raises to 43. Level 165 takes the picture of class 15 but keeps its own height as 161.
    h.Level = static_cast<std::int16_t>(level * 10 + 1);
    h.FeatureValue = 10;
    h.TerrainFlags = static_cast<std::int32_t>(Terrain::Field);
    switch (code) {
    case tc::WheatField:
        h.Level = static_cast<std::int16_t>(h.Level + 2);
        h.TopLevel = 2;
        h.FeatureValue = 15;
        break;
    case tc::TilledField:
        h.TopLevel = 0;
        h.Level = LowLevel(level);
        h.FeatureValue = 5;
        break;
    case tc::SnowField:
        h.TopLevel = 0;
        h.Level = LowLevel(level);
        break;
    case tc::CropStubble:
        h.TopLevel = 0;
        h.Level = LowLevel(level);
        // One value of the draw sinks the stubble a step, lowering Level and TopLevel together.
        if (RandomRange1(6) == 1) {
            --h.Level;
            --h.TopLevel;
        }
        break;
    default: break;
    }
}

void PaintHexTileB(std::int16_t x, std::int16_t y)
{
    if (Wet(x, y)) return;
    // Has to be taken before the level is redrawn, since every later repaint in this method uses
    // it again.
    const int c = ClassOf(x, y);
    StartHex(x, y, 0, 2);
    HexCell& h = Cell(x, y);
    const std::uint8_t season = SeasonNow();
    bool jungle = false;
    // First the ground of the season is laid; the location and month rules further down may then
    // paint over it.
    if (season == kDesert) {
        PaintFamily(tc::SoftSand, c, x, y);
        SetFlags(x, y, Terrain::SoftSand);
    } else if (season == kSummer) {
        PaintFamily(tc::TallGrass, c, x, y);
        SetFlags(x, y, Terrain::TallGrass);
        jungle = ScenarioState.Theme == kJungleTheme;
    } else if (season == kWinter) {
        if (MonthIn({1, 2})) {
            PaintFamily(tc::Snowdrifts, c, x, y);
            SetFlags(x, y, Terrain::Snowdrifts);
        } else if (MonthIn({3, 11, 12})) {
            PaintFamily(tc::WinterClear, c, x, y);
            SetFlags(x, y, Terrain::Clear);
        } else {
            PaintFamily(tc::Grass, c, x, y);
            SetFlags(x, y, Terrain::Grass);
        }
    }
    h.Level = GroundLevel(c);
    // Jungle growth stands higher: class 2 goes from 22 plus the draw to 24 plus the draw, and
    // TopLevel from 2 to 3.
    if (jungle) {
        h.Level = static_cast<std::int16_t>(h.Level + 2);
        ++h.TopLevel;
    }
    // The cold months of an ordinary summer map change the picture family to Grass but keep the
    // TallGrass flag, so movement rules still see tall grass.
    if (season == kSummer && OrdinaryTheme() && MonthIn({1, 2, 3, 11, 12})) {
        PaintGround(tc::Grass, Terrain::TallGrass, x, y, c);
        return;
    }
    // PaintGround writes code, flags and level anew, while TopLevel and FeatureValue stay as set
    // above.
    if (VolcanicLocation()) PaintGround(tc::VolcanicSand, Terrain::VolcanicSand, x, y, c);
    // Grey and red desert share no location number, so at most one of these two repaints applies;
    // both replace the SoftSand flag with 0.
    if (season == kDesert && GreyDesertLocation()) {
        PaintGround(tc::ShortGrass, 0, x, y, c);
        return;
    }
    if (season == kDesert && RedDesertLocation())
        PaintGround(tc::BareEarth, 0, x, y, c);
}

void PaintHexTileC(std::int16_t x, std::int16_t y)
{
    if (Wet(x, y)) return;
    const int c = ClassOf(x, y);
    // These settings hold even when no rule below matches. An ordinary summer hex in June, neither
    // arid nor savannah, keeps its code, picture and level and becomes TallGrass by flags alone.
    StartHex(x, y, Terrain::TallGrass, 2);
    const bool summer = SeasonNow() == kSummer, winter = SeasonNow() == kWinter, ordinary = OrdinaryTheme();
    const bool arid = LocationArid != 0;
    // The first matching rule wins, so savannah comes before every season. In the winter ground
    // rule the draw stands before the month test and is spent in other months too; swapping them
    // would shift later random results. When that draw fails in month 3, 11 or 12, the hex keeps
    // its old ground.
    if (LocationSavannah != 0 || (summer && ordinary && MonthIn({1, 2, 8, 9, 10})))
        PaintGround(tc::Grass, Terrain::TallGrass, x, y, c);
    else if (summer && ordinary && !arid && Random(99) < 70 && MonthIn({3, 11, 12}))
        PaintGround(tc::WinterGround, 0, x, y, c);
    else if (summer && ordinary && Month() == 4)
        PaintGround(tc::WinterGrass, 0, x, y, c);
    else if (VolcanicLocation())
        PaintGround(tc::VolcanicSand, Terrain::VolcanicSand, x, y, c);
    else if (winter && ordinary && !arid && Month() >= 3 && Month() <= 11)
        PaintGround(tc::WinterGrass, Terrain::Grass, x, y, c);
    else if (winter && ordinary && !arid && MonthIn({1, 2, 12}))
        PaintGround(tc::WinterGround, 0, x, y, c);
    else if (ordinary && arid)
        PaintGround(tc::SummerClear, Terrain::Grass, x, y, c);
}

void PaintHexVariantD(std::int16_t x, std::int16_t y)
{
    if (Wet(x, y)) return;
    const int c = ClassOf(x, y);
    const std::uint8_t season = SeasonNow();
    // Stays -1 for summer maps in the warm months and for summer maps of a theme from 3 up, which
    // take the summer clear ground at the end.
    int family = -1;
    if (season == kDesert)
        family = tc::DesertGround;
    else if (season == kWinter)
        family = tc::WinterGround;
    else if (season == kSummer && OrdinaryTheme() && MonthIn({1, 2, 3, 11, 12}))
        family = tc::WinterGrass;
    // This path leaves TopLevel and FeatureValue alone and draws a ground level, 32 plus the draw
    // for class 3; the summer path below sets both and uses the low level, 30.
    if (family >= 0) {
        PaintGround(family, 0, x, y, c);
        ClearHexFeatures(x, y);
        return;
    }
    PaintFamily(tc::SummerClear, c, x, y);
    SetFlags(x, y, 0);
    ClearHexFeatures(x, y);
    HexCell& h = Cell(x, y);
    h.TopLevel = 1;
    h.FeatureValue = 20;
    h.Level = LowLevel(c);
}

void PaintHexTileA(std::int16_t x, std::int16_t y, std::int16_t n)
{
    static constexpr std::int16_t kOwnFamilies[] = {tc::SummerClear, tc::WinterGround, tc::VolcanicSand, tc::RedSand,
                                                    tc::GreySand,    tc::WinterGrass,  tc::BareEarth,    tc::ShortGrass,
                                                    tc::ShortGrass2, tc::RedEarth};
    // The base is used only if it is one of the listed grounds; anything else becomes desert
    // ground. Flags and Level are not updated to match the new class, which is left to the caller.
    const bool own = std::find(std::begin(kOwnFamilies), std::end(kOwnFamilies), BaseTerrainCode) != std::end(kOwnFamilies);
    PaintFamily(own ? BaseTerrainCode : tc::DesertGround, std::min<int>(n, kHeightClasses - 1), x, y);
}

void PaintHexByTheme(std::int16_t x, std::int16_t y, std::int16_t roughFamily)
{
    HexCell& h = Cell(x, y);
    h.FeatureValue = 20;
    // Added to the flags already there. This and the cover value are set even if roughFamily
    // matches none of the listed families, in which case the code and picture stay unchanged.
    AddFlags(x, y, Terrain::Rough);
    for (std::int16_t f : {tc::Rough, tc::WinterRough, tc::DesertRough, tc::GreyRough, tc::RedSandRough})
        if (roughFamily == f) PaintFamily(f, ClassOf(x, y), x, y);
}

void PaintFeatureHex(std::int16_t heightClass, std::int16_t x, std::int16_t y, std::int16_t size)
{
    // Only flags, code and picture are set here; Level is neither read nor written, as the class
    // comes in as a parameter.
    SetFlags(x, y, 0);
    std::int16_t rough = tc::Rough;
    switch (SeasonNow()) {
    case kSummer: rough = Random(99) < 50 ? tc::Rough : tc::GreyRough; break;
    case kWinter: rough = tc::WinterRough; break;
    default:
        if (LocationIn({20, 145, 148, 153, 155, 159, 161, 171}))
            rough = tc::RedSandRough;
        else
            rough = Random(99) < 50 ? tc::DesertRough : tc::GreyRough;
        break;
    }
    // The chance of rough grows with height, hill size and GenRoughLevel. For class 9, size 8 and
    // level 50 it is 27 * 50 / 100 = 13, then 18 with the bonus above class 8. On a sand base the
    // same hex gets 13 + 8 + 5 + 1 = 27.
    int p = (heightClass + size + 10) * GenRoughLevel / 100;
    if (SandBase()) p += size;
    // Low or small hills get half the chance; the sand bonus by size is already included and
    // halved with it.
    if (heightClass < 4 || size < 6) p /= 2;
    if (heightClass > 8) p += 5;
    if (heightClass > 12) p += size;
    if (SandBase()) p += 1;
    // The cap comes last, so however the bonuses add up some of the ground can stay free of rough.
    p = std::min(p, 70);
    const int c = heightClass + 1;
    // Low classes sit directly behind the base code, so class 2 paints base + 3. They bypass the
    // HillGroundOf table and use the rough family drawn above.
    if (heightClass < 3) {
        PaintHexCode(static_cast<std::int16_t>(BaseTerrainCode + c), x, y);
        if (Random(100) < p) {
            PaintHexCode(static_cast<std::int16_t>(rough + c), x, y);
            SetFlags(x, y, Terrain::Rough);
        }
        return;
    }
    const HillGround g = HillGroundOf(BaseTerrainCode);
    PaintFamily(g.ground, c, x, y);
    if (g.flags != 0) SetFlags(x, y, g.flags);
    // Rough is painted over the ground just laid, and SetFlags drops the ground's own flag: a
    // volcanic hex that turns rough carries Rough alone.
    if (Random(100) < p) {
        PaintFamily(g.rough, c, x, y);
        SetFlags(x, y, Terrain::Rough);
    }
}

bool IsHexLowerThan(std::int16_t x, std::int16_t y, std::int16_t limit)
{
    int t = limit - 10;
    // Keeps a usable band for small limits: limit 25 accepts levels 0 to 15, while limit 8 would
    // give -2 and accepts 0 to 5 instead.
    if (t < 1) t = 5;
    const int level = Cell(x, y).Level;
    return level >= 0 && level <= t;
}

void PaintHexTileD(std::int16_t x, std::int16_t y)
{
    // There is no wet test, so existing water can be painted again, for instance when the month
    // now calls for ice.
    StartHex(x, y, 0, 2);
    HexCell& h = Cell(x, y);
    if (SeasonNow() == kWinter && ScenarioState.Theme != kJungleTheme && MonthIn({1, 2})) {
        PaintHexCode(tc::ThickIce, x, y);
        h.TerrainFlags = 0;
        // Both ice and water get a negative level, which makes the dry-only painters pass the hex
        // by from now on.
        h.Level = -2;
    } else {
        PaintHexCode(tc::Water, x, y);
        h.TerrainFlags = static_cast<std::int32_t>(Terrain::Water);
        h.Level = -3;
    }
    h.TopLevel = 0;
    // Both passes run on each call, after the hex has its final code and level, so painting many
    // hexes this way repeats them every time.
    ApplyRegionTerrainSet();
    RemapTerrainPictures();
}

void PaintHexTileE(std::int16_t x, std::int16_t y)
{
    if (Wet(x, y)) return;
    StartHex(x, y, 0, -1);
    HexCell& h = Cell(x, y);
    if (SeasonNow() != kSummer) return;
    PaintHexCode(tc::Swamp, x, y);
    // The negative level makes the swamp count as wet, so a second call or another dry-only
    // painter leaves it alone.
    h.Level = -1;
    AddFlags(x, y, Terrain::Swamp);
}

void PaintHexTileF(std::int16_t x, std::int16_t y)
{
    if (Wet(x, y)) return;
    const int c = ClassOf(x, y);
    // The class was taken before the first paint, so painting twice in a row keeps the same
    // height. Flags are not touched here; each caller sets them or leaves the old ones.
    const auto paint = [&](int family) {
        PaintFamily(family, c, x, y);
        HexCell& h = Cell(x, y);
        h.TopLevel = 1;
        h.Level = LowLevel(c);
        h.FeatureValue = 10;
        ClearHexFeatures(x, y);
    };
    if (LocationArid != 0) {
        paint(tc::BareEarth);
        SetFlags(x, y, 0);
        return;
    }
    if (SeasonNow() == kDesert) {
        // These are two separate draws, so a hex can get bare earth, red earth, red earth over
        // bare earth, or no change. The flags stay as they were.
        if (Random(99) < 30) paint(tc::BareEarth);
        if (Random(99) > 29) paint(tc::RedEarth);
        return;
    }
    paint(tc::Mud);
    SetFlags(x, y, Terrain::Mud);
}

void PaintGroundCoverHex(std::int16_t x, std::int16_t y)
{
    if (Wet(x, y)) return;
    const int c = ClassOf(x, y);
    StartHex(x, y, 0, 2);
    HexCell& h = Cell(x, y);
    const std::uint8_t season = SeasonNow();
    // Even though the picture is covered, the draws advance the random sequence; removing them
    // would shift the results of everything painted later.
    if (season == kSummer) {
        // Kept as the game has always drawn it: the short grass is painted
        // and then covered by the bare earth below.
        if (Random(99) < 40)
            PaintFamily(tc::ShortGrass, c, x, y);
        else if (Random(99) > 39 && Random(99) < 70)
            PaintFamily(tc::ShortGrass2, c, x, y);
    }
    // In winter outside months 3 to 10 neither branch applies, and the hex keeps its code and
    // level with only the StartHex settings changed.
    if (season == kDesert || season == kSummer) {
        PaintFamily(tc::BareEarth, c, x, y);
        h.Level = GroundLevel(c);
    } else if (season == kWinter && Month() >= 3 && Month() <= 10) {
        PaintFamily(tc::ShortGrass, c, x, y);
        h.Level = GroundLevel(c);
    }
}

void PaintHexVariantA(std::int16_t x, std::int16_t y, std::int16_t which)
{
    // Both grounds end on the flat level, 31 for class 3, and differ in code and flag.
    if (which == tc::WinterClear)
        PaintFixed(x, y, tc::WinterClear, Terrain::Clear, 2, 10, LevelForm::Flat);
    else
        PaintFixed(x, y, tc::Snowdrifts, Terrain::Snowdrifts, 2, 10, LevelForm::Flat);
}

void PaintHexVariantB(std::int16_t x, std::int16_t y) { PaintFixed(x, y, tc::Impassable, Terrain::Impassable, 2, 10, LevelForm::Flat); }
// From here on the arguments after the family are flags, top level, cover value and level form.
// The low form puts class 3 at level 30.
void PaintHexVariantC(std::int16_t x, std::int16_t y) { PaintFixed(x, y, tc::VolcanicSand, Terrain::VolcanicSand, 1, 20, LevelForm::Low); }
void PaintHexVariantE(std::int16_t x, std::int16_t y) { PaintFixed(x, y, tc::RedSand, 0, 1, 20, LevelForm::Low); }
void PaintHexVariantF(std::int16_t x, std::int16_t y) { PaintFixed(x, y, tc::GreySand, 0, 1, 20, LevelForm::Low); }
void PaintHexVariantG(std::int16_t x, std::int16_t y) { PaintFixed(x, y, tc::RedEarth, 0, 1, 20, LevelForm::Low); }
void PaintHexVariantH(std::int16_t x, std::int16_t y) { PaintFixed(x, y, tc::BareEarth, 0, 1, 20, LevelForm::Low); }
// Forest cover takes a cover value of 10, where the sands, earths and short grasses around it take
// 20.
void PaintHexVariantI(std::int16_t x, std::int16_t y) { PaintFixed(x, y, tc::ForestCover, 0, 1, 10, LevelForm::Low); }
void PaintHexVariantJ(std::int16_t x, std::int16_t y) { PaintFixed(x, y, tc::BeachSand, 0, 1, 20, LevelForm::Low); }
void PaintHexVariantK(std::int16_t x, std::int16_t y) { PaintFixed(x, y, tc::ShortGrass, 0, 1, 20, LevelForm::Low); }
void PaintHexVariantL(std::int16_t x, std::int16_t y) { PaintFixed(x, y, tc::ShortGrass2, 0, 1, 20, LevelForm::Low); }
void PlaceHexFeature(std::int16_t x, std::int16_t y) { PaintFixed(x, y, tc::Mud, Terrain::Mud, 1, 10, LevelForm::Low); }

void PaintHexTileG(std::int16_t x, std::int16_t y)
{
    // Level goes to 0, so the hex loses its hill, while flags and cover value are kept.
    // UrbanGroundSet follows only if the hex was really painted; a wet hex leaves the current
    // choice standing.
    if (PaintFixed(x, y, tc::BrickCobbles, kKeepFlags, 0, kKeepCover, LevelForm::Zero))
        UrbanGroundSet = tc::BrickCobbles;
}

void PaintHexTileH(std::int16_t x, std::int16_t y)
{
    if (PaintFixed(x, y, tc::StoneCobbles, kKeepFlags, 0, kKeepCover, LevelForm::Zero))
        UrbanGroundSet = tc::StoneCobbles;
}

void AdjustThemeForLocation()
{
    // Each outcome differs from DesertGround, so once the base has changed a further call does
    // nothing and makes no new draw.
    if (BaseTerrainCode != tc::DesertGround) return;
    if (RedDesertLocation())
        BaseTerrainCode = Random(99) < 50 ? tc::RedSand : tc::RedEarth;
    else if (GreyDesertLocation())
        BaseTerrainCode = tc::GreySand;
}

void ChooseTerrainTheme()
{
    const bool summer = SeasonNow() == kSummer;
    if (BaseTerrainCode == tc::SummerClear) {
        // The first three months give winter grass even on arid maps, but the arid rule below then
        // replaces it: an arid summer map in month 2 ends with bare or red earth.
        if (summer && OrdinaryTheme() && Month() <= 3)
            BaseTerrainCode = tc::WinterGrass;
        else if (summer && OrdinaryTheme() && LocationArid == 0 && MonthIn({11, 12}))
            BaseTerrainCode = tc::WinterGrass;
        // The arid rule stands on its own: an arid summer map has arid ground
        // in every month, the early months' winter grass included.
        if (summer && LocationArid != 0) BaseTerrainCode = Random(99) < 70 ? tc::BareEarth : tc::RedEarth;
    }
    // Stands last and outside the test for summer ground, so it overrides every choice above, on a
    // desert or winter base as well.
    if (LocationSavannah != 0) BaseTerrainCode = tc::WinterGrass;
}

bool IsRoughTerrainCode(std::int16_t x, std::int16_t y)
{
    // Judges by the painted code, not by the Rough flag, so the two can differ after a painter
    // that changes only one of them.
    const int code = gTerId[HexIndex(x, y)];
    const auto in = [code](int lo, int hi) { return code >= lo && code <= hi; };
    // Each family has 16 classes. Three of them are split into a run of four codes, such as 5 to
    // 8, and a run of twelve, such as 69 to 80; the last two ranges hold all 16 in one run.
    return in(5, 8) || in(22, 25) || in(32, 35) || in(69, 80) || in(105, 116) || in(141, 152) || in(366, 381) ||
           in(434, 449);
}

bool IsMudPaddyOrImpassableCode(std::int16_t x, std::int16_t y)
{
    const int code = gTerId[HexIndex(x, y)];
    // The range is inclusive at both ends, and the two orchard codes are taken out by name.
    return code >= 230 && code <= 279 && code != tc::Orchard && code != tc::ColdOrchard;
}
