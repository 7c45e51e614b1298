// The map editor's terrain tool: every tool on a fixture hex, the climate's
// codes, the trench tool's build points, the fill's radius and the map texts.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/hex/hexgeom.h"

#include "game/data/editor/line_pictures.h"
#include "game/data/flow/turn_state.h"
#include "game/data/locations/locations.h"

#include "game/rules/editor/stream_lines.h"
#include "game/rules/editor/terrain_tool.h"
#include "game/rules/map/terrain_passes.h"

#include "tests/common/terrain_fixture.h"

namespace {

using namespace terrain_test;
namespace tc = TerrainCodes;
using namespace Terrain;

// Every test starts as the scenario editor with no text editor installed and blank map texts. A
// test that needs a battle or typed text changes that itself.
class Tool : public TerrainTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it resets can undo the editor settings below.
        TerrainTest::SetUp();
        InScenarioEditor = 1;
        SetMapTextEditor(nullptr);
        std::memset(gMapText, 0, sizeof gMapText);
    }
    void TearDown() override
    {
        // The text editor is a global callback. Left installed, it would still be called in
        // whatever test runs next.
        SetMapTextEditor(nullptr);
        InScenarioEditor = 0;
        TerrainTest::TearDown();
    }
    // Gives a reference, so a test can plant a value in a plane as well as read it. The hex must
    // lie on the map.
    static std::int16_t& Plane(std::int16_t* plane, int x, int y) { return plane[HexIndex(x, y)]; }
};

// What one tool leaves on a fixture hex of level 12 with a tree overlay, a
// road and smoke: its code, flags and heights (-999: not looked at).
struct ToolCase {
    std::int16_t tool;
    int code;
    // Held in 64 bits so any 32-bit set of flags fits without a sign change; the comparison casts
    // it back to 32 unsigned bits.
    std::int64_t flags;
    int level, featureHeight, cover;
    // False means the planes are not looked at, not that they must keep the fixture's values.
    bool riverCleared, overlaysCleared;
};

// Fills a hex with values that differ from what a clearing tool leaves, so an untouched field
// shows up: the tree plane stays 500, for example, where -1 is wanted. The terrain code is not set
// here and stays whatever the map had.
void Fixture(int x, int y)
{
    At(x, y).Level = 12;
    At(x, y).TopLevel = 7;
    At(x, y).FeatureValue = 25;
    At(x, y).TerrainFlags = static_cast<std::int32_t>(Trees);
    At(x, y).SmokeFire = 30;
    gField[HexIndex(x, y)] = 500;
    gRiver[HexIndex(x, y)] = 700;
    gRoad[HexIndex(x, y)] = 800;
}

TEST_F(Tool, EveryGroundToolOnAFixtureHex)
{
    constexpr int kAny = -999;
    // The first hill tools go up by ten levels and one code at a time: tool 9 leaves level 10 and
    // SummerClear + 1, tool 29 leaves level 30 and SummerClear + 3. The three marsh tools share
    // flags and heights and differ only in code.
    const std::vector<ToolCase> cases = {
        {7, tc::SummerClear, 0, 0, 0, kAny, true, true},
        {8, tc::StreamMarsh, Trees | Swamp, -2, 2, kAny, true, false},
        {9, tc::SummerClear + 1, 0, 10, 0, kAny, true, true},
        {10, tc::SummerClear + 2, 0, 20, 0, kAny, true, true},
        {29, tc::SummerClear + 3, 0, 30, 0, kAny, true, true},
        {12, tc::Water, Water, -3, kAny, kAny, true, true},
        {21, tc::BeachSand, Slope, 0, 0, kAny, true, true},
        {30, tc::Pavement, PavedArea, 0, 0, kAny, true, true},
        {36, kAny, 0, 40, 0, kAny, true, true},
        {47, kAny, 0, 150, 0, kAny, true, true},
        {62, tc::TilledField + 1, Field, 10, 0, kAny, false, false},
        {65, tc::WinterStreamMarsh, Trees | Swamp, -2, 2, kAny, true, false},
        {66, tc::Swamp, Trees | Swamp, -2, 2, kAny, true, false},
    };
    for (const ToolCase& c : cases) {
        // Laid afresh for each case, because the tool before it has changed the hex.
        Fixture(5, 5);
        // Pinned before each call, so a value left over from elsewhere cannot decide which urban
        // ground a tool lays.
        UrbanGroundSet = tc::Pavement;
        ApplyEditorTerrainTool(5, 5, c.tool);
        const std::string at = "tool " + std::to_string(c.tool);
        if (c.code != kAny) {
            EXPECT_EQ(CodeAt(5, 5), c.code) << at;
        }
        // The whole flag word is compared, so a leftover bit fails too: tool 7 wants 0, which
        // means the fixture's Trees must be gone.
        EXPECT_EQ(FlagsAt(5, 5), std::uint32_t(c.flags)) << at;
        // The unary plus makes a plain int copy of the field, which the macro can print as a
        // number.
        EXPECT_EQ(+At(5, 5).Level, c.level) << at;
        if (c.featureHeight != kAny) {
            EXPECT_EQ(+At(5, 5).TopLevel, c.featureHeight) << at;
        }
        if (c.riverCleared) {
            // An empty plane holds -1. Finding 700 here would mean the tool never touched the
            // river plane.
            EXPECT_EQ(Plane(gRiver, 5, 5), -1) << at;
        }
        if (c.overlaysCleared) {
            EXPECT_EQ(Plane(gField, 5, 5), -1) << at;
            EXPECT_EQ(Plane(gRoad, 5, 5), -1) << at;
            EXPECT_EQ(+At(5, 5).SmokeFire, 0) << at;
        }
    }
}

TEST_F(Tool, TheBorderRingAndUnknownToolsAreLeftAlone)
{
    // Numbers that paint nothing, both inside the range of the real tools and outside it, a
    // negative one included.
    for (std::int16_t tool : {std::int16_t(6), std::int16_t(20), std::int16_t(60), std::int16_t(99),
                              std::int16_t(-3)}) {
        // A hex with trees, road and smoke on it, so that any clearing or levelling would change
        // the snapshot.
        Fixture(5, 5);
        const HexSnapshot before = HexSnapshot::Of(5, 5);
        ApplyEditorTerrainTool(5, 5, tool);
        EXPECT_TRUE(SameBytes(before, HexSnapshot::Of(5, 5))) << tool;
    }
    // One hex on each side of the outer ring of the 20 by 20 map, where only columns and rows 1 to
    // 18 can be painted. Tool 12 would visibly change any hex it was let onto.
    for (auto [x, y] : {std::pair{0, 5}, {19, 5}, {5, 0}, {5, 19}}) {
        const HexSnapshot before = HexSnapshot::Of(x, y);
        ApplyEditorTerrainTool(std::int16_t(x), std::int16_t(y), 12);
        EXPECT_TRUE(SameBytes(before, HexSnapshot::Of(x, y))) << x << "," << y;
    }
}

TEST_F(Tool, ClearAndWaterTakeObjectsOffTheHexButUnitsAndWrecksStay)
{
    // The index in gLoc tells the kinds apart: all three stand on the same hex, yet only entry
    // 2003 is taken off, which shows as an X of -1.
    gLoc[0] = {};
    gLoc[0].X = 5, gLoc[0].Y = 5;      // a unit
    gLoc[1100].X = 5, gLoc[1100].Y = 5;  // a wreck
    gLoc[2003].X = 5, gLoc[2003].Y = 5;  // a victory flag
    ApplyEditorTerrainTool(5, 5, 7);
    EXPECT_EQ(+gLoc[0].X, 5);
    EXPECT_EQ(+gLoc[1100].X, 5);
    EXPECT_EQ(+gLoc[2003].X, -1);
    // Tool 7 has already removed the flag. Unless it is put back, the check after tool 12 would
    // pass without that tool doing anything.
    gLoc[2003].X = 5, gLoc[2003].Y = 5;
    ApplyEditorTerrainTool(5, 5, 12);
    EXPECT_EQ(+gLoc[2003].X, -1);
}

TEST_F(Tool, TreesGrowOnOpenGroundOnlyAndKeepTheGround)
{
    const std::int16_t ground = Plane(gTerrain, 5, 5);
    ApplyEditorTerrainTool(5, 5, 13);
    EXPECT_EQ(Plane(gTerrain, 5, 5), ground);
    // Only the picture's bank is compared, so any picture of the woods group will do.
    EXPECT_EQ(BankOf(Plane(gField, 5, 5)), TerrainCode(tc::Woods).pictureGroup);
    EXPECT_TRUE(FlagsAt(5, 5) & Trees);
    // Height and cover may come out in more than one way, so the test accepts 8 to 13 for the
    // height and 30 or 40 for the cover.
    EXPECT_GE(+At(5, 5).TopLevel, 8);
    EXPECT_LE(+At(5, 5).TopLevel, 13);
    EXPECT_TRUE(At(5, 5).FeatureValue == 30 || At(5, 5).FeatureValue == 40);
    // Each of these flags must keep trees off by itself, so they are tried one at a time.
    for (std::uint32_t f : {PavedRoad, SecondaryRoad, WoodBridge, StoneBridge, StoneBuilding, WoodBuilding, Water,
                            Stream}) {
        // Assigned rather than added, so the flag of the round before does not help to block the
        // tree tools.
        At(6, 6).TerrainFlags = static_cast<std::int32_t>(f);
        const HexSnapshot before = HexSnapshot::Of(6, 6);
        ApplyEditorTerrainTool(6, 6, 13);
        ApplyEditorTerrainTool(6, 6, 48);
        EXPECT_TRUE(SameBytes(before, HexSnapshot::Of(6, 6))) << f;
    }
}

// Water painted in a wood: the wooded hexes round it become its shallow
// shore when the water pass runs, and no tree stays drawn on that water.
TEST_F(Tool, WaterPaintedInAWoodLeavesNoTreesOnItsShore)
{
    // A wood of five by five hexes centred on (6, 6): all six neighbours of the later water are
    // wooded, with more wood beyond them.
    for (int x = 4; x <= 8; ++x)
        for (int y = 4; y <= 8; ++y) ApplyEditorTerrainTool(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 13);
    // If the neighbours had no trees to begin with, finding none after the water pass would prove
    // nothing.
    ASSERT_TRUE(FlagsAt(7, 6) & Trees);
    ApplyEditorTerrainTool(6, 6, 12);
    ApplyRegionTerrainSet();
    int shore = 0;
    for (std::int16_t d = 0; d < 6; ++d) {
        std::int16_t nx = 0, ny = 0;
        StepHex(d, 1, 6, 6, nx, ny);
        // Level -1 marks the shallow shore. A neighbour at another level is skipped here, and the
        // count after the loop catches it.
        if (At(nx, ny).Level != -1) continue;
        ++shore;
        EXPECT_FALSE(FlagsAt(nx, ny) & Trees) << nx << "," << ny;
        EXPECT_EQ(Plane(gField, nx, ny), -1) << nx << "," << ny;
        EXPECT_EQ(+At(nx, ny).TopLevel, 0) << nx << "," << ny;
    }
    // Without this count the loop could skip all six neighbours and still pass.
    EXPECT_EQ(shore, 6);
    EXPECT_TRUE(FlagsAt(4, 4) & Trees) << "the wood beyond the shore stays";
}

TEST_F(Tool, LinePiecesLayBridgesOnWater)
{
    struct Case {
        std::int16_t tool;
        std::uint32_t onWater, onLand;
    };
    // Tools 59 and 61 lay a railway flag together with a bridge on water. On land they part: 59
    // leaves Railway, 61 Tramlines.
    for (const Case& c : {Case{14, WoodBridge, SecondaryRoad}, Case{15, StoneBridge, PavedRoad},
                          Case{59, StoneBridge | Railway, Railway}, Case{61, WoodBridge | Railway, Tramlines}}) {
        // Painting water again also removes the bridge of the case before. The flags below are
        // compared exactly, so a WoodBridge left by tool 14 would fail the case of tool 15.
        ApplyEditorTerrainTool(5, 5, 12);
        ApplyEditorTerrainTool(5, 5, c.tool);
        EXPECT_EQ(FlagsAt(5, 5), Water | c.onWater) << c.tool;
        // The fixture's Trees flag must outlive the line piece on land, which is why it is part of
        // the flags expected below.
        Fixture(7, 7);
        ApplyEditorTerrainTool(7, 7, c.tool);
        EXPECT_EQ(FlagsAt(7, 7), Trees | c.onLand) << c.tool;
        // The paved road keeps the woods' heights; the others level the hex.
        EXPECT_EQ(+At(7, 7).TopLevel, c.tool == 15 ? 7 : 0) << c.tool;
        EXPECT_EQ(+At(7, 7).FeatureValue, c.tool == 15 ? 25 : 0) << c.tool;
    }
}

TEST_F(Tool, StreamHedgerowAndTrenchPiecesGoIntoTheRiverPlane)
{
    // A hex taken out of a laid stream gets its piece back from the tool.
    std::int16_t out = 0;
    // The stream runs along row 5 from column 2 to 12, so (5, 5) lies inside it with a stream hex
    // on either side. Those neighbours let the tool find the same piece again.
    BuildStream(2, 5, 12, 5, out);
    const std::int16_t piece = Plane(gRiver, 5, 5);
    Plane(gRiver, 5, 5) = -1;
    ApplyEditorTerrainTool(5, 5, 16);
    EXPECT_EQ(Plane(gRiver, 5, 5), piece);
    EXPECT_TRUE(FlagsAt(5, 5) & Stream);
    Fixture(7, 7);
    ApplyEditorTerrainTool(7, 7, 55);
    // Unlike the road pieces, the hedgerow drops the fixture's Trees flag, and so does the trench
    // below.
    EXPECT_EQ(FlagsAt(7, 7), Hedgerow);
    Fixture(9, 9);
    ApplyEditorTerrainTool(9, 9, kTrenchTool);
    EXPECT_EQ(FlagsAt(9, 9), Trench);
    // Only the loss of the fixture's 700 is checked, so the test does not depend on which trench
    // piece is chosen.
    EXPECT_NE(Plane(gRiver, 9, 9), 700);
    EXPECT_EQ(Plane(gRoad, 9, 9), 800) << "the trench keeps the road plane";
    EXPECT_EQ(Plane(gField, 9, 9), 500) << "and the tree plane";
}

// A line tool used on a hex that no neighbour joins (a second click on a
// line's start, the BUILD menu's one-hex trench) lays a one-hex piece with its
// flag, never the flag alone.
TEST_F(Tool, ALineToolOnALoneHexLaysAOneHexPiece)
{
    // Names the plane each line is drawn in. Paved roads have their own, while secondary roads,
    // railways and tramlines share gRoad, and streams, hedgerows and trenches share gRiver.
    struct Case {
        std::int16_t tool;
        std::int16_t* plane;
        std::uint32_t flag;
    } cases[] = {{14, gRoad, SecondaryRoad}, {15, gPaved, PavedRoad}, {59, gRoad, Railway}, {61, gRoad, Tramlines},
                 {16, gRiver, Stream},       {55, gRiver, Hedgerow},  {kTrenchTool, gRiver, Trench}};
    // The trench has to stay last in the list: the check after the loop reads its piece from the
    // map the final round leaves behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // A new map each round, so no piece laid earlier can join the hex or lend it a flag.
        OpenMap(20, 20, 1, 6);
        ApplyEditorTerrainTool(8, 8, c.tool);
        EXPECT_NE(FlagsAt(8, 8) & c.flag, 0u);
        EXPECT_GE(Plane(c.plane, 8, 8), 0);
    }
    // The pieces are the straight ones of each line.
    EXPECT_EQ(Plane(gRiver, 8, 8), TrenchTileId(133));
    OpenMap(20, 20, 1, 6);
    ApplyEditorTerrainTool(8, 8, 16);
    EXPECT_EQ(Plane(gRiver, 8, 8), SeasonTileId(133));
    // Below ground a hedge still shows its piece.
    OpenMap(20, 20, 1, 6);
    At(8, 8).Level = -2;
    ApplyEditorTerrainTool(8, 8, 55);
    EXPECT_EQ(Plane(gRiver, 8, 8), HedgerowTileId(133));
}

TEST_F(Tool, TheTrenchIsPaidFromTheSideBuildPointsInABattle)
{
    // Outside the editor the trench draws on the current side's points. With one point, the first
    // hex is dug and the count falls to 0, and the second hex is refused.
    InScenarioEditor = 0;
    CurrentSide = 1;
    gMineBuy2[1] = 1;
    ApplyEditorTerrainTool(5, 5, kTrenchTool);
    EXPECT_EQ(FlagsAt(5, 5), Trench);
    EXPECT_EQ(gMineBuy2[1], 0);
    ApplyEditorTerrainTool(6, 5, kTrenchTool);
    EXPECT_EQ(FlagsAt(6, 5), 0u) << "no points left";
    gMineBuy2[1] = 3;
    ApplyEditorTerrainTool(5, 5, kTrenchTool);
    EXPECT_EQ(gMineBuy2[1], 3) << "a hex already dug costs nothing";
    // The counter is unsigned, so -2 is stored as 65534 and has to be read back through a signed
    // cast. Only a count of exactly 0 is shown to stop the digging.
    gMineBuy2[1] = static_cast<std::uint16_t>(-2);
    ApplyEditorTerrainTool(7, 5, kTrenchTool);
    EXPECT_EQ(FlagsAt(7, 5), Trench) << "a negative count digs";
    EXPECT_EQ(static_cast<std::int16_t>(gMineBuy2[1]), -2) << "and stays";
    InScenarioEditor = 1;
    // The same zero that stopped the digging in the battle above.
    gMineBuy2[1] = 0;
    ApplyEditorTerrainTool(8, 5, kTrenchTool);
    EXPECT_EQ(FlagsAt(8, 5), Trench) << "the editor does not look at the budget";
}

TEST_F(Tool, FieldsTruncateTheLevelToTheirHeightClass)
{
    // Levels on both sides of zero, none of them a multiple of ten.
    for (int level : {-7, 35, -25, 43}) {
        At(5, 5).Level = std::int16_t(level);
        At(5, 5).TerrainFlags = 0;
        ApplyEditorTerrainTool(5, 5, 73);
        // The remainder keeps its sign in C++: -7 % 10 is -7, so an unchanged negative level fails
        // as well. Only being a multiple of ten is asked, not which one.
        EXPECT_EQ(At(5, 5).Level % 10, 0) << level;
        EXPECT_EQ(+At(5, 5).TopLevel, 0) << level;
    }
}

TEST_F(Tool, ThickIceOnlyInTheDeepWinter)
{
    gLoc[2000].X = 5, gLoc[2000].Y = 5;
    ApplyEditorTerrainTool(5, 5, 12);
    ApplyEditorTerrainTool(5, 5, 74);
    EXPECT_EQ(CodeAt(5, 5), tc::Water) << "summer: the water stays";
    // Season 2 but month 3, which is not yet the deep winter of month 1 tried below.
    OpenMap(20, 20, 2, 3);
    ApplyEditorTerrainTool(5, 5, 74);
    EXPECT_EQ(FlagsAt(5, 5), 0u) << "no flag is ever set";
    OpenMap(20, 20, 2, 1);
    ApplyEditorTerrainTool(5, 5, 12);
    // Placed after the water, because tool 12 takes objects off too. The -1 checked below is then
    // the work of tool 74 alone.
    gLoc[2000].X = 5, gLoc[2000].Y = 5;
    ApplyEditorTerrainTool(5, 5, 74);
    EXPECT_EQ(CodeAt(5, 5), tc::ThickIce);
    EXPECT_EQ(FlagsAt(5, 5), 0u);
    EXPECT_EQ(+At(5, 5).Level, -2);
    EXPECT_EQ(+gLoc[2000].X, -1);
}

TEST_F(Tool, TheClimateCodesByTheFirstRowThatApplies)
{
    struct Case {
        int season, month, location, theme;
        std::uint8_t arid, savannah, jungle;
        ClimateCodes want;
    };
    // Several neighbouring rows differ in one input to show what it decides: the second and third
    // differ only in theme, and just the fourth code moves, from 26 to 55.
    const std::vector<Case> cases = {
        {0, 6, 20, 1, 0, 0, 0, {434, 53, 12, 12, 262}},
        {0, 6, 21, 1, 0, 0, 0, {32, 53, 26, 26, 262}},
        {0, 6, 21, 3, 0, 0, 0, {32, 53, 26, 55, 262}},
        {2, 3, 21, 1, 0, 0, 0, {22, 382, 31, 31, 263}},
        {2, 12, 21, 1, 1, 0, 0, {22, 52, 317, 317, 262}},
        {2, 6, 21, 1, 1, 0, 0, {5, 17, 55, 9, 262}},
        {1, 2, 21, 1, 0, 0, 0, {5, 382, 55, 9, 263}},
        {1, 10, 21, 1, 0, 0, 0, {5, 516, 55, 9, 517}},
        {1, 6, 21, 1, 0, 0, 0, {5, 17, 55, 9, 262}},
        {1, 2, 21, 1, 0, 1, 0, {5, 382, 55, 9, 262}},
        {1, 6, 21, 1, 0, 0, 1, {5, 53, 55, 9, 262}},
        {1, 2, 21, 3, 0, 0, 1, {5, 53, 55, 9, 262}},
    };
    for (const Case& c : cases) {
        // All seven inputs are written for each case, so nothing carries over from the row before.
        ScenarioState.Season = std::uint8_t(c.season);
        ScenarioState.Month = std::uint8_t(c.month);
        ScenarioState.LocationId = std::int16_t(c.location);
        ScenarioState.Theme = std::uint8_t(c.theme);
        LocationArid = c.arid;
        LocationSavannah = c.savannah;
        JungleMap = c.jungle;
        const ClimateCodes got = CurrentClimateCodes();
        // The label leaves out theme and the three map kinds, so rows such as the three for season
        // 1, month 2 print the same text.
        const std::string at = std::to_string(c.season) + "/" + std::to_string(c.month) + " loc " +
                               std::to_string(c.location);
        EXPECT_EQ(got.rough, c.want.rough) << at;
        EXPECT_EQ(got.trees, c.want.trees) << at;
        EXPECT_EQ(got.wheat, c.want.wheat) << at;
        EXPECT_EQ(got.crops, c.want.crops) << at;
        EXPECT_EQ(got.orchard, c.want.orchard) << at;
    }
}

TEST_F(Tool, WheatInTheDesertIsSoftSandOnly)
{
    OpenMap(20, 20, 0, 6);
    ScenarioState.LocationId = 21;
    ApplyEditorTerrainTool(5, 5, 22);
    EXPECT_EQ(FlagsAt(5, 5), SoftSand);
    // On a season 1 map the same tool leaves an ordinary field.
    OpenMap(20, 20, 1, 6);
    ApplyEditorTerrainTool(5, 5, 22);
    EXPECT_EQ(FlagsAt(5, 5), Field);
}

TEST_F(Tool, TheFillCoversTheHexesBelowItsRange)
{
    // A hex is filled when its distance is less than the range, so range 1 reaches the centre
    // alone.
    ApplyToolInRadius(10, 10, 12, 1);
    int water = 0;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) water += (FlagsAt(x, y) & Water) != 0;
    EXPECT_EQ(water, 1);
    EXPECT_TRUE(FlagsAt(10, 10) & Water);
    // Tool 9 would turn the water into a hill of level 10, so water that is still there shows that
    // nothing ran.
    ApplyToolInRadius(10, 10, 9, 0);
    EXPECT_TRUE(FlagsAt(10, 10) & Water) << "range 0 does nothing";
    // A range of -1 fills the whole map inside its outer ring.
    ApplyToolInRadius(10, 10, 9, -1);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            // Checked both ways: columns and rows 1 to 18 must stand at level 10, and the ring at
            // 0 and 19 must not.
            const bool inner = x >= 1 && x <= 18 && y >= 1 && y <= 18;
            EXPECT_EQ(At(x, y).Level == 10, inner) << x << "," << y;
        }
}

// What the next call of TypeText will enter; a test sets it before using the text tool.
std::string gTyped;
// Installed as the map text editor, it puts gTyped into the buffer it is handed and writes at most
// size - 1 characters.
void TypeText(char* buffer, int size)
{
    std::strncpy(buffer, gTyped.c_str(), std::size_t(size - 1));
}

TEST_F(Tool, MapTextsTakeAFreeSlotAndAnEmptyTextFreesIt)
{
    SetMapTextEditor(TypeText);
    // With slot 1 in use, the first free one is 2. Index 0 on a hex means it has no label.
    std::strcpy(gMapText[1], "taken");
    gTyped = "Bridge";
    ApplyEditorTerrainTool(5, 5, 54);
    EXPECT_EQ(+At(5, 5).MapTextIndex, 2);
    EXPECT_STREQ(gMapText[2], "Bridge");
    gTyped = "Old mill";
    ApplyEditorTerrainTool(5, 5, 54);
    EXPECT_EQ(+At(5, 5).MapTextIndex, 2) << "a labelled hex edits its own slot";
    EXPECT_STREQ(gMapText[2], "Old mill");
    gTyped = "";
    ApplyEditorTerrainTool(5, 5, 54);
    EXPECT_EQ(+At(5, 5).MapTextIndex, 0);
    EXPECT_EQ(FindFreeHexLabel(), 2);
    // A label past the 99 slots counts as none and takes a free slot.
    At(6, 6).MapTextIndex = 200;
    gTyped = "Ford";
    ApplyEditorTerrainTool(6, 6, 54);
    EXPECT_EQ(+At(6, 6).MapTextIndex, 2);
    // Starts at 1 because slot 0 is never given to a hex. After this the search has nothing left
    // and answers -1.
    for (int k = 1; k < kMapTexts; ++k) std::strcpy(gMapText[k], "x");
    EXPECT_EQ(FindFreeHexLabel(), -1);
    // The hex starts without a label, so the tool has to look for a free slot.
    At(7, 7).MapTextIndex = 0;
    ApplyEditorTerrainTool(7, 7, 54);
    EXPECT_EQ(+At(7, 7).MapTextIndex, 0) << "no slot free: nothing happens";
}

TEST_F(Tool, ToolNames)
{
    EXPECT_STREQ(EditorToolName(6), "..........");
    EXPECT_STREQ(EditorToolName(56), "Trench");
    EXPECT_STREQ(EditorToolName(69), " Grey Rough Terrain");
    EXPECT_STREQ(EditorToolName(47), "Level 15 Hill");
    EXPECT_STREQ(EditorToolName(60), "");
}

} // namespace
