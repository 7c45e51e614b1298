// The whole-map passes: soft edges, the border, water with its shores and
// ice, and building flags that match their pictures.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/numbers/random.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/editor/line_pictures.h"
#include "game/data/map/map_bounds.h"

#include "game/rules/editor/towns.h"

#include "tests/common/recording_display.h"
#include "tests/common/terrain_fixture.h"

namespace {

using namespace terrain_test;
namespace tc = TerrainCodes;

class Passes : public TerrainTest {
protected:
    static std::vector<int> Frames(int x, int y)
    {
        std::vector<int> frames;
        const HexEdgeRecord& e = gEdge[HexIndex(x, y)];
        for (int k = 0; k < e.Count; ++k) frames.push_back(FrameOf(e.EdgePicture[k]));
        return frames;
    }
};

int RankOf(std::int16_t code) { return TerrainCode(code).edgeRank + 1000 * TerrainCode(code).heightClass; }

TEST_F(Passes, ALowHexBesideHigherGroundTakesItsEdgeAndBecomesASlope)
{
    Ground(10, 10, 0);
    const auto [nx, ny] = Step(0, 10, 10);
    Ground(nx, ny, 20);  // code 3, class 2
    BuildTerrainEdges();
    const HexEdgeRecord& e = gEdge[HexIndex(10, 10)];
    ASSERT_EQ(+e.Count, 1);
    EXPECT_EQ(+e.EdgePicture[0], 1 * 250 + 4);  // bank of code 3 itself, the frame of side 0
    EXPECT_NE(FlagsAt(10, 10) & Terrain::Slope, 0u);
    EXPECT_EQ(+At(10, 10).Level, 15);
}

TEST_F(Passes, SidesOfOneCodeAreCoveredByTheWidestFramesFirst)
{
    for (const auto& [sides, frames] : std::vector<std::pair<std::vector<int>, std::vector<int>>>{
             {{0, 1}, {11}}, {{0, 1, 3}, {11, 1}}, {{0, 1, 2, 3, 4, 5}, {30}}, {{2, 4}, {2, 0}}}) {
        ClearMapToBaseTerrain();
        for (int d : sides) {
            const auto [nx, ny] = Step(d, 10, 10);
            CodeAt(nx, ny) = tc::Rough;  // rank 62 over the ground's 22, the same class
        }
        BuildTerrainEdges();
        EXPECT_EQ(Frames(10, 10), frames);
        for (int k = 0; k < gEdge[HexIndex(10, 10)].Count; ++k)
            EXPECT_EQ(BankOf(gEdge[HexIndex(10, 10)].EdgePicture[k]), 2);  // the family's class-0 bank
        EXPECT_EQ(FlagsAt(10, 10) & Terrain::Slope, 0u);
    }
}

TEST_F(Passes, LowerRanksAreLaidFirst)
{
    const auto [ax, ay] = Step(0, 10, 10);
    const auto [bx, by] = Step(3, 10, 10);
    CodeAt(ax, ay) = tc::Water;   // 120
    CodeAt(bx, by) = tc::Rough;   // 62
    BuildTerrainEdges();
    const HexEdgeRecord& e = gEdge[HexIndex(10, 10)];
    ASSERT_EQ(+e.Count, 2);
    EXPECT_EQ(+e.EdgePicture[0], 2 * 250 + 1);
    EXPECT_EQ(+e.EdgePicture[1], 22 * 250 + 4);
}

TEST_F(Passes, ACodeWithoutRankOrOutsideTheTableKeepsNoEdges)
{
    for (std::int16_t own : {tc::Woods, std::int16_t{600}, std::int16_t{-5}}) {
        ClearMapToBaseTerrain();
        CodeAt(10, 10) = own;
        for (int d = 0; d < 6; ++d) {
            const auto [nx, ny] = Step(d, 10, 10);
            CodeAt(nx, ny) = tc::Water;
        }
        BuildTerrainEdges();
        EXPECT_EQ(gEdge[HexIndex(10, 10)].Count, 0) << own;
    }
    // A neighbour whose code a file spoiled lays nothing either.
    ClearMapToBaseTerrain();
    const auto [nx, ny] = Step(0, 10, 10);
    CodeAt(nx, ny) = 9999;
    BuildTerrainEdges();
    EXPECT_EQ(gEdge[HexIndex(10, 10)].Count, 0);
}

// Over random painted maps: at most six edges, no side twice, every edge from
// a strictly higher-ranked neighbour in the frame's sides, every such neighbour covered.
TEST_F(Passes, EdgesOfRandomMapsCoverEachHigherSideOnce)
{
    static const std::int16_t kCodes[] = {1, 3, 57, 66, 5, 9, 172, 40, 431, 433, 56, 47, 17, 333, 415, 430, 534, 549, 0, 11};
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        OpenMap(10 + Random(30), 10 + Random(40), Random(3), 1 + Random(12));
        for (int x = 0; x < MapWidth; ++x)
            for (int y = 0; y < MapHeight; ++y) {
                CodeAt(x, y) = kCodes[Random(static_cast<std::int16_t>(std::size(kCodes)))];
                At(x, y).Level = static_cast<std::int16_t>(Random(60) - 5);
            }
        BuildTerrainEdges();
        for (int x = 0; x < MapWidth; ++x) {
            for (int y = 0; y < MapHeight; ++y) {
                const HexEdgeRecord& e = gEdge[HexIndex(x, y)];
                ASSERT_LE(+e.Count, 6);
                std::uint8_t covered = 0;
                for (int k = 0; k < e.Count; ++k) {
                    const int frame = FrameOf(e.EdgePicture[k]);
                    ASSERT_LE(frame, 30);
                    const std::uint8_t mask = EdgeMaskTable[std::size_t(frame)];
                    ASSERT_EQ(covered & mask, 0) << x << "," << y;
                    covered = static_cast<std::uint8_t>(covered | mask);
                    for (int d = 0; d < 6; ++d) {
                        if (!(mask & (1 << d))) continue;
                        const auto [nx, ny] = Step(d, x, y);
                        ASSERT_FALSE(IsOffMap(static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny)));
                        EXPECT_GT(RankOf(CodeAt(nx, ny)), RankOf(CodeAt(x, y)));
                    }
                }
                if (TerrainCode(CodeAt(x, y)).edgeRank < 0) continue;
                for (int d = 0; d < 6; ++d) {
                    const auto [nx, ny] = Step(d, x, y);
                    if (IsOffMap(static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny))) continue;
                    const TerrainCodeRecord& r = TerrainCode(CodeAt(nx, ny));
                    const bool higher = r.edgeRank >= 0 && RankOf(CodeAt(nx, ny)) > RankOf(CodeAt(x, y));
                    EXPECT_EQ((covered >> d) & 1, higher ? 1 : 0) << x << "," << y << " side " << d;
                }
            }
        }
    }
}

TEST_F(Passes, TheBorderRingTakesTheInnerCodesAndNoEdges)
{
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SeedRandom(seed);
        OpenMap(6 + Random(40), 6 + Random(40), 1, 6);
        for (int x = 0; x < MapWidth; ++x)
            for (int y = 0; y < MapHeight; ++y) {
                CodeAt(x, y) = static_cast<std::int16_t>(Random(550));
                gRoad[HexIndex(x, y)] = 940;
            }
        std::vector<std::int16_t> codes(gTerId, gTerId + kHexes);
        ResetMapBorder();
        const int w = MapWidth, h = MapHeight;
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                const bool left = x == 0, right = x == w - 1, top = y == 0, bottom = y == h - 1;
                if (!left && !right && !top && !bottom) continue;
                // Columns first, then rows: a corner takes the code its row neighbour was given.
                int from = HexIndex(left ? 1 : right ? w - 2 : x, y);
                std::int16_t expected = codes[std::size_t(from)];
                if (top || bottom) expected = gTerId[HexIndex(x, top ? 1 : h - 2)];
                EXPECT_EQ(CodeAt(x, y), expected) << x << "," << y;
                EXPECT_EQ(gEdge[HexIndex(x, y)].Count, 0) << x << "," << y;
                EXPECT_EQ(BankOf(gTerrain[HexIndex(x, y)]), 28);
                EXPECT_EQ(gRoad[HexIndex(x, y)], -1);
            }
        }
    }
}

TEST_F(Passes, TheMapWipeClearsEveryHexAndMarksTheMinimap)
{
    std::optional<RecordingDisplay> display(std::in_place);
    At(150, 190).Level = 44;
    At(150, 190).Reserved11[0] = 7;
    gMine[HexIndex(150, 190)] = 3;
    TownBlockMask[HexIndex(150, 190)] = 1;
    gSmoke[HexIndex(150, 190)] = 8000;
    BaseTerrainCode = tc::WinterGround;
    ClearMapToBaseTerrain();
    EXPECT_EQ(display->Count("minimap-dirty"), 1);
    display.reset();
    EXPECT_EQ(+At(150, 190).Level, 0);
    EXPECT_EQ(+At(150, 190).Reserved11[0], 7);  // the two bytes between flags and smoke stay
    EXPECT_EQ(gMine[HexIndex(150, 190)], 0);
    EXPECT_EQ(TownBlockMask[HexIndex(150, 190)], 0);
    EXPECT_EQ(gSmoke[HexIndex(150, 190)], -1);
    EXPECT_EQ(CodeAt(150, 190), tc::WinterGround);
    EXPECT_EQ(BankOf(gTerrain[HexIndex(150, 190)]), 10);
}

TEST_F(Passes, DeepWinterFreezesShallowWaterOnly)
{
    OpenMap(20, 20, 2, 1);
    for (auto [x, level] : {std::pair{5, -1}, std::pair{8, -4}}) {
        At(x, 10).Level = static_cast<std::int16_t>(level);
        At(x, 10).TerrainFlags = static_cast<std::int32_t>(Terrain::Water);
        CodeAt(x, 10) = tc::Water;
    }
    ApplyRegionTerrainSet();
    EXPECT_EQ(CodeAt(5, 10), tc::ThickIce);
    EXPECT_EQ(+At(5, 10).Level, -2);
    EXPECT_EQ(FlagsAt(5, 10) & Terrain::Water, 0u);
    EXPECT_EQ(CodeAt(8, 10), tc::Water);
    EXPECT_EQ(+At(8, 10).Level, -3);
    EXPECT_NE(FlagsAt(8, 10) & Terrain::Water, 0u);
    EXPECT_EQ(CodeAt(9, 10), tc::ThickIce);  // the shore of the deep water is ice too
    // A wide river stays open unless the location asks for ice.
    OpenMap(20, 20, 2, 1);
    gWideRiver = 1;
    At(5, 10).Level = -1;
    CodeAt(5, 10) = tc::Water;
    ApplyRegionTerrainSet();
    EXPECT_EQ(CodeAt(5, 10), tc::Water);
    LastGeneratorOptions.locationOption = 1;
    ApplyRegionTerrainSet();
    EXPECT_EQ(CodeAt(5, 10), tc::ThickIce);
    gWideRiver = 0;
}

TEST_F(Passes, AStreamBesideWaterBecomesAMouth)
{
    At(10, 10).Level = -3;
    CodeAt(10, 10) = tc::Water;
    const auto [sx, sy] = Step(0, 10, 10);
    gRiver[HexIndex(sx, sy)] = SeasonTileId(133);
    At(sx, sy).TerrainFlags = static_cast<std::int32_t>(Terrain::Stream);
    ApplyRegionTerrainSet();
    EXPECT_EQ(CodeAt(sx, sy), tc::StreamMouth);
    EXPECT_EQ(+At(sx, sy).Level, -1);
    EXPECT_NE(FlagsAt(sx, sy) & Terrain::Water, 0u);
    EXPECT_EQ(gRiver[HexIndex(sx, sy)], -1);
    EXPECT_EQ(gTerrain[HexIndex(sx, sy)], 34 * 250 + 0);
    // A dry hex beside the mouth becomes shore; the other neighbours of the water too.
    const auto [rx, ry] = Step(0, sx, sy);
    EXPECT_EQ(CodeAt(rx, ry), tc::BeachSand);
    EXPECT_EQ(+At(rx, ry).Level, -1);
    EXPECT_EQ(CodeAt(9, 10), tc::BeachSand);
}

// Hedgerows and trenches share the stream plane: begun on a shore they keep
// their pieces and their ground, only stream pictures become mouths.
TEST_F(Passes, AHedgeOrTrenchBesideWaterIsNoStreamMouth)
{
    for (const std::int16_t picture : {HedgerowTileId(133), TrenchTileId(134)}) {
        SCOPED_TRACE(picture);
        OpenMap(20, 20, 1, 6);
        At(10, 10).Level = -3;
        CodeAt(10, 10) = tc::Water;
        const auto [sx, sy] = Step(0, 10, 10);
        gRiver[HexIndex(sx, sy)] = picture;
        At(sx, sy).Level = 3;
        At(sx, sy).TerrainFlags = static_cast<std::int32_t>(Terrain::Hedgerow);
        const std::int16_t ground = gTerrain[HexIndex(sx, sy)];
        ApplyRegionTerrainSet();
        EXPECT_EQ(gRiver[HexIndex(sx, sy)], picture);
        EXPECT_EQ(gTerrain[HexIndex(sx, sy)], ground);
        EXPECT_EQ(+At(sx, sy).Level, 3);
        EXPECT_EQ(FlagsAt(sx, sy) & Terrain::Water, 0u);
        EXPECT_NE(CodeAt(sx, sy), tc::StreamMouth);
    }
}

TEST_F(Passes, WaterKeepsItsBridges)
{
    At(10, 10).Level = -3;
    CodeAt(10, 10) = tc::Water;
    At(10, 10).TerrainFlags = static_cast<std::int32_t>(Terrain::WoodBridge | Terrain::Tramlines | Terrain::Slope);
    gRoad[HexIndex(10, 10)] = 974;
    At(12, 12).Level = -3;
    CodeAt(12, 12) = tc::Water;
    At(12, 12).TerrainFlags = static_cast<std::int32_t>(Terrain::StoneBridge);
    ApplyRegionTerrainSet();
    EXPECT_EQ(FlagsAt(10, 10), Terrain::Water | Terrain::WoodBridge | Terrain::Railway);
    EXPECT_EQ(FlagsAt(12, 12), Terrain::Water);  // no paved picture: the stone bridge is gone
}

TEST_F(Passes, BuildingFlagsFollowTheBuildingPictures)
{
    for (int x = 0; x < MapWidth; ++x)
        for (int y = 0; y < MapHeight; ++y) At(x, y).Level = 12;
    // Large stone frame 0 reads footprint row 9: (x + 1, y), the middle row's
    // (x + 1, y + 1) and (x + 2, y + 1) on an odd row, and (x + 1, y + 2).
    gPaved[HexIndex(5, 5)] = 27 * 250 + 0;
    At(7, 6).TerrainFlags = static_cast<std::int32_t>(Terrain::Rough);
    At(8, 8).TerrainFlags = static_cast<std::int32_t>(Terrain::WoodBuilding);  // no picture over it
    At(8, 8).TopLevel = 15;
    At(8, 8).Level = 30;
    gPaved[HexIndex(12, 12)] = 29 * 250 + 3;  // a small stone house covers its own hex
    At(12, 12).TerrainFlags = static_cast<std::int32_t>(Terrain::WoodBuilding | Terrain::StoneBuilding);
    RemapTerrainPictures();
    const std::uint32_t kBuildings = Terrain::WoodBuilding | Terrain::StoneBuilding;
    for (auto [x, y] : {std::pair{6, 5}, std::pair{6, 6}, std::pair{6, 7}}) {
        EXPECT_EQ(FlagsAt(x, y) & kBuildings, Terrain::StoneBuilding) << x << "," << y;
        EXPECT_EQ(+At(x, y).TopLevel, 20);
        EXPECT_EQ(+At(x, y).FeatureValue, 110);
        EXPECT_EQ(+At(x, y).Level, 12);
    }
    EXPECT_EQ(FlagsAt(5, 5) & kBuildings, 0u);
    EXPECT_EQ(FlagsAt(7, 6) & kBuildings, 0u);  // rough ground under the picture takes no building
    EXPECT_EQ(FlagsAt(8, 8) & kBuildings, 0u);
    EXPECT_EQ(+At(8, 8).TopLevel, 0);
    EXPECT_EQ(+At(8, 8).Level, 12);  // levelled with its neighbours
    EXPECT_EQ(FlagsAt(12, 12) & kBuildings, Terrain::StoneBuilding);  // both flags: the wood one goes
}

// A small house keeps the kind the placer gave it through the building pass:
// frames below 12 stone, the others wooden, even when its flags were lost.
TEST_F(Passes, ASmallHouseKeepsItsKindThroughTheBuildingPass)
{
    for (const std::int16_t kind : {7, 8, 9}) {
        SCOPED_TRACE(kind);
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            OpenMap(20, 20, 1, 6);
            SeedRandom(seed);
            GenTownMode = 1;
            PlaceBuilding(10, 10, kind);
            const std::uint32_t placed = FlagsAt(10, 10) & (Terrain::StoneBuilding | Terrain::WoodBuilding);
            const int frame = gPaved[HexIndex(10, 10)] % 250;
            EXPECT_EQ(placed, frame < 12 ? Terrain::StoneBuilding : Terrain::WoodBuilding) << "frame " << frame;
            At(10, 10).TerrainFlags = 0;
            RemapTerrainPictures();
            EXPECT_EQ(FlagsAt(10, 10) & (Terrain::StoneBuilding | Terrain::WoodBuilding), placed)
                << "frame " << gPaved[HexIndex(10, 10)] % 250;
        }
    }
    GenTownMode = 0;
}

// The building pass needs nothing of the memory pool: it matches the flags
// even when the pool has nothing to spare.
TEST_F(Passes, TheBuildingPassRunsWithoutThePool)
{
    ASSERT_EQ(PoolAlloc(64000), nullptr);
    gPaved[HexIndex(6, 6)] = 26 * 250 + 0;  // row 0: the middle row's (6, 7) and (7, 7) on an even row
    RemapTerrainPictures();
    EXPECT_EQ(FlagsAt(6, 7) & Terrain::WoodBuilding, Terrain::WoodBuilding);
    EXPECT_EQ(FlagsAt(7, 7) & Terrain::WoodBuilding, Terrain::WoodBuilding);
    EXPECT_EQ(+At(6, 7).TopLevel, 15);
}

TEST_F(Passes, StreamsAndBuildingsBeforeTheWater)
{
    At(4, 4).TerrainFlags = static_cast<std::int32_t>(Terrain::Stream | Terrain::Slope);
    At(4, 4).Level = 20;
    At(4, 4).TopLevel = 3;
    At(6, 6).TerrainFlags = static_cast<std::int32_t>(Terrain::StoneBuilding);
    At(6, 6).FeatureValue = 40;
    ApplyRegionTerrainSet();
    EXPECT_EQ(+At(4, 4).Level, -1);
    EXPECT_EQ(+At(4, 4).TopLevel, 0);
    EXPECT_EQ(FlagsAt(4, 4), Terrain::Stream);
    EXPECT_EQ(+At(6, 6).TopLevel, 20);
    EXPECT_EQ(+At(6, 6).FeatureValue, 100);
}

TEST(LinePictures, PiecesInTheirSeasonsBanks)
{
    // Every input of the season rule, whatever a test before this one left.
    ScenarioState = ScenarioRecord{};
    gBeach = 0;
    gWideRiver = 0;
    ScenarioState.Season = 1;
    EXPECT_EQ(SeasonTileId(133), 6 * 250);
    EXPECT_EQ(SeasonTileId(157), 6 * 250 + 11);
    EXPECT_EQ(StreamMouthPicture(6 * 250 + 7), 34 * 250 + 7);
    EXPECT_EQ(HedgerowTileId(168), 50 * 250 + 22);
    EXPECT_EQ(TrenchTileId(140), 52 * 250 + 7);
    ScenarioState.Season = 2;
    ScenarioState.Month = 2;
    EXPECT_EQ(SeasonTileId(133), 77 * 250);
    EXPECT_EQ(StreamMouthPicture(77 * 250 + 7), 78 * 250 + 7);
    EXPECT_EQ(HedgerowTileId(133), 51 * 250);
    EXPECT_EQ(TrenchTileId(133), 53 * 250);
    gBeach = 1;
    EXPECT_EQ(SeasonTileId(133), 6 * 250);  // a beach map's streams never freeze
    gBeach = 0;
    ScenarioState.Season = 0;
    EXPECT_EQ(TrenchTileId(133), 54 * 250);
    ScenarioState = ScenarioRecord{};
}

} // namespace
