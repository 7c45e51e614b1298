// The painters of one hex: the cases of the field, season and fixed-ground
// painters, the dry-only rule, the rough chance of a hill hex and the themes.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/locations/locations.h"

#include "tests/common/terrain_fixture.h"

namespace {

using namespace terrain_test;
namespace tc = TerrainCodes;

// Paints single hexes on small maps and checks what each painter leaves behind: picture code,
// level, top level, feature value and flags. A test opens a map or sets the ground of a hex, calls
// one painter and reads the same hex back. Painters also depend on global state such as the
// season, month, location, climate flags and BaseTerrainCode, so this is set before the call.
// Where the result hangs on chance, a ScriptedRandom alive during the call supplies the draws and
// can report which ranges were requested.
class Painting : public TerrainTest {};

TEST_F(Painting, AWheatFieldOnAHillTakesItsClassInTheSecondRun)
{
    Ground(5, 5, 35);
    PaintHexByCode(tc::WheatField, 5, 5);
    EXPECT_EQ(CodeAt(5, 5), 186);
    // The unary plus makes an int copy of the field, so the test macro compares and prints a
    // number and binds no reference to the field itself. Here the old ground level of 35 is split
    // into level 33 and top level 2.
    EXPECT_EQ(+At(5, 5).Level, 33);
    EXPECT_EQ(+At(5, 5).TopLevel, 2);
    EXPECT_EQ(+At(5, 5).FeatureValue, 15);
    EXPECT_EQ(FlagsAt(5, 5), Terrain::Field);
    EXPECT_EQ(BankOf(gTerrain[HexIndex(5, 5)]), 40);
    EXPECT_GE(FrameOf(gTerrain[HexIndex(5, 5)]), 31);
}

TEST_F(Painting, ARicePaddyOnWaterMakesItDryGround)
{
    // Rice paddies are not bound by the dry-only rule: the hex starts three levels under water and
    // must end at level 1, with the Water flag replaced by Field.
    At(5, 5).Level = -3;
    At(5, 5).TerrainFlags = static_cast<std::int32_t>(Terrain::Water);
    PaintHexByCode(tc::RicePaddies, 5, 5);
    EXPECT_EQ(CodeAt(5, 5), 230);
    EXPECT_EQ(+At(5, 5).Level, 1);
    EXPECT_EQ(FlagsAt(5, 5), Terrain::Field);
}

TEST_F(Painting, ACodeWithoutAHillFamilyLeavesAHillAlone)
{
    Ground(5, 5, 10);
    // The snapshot is taken after Ground and before painting, so the comparison covers only what
    // the painter does. A refused code must not leave a half-painted hex with, say, new flags
    // under the old picture.
    const HexSnapshot before = HexSnapshot::Of(5, 5);
    PaintHexByCode(tc::StreamMarsh, 5, 5);
    EXPECT_TRUE(SameBytes(before, HexSnapshot::Of(5, 5)));
}

// A field on a hex of level 160 or more stays in its own family's codes.
TEST_F(Painting, AFieldOnTheHighestGroundKeepsClassFifteenOfItsFamily)
{
    // A hex's class is its level divided by ten: 150 gives 15, while 160, 175 and 400 would give
    // 16, 17 and 40. These must be held at 15, because the codes after a family's last one belong
    // to other terrain.
    for (int level : {150, 160, 175, 400}) {
        Ground(5, 5, level);
        PaintHexByCode(tc::CropStubble, 5, 5);
        EXPECT_EQ(CodeAt(5, 5), 430) << level;  // not thick ice (431)
        Ground(5, 5, level);
        PaintHexByCode(tc::Field, 5, 5);
        EXPECT_EQ(CodeAt(5, 5), 183) << level;
    }
}

TEST_F(Painting, TilledSnowAndStubbleFieldsLieLow)
{
    Ground(5, 5, 42);
    PaintHexByCode(tc::TilledField, 5, 5);
    EXPECT_EQ(CodeAt(5, 5), 305);
    EXPECT_EQ(+At(5, 5).Level, 40);
    EXPECT_EQ(+At(5, 5).FeatureValue, 5);
    EXPECT_EQ(+At(5, 5).TopLevel, 0);
    {
        // With both draws at 0 the stubble lies one lower than the tilled field above: level 39
        // and top level -1 instead of 40 and 0. The request list also fixes the order, first the
        // variant out of 30, then the step out of 6.
        ScriptedRandom script({0, 0});  // variant, then RandomRange1(6) gives 1: a step down
        Ground(5, 5, 42);
        PaintHexByCode(tc::CropStubble, 5, 5);
        EXPECT_EQ(+At(5, 5).Level, 39);
        EXPECT_EQ(+At(5, 5).TopLevel, -1);
        EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{30, 6}));
    }
}

TEST_F(Painting, TheSeasonGroundFollowsTheWinterMonths)
{
    struct Case {
        int month;
        int family;
        std::uint32_t flags;
    };
    // All rows use season 2, so the month alone decides: January and February give snowdrifts,
    // March, November and December clear winter ground, April and October grass. Level 20 gives
    // class 2 in the code. The painter then raises the hex by 2 or 3 at random, hence the range
    // check on the level.
    for (const Case& c : {Case{1, 214, Terrain::Snowdrifts}, Case{2, 214, Terrain::Snowdrifts},
                          Case{3, 153, Terrain::Clear}, Case{11, 153, Terrain::Clear}, Case{12, 153, Terrain::Clear},
                          Case{4, 399, Terrain::Grass}, Case{10, 399, Terrain::Grass}}) {
        OpenMap(20, 20, 2, c.month);
        Ground(5, 5, 20);
        PaintHexTileB(5, 5);
        EXPECT_EQ(CodeAt(5, 5), FamilyCode(c.family, 2)) << c.month;
        EXPECT_EQ(FlagsAt(5, 5), c.flags) << c.month;
        EXPECT_GE(+At(5, 5).Level, 22);
        EXPECT_LE(+At(5, 5).Level, 23);
    }
}

TEST_F(Painting, SummerTallGrassAndItsOverrides)
{
    OpenMap(20, 20, 1, 6);
    Ground(5, 5, 0);
    PaintHexTileB(5, 5);
    EXPECT_EQ(CodeAt(5, 5), 12);
    EXPECT_EQ(FlagsAt(5, 5), Terrain::TallGrass);
    // December changes only the picture here: code 399 comes with the TallGrass flag, whereas the
    // season 2 maps of the previous test pair the same family with Grass. Picture and flag
    // therefore need separate checks.
    OpenMap(20, 20, 1, 12);
    Ground(5, 5, 0);
    PaintHexTileB(5, 5);
    EXPECT_EQ(CodeAt(5, 5), 399);
    EXPECT_EQ(FlagsAt(5, 5), Terrain::TallGrass);
    OpenMap(20, 20, 1, 6);
    ScenarioState.Theme = 3;
    {
        ScriptedRandom script({0, 0});
        Ground(5, 5, 0);
        PaintHexTileB(5, 5);
    }
    EXPECT_EQ(+At(5, 5).Level, 4);  // ground level 2, raised by 2 in the jungle
    EXPECT_EQ(+At(5, 5).TopLevel, 3);
    OpenMap(20, 20, 0, 6);
    ScenarioState.LocationId = 140;
    Ground(5, 5, 0);
    PaintHexTileB(5, 5);
    EXPECT_EQ(CodeAt(5, 5), 484);
    EXPECT_EQ(FlagsAt(5, 5), 0u);
}

TEST_F(Painting, RoughKeepsTheTreesAndWorksOnWetHexes)
{
    // Rough is added to the flags already there, unlike the fixed-ground painters, which replace
    // them. Level 30 gives class 3, and 369 is three past 366, where this range of rough codes
    // begins.
    Ground(5, 5, 30);
    At(5, 5).TerrainFlags = static_cast<std::int32_t>(Terrain::Trees);
    PaintHexByTheme(5, 5, tc::GreyRough);
    EXPECT_EQ(FlagsAt(5, 5), Terrain::Trees | Terrain::Rough);
    EXPECT_EQ(CodeAt(5, 5), 369);
    EXPECT_EQ(+At(5, 5).FeatureValue, 20);
    // A level of -1 is wet, yet rough is painted all the same, so PaintHexByTheme must not take
    // over the dry-only check of the other painters.
    At(6, 6).Level = -1;
    PaintHexByTheme(6, 6, tc::Rough);
    EXPECT_EQ(CodeAt(6, 6), 5);
    const std::int16_t picture = gTerrain[HexIndex(7, 7)];
    PaintHexByTheme(7, 7, 17);  // no rough family: the picture stays
    EXPECT_EQ(gTerrain[HexIndex(7, 7)], picture);
    // The Rough flag is set even when the picture stays, so an unchanged picture does not mean
    // that nothing was painted.
    EXPECT_NE(FlagsAt(7, 7) & Terrain::Rough, 0u);
}

TEST_F(Painting, AHillOfClassTwentyIsPaintedAtFifteen)
{
    // Class 20 is held at 15, which gives code 68. One code further, 69, already counts as rough
    // in the query test at the end, so a missing limit would turn a plain hill into another
    // terrain.
    PaintHexTileA(5, 5, 20);
    EXPECT_EQ(CodeAt(5, 5), 68);
    BaseTerrainCode = 999;
    PaintHexTileA(5, 5, 6);
    EXPECT_EQ(CodeAt(5, 5), 131);  // desert ground for an unknown base
}

TEST_F(Painting, IsHexLowerThanCountsFromZeroToTheLimitLessTen)
{
    for (int level = -1; level <= 25; ++level) {
        At(5, 5).Level = static_cast<std::int16_t>(level);
        // Limit 30 accepts levels 0 to 20, ten less than the limit. Limit 8 would give -2 by the
        // same sum, yet levels up to 5 pass, so the upper bound does not sink below 5 here. Level
        // -1 fails for both limits because wet hexes do not count.
        EXPECT_EQ(IsHexLowerThan(5, 5, 8), level >= 0 && level <= 5) << level;
        EXPECT_EQ(IsHexLowerThan(5, 5, 30), level >= 0 && level <= 20) << level;
    }
}

// The chance in percent that PaintFeatureHex paints rough, found by scripting
// the Random(100) draw at every value.
int RoughChance(int heightClass, int size)
{
    // All 100 values of the roll are tried once, so the number of rough results is the chance in
    // percent. The flags must equal Rough exactly, which works only because every call repaints
    // the hex and drops the Rough flag left by the roll before.
    int chance = 0;
    for (std::uint32_t roll = 0; roll < 100; ++roll) {
        ScriptedRandom script({0, 0, roll, 0});  // rough family, ground variant, the roll, rough variant
        PaintFeatureHex(static_cast<std::int16_t>(heightClass), 5, 5, static_cast<std::int16_t>(size));
        if (FlagsAt(5, 5) == Terrain::Rough) ++chance;
    }
    return chance;
}

TEST_F(Painting, TheHillRoughChanceStaysAtSeventyAtMost)
{
    GenRoughLevel = 300;
    EXPECT_EQ(RoughChance(14, 110), 70);
    // With GenRoughLevel at 0 the low class 2 gets no rough, but classes 9 and 13 still reach 5
    // and 15 percent, so height alone can bring rough. Red sand adds a chance of its own even at
    // class 2.
    GenRoughLevel = 0;
    EXPECT_EQ(RoughChance(2, 10), 0);
    EXPECT_EQ(RoughChance(9, 10), 5);
    EXPECT_EQ(RoughChance(13, 10), 15);
    BaseTerrainCode = tc::RedSand;
    EXPECT_EQ(RoughChance(2, 10), 6);  // (0 + 10) / 2 + 1
    GenRoughLevel = 50;
    BaseTerrainCode = tc::SummerClear;
    // The product is 25 x 50 = 1250, and the integer division by 100 cuts 12.5 down to 12.
    EXPECT_EQ(RoughChance(5, 10), 12);  // (5 + 10 + 10) x 50 / 100
}

TEST_F(Painting, AHillHexTakesTheRoughOfItsGround)
{
    BaseTerrainCode = tc::GreySand;
    GenRoughLevel = 300;
    {
        // The third draw decides: 0 lies under the chance and gives rough, while 99 in the next
        // block fails because the chance stops at 70. Both results carry class 6 although the call
        // passes height class 5.
        ScriptedRandom script({0, 0, 0, 0});
        PaintFeatureHex(5, 5, 5, 50);
    }
    EXPECT_EQ(CodeAt(5, 5), FamilyCode(tc::GreyRough, 6));
    {
        ScriptedRandom script({0, 0, 99, 0});
        PaintFeatureHex(5, 5, 5, 50);
    }
    EXPECT_EQ(CodeAt(5, 5), FamilyCode(tc::GreySand, 6));
    BaseTerrainCode = tc::SummerClear;
    {
        ScriptedRandom script({60, 0, 0, 0});  // summer: grey rough for classes below 3
        PaintFeatureHex(1, 5, 5, 50);
    }
    EXPECT_EQ(CodeAt(5, 5), 368);
}

TEST_F(Painting, FixedGroundPaintersOfTheEditorsTools)
{
    struct Case {
        const char* name;
        std::function<void()> paint;
        int family;
        std::uint32_t flags;
        // The height column is compared with TopLevel, cover with FeatureValue and level with
        // Level.
        int height, cover, level;
    };
    const std::vector<Case> cases = {
        {"winter grass", [] { PaintHexVariantA(5, 5, 153); }, 153, Terrain::Clear, 2, 10, 31},
        {"snowdrifts", [] { PaintHexVariantA(5, 5, 0); }, 214, Terrain::Snowdrifts, 2, 10, 31},
        {"impassable", [] { PaintHexVariantB(5, 5); }, 264, Terrain::Impassable, 2, 10, 31},
        {"volcanic", [] { PaintHexVariantC(5, 5); }, 285, Terrain::VolcanicSand, 1, 20, 30},
        {"red sand", [] { PaintHexVariantE(5, 5); }, 334, 0, 1, 20, 30},
        {"grey sand", [] { PaintHexVariantF(5, 5); }, 350, 0, 1, 20, 30},
        {"red earth", [] { PaintHexVariantG(5, 5); }, 534, 0, 1, 20, 30},
        {"bare earth", [] { PaintHexVariantH(5, 5); }, 450, 0, 1, 20, 30},
        {"forest cover", [] { PaintHexVariantI(5, 5); }, 518, 0, 1, 10, 30},
        {"beach", [] { PaintHexVariantJ(5, 5); }, 466, 0, 1, 20, 30},
        {"short grass", [] { PaintHexVariantK(5, 5); }, 484, 0, 1, 20, 30},
        {"short grass 2", [] { PaintHexVariantL(5, 5); }, 500, 0, 1, 20, 30},
        {"mud", [] { PlaceHexFeature(5, 5); }, 246, Terrain::Mud, 1, 10, 30},
    };
    for (const Case& c : cases) {
        Ground(5, 5, 37);
        // The hex is first loaded with trees, an entrenchment, smoke and a road, so that each
        // painter has something to clear. Flags are compared for equality, so a single leftover
        // bit fails the row, and the road must go back to -1, not 0. Level 37 gives class 3 for
        // the code before the ground is lowered to 30 or 31.
        At(5, 5).TerrainFlags = static_cast<std::int32_t>(Terrain::Trees | Terrain::InfantryEntrenchment);
        At(5, 5).SmokeFire = 9;
        gRoad[HexIndex(5, 5)] = 990;
        c.paint();
        EXPECT_EQ(CodeAt(5, 5), FamilyCode(c.family, 3)) << c.name;
        EXPECT_EQ(FlagsAt(5, 5), c.flags) << c.name;
        EXPECT_EQ(+At(5, 5).TopLevel, c.height) << c.name;
        EXPECT_EQ(+At(5, 5).FeatureValue, c.cover) << c.name;
        EXPECT_EQ(+At(5, 5).Level, c.level) << c.name;
        EXPECT_EQ(+At(5, 5).SmokeFire, 0) << c.name;
        EXPECT_EQ(gRoad[HexIndex(5, 5)], -1) << c.name;
    }
}

TEST_F(Painting, CobblestonesSetTheTownStone)
{
    Ground(5, 5, 37);
    // Paving keeps the PavedArea flag and the feature value of 33, but it flattens the hex from
    // level 37 to 0. The code is 482 itself, with no class added, and UrbanGroundSet takes the
    // code of the latest painter called.
    At(5, 5).TerrainFlags = static_cast<std::int32_t>(Terrain::PavedArea);
    At(5, 5).FeatureValue = 33;
    PaintHexTileG(5, 5);
    EXPECT_EQ(CodeAt(5, 5), 482);
    EXPECT_EQ(UrbanGroundSet, 482);
    EXPECT_EQ(FlagsAt(5, 5), Terrain::PavedArea);
    EXPECT_EQ(+At(5, 5).FeatureValue, 33);
    EXPECT_EQ(+At(5, 5).Level, 0);
    PaintHexTileH(5, 5);
    EXPECT_EQ(UrbanGroundSet, 483);
}

// Every dry-only painter leaves a wet hex byte for byte as it was and draws
// no random number.
TEST_F(Painting, DryOnlyPaintersLeaveAWetHexAndDrawNothing)
{
    const std::vector<std::pair<const char*, std::function<void()>>> painters = {
        {"B", [] { PaintHexTileB(5, 5); }},       {"C", [] { PaintHexTileC(5, 5); }},
        {"VD", [] { PaintHexVariantD(5, 5); }},   {"E", [] { PaintHexTileE(5, 5); }},
        {"F", [] { PaintHexTileF(5, 5); }},       {"cover", [] { PaintGroundCoverHex(5, 5); }},
        {"VA", [] { PaintHexVariantA(5, 5, 153); }}, {"VB", [] { PaintHexVariantB(5, 5); }},
        {"VC", [] { PaintHexVariantC(5, 5); }},   {"VE", [] { PaintHexVariantE(5, 5); }},
        {"VF", [] { PaintHexVariantF(5, 5); }},   {"VG", [] { PaintHexVariantG(5, 5); }},
        {"VH", [] { PaintHexVariantH(5, 5); }},   {"VI", [] { PaintHexVariantI(5, 5); }},
        {"VJ", [] { PaintHexVariantJ(5, 5); }},   {"VK", [] { PaintHexVariantK(5, 5); }},
        {"VL", [] { PaintHexVariantL(5, 5); }},   {"mud", [] { PlaceHexFeature(5, 5); }},
        {"G", [] { PaintHexTileG(5, 5); }},       {"H", [] { PaintHexTileH(5, 5); }},
        {"tall grass", [] { PaintHexByCode(tc::SummerClear, 5, 5); }},
    };
    // Each of the 21 painters runs for three seasons and three wet levels, 189 runs in all. The
    // map is reopened inside the innermost loop, so one painter's damage cannot show up under
    // another's name.
    for (int season : {0, 1, 2}) {
        for (int level : {-1, -2, -3}) {
            for (const auto& [name, paint] : painters) {
                OpenMap(20, 20, season, 2);
                At(5, 5).Level = static_cast<std::int16_t>(level);
                At(5, 5).TerrainFlags = static_cast<std::int32_t>(Terrain::Swamp | Terrain::Stream);
                CodeAt(5, 5) = tc::Swamp;
                gRiver[HexIndex(5, 5)] = 6 * 250 + 3;
                At(5, 5).SmokeFire = 4;
                const HexSnapshot before = HexSnapshot::Of(5, 5);
                // The script starts empty and only after the map is set up, so it records the
                // painter's own requests. Even a draw whose result is thrown away would fail,
                // because it would shift the random sequence for whatever is painted next.
                ScriptedRandom script;
                paint();
                EXPECT_TRUE(SameBytes(before, HexSnapshot::Of(5, 5))) << name << " season " << season;
                EXPECT_TRUE(script.Requests().empty()) << name << " season " << season;
            }
        }
    }
}

TEST_F(Painting, LakesFreezeInDeepWinterAndRepaintTheirShore)
{
    OpenMap(20, 20, 2, 1);
    PaintHexTileD(10, 10);
    EXPECT_EQ(CodeAt(10, 10), tc::ThickIce);
    EXPECT_EQ(+At(10, 10).Level, -2);
    EXPECT_EQ(FlagsAt(10, 10), 0u);
    OpenMap(20, 20, 1, 6);
    PaintHexTileD(10, 10);
    EXPECT_EQ(CodeAt(10, 10), tc::Water);
    EXPECT_EQ(+At(10, 10).Level, -3);
    EXPECT_EQ(FlagsAt(10, 10), Terrain::Water);
    // This neighbour is not painted by the test itself, so the beach and its level of -1 come from
    // the lake call on hex 10, 10.
    EXPECT_EQ(CodeAt(11, 10), tc::BeachSand);  // the shore, painted at once
    EXPECT_EQ(+At(11, 10).Level, -1);
}

TEST_F(Painting, SwampOnlyInSummerAndMudByClimate)
{
    Ground(5, 5, 20);
    PaintHexTileE(5, 5);
    EXPECT_EQ(CodeAt(5, 5), tc::Swamp);
    EXPECT_EQ(+At(5, 5).Level, -1);
    EXPECT_EQ(FlagsAt(5, 5), Terrain::Swamp);
    // The swamp left the hex at level -1, which is wet, and the dry-only painters would refuse it
    // from then on. A new map with dry ground is needed before the season 2 case. There the
    // picture keeps its winter code and only TopLevel shows the change.
    OpenMap(20, 20, 2, 6);
    Ground(5, 5, 20, tc::WinterGround);
    PaintHexTileE(5, 5);
    EXPECT_EQ(CodeAt(5, 5), FamilyCode(tc::WinterGround, 2));
    EXPECT_EQ(+At(5, 5).TopLevel, -1);
    PaintHexTileF(5, 5);
    EXPECT_EQ(CodeAt(5, 5), FamilyCode(tc::Mud, 2));
    EXPECT_EQ(FlagsAt(5, 5), Terrain::Mud);
    LocationArid = 1;
    PaintHexTileF(5, 5);
    EXPECT_EQ(CodeAt(5, 5), FamilyCode(tc::BareEarth, 2));
}

TEST_F(Painting, SummerGroundCoverDrawsItsShortGrassThenLiesAsBareEarth)
{
    Ground(5, 5, 20);
    // All six draws are requested although the final picture is bare earth. Dropping the earlier
    // ones as useless would change the random sequence and every map built from it. With the last
    // draw at 0, level 20 rises to 22.
    ScriptedRandom script({50, 40, 10, 0, 0, 0});
    PaintGroundCoverHex(5, 5);
    // Two short-grass draws and the second set's variant, then bare earth and its level.
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{99, 99, 99, 35, 35, 2}));
    EXPECT_EQ(CodeAt(5, 5), FamilyCode(tc::BareEarth, 2));
    EXPECT_EQ(+At(5, 5).Level, 22);
}

TEST_F(Painting, GrasslandByMonthAndClimate)
{
    struct Case {
        int season, month;
        bool arid, savannah;
        int family;
        std::uint32_t flags;
    };
    // The picture family does not settle the flags: 383 carries none in April of season 1 but
    // Grass in May of season 2. Both climate flags are written for every row, so a value of 1
    // cannot leak into the next one.
    for (const Case& c : {Case{1, 8, false, false, 399, Terrain::TallGrass}, Case{1, 4, false, false, 383, 0},
                          Case{2, 5, false, false, 383, Terrain::Grass}, Case{2, 1, false, false, 18, 0},
                          Case{1, 6, true, false, 1, Terrain::Grass}, Case{0, 6, false, true, 399, Terrain::TallGrass}}) {
        OpenMap(20, 20, c.season, c.month);
        LocationArid = c.arid ? 1 : 0;
        LocationSavannah = c.savannah ? 1 : 0;
        Ground(5, 5, 10);
        PaintHexTileC(5, 5);
        EXPECT_EQ(CodeAt(5, 5), FamilyCode(c.family, 1)) << c.season << "/" << c.month;
        EXPECT_EQ(FlagsAt(5, 5), c.flags) << c.season << "/" << c.month;
    }
}

TEST_F(Painting, ThemesOfTheBaseGround)
{
    OpenMap(20, 20, 0, 6);
    ScenarioState.LocationId = 20;
    {
        ScriptedRandom script({10});
        AdjustThemeForLocation();
    }
    EXPECT_EQ(BaseTerrainCode, tc::RedSand);
    // The base is put back to desert ground so that the second call does not start from the red
    // sand of the first.
    BaseTerrainCode = tc::DesertGround;
    ScenarioState.LocationId = 143;
    AdjustThemeForLocation();
    EXPECT_EQ(BaseTerrainCode, tc::GreySand);
    OpenMap(20, 20, 1, 2);
    ChooseTerrainTheme();
    EXPECT_EQ(BaseTerrainCode, tc::WinterGrass);
    OpenMap(20, 20, 1, 6);
    LocationArid = 1;
    {
        ScriptedRandom script({80});
        ChooseTerrainTheme();
    }
    EXPECT_EQ(BaseTerrainCode, tc::RedEarth);
    // An arid map in the early months takes the arid draw too, not winter grass.
    OpenMap(20, 20, 1, 2);
    {
        ScriptedRandom script({10});
        ChooseTerrainTheme();
    }
    EXPECT_EQ(BaseTerrainCode, tc::BareEarth);
    // Savannah is switched on while the map is still arid, and it wins: the result is winter
    // grass, not one of the two arid earths.
    LocationSavannah = 1;
    ChooseTerrainTheme();
    EXPECT_EQ(BaseTerrainCode, tc::WinterGrass);
}

TEST_F(Painting, RoughAndMudCodeQueries)
{
    for (int code = 0; code < kTerrainCodes; ++code) {
        CodeAt(5, 5) = static_cast<std::int16_t>(code);
        const bool rough = (code >= 5 && code <= 8) || (code >= 22 && code <= 25) || (code >= 32 && code <= 35) ||
                           (code >= 69 && code <= 80) || (code >= 105 && code <= 116) ||
                           (code >= 141 && code <= 152) || (code >= 366 && code <= 381) || (code >= 434 && code <= 449);
        EXPECT_EQ(IsRoughTerrainCode(5, 5), rough) << code;
        // Rice paddies, mud and impassable ground start at 230, 246 and 264 and have sixteen
        // classes each. Mud therefore ends at 261 and impassable at 279, which leaves 262 and 263
        // in the gap as codes of neither.
        EXPECT_EQ(IsMudPaddyOrImpassableCode(5, 5), code >= 230 && code <= 279 && code != 262 && code != 263) << code;
    }
}

} // namespace
