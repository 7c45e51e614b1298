// The random map generator's driver over many seeds and every kind of map,
// its river question and the faults its builders used to have.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/png_writer.h"

#include "game/core/numbers/random.h"
#include "game/core/shell/busy_cursor.h"

#include "game/data/editor/map_generator_record.h"
#include "game/data/editor/side_schemes.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/locations/locations.h"

#include "game/rules/editor/hills_patches.h"
#include "game/rules/editor/map_generator.h"
#include "game/rules/editor/stream_lines.h"
#include "game/rules/editor/towns.h"

#include "tests/common/map_digest.h"
#include "tests/common/recording_display.h"
#include "tests/common/terrain_fixture.h"

namespace {

using namespace terrain_test;
namespace tc = TerrainCodes;

// One kind of map as the tests describe it. The eight values go to GenerateRandomMap in their
// order here, while the other fields are copied by Generate into the global settings that the
// generator reads.
struct Kind {
    const char* name;
    int season, theme;
    std::int16_t values[8];  // streams, hills, urbanisation, trees, max height, base, grass, rough
    // The first three are switches, 0 or 1, and gBeach and gWideRiver can differ from them after a
    // run. The last two are passed on as plain numbers.
    int wideRiver, randomCourse, beach, riverRough, modifier;
};

// Tests pick rows by position, such as 5 for the river and 7 for the beach, and the recorded
// digests are tied to these rows, so reordering or editing one breaks them. A new row also changes
// the map count the water test expects and which kind each trench seed gets.
const Kind kKinds[] = {
    {"summer", 1, 1, {3, 2, 4, 3, 3, 4, 50, 50}, 0, 0, 0, 0, 0},
    {"winter", 2, 1, {3, 2, 4, 3, 3, 4, 50, 50}, 0, 0, 0, 0, 1},
    {"desert", 0, 1, {1, 3, 2, 1, 3, 3, 20, 60}, 0, 0, 0, 0, 0},
    {"jungle", 1, 3, {2, 2, 2, 6, 2, 3, 30, 30}, 0, 0, 0, 0, 4},
    {"city", 1, 1, {1, 1, 8, 2, 2, 3, 20, 20}, 0, 0, 0, 0, 5},
    {"river", 1, 1, {1, 2, 3, 3, 3, 3, 40, 30}, 1, 0, 0, 0, 0},
    {"randomriver", 1, 1, {1, 2, 3, 3, 3, 3, 40, 30}, 1, 1, 0, 0, 0},
    {"beach", 1, 1, {1, 1, 3, 2, 2, 3, 30, 20}, 0, 0, 1, 0, 0},
    {"driedbeds", 0, 1, {6, 1, 2, 1, 2, 3, 20, 40}, 0, 0, 0, 150, 0},
    {"battlefield", 1, 1, {2, 2, 4, 3, 3, 3, 40, 40}, 0, 0, 0, 0, 7},
};

class MapGenerator : public TerrainTest {
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
    }
    // Puts every field of the kind into the globals and runs the generator once. HomeEdge and
    // BattlesFought are not written here, so a test that cares about them sets them before the
    // call.
    static void Generate(const Kind& k, int width, int height, std::uint32_t seed, std::uint8_t beachRequest = 0)
    {
        // The reset comes first so that it cannot undo the settings written below it. That is also
        // why the beach request is a parameter: a request set by the test before the call would be
        // at the reset's mercy.
        ResetGeneratorState();
        GenBeachRequest = beachRequest;
        MapWidth = width;
        MapHeight = height;
        ScenarioState.Season = static_cast<std::uint8_t>(k.season);
        ScenarioState.Theme = static_cast<std::uint8_t>(k.theme);
        ScenarioState.Month = 6;
        ScenarioState.Year = 44;
        ScenarioState.Mission[0] = 0;
        // Side 1 is given a defending mission, so the plan has a side whose home edge can draw the
        // key position towards it.
        ScenarioState.Mission[1] = 3;
        gCampNum = 0;
        gWideRiver = static_cast<std::uint8_t>(k.wideRiver);
        RandomRiverCourse = static_cast<std::uint8_t>(k.randomCourse);
        // A width chosen beforehand keeps a wide river kind from asking the player for one, so
        // these runs need no answering display. For the other kinds -1 stands for no choice.
        RiverWidthChoice = k.wideRiver != 0 ? 3 : -1;
        gBeach = static_cast<std::uint8_t>(k.beach);
        GenRiverRough = static_cast<std::int16_t>(k.riverRough);
        GenTerrainModifier = static_cast<std::int16_t>(k.modifier);
        GenRoadCode = 3;
        GenLakes = 4;
        GenMarsh = 4;
        GenMudLevel = 6;
        // Seeded last, right before the run, so that the same kind, size and seed draw the same
        // numbers whatever ran earlier. The recorded digests depend on this.
        SeedRandom(seed);
        const std::int16_t* v = k.values;
        GenerateRandomMap(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    }
};

// Road and rail hexes inside the border that show no piece or have no
// neighbour on their line.
int UnjoinedLineHexes()
{
    // A road's bridges are on its line.
    constexpr std::uint32_t kLines[] = {Terrain::RoadOrBridge, Terrain::Railway};
    // Counts a hex once for each of its faulty lines, so a hex with both a bad road and a bad
    // railway adds two.
    int unjoined = 0;
    for (int x = 1; x < MapWidth - 1; ++x)
        for (int y = 1; y < MapHeight - 1; ++y)
            for (std::uint32_t line : kLines) {
                // The bridge bits are masked off here but not in the neighbour test below. A hex
                // with only a bridge is therefore not examined itself, yet it still joins the road
                // hex beside it.
                if ((FlagsAt(x, y) & line & ~(Terrain::WoodBridge | Terrain::StoneBridge)) == 0) continue;
                const int i = HexIndex(x, y);
                bool joined = false;
                for (int d = 0; d < 6 && !joined; ++d) {
                    const auto [nx, ny] = Step(d, x, y);
                    // A road may end at the bank of a river whose bridges fell, or
                    // where a shelled battlefield's damage passes broke its bridge.
                    const bool bridgesFall = gWideRiver == 1 || gBeach == 1 || GenTerrainModifier == 7;
                    joined = nx >= 0 && ny >= 0 && nx < MapWidth && ny < MapHeight &&
                             ((FlagsAt(nx, ny) & line) != 0 || (bridgesFall && At(nx, ny).Level < 0) ||
                              (gBeach == 1 && (FlagsAt(nx, ny) & Terrain::Slope) != 0));
                }
                // Either picture plane will do: a road piece without a paved one is fine, and the
                // reverse too. Only -1 in both means that the line has nothing to show.
                if (!joined || (gRoad[i] == -1 && gPaved[i] == -1)) {
                    // ADD_FAILURE records the hex and carries on, so one run lists every bad hex
                    // of the map before the caller compares the total with 0.
                    ++unjoined;
                    ADD_FAILURE() << "a line hex unjoined or without its piece at " << x << "," << y << " flags " << std::hex
                                  << FlagsAt(x, y) << std::dec << " pictures " << gRoad[i] << " " << gPaved[i];
                }
            }
    return unjoined;
}

// The inner rows on which some hex is wet.
int WetRows()
{
    // The border ring is left out, so the highest possible result is MapHeight - 2. Any level
    // below 0 counts as wet, whatever the flags say.
    int rows = 0;
    for (int y = 1; y < MapHeight - 1; ++y) {
        bool wet = false;
        for (int x = 1; x < MapWidth - 1 && !wet; ++x) wet = At(x, y).Level < 0;
        rows += wet;
    }
    return rows;
}

// Over many seeds and both map sizes: every hex stays valid, no building
// stands on a railway, and the level keeps to its range.
TEST_F(MapGenerator, EveryKindGivesASoundMapOnLargeAndSmallMaps)
{
    for (const Kind& k : kKinds)
        for (const auto& size : {std::pair{160, 200}, std::pair{20, 20}})
            for (std::uint32_t seed = 1; seed <= (size.first > 100 ? 3u : 12u); ++seed) {
                SCOPED_TRACE(std::string(k.name) + " " + std::to_string(size.first) + " seed " + std::to_string(seed));
                Generate(k, size.first, size.second, seed);
                int railBuildings = 0;
                for (int x = 0; x < MapWidth; ++x)
                    for (int y = 0; y < MapHeight; ++y) {
                        const std::uint32_t f = FlagsAt(x, y);
                        railBuildings += (f & Terrain::Railway) != 0 &&
                                         (f & (Terrain::StoneBuilding | Terrain::WoodBuilding)) != 0;
                        // The code must be a valid index below kTerrainCodes. ASSERT ends the
                        // whole test at the first bad hex, where EXPECT could report thousands of
                        // them for one broken map.
                        ASSERT_GE(CodeAt(x, y), 0);
                        ASSERT_LT(CodeAt(x, y), kTerrainCodes);
                    }
                EXPECT_EQ(railBuildings, 0);
                EXPECT_EQ(UnjoinedLineHexes(), 0);
                // A river on its fixed course crosses every row, so a map 200 high must have 198
                // wet inner rows and one 20 high must have 18. A random course may run from side
                // to side and miss rows, so it is judged by WaterFromEdgeToEdge in a later test.
                if (k.wideRiver == 1 && k.randomCourse == 0) {
                    EXPECT_EQ(WetRows(), MapHeight - 2);
                }
                // A run must leave the location's options cleared, or they would leak into the
                // next map. The cleared road code is -1, not 0.
                EXPECT_EQ(LocationRoadCode, -1);
                EXPECT_EQ(LocationClimate, 0);
            }
}

TEST_F(MapGenerator, ABeachMapHasSeaOnTheAssaultingSidesEdgeAndSand)
{
    // Edge 0 is the side of the low columns, which is why the sea is looked for at column 10. It
    // has to be set before Generate, which leaves the home edges alone.
    ScenarioState.HomeEdge[0] = 0;
    Generate(kKinds[7], 100, 60, 5);
    EXPECT_EQ(gBeach, 1);
    EXPECT_EQ(gWideRiver, 0);
    for (int y = 1; y < 59; ++y) EXPECT_NE(FlagsAt(10, y) & Terrain::Water, 0u) << y;
    int sand = 0;
    for (int y = 1; y < 59; ++y)
        for (int x = 40; x < 60; ++x) sand += CodeAt(x, y) == tc::BeachSand;
    // The strip searched is 58 rows by 20 columns, and more than 174 of its hexes must be sand, an
    // average above three a row.
    EXPECT_GT(sand, 58 * 3);
}

// A campaign's request for a beach battle makes a beach map and records the
// battle's number as the last beach battle; the request is used up, and a
// beach map built without a request leaves the record alone.
TEST_F(MapGenerator, ABeachRequestRecordsTheBattleAsTheLastBeachBattle)
{
    // The summer kind has its beach switch at 0, so the beach can only come from the request
    // passed as the last argument.
    Kind k = kKinds[0];
    ScenarioState.BattlesFought = 6;
    ScenarioState.LastBeachBattle = 2;
    Generate(k, 60, 40, 4, 1);
    EXPECT_EQ(gBeach, 1);
    EXPECT_EQ(+ScenarioState.LastBeachBattle, 6);  // by value: the record is packed
    EXPECT_EQ(GenBeachRequest, 0) << "the request is used up";
    // Moving the battle number on to 9 makes a wrong write visible: the record would then read 9
    // instead of 6.
    ScenarioState.BattlesFought = 9;
    k = kKinds[7];
    Generate(k, 60, 40, 5);
    EXPECT_EQ(gBeach, 1);
    EXPECT_EQ(+ScenarioState.LastBeachBattle, 6) << "no request: the record stays";
}

TEST_F(MapGenerator, UrbanisationAndTreesRiseWithTheMapSize)
{
    Kind k = kKinds[0];
    k.values[2] = 6;
    // On the largest map a tree level of 1 must rise to 8, while the 0 tried afterwards must stay
    // 0: a location without trees gets none just because its map is big.
    k.values[3] = 1;
    Generate(k, 160, 200, 3);
    EXPECT_EQ(UrbanMap, 1);
    EXPECT_EQ(GenTreeLevel, 8);
    k.values[3] = 0;
    Generate(k, 160, 200, 3);
    EXPECT_EQ(GenTreeLevel, 0);
}

// The river question: a digit, another key, a click, a campaign, a narrow map.
TEST_F(MapGenerator, TheRiverWidthIsAskedOnAWideMapOutsideCampaigns)
{
    RecordingDisplay display;
    Kind k = kKinds[5];
    // Widths 49 and 50 stand on either side of the limit: the question is put from 50 columns
    // upwards. In a campaign it is not put even at 60, and the river stays wide.
    struct Case {
        char key;
        int width, campaign, expectAsked, expectWide;
    } cases[] = {{'5', 60, 0, 1, 1}, {'x', 60, 0, 1, 0}, {'\0', 60, 0, 1, 0},
                 {'5', 60, 1, 0, 1}, {'5', 49, 0, 0, 1}, {'5', 50, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.key) + " width " + std::to_string(c.width));
        display.Clear();
        display.riverWidthAnswer = c.key;
        // The settings are made by hand because Generate would fill in RiverWidthChoice for this
        // kind, and then the question would never be put.
        ResetGeneratorState();
        MapWidth = c.width;
        MapHeight = 60;
        ScenarioState.Season = 1;
        gWideRiver = 1;
        RandomRiverCourse = 0;
        gCampNum = static_cast<std::uint8_t>(c.campaign);
        SeedRandom(9);
        const std::int16_t* v = k.values;
        GenerateRandomMap(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        EXPECT_EQ(display.Count("river-width"), c.expectAsked);
        // A key that is no digit, like a narrow map's width 0, gives width code 1: a stream, not a wide river.
        EXPECT_EQ(gWideRiver, c.expectWide);
    }
    gCampNum = 0;
}

// What a run shows, in order: the hourglass, the river question, the arrow,
// then the centring on the map cursor.
TEST_F(MapGenerator, ARunForTheLocationShowsItsStepsInOrder)
{
    // Static because the hook's lambda captures nothing and a local struct's methods cannot use
    // the function's automatic variables. Since it outlives one run of the test, it is cleared
    // before use.
    static std::vector<std::string> trace;
    trace.clear();
    SetBusyCursorHook([](bool busy) { trace.push_back(busy ? "hourglass" : "arrow"); });
    struct TraceDisplay : RecordingDisplay {
        char AskRiverWidth() override
        {
            trace.push_back("river width?");
            return '3';
        }
        void CentreMapOnCursor() override { trace.push_back("centre"); }
    } display;
    MapWidth = 60;
    MapHeight = 60;
    ScenarioState.LocationId = 136;  // Plains River
    gWideRiver = 1;
    SeedRandom(12);
    GenerateMapForLocation(1);
    // Taken out again so that later tests do not go on writing into this trace.
    SetBusyCursorHook(nullptr);
    // The whole list is compared, so a step that is missing, repeated or out of turn fails. The
    // answer '3' is a digit, which keeps the river wide.
    EXPECT_EQ(trace, (std::vector<std::string>{"hourglass", "river width?", "arrow", "centre"}));
    EXPECT_EQ(gWideRiver, 1);
}

TEST_F(MapGenerator, AWidthChosenOnTheDeploymentScreenIsNotAskedAgain)
{
    RecordingDisplay display;
    display.riverWidthAnswer = '5';
    // At 80 columns and outside a campaign the question would normally come up. Generate has
    // already put 3 into RiverWidthChoice, so the display's '5' must go unused.
    Generate(kKinds[5], 80, 60, 2);
    EXPECT_EQ(display.Count("river-width"), 0);
    EXPECT_EQ(gWideRiver, 1);
}

TEST_F(MapGenerator, ALocationIdOutsideTheTableGeneratesFromAllZeroValues)
{
    ScenarioState.LocationId = 400;
    SeedRandom(4);
    GenerateMapForLocation(0);
    EXPECT_EQ(GenUrbanLevel, 0);
    EXPECT_EQ(GenHillDensity, 0);
    // An id below the table must be caught like one above it, since either would otherwise read
    // outside the table.
    ScenarioState.LocationId = -3;
    GenerateMapForLocation(0);
    EXPECT_EQ(GenRoadCode, 0);
}

TEST_F(MapGenerator, HillsWithBaseSizeZeroCountAsBaseOne)
{
    OpenMap(60, 60, 1, 6);
    ScenarioState.VictoryHexTable.X[0] = 30;
    ScenarioState.VictoryHexTable.Y[0] = 30;
    SeedRandom(3);
    BuildHills(1, 3, 0);
    int raised = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y) raised += At(x, y).Level >= 10;
    // Level 10 is the lowest that counts as raised here, so a single hex of a hill is enough to
    // pass.
    EXPECT_GT(raised, 0);
}

TEST_F(MapGenerator, TerracesLeaveNoOddLevelInTheInterior)
{
    OpenMap(60, 60, 1, 6);
    // A flat block of ten by ten hexes, columns and rows 25 to 34, gives the terracing one hill
    // with a known starting level.
    for (int x = 25; x < 35; ++x)
        for (int y = 25; y < 35; ++y) At(x, y).Level = 20;
    GenHillDensity = 6;
    GenRoughLevel = 50;
    SeedRandom(8);
    TerraceHills(8);
    for (int x = 1; x < 59; ++x)
        for (int y = 1; y < 59; ++y)
            if (At(x, y).Level > 0) {
                EXPECT_EQ(At(x, y).Level % 2, 0) << x << "," << y;
            }
    // The middle of the block goes from 20 to 30, which shows that the terraces were really built
    // and that the even levels are not just the untouched 20.
    EXPECT_EQ(+At(30, 30).Level, 30);
}

TEST_F(MapGenerator, CityBlocksWithoutAPavedGridHexSkipTheirTowns)
{
    OpenMap(160, 200, 1, 6);
    // 222 is the off-map mark that ResetGeneratorPlan leaves in unused entries. It lies beyond
    // both 160 columns and 200 rows, so no victory hex offers the builder a place.
    for (int i = 0; i < kVictoryHexes; ++i) ScenarioState.VictoryHexTable.X[i] = 222;
    SeedRandom(1);
    BuildCityBlocks(8);  // returns: no grid hex carries a paved picture
    int paved = 0;
    for (int x = 0; x < 160; ++x)
        for (int y = 0; y < 200; ++y) paved += (FlagsAt(x, y) & Terrain::PavedRoad) != 0;
    EXPECT_EQ(paved, 0);
}

TEST_F(MapGenerator, BuildingsAndTownBlocksAtTheMapEdgeStayInsideTheArrays)
{
    OpenMap(160, 200, 1, 6);
    GenTownMode = 2;
    // On the largest map 158,198 is the last hex inside the border ring, so any part of a building
    // that reaches further right or down falls on the ring or off the map.
    for (int t = 0; t < 7; ++t) PlaceBuilding(158, 198, static_cast<std::int16_t>(t));
    BuildTownBlock(155, 195, 17);
    // The block starts at 155,195 and is too big for the corner. It must be trimmed rather than
    // dropped: the last inner hex is marked and the border corner is not.
    EXPECT_EQ(TownBlockMask[HexIndex(159, 199)], 0);
    EXPECT_EQ(TownBlockMask[HexIndex(158, 198)], 1);
}

TEST_F(MapGenerator, ASmallBuildingNeverStandsOnARailway)
{
    for (std::int16_t mode : {0, 1, 2}) {
        GenTownMode = mode;
        // Flags and picture are both set afresh for each mode, so that nothing one pass leaves
        // behind can decide the next.
        At(5, 5).TerrainFlags = static_cast<std::int32_t>(Terrain::Railway);
        gPaved[HexIndex(5, 5)] = -1;
        PlaceBuilding(5, 5, 7);
        EXPECT_EQ(gPaved[HexIndex(5, 5)], -1) << mode;
    }
}

// Wider than IsOpenWater: a shore hex at level -1 that carries the Water flag counts here but not
// there. The edge-to-edge search uses this form so that a river stays one body where it is only
// shore.
bool IsWaterHex(int x, int y)
{
    return (FlagsAt(x, y) & Terrain::Water) != 0 || CodeAt(x, y) == tc::Water || CodeAt(x, y) == tc::ThickIce;
}

// Water or ice, not a shore.
bool IsOpenWater(int x, int y) { return CodeAt(x, y) == tc::Water || CodeAt(x, y) == tc::ThickIce || At(x, y).Level < -2; }

// Makes no bounds check of its own, so callers must pass hexes inside the border ring, whose six
// neighbours are all on the map.
bool BesideOpenWater(int x, int y)
{
    for (int d = 0; d < 6; ++d) {
        const auto [nx, ny] = Step(d, x, y);
        if (IsOpenWater(nx, ny)) return true;
    }
    return false;
}

// True when one body of water inside the border ring reaches two different
// sides of the map.
bool WaterFromEdgeToEdge()
{
    // Each unseen water hex starts a flood fill over its neighbours, with the open list used as a
    // stack. The marks are indexed by HexIndex, hence the size of the full hex array.
    std::vector<int> seen(std::size_t(kHexes), 0);
    const int right = MapWidth - 2, bottom = MapHeight - 2;
    for (int sx = 1; sx <= right; ++sx)
        for (int sy = 1; sy <= bottom; ++sy) {
            if (seen[std::size_t(HexIndex(sx, sy))] || !IsWaterHex(sx, sy)) continue;
            // Starts again at 0 for each body, so two ponds that touch one side each do not add up
            // to a crossing.
            int sides = 0;
            std::vector<std::pair<int, int>> open{{sx, sy}};
            // Hexes are marked when they are pushed, not when they are popped, so none enters the
            // list twice.
            seen[std::size_t(HexIndex(sx, sy))] = 1;
            while (!open.empty()) {
                const auto [x, y] = open.back();
                open.pop_back();
                // One bit a side: 1 left, 2 right, 4 top, 8 bottom. A river from the left side to
                // the bottom collects 1 and 8, which makes 9, two bits set, and so passes the
                // count below.
                sides |= (x == 1 ? 1 : 0) | (x == right ? 2 : 0) | (y == 1 ? 4 : 0) | (y == bottom ? 8 : 0);
                for (int d = 0; d < 6; ++d) {
                    const auto [nx, ny] = Step(d, x, y);
                    if (nx < 1 || ny < 1 || nx > right || ny > bottom) continue;
                    if (seen[std::size_t(HexIndex(nx, ny))] || !IsWaterHex(nx, ny)) continue;
                    seen[std::size_t(HexIndex(nx, ny))] = 1;
                    open.push_back({nx, ny});
                }
            }
            if (__builtin_popcount(static_cast<unsigned>(sides)) >= 2) return true;
        }
    return false;
}

// What the generator must never leave, hex by hex inside the border ring.
struct Faults {
    int wetBuildings = 0, barePieces = 0, islands = 0;
};

Faults FaultsOfTheMap()
{
    Faults f;
    constexpr std::uint32_t kBuildings = Terrain::StoneBuilding | Terrain::WoodBuilding;
    // Streams, hedgerows and trenches share the gRiver plane, so one lookup there serves all
    // three.
    constexpr std::uint32_t kRiverLines = Terrain::Stream | Terrain::Hedgerow | Terrain::Trench;
    for (int x = 1; x < MapWidth - 1; ++x)
        for (int y = 1; y < MapHeight - 1; ++y) {
            const std::uint32_t flags = FlagsAt(x, y);
            f.wetBuildings += (flags & kBuildings) != 0 && (flags & Terrain::Water) != 0;
            // A stream that meets water ends in a mouth and its shore, the
            // picture on the ground plane.
            const std::uint32_t lines = (flags & Terrain::Water) != 0 || BesideOpenWater(x, y)
                                            ? flags & kRiverLines & ~Terrain::Stream
                                            : flags & kRiverLines;
            // Only the stream is excused near water. A hex beside open water flagged with both a
            // stream and a trench keeps the trench in lines, so gRiver must still hold a piece.
            f.barePieces += lines != 0 && gRiver[HexIndex(x, y)] == -1;
            // Islands matter only on wide river maps. Staying two hexes from each edge keeps all
            // six neighbours off the border ring. The skip must come after the other two counts,
            // which cover every inner hex.
            if (gWideRiver == 0 || IsOpenWater(x, y) || x < 2 || y < 2 || x > MapWidth - 3 || y > MapHeight - 3) continue;
            bool ringed = true;
            for (int d = 0; d < 6 && ringed; ++d) {
                const auto [nx, ny] = Step(d, x, y);
                ringed = IsOpenWater(nx, ny);
            }
            f.islands += ringed;
        }
    return f;
}

// Over 200 small maps of every kind, seeds and home edges: no building on a
// wet hex, no line flag of the stream plane without its piece, no dry hex
// wholly inside a river's open water, and a random-course wide river always reaches from
// one edge of the map to another.
TEST_F(MapGenerator, EveryGeneratedMapKeepsItsWaterRules)
{
    int maps = 0, rivers = 0;
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
        for (const Kind& k : kKinds) {
            // Sizes follow from the seed and stay within 24 to 60 by 24 to 64. Seed 1 gives 31 by
            // 35, so a failing map can be rebuilt from its trace line.
            const int width = 24 + static_cast<int>(seed * 7 % 37), height = 24 + static_cast<int>(seed * 11 % 41);
            SCOPED_TRACE(std::string(k.name) + " " + std::to_string(width) + "x" + std::to_string(height) + " seed " +
                         std::to_string(seed));
            // The two home edges always differ and go round all four values: seed 3 gives 3 and 0.
            ScenarioState.HomeEdge[0] = static_cast<std::uint8_t>(seed % 4);
            ScenarioState.HomeEdge[1] = static_cast<std::uint8_t>((seed + 1) % 4);
            Kind kind = k;
            // A river battle's river does not depend on the location's streams level.
            if (k.wideRiver == 1) kind.values[0] = static_cast<std::int16_t>(seed % 3);
            Generate(kind, width, height, seed);
            ++maps;
            const Faults f = FaultsOfTheMap();
            EXPECT_EQ(f.wetBuildings, 0);
            EXPECT_EQ(f.barePieces, 0);
            EXPECT_EQ(f.islands, 0);
            if (k.wideRiver == 1 && k.randomCourse == 1) {
                ++rivers;
                EXPECT_EQ(gWideRiver, 1);
                EXPECT_TRUE(WaterFromEdgeToEdge());
            }
        }
    // Fixed totals, 20 seeds by ten kinds and 20 by the one random-course kind, so a changed loop
    // or table cannot quietly leave the checks with nothing to test.
    EXPECT_EQ(maps, 200);
    EXPECT_EQ(rivers, 20);
}

// Trench lines dug across generated maps, through woods, water and old
// trenches: the side pays one build point for each hex that becomes a trench
// and every trench hex shows its piece.
TEST_F(MapGenerator, ATrenchLineCostsAPointForEachHexItDigs)
{
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Over 20 seeds each of the ten kinds comes up twice; seed 1 gives winter and seed 10
        // summer.
        const Kind& k = kKinds[seed % std::size(kKinds)];
        SCOPED_TRACE(std::string(k.name) + " seed " + std::to_string(seed));
        Generate(k, 40, 40, seed);
        // The cost check reads gMineBuy2[0], so the lines are dug as side 0 and with the editor
        // flag off.
        InScenarioEditor = 0;
        CurrentSide = 0;
        for (int line = 0; line < 8; ++line) {
            const auto at = [] { return static_cast<std::int16_t>(2 + Random(36)); };
            // Separate declarators are evaluated from left to right, so the four draws have a
            // fixed order. Calls written as function arguments would not, and a seed could then
            // give different lines.
            const std::int16_t x0 = at(), y0 = at(), x1 = at(), y1 = at();
            const auto trenches = [] {
                int n = 0;
                for (int i = 0; i < kHexes; ++i) n += (static_cast<std::uint32_t>(gBlock[i].TerrainFlags) & Terrain::Trench) != 0;
                return n;
            };
            // Refilled for every line. 400 is far more than a line on a 40 by 40 map can use, so
            // no line stops for want of points.
            gMineBuy2[0] = 400;
            const int before = trenches();
            std::int16_t out = 0;
            BuildTrenchLine(x0, y0, x1, y1, out);
            // Counting before and after leaves old trenches out: a line that turns 9 hexes into
            // trenches and crosses 3 old ones must leave 391 points and raise the count by 9.
            EXPECT_EQ(400 - gMineBuy2[0], trenches() - before) << x0 << "," << y0 << " to " << x1 << "," << y1;
        }
        for (int x = 1; x < MapWidth - 1; ++x)
            for (int y = 1; y < MapHeight - 1; ++y)
                if ((FlagsAt(x, y) & Terrain::Trench) != 0) {
                    EXPECT_NE(gRiver[HexIndex(x, y)], -1) << x << "," << y;
                }
    }
}

// A generated map matches, byte for byte, the digest recorded for its kind,
// size and seed: work that only makes the generator faster keeps every map.
TEST_F(MapGenerator, EachSeedGivesTheMapItAlwaysGave)
{
    // Urbanisation 5 on the largest map: a roadside town of block towns.
    const Kind town{"town", 1, 1, {2, 2, 5, 3, 3, 4, 40, 40}, 0, 0, 0, 0, 0};
    // Kind is held by reference, so it must outlive the table, as kKinds and town do.
    struct Case {
        const Kind& kind;
        int width, height;
        std::uint32_t seed;
        std::uint64_t digest;
    };
    // All ten kinds appear at the largest size and at 20 by 20, with extra seeds for the city and
    // the town. A change meant to alter maps needs new digests here.
    const Case cases[] = {
        {kKinds[0], 160, 200, 1, 0xea8d1a296d8b6f72ull},
        {kKinds[1], 160, 200, 1, 0x5c9e8302f6a6c428ull},
        {kKinds[2], 160, 200, 1, 0x7dbe83692293097dull},
        {kKinds[3], 160, 200, 1, 0xb59f30980e7b861full},
        {kKinds[4], 160, 200, 1, 0x39d73ad9d23fb7baull},
        {kKinds[5], 160, 200, 1, 0x370e2b425a4731e8ull},
        {kKinds[6], 160, 200, 1, 0xe67132a30736c762ull},
        {kKinds[7], 160, 200, 1, 0xc604e0509c5ceb7full},
        {kKinds[8], 160, 200, 1, 0xb9751b1d8f72322ull},
        {kKinds[9], 160, 200, 1, 0x84d4afdf70e85180ull},
        {kKinds[4], 160, 200, 2, 0x245983c34d9ad8d4ull},
        {kKinds[4], 160, 200, 3, 0x66413f96f6170681ull},
        {kKinds[4], 160, 200, 4, 0x158956a3b7cada77ull},
        {kKinds[4], 160, 200, 5, 0x1a1301ba3d9dfbceull},
        {town, 160, 200, 1, 0x317433631254491cull},
        {town, 160, 200, 2, 0x161e7fee6b0084cdull},
        {kKinds[4], 100, 100, 1, 0xd73230fd5f508e4bull},
        {kKinds[4], 100, 100, 2, 0x5df7c863f39da411ull},
        {kKinds[0], 20, 20, 3, 0x4ea4ee4c3c9b6e14ull},
        {kKinds[1], 20, 20, 3, 0x94fb1671d9865851ull},
        {kKinds[2], 20, 20, 3, 0x32084ef48c1bec87ull},
        {kKinds[3], 20, 20, 3, 0xac29f0c9640af539ull},
        {kKinds[4], 20, 20, 3, 0xeac490e6cd59cfb9ull},
        {kKinds[5], 20, 20, 3, 0xc9d641b40e199b27ull},
        {kKinds[6], 20, 20, 3, 0x89a3b65213d82138ull},
        {kKinds[7], 20, 20, 3, 0xae95622858a422acull},
        {kKinds[8], 20, 20, 3, 0x7cd572c83ba66469ull},
        {kKinds[9], 20, 20, 3, 0xd1639f6aa27e18acull},
    };
    for (const Case& c : cases) {
        Generate(c.kind, c.width, c.height, c.seed);
        const std::uint64_t digest = MapDigest();
        // The message prints the new digest in hex, ready to copy into the table. Leading zeros
        // are dropped, so it can be shorter than 16 digits.
        EXPECT_EQ(digest, c.digest) << c.kind.name << " " << c.width << " x " << c.height << " seed " << c.seed << ": 0x"
                                    << std::hex << digest;
    }
}

// An overview of a generated map, three pixels a hex: water, streams and
// hedgerows, roads and rails, buildings, trees, rough, fields and the height.
void WriteOverview(const std::string& name)
{
    plat::Palette palette{};
    const std::uint8_t colours[][3] = {{0, 0, 0},      {40, 70, 200},  {110, 160, 240}, {60, 60, 60},  {200, 40, 30},
                                       {20, 110, 30},  {150, 110, 60}, {220, 200, 90},  {130, 90, 140}, {90, 60, 20},
                                       {230, 220, 160}, {80, 40, 80}};
    for (std::size_t i = 0; i < std::size(colours); ++i) palette[i] = {colours[i][0], colours[i][1], colours[i][2]};
    // Entries 32 to 47 are the greens of the height classes, lighter as the land rises: green runs
    // from 120 to 240. They stay clear of the fixed colours at 0 to 11.
    for (int l = 0; l < 16; ++l) {
        const auto g = static_cast<std::uint8_t>(120 + l * 8);
        palette[std::size_t(32 + l)] = {static_cast<std::uint8_t>(g - 40), g, static_cast<std::uint8_t>(g - 60)};
    }
    constexpr int kScale = 3;
    const int w = MapWidth * kScale, h = MapHeight * kScale;
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h));
    for (int x = 0; x < MapWidth; ++x)
        for (int y = 0; y < MapHeight; ++y) {
            const std::uint32_t f = FlagsAt(x, y);
            const int i = HexIndex(x, y);
            // The height shade is the base and each test below paints over the one before, so
            // their order is the priority. Roads and rails come last so that a bridge shows on top
            // of its water.
            std::uint8_t c = static_cast<std::uint8_t>(32 + HeightClassOfLevel(At(x, y).Level));
            if ((f & Terrain::Field) != 0) c = 7;
            if ((f & Terrain::Rough) != 0) c = 6;
            if ((f & Terrain::Swamp) != 0 || (f & Terrain::Mud) != 0) c = 9;
            if (CodeAt(x, y) == tc::BeachSand) c = 10;
            if ((f & Terrain::Trees) != 0) c = 5;
            if ((f & Terrain::PavedArea) != 0) c = 8;
            if ((f & (Terrain::StoneBuilding | Terrain::WoodBuilding)) != 0) c = 4;
            if ((f & Terrain::Water) != 0 || At(x, y).Level < -1) c = 1;
            if ((f & (Terrain::Stream | Terrain::Hedgerow)) != 0 || gRiver[i] != -1) c = (f & Terrain::Hedgerow) ? 11 : 2;
            if ((f & (Terrain::PavedRoad | Terrain::SecondaryRoad | Terrain::Railway)) != 0) c = 3;
            // Odd columns sit half a hex lower, one pixel at this scale. In the last row that
            // would run one pixel past the picture, which the check on py + dy cuts off.
            const int px = x * kScale, py = y * kScale + (x % 2) * kScale / 2;
            for (int dx = 0; dx < kScale; ++dx)
                for (int dy = 0; dy < kScale && py + dy < h; ++dy) pixels[std::size_t((py + dy) * w + px + dx)] = c;
        }
    std::filesystem::create_directories(KRV_TEST_OUTPUT);
    plat::WritePalettePng(std::string(KRV_TEST_OUTPUT) + "/" + name, w, h, pixels, palette);
}

TEST_F(MapGenerator, APictureOfEachKind)
{
    for (const Kind& k : kKinds) {
        Generate(k, 160, 200, 7);
        WriteOverview(std::string("generated_") + k.name + ".png");
        int raised = 0;
        for (int x = 0; x < MapWidth; ++x)
            for (int y = 0; y < MapHeight; ++y) raised += At(x, y).Level >= 10;
        // The pictures are for looking at; this is the test's only check, that each kind has some
        // high ground.
        EXPECT_GT(raised, 0) << k.name;
    }
}

// The sides' picture sets by nation and season.
TEST_F(MapGenerator, SidesTakeTheirNationsPictureSets)
{
    // A side's set depends on both nations, not on its own alone: nation 4 gets 3 beside nation 2
    // or 0, but 1 beside 40 or 1. The last row shows that both sides may end up with the same set.
    struct Case {
        int a, b, season, p1, p2;
    } cases[] = {{2, 4, 1, 1, 3}, {2, 4, 0, 1, 3}, {4, 0, 0, 3, 0}, {0, 4, 0, 0, 3}, {40, 4, 0, 3, 1},
                 {4, 1, 1, 1, 2}, {5, 40, 1, 3, 3}};
    for (const Case& c : cases) {
        ScenarioState.Nation[0] = static_cast<std::uint8_t>(c.a);
        ScenarioState.Nation[1] = static_cast<std::uint8_t>(c.b);
        ScenarioState.Season = static_cast<std::uint8_t>(c.season);
        AssignSidesByNation();
        EXPECT_EQ(SideColourGroup[0], c.p1) << c.a << " " << c.b;
        EXPECT_EQ(SideColourGroup[1], c.p2) << c.a << " " << c.b;
    }
}

} // namespace
