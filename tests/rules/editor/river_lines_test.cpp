// Rivers widened from streams, riverbanks and steep slopes.
#include <vector>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/editor/line_pictures.h"

#include "game/rules/editor/generator_plan.h"
#include "game/rules/editor/river_lines.h"
#include "game/rules/editor/stream_lines.h"

#include "tests/common/terrain_fixture.h"

namespace {

using namespace terrain_test;
namespace tc = TerrainCodes;

class RiverLines : public TerrainTest {
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        LayTheStream();
    }
    static int Count(std::uint32_t flag)
    {
        int n = 0;
        for (int i = 0; i < kHexes; ++i) n += (static_cast<std::uint32_t>(gBlock[i].TerrainFlags) & flag) != 0;
        return n;
    }
    // Stream pictures inside the border ring (the border keeps the ends' refits until it is reset).
    static int StreamPictures()
    {
        int n = 0;
        for (int x = 1; x < MapWidth - 1; ++x)
            for (int y = 1; y < MapHeight - 1; ++y) n += gRiver[HexIndex(x, y)] != -1;
        return n;
    }
    static void LayTheStream()
    {
        OpenMap(40, 40, 1, 6);
        SeedRandom(21);
        GenStreamLevel = 0;
        std::int16_t out = 0;
        BuildStream(20, 0, 20, 39, out);
    }
};

TEST_F(RiverLines, WidthOneLeavesNoStreamAndNoWideRiver)
{
    gWideRiver = 1;
    ASSERT_GT(Count(Terrain::Stream), 10);
    WidenStreamsToRiver(1);
    EXPECT_EQ(Count(Terrain::Stream), 0);
    EXPECT_EQ(StreamPictures(), 0);
    EXPECT_EQ(gWideRiver, 0);
}

// The map editor promises rivers twice as wide as the key: key d, width code
// d + 1, gives 2d - 1 hexes of open water across a straight stream; 0 none.
TEST_F(RiverLines, TheWaterBandIsAboutTwiceTheKeyWide)
{
    struct Case {
        int widthCode, across;
    } cases[] = {{1, 0}, {2, 1}, {3, 3}, {4, 5}, {5, 7}, {8, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthCode);
        OpenMap(40, 40, 1, 6);
        SeedRandom(21);
        GenStreamLevel = 0;
        // A straight stream down column 20, every hex of it painted alike.
        for (int y = 0; y < 40; ++y) {
            At(20, y).TerrainFlags = static_cast<std::int32_t>(Terrain::Stream);
            gRiver[HexIndex(20, y)] = SeasonTileId(134);
        }
        WidenStreamsToRiver(static_cast<std::int16_t>(c.widthCode));
        int across = 0;
        for (int x = 0; x < MapWidth; ++x) across += (FlagsAt(x, 20) & Terrain::Water) != 0;
        EXPECT_EQ(across, c.across);
        EXPECT_EQ(gWideRiver, c.widthCode != 1 ? 1 : 0);
        EXPECT_EQ(Count(Terrain::Stream), 0);
        gWideRiver = 0;
    }
    // Width code 2 still lays its banks of radius 2 beside the water.
    LayTheStream();
    WidenStreamsToRiver(2);
    EXPECT_GT(Count(Terrain::Swamp) + Count(Terrain::Slope), 20);
    gWideRiver = 0;
}

TEST_F(RiverLines, AWidthFiveRiverHasOpenWaterAcross)
{
    WidenStreamsToRiver(5);
    int widest = 0;
    for (int y = 5; y < 35; ++y) {
        int water = 0;
        for (int x = 0; x < MapWidth; ++x) water += (FlagsAt(x, y) & Terrain::Water) != 0 && CodeAt(x, y) == tc::Water;
        widest = std::max(widest, water);
    }
    EXPECT_GE(widest, 5);
    gWideRiver = 0;
}

// A river rough value above 100 counts 90 less: 125 rolls as 35 does.
TEST_F(RiverLines, ARiverRoughAboveAHundredCountsNinetyLess)
{
    GenRiverRough = 125;
    GenerateTerrain();
    const int high = Count(Terrain::Rough);
    EXPECT_GT(high, 10);
    LayTheStream();
    GenRiverRough = 35;
    GenerateTerrain();
    EXPECT_EQ(Count(Terrain::Rough), high);
    LayTheStream();
    GenRiverRough = 0;
    GenerateTerrain();
    EXPECT_EQ(Count(Terrain::Rough), 0);
}

TEST_F(RiverLines, StepsOfElevenToFifteenRoughenBothHexesAndHigherOnesMarkThemSteep)
{
    OpenMap(30, 30, 1, 6);
    Ground(10, 10, 20);
    const auto [nx, ny] = Step(0, 10, 10);
    Ground(nx, ny, 32);  // a step of 12
    RoughenSteepSlopes();
    EXPECT_NE(FlagsAt(10, 10) & Terrain::Rough, 0u);
    EXPECT_NE(FlagsAt(nx, ny) & Terrain::Rough, 0u);
    OpenMap(30, 30, 1, 6);
    Ground(10, 12, 10);
    const auto [mx, my] = Step(0, 10, 12);
    Ground(mx, my, 40);  // a step of 30: both hexes steep, y 12 is no multiple of 5
    ScriptedRandom script;
    RoughenSteepSlopes();
    EXPECT_EQ(FlagsAt(10, 12), Terrain::Impassable);
    EXPECT_EQ(FlagsAt(mx, my), Terrain::Impassable);
}

TEST_F(RiverLines, RiverbankMarshAndTreesKeepOffTheWater)
{
    At(5, 5).Level = -3;
    At(5, 5).TerrainFlags = static_cast<std::int32_t>(Terrain::Water);
    PlantRiverbankTrees(5, 5);
    EXPECT_EQ(gField[HexIndex(5, 5)], -1);
    PaintRiverbankMarsh(5, 5);
    EXPECT_EQ(+At(5, 5).Level, -3);
    Ground(6, 6, 12);
    PaintRiverbankMarsh(6, 6);
    EXPECT_EQ(CodeAt(6, 6), tc::StreamMarsh);
    EXPECT_EQ(+At(6, 6).Level, -2);
    EXPECT_NE(FlagsAt(6, 6) & Terrain::Swamp, 0u);
    EXPECT_TRUE(IsRockyDesertLocation(174));
    EXPECT_FALSE(IsRockyDesertLocation(140));
}

TEST_F(RiverLines, StreamsComeOnEveryJungleMapAndMostOthers)
{
    // As the generator runs them: after the plan has chosen the key position.
    // Streams that enter by the right or the bottom edge start on their edge
    // hex, so only the none-at-all draw leaves a map without one.
    int jungle = 0, temperate = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        OpenMap(60, 60, 1, 6);
        ScenarioState.Theme = 3;
        SeedRandom(seed);
        ResetGeneratorPlan();
        BuildStreams(1);
        jungle += Count(Terrain::Stream) > 0;
        OpenMap(60, 60, 1, 6);
        SeedRandom(seed);
        ResetGeneratorPlan();
        BuildStreams(2);
        temperate += Count(Terrain::Stream) > 0;
    }
    EXPECT_EQ(jungle, 40) << "the jungle skips the none-at-all draw";
    // Level 2 builds none one time in three (about 13 of 40).
    EXPECT_GE(temperate, 20);
    EXPECT_LE(temperate, 34);
    // The first draw decides: RandomRange1(3) of 1 gives no streams at all.
    OpenMap(60, 60, 1, 6);
    ScriptedRandom script({0});
    BuildStreams(2);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(Count(Terrain::Stream), 0);
    BuildStreams(0);
    EXPECT_EQ(script.Requests().size(), 1u) << "level 0 draws nothing";
}

// Over many seeds and map sizes: streams, ponds and rivers paint inside the
// map, with stream pictures of the stream bank only, and widen to rivers.
TEST_F(RiverLines, StreamSystemsStayOnTheMapAndWiden)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        OpenMap(20 + Random(141), 20 + Random(181), Random(3), 1 + Random(12));
        GenStreamLevel = Random(40);
        ZonePlan[Random(10)][Random(8)] = ZoneCorridor;
        BuildStreams(static_cast<std::int16_t>(1 + Random(8)));
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) {
                const std::int16_t p = gRiver[HexIndex(x, y)];
                if (p == -1) continue;
                EXPECT_TRUE(BankOf(p) == 6 || BankOf(p) == 77) << p;
                EXPECT_TRUE(x < MapWidth && y < MapHeight) << x << "," << y;
            }
        WidenStreamsToRiver(static_cast<std::int16_t>(1 + Random(10)));
        EXPECT_EQ(Count(Terrain::Stream), 0);
        gWideRiver = 0;
    }
}

} // namespace
