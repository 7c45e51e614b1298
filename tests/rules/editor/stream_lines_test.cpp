// Streams, hedgerows and trench lines: the step that fits a piece to its
// neighbours, the walk of the builders, their draws and their bounds.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"

#include "game/data/editor/line_pictures.h"
#include "game/data/editor/line_tiles.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"

#include "game/rules/editor/stream_lines.h"

#include "starter/builder/banks.h"

#include "tests/common/terrain_fixture.h"

namespace {

using namespace terrain_test;
namespace tc = TerrainCodes;

class StreamLines : public TerrainTest {
protected:
    // The sides of the stream piece whose picture a hex holds; 0 for none.
    static std::uint8_t SidesAt(int x, int y)
    {
        for (const LinePiece& p : StreamPieceTable)
            if (SeasonTileId(p.piece) == gRiver[HexIndex(x, y)]) return p.sides;
        return 0;
    }
};

TEST_F(StreamLines, AStepWithOneJoiningNeighbourTakesTheStraightPieceTowardsIt)
{
    const auto [nx, ny] = Step(0, 10, 10);
    gRiver[HexIndex(nx, ny)] = SeasonTileId(133);  // sides 0 and 3
    std::int16_t out = 0;
    EXPECT_EQ(StreamHexStep(10, 10, out), SeasonTileId(133));
    EXPECT_EQ(out, 3);
    // Two joins give the bend between them, three a junction; none the one-hex piece.
    const auto [sx, sy] = Step(1, 10, 10);
    gRiver[HexIndex(sx, sy)] = SeasonTileId(134);  // sides 1 and 4: joins side 4
    EXPECT_EQ(StreamHexStep(10, 10, out), SeasonTileId(158));  // sides 3 and 4
    EXPECT_EQ(out, kNoSingleJoin);
    const auto [wx, wy] = Step(3, 10, 10);
    gRiver[HexIndex(wx, wy)] = SeasonTileId(133);  // joins side 0
    EXPECT_EQ(StreamHexStep(10, 10, out), SeasonTileId(161));  // sides 0, 3 and 4
    EXPECT_EQ(StreamHexStep(15, 15, out), SeasonTileId(133));
    // A trench picture is not a stream piece: the stream hex still shows its own.
    gRiver[HexIndex(nx, ny)] = TrenchTileId(133);
    gRiver[HexIndex(sx, sy)] = gRiver[HexIndex(wx, wy)] = -1;
    EXPECT_EQ(StreamHexStep(10, 10, out), SeasonTileId(133));
    EXPECT_EQ(TrenchLineHexStep(10, 10, out), TrenchTileId(133));
}

TEST_F(StreamLines, AStreamClearsTheWoodsAndLeavesOpenWaterAlone)
{
    GenStreamLevel = 0;
    At(12, 10).TerrainFlags = static_cast<std::int32_t>(Terrain::Trees | Terrain::Rough);
    At(12, 10).TopLevel = 8;
    At(12, 10).FeatureValue = 40;
    gField[HexIndex(12, 10)] = 9 * 250 + 3;
    At(14, 10).TerrainFlags = static_cast<std::int32_t>(Terrain::Water);
    At(14, 10).Level = -3;
    const std::int16_t water = gTerrain[HexIndex(14, 10)];
    std::int16_t out = 0;
    EXPECT_EQ(BuildStream(10, 10, 17, 10, out), 0);
    EXPECT_EQ(FlagsAt(12, 10), Terrain::Stream);
    EXPECT_EQ(+At(12, 10).TopLevel, 0);
    EXPECT_EQ(+At(12, 10).FeatureValue, 0);
    EXPECT_EQ(gField[HexIndex(12, 10)], -1);
    EXPECT_EQ(+At(12, 10).Level, -2);
    EXPECT_EQ(+At(14, 10).Level, -3);
    EXPECT_EQ(gTerrain[HexIndex(14, 10)], water);
    EXPECT_EQ(gRiver[HexIndex(14, 10)], -1);
    for (int x : {10, 11, 12, 13, 15, 16, 17}) EXPECT_NE(SidesAt(x, 10), 0) << x;
}

// Summer, theme 1: no jungle draw; not desert, so the marsh is 10 without a
// draw; then the stream's own ground takes one or two draws.
TEST_F(StreamLines, TheBankCodesAreDrawnInOrder)
{
    GenStreamLevel = 0;
    {
        ScriptedRandom script({50, 10});  // not marsh (50), rough (10)
        std::int16_t out = 0;
        BuildStream(10, 10, 10, 10, out);
        ASSERT_GE(script.Requests().size(), 2u);
        EXPECT_EQ(script.Requests()[0], 99);
        EXPECT_EQ(script.Requests()[1], 99);
    }
    // Desert, theme 1: the four desert rules draw until one holds.
    OpenMap(20, 20, 0, 6);
    GenStreamLevel = 20;  // every bank hex takes the stream's ground
    ScriptedRandom script({90, 90, 10, 90, 60});
    std::int16_t out = 0;
    BuildStream(10, 10, 12, 10, out);
    const std::vector<std::int32_t> head(script.Requests().begin(), script.Requests().begin() + 5);
    EXPECT_EQ(head, (std::vector<std::int32_t>{99, 99, 99, 99, 99}));
    // Rules 1 and 2 fail, rule 3 holds: the bank is code 1; then neither the
    // marsh (90) nor the rough (60): the banks take the bank ground.
    const auto [nx, ny] = Step(5, 10, 10);
    EXPECT_EQ(CodeAt(nx, ny), tc::SummerClear);
}

TEST_F(StreamLines, AHedgerowRaisesItsHexes)
{
    Ground(10, 10, 20);
    Ground(11, 10, 20);
    Ground(12, 10, 20);
    std::int16_t out = 0;
    BuildHedgerow(10, 10, 12, 10, out);
    EXPECT_GE(+At(11, 10).Level, 24);
    EXPECT_LE(+At(11, 10).Level, 25);
    EXPECT_GE(+At(11, 10).TopLevel, 4);
    EXPECT_LE(+At(11, 10).TopLevel, 5);
    EXPECT_EQ(+At(11, 10).FeatureValue, 20);
    EXPECT_EQ(FlagsAt(11, 10), Terrain::Hedgerow);
    for (int x = 10; x <= 12; ++x) EXPECT_EQ(BankOf(gRiver[HexIndex(x, 10)]), 50) << x;
    // Water is crossed without a hedge.
    At(14, 12).Level = -1;
    BuildHedgerow(13, 12, 16, 12, out);
    EXPECT_EQ(+At(14, 12).Level, -1);
    EXPECT_EQ(gRiver[HexIndex(14, 12)], -1);
}

TEST_F(StreamLines, TrenchLinesInTheEditorCostNothing)
{
    InScenarioEditor = 1;
    CurrentSide = 0;
    gMineBuy2[0] = 0;
    std::int16_t out = 0;
    EXPECT_EQ(BuildTrenchLine(10, 10, 14, 10, out), 0);
    for (int x = 10; x <= 14; ++x) EXPECT_EQ(FlagsAt(x, 10), Terrain::Trench) << x;
    EXPECT_EQ(gMineBuy2[0], 0);
    InScenarioEditor = 0;
    EXPECT_EQ(BuildTrenchLine(10, 12, 14, 12, out), -1) << "no points: nothing at all";
    EXPECT_EQ(FlagsAt(10, 12), 0u);
}

// A trench line through woods pays for each wooded hex it digs: the woods
// are cleared to a trench only after the hex is charged.
TEST_F(StreamLines, ATrenchThroughWoodsCostsAPointAHex)
{
    InScenarioEditor = 0;
    CurrentSide = 1;
    gMineBuy2[1] = 50;
    for (int x = 5; x <= 14; ++x) {
        At(x, 10).TerrainFlags = static_cast<std::int32_t>(Terrain::Trees);
        gField[HexIndex(x, 10)] = 600;
    }
    std::int16_t out = 0;
    BuildTrenchLine(5, 10, 14, 10, out);
    for (int x = 5; x <= 14; ++x) EXPECT_EQ(FlagsAt(x, 10), Terrain::Trench) << x;
    for (int x = 6; x <= 14; ++x) EXPECT_EQ(gField[HexIndex(x, 10)], -1) << "the walk clears the woods " << x;
    EXPECT_EQ(gMineBuy2[1], 40);
    InScenarioEditor = 1;
}

// Starts and ends anywhere, on small and large maps: a line returns a heading
// or -1, writes nothing beyond the arrays, and every picture is a frame of
// its line's bank. A row beyond 199 would land in the next column.
TEST_F(StreamLines, LinesStayInsideTheArrays)
{
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SeedRandom(seed);
        OpenMap(20 + Random(141), 20 + Random(181), Random(3), 1 + Random(12));
        GenStreamLevel = Random(30);
        const auto coord = [](int size) { return static_cast<std::int16_t>(Random(static_cast<std::int16_t>(size + 20)) - 10); };
        const std::int16_t x0 = coord(MapWidth), y0 = coord(MapHeight), x1 = coord(MapWidth), y1 = coord(MapHeight);
        // The guard stays inside the arrays when the line starts left of the map.
        const std::int16_t guardX = static_cast<std::int16_t>(std::clamp(x0 + 1, 0, kMapColumns - 1));
        gRiver[HexIndex(guardX, 3)] = 1234;
        std::int16_t out = 0;
        const int kinds[] = {BuildStream(x0, y0, x1, y1, out), BuildHedgerow(x1, y1, x0, y0, out),
                             BuildTrenchLine(x0, y1, x1, y0, out)};
        for (int r : kinds) EXPECT_TRUE(r == -1 || (r >= 0 && r <= 5)) << r;
        EXPECT_EQ(gRiver[HexIndex(guardX, 3)], 1234);
        for (int i = 0; i < kHexes; ++i) {
            const std::int16_t p = gRiver[i];
            if (p == -1 || p == 1234) continue;
            const int bank = BankOf(p);
            EXPECT_TRUE(bank == 6 || bank == 77 || bank == 50 || bank == 51 || (bank >= 52 && bank <= 54)) << p;
            EXPECT_LE(FrameOf(p), 22);
        }
    }
}

TEST_F(StreamLines, AStreamBetweenInnerHexesReachesItsTargetJoinedSideToSide)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        OpenMap(30 + Random(60), 30 + Random(60), 1, 6);
        GenStreamLevel = 0;
        const auto inner = [](int size) { return static_cast<std::int16_t>(2 + Random(static_cast<std::int16_t>(size - 4))); };
        const std::int16_t x0 = inner(MapWidth), y0 = inner(MapHeight), x1 = inner(MapWidth), y1 = inner(MapHeight);
        if (HexDistance(x0, y0, x1, y1) < 2) continue;
        std::int16_t out = 0;
        ASSERT_NE(BuildStream(x0, y0, x1, y1, out), -1) << seed;
        EXPECT_NE(gRiver[HexIndex(x1, y1)], -1) << seed;
        // Every side of a stream piece meets a stream neighbour that joins back,
        // bar the open sides of the line's two end pieces.
        for (int x = 1; x < MapWidth - 1; ++x)
            for (int y = 1; y < MapHeight - 1; ++y) {
                if ((x == x0 && y == y0) || (x == x1 && y == y1)) continue;
                const std::uint8_t sides = SidesAt(x, y);
                for (int s = 0; s < 6; ++s) {
                    if (!(sides & SideBit(s))) continue;
                    const auto [nx, ny] = Step((s + 3) % 6, x, y);
                    if (IsOffMap(static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny))) continue;
                    EXPECT_TRUE(SidesAt(nx, ny) & SideBit((s + 3) % 6))
                        << "seed " << seed << " hex " << x << "," << y << " side " << s;
                }
            }
    }
}

TEST_F(StreamLines, TheRiverCourseRunsFromTheTopEdgeToTheBottom)
{
    OpenMap(60, 50, 1, 6);
    SeedRandom(5);
    BuildRiverCourse();
    int top = 1 << 20, bottom = -1;
    for (int x = 0; x < MapWidth; ++x)
        for (int y = 0; y < MapHeight; ++y)
            if (gRiver[HexIndex(x, y)] != -1) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_LE(top, 1);
    EXPECT_GE(bottom, MapHeight - 2);
}

TEST(LinePieceTables, TheStarterBanksDrawThePiecesOfTheTables)
{
    std::map<int, std::vector<int>> stream, road;
    const auto sides = [](std::uint8_t bits) {
        std::vector<int> v;
        for (int s = 0; s < 6; ++s)
            if (bits & SideBit(s)) v.push_back(s);
        return v;
    };
    for (const LinePiece& p : StreamPieceTable) stream[p.piece] = sides(p.sides);
    for (const LinePiece& p : RoadPieceTable) road[p.piece] = sides(p.sides);
    EXPECT_EQ(starter::StreamPieces(), stream);
    EXPECT_EQ(starter::RoadPieces(), road);
    // Every turn piece joins the side it comes in by to the side it leaves by.
    for (int d = 0; d < 6; ++d)
        for (int turn = 0; turn < 3; ++turn) {
            const int next = turn == kTurnLeft ? (d + 5) % 6 : turn == kTurnRight ? (d + 1) % 6 : d;
            EXPECT_EQ(stream.at(StreamTurnTable[std::size_t(d)][std::size_t(turn)]), sides(SideBit(d) | SideBit((next + 3) % 6)))
                << d << " " << turn;
            EXPECT_EQ(road.at(RoadTurnTable[std::size_t(d)][std::size_t(turn)]), sides(SideBit(d) | SideBit((next + 3) % 6)))
                << d << " " << turn;
        }
}

} // namespace
