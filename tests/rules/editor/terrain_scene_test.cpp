// Pictures for a person to look at: a small map of every ground family in
// summer, winter and desert, laid by the painters and taken through the map
// passes as a battle is prepared, with its edges, shores, ice and buildings.
#include <set>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/line_pictures.h"
#include "game/data/editor/terrain_codes.h"

#include "game/rules/editor/river_lines.h"
#include "game/rules/editor/road_lines.h"
#include "game/rules/editor/stream_lines.h"
#include "game/rules/map/terrain_painting.h"
#include "game/rules/map/terrain_passes.h"

#include "tests/common/map_scene.h"

namespace {

namespace tc = TerrainCodes;

// Class-0 codes of the ground families, then the single grounds.
constexpr std::int16_t kFamilies[] = {1,   5,   12,  18,  22,  26,  32,  36,  9,   31,  55,  230, 301, 317,
                                      415, 153, 214, 246, 264, 285, 334, 350, 366, 383, 399, 434, 450, 466,
                                      484, 500, 518, 534, 10,  30,  333, 47,  482, 483};

class TerrainScene : public mapscene::MapScene {
protected:
    // Blocks of 3 x 3 hexes, one family each, rising one class a row within
    // the block so that slopes show; a lake with a stream running into it,
    // and a large and a small building.
    static void PaintFamilies(int season, int month)
    {
        UnitCount = 0;
        std::memset(gLoc, 0xFF, sizeof gLoc);
        ResetGeneratorState();
        SeedRandom(7);
        ScenarioState.Season = static_cast<std::uint8_t>(season);
        ScenarioState.Month = static_cast<std::uint8_t>(month);
        ScenarioState.Theme = 1;
        ScenarioState.LocationId = season == 0 ? 20 : 0;  // a red desert: its shores are red sand rough
        BaseTerrainCode = season == 0 ? tc::DesertGround : season == 2 ? tc::WinterGround : tc::SummerClear;
        MapWidth = 2 + 8 * 3;
        MapHeight = 2 + 6 * 3;
        ClearMapToBaseTerrain();
        int block = 0;
        for (std::int16_t family : kFamilies) {
            const int bx = 1 + (block % 8) * 3, by = 1 + (block / 8) * 3;
            ++block;
            for (int dx = 0; dx < 3; ++dx)
                for (int dy = 0; dy < 3; ++dy) {
                    const auto x = static_cast<std::int16_t>(bx + dx), y = static_cast<std::int16_t>(by + dy);
                    gBlock[HexIndex(x, y)].Level = static_cast<std::int16_t>(dy * 10 + 1);
                    PaintHexCode(FamilyCode(family, dy), x, y);
                }
        }
        // A lake in the free blocks of the last row, a stream running into it from above.
        for (std::int16_t x = 8; x < 14; ++x)
            for (std::int16_t y = 16; y < 19; ++y) PaintHexTileD(x, y);
        for (std::int16_t y = 13; y < 16; ++y) {
            gRiver[HexIndex(10, y)] = SeasonTileId(y % 2 == 0 ? 135 : 136);
            gBlock[HexIndex(10, y)].TerrainFlags |= Terrain::Stream;
        }
        gPaved[HexIndex(17, 16)] = 27 * 250 + 3;  // a large stone building
        gPaved[HexIndex(22, 17)] = 29 * 250 + 5;  // a small wooden house
        ResetMapBorder();
        ApplyRegionTerrainSet();
        BuildTerrainEdges();
        RemapTerrainPictures();
    }

    // The scene's map as plain summer grass.
    static void OpenGrassland()
    {
        PaintFamilies(1, 6);
        for (int x = 1; x < MapWidth - 1; ++x)
            for (int y = 1; y < MapHeight - 1; ++y) {
                gBlock[HexIndex(x, y)].Level = 1;
                gBlock[HexIndex(x, y)].TerrainFlags = 0;
                PaintHexCode(tc::SummerClear, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
                gPaved[HexIndex(x, y)] = gRiver[HexIndex(x, y)] = gRoad[HexIndex(x, y)] = gField[HexIndex(x, y)] = -1;
            }
    }

    std::uint64_t DrawScene(const char* png, std::int16_t zoom = 1)
    {
        SetZoomLevel(zoom);
        RedrawTacticalMap(0, 0);
        RedrawTacticalMap(0, 0);
        mapscene::WritePanePng(MapPane(), png);
        return mapscene::PaneHash(MapPane());
    }
};

TEST_F(TerrainScene, EveryGroundFamilyInEachSeason)
{
    std::set<std::uint64_t> pictures;
    PaintFamilies(1, 6);
    pictures.insert(DrawScene("terrain_families_summer.png"));
    EXPECT_EQ(gTerId[HexIndex(10, 15)], tc::StreamMouth);
    PaintFamilies(2, 1);
    pictures.insert(DrawScene("terrain_families_winter.png"));
    EXPECT_EQ(gTerId[HexIndex(10, 17)], tc::ThickIce);
    PaintFamilies(0, 6);
    pictures.insert(DrawScene("terrain_families_desert.png"));
    EXPECT_EQ(pictures.size(), 3u);
    int edged = 0;
    for (int i = 0; i < kHexes; ++i) edged += gEdge[i].Count > 0;
    EXPECT_GT(edged, 100);
}

// Crossing roads with their junction, a stream with its bridges, a railway,
// a tramline, hedgerows and a trench line, laid by the builders.
TEST_F(TerrainScene, LineFeaturesOfTheBuilders)
{
    OpenGrassland();
    GenStreamLevel = 4;
    std::int16_t out = 0;
    BuildStream(18, 1, 17, 18, out);
    BuildPavedRoad(1, 6, 25, 6, -1);
    BuildSecondaryRoad(9, 1, 9, 18, -1);
    BuildSecondaryRoad(1, 12, 25, 14, -1);
    BuildRailway(4, 1, 14, 18, -1);
    BuildTramline(1, 16, 25, 17, -1);
    BuildHedgerow(2, 2, 7, 4, out);
    BuildHedgerow(12, 9, 15, 11, out);
    BuildTrenchLine(21, 9, 24, 12, out);
    RefitLinePieces();
    FinishLineFeatures();
    ResetMapBorder();
    ApplyRegionTerrainSet();
    BuildTerrainEdges();
    RemapTerrainPictures();
    DrawScene("line_features.png");
    int roads = 0, streams = 0, bridges = 0;
    for (int i = 0; i < kHexes; ++i) {
        roads += gRoad[i] != -1 || gPaved[i] != -1;
        streams += gRiver[i] != -1;
        bridges += (gBlock[i].TerrainFlags & (Terrain::WoodBridge | Terrain::StoneBridge)) != 0;
    }
    EXPECT_GT(roads, 60);
    EXPECT_GT(streams, 20);
    EXPECT_GE(bridges, 3);
}

// A river of width code 5 widened from a stream, with a paved road and a
// railway bridging it and its banks dressed.
TEST_F(TerrainScene, ARiverOfWidthFive)
{
    OpenGrassland();
    GenStreamLevel = 0;
    std::int16_t out = 0;
    BuildStream(13, 0, 12, 19, out);
    WidenStreamsToRiver(5);
    GenRiverTrees = 30;
    GenRiverMarsh = 20;
    GenRiverRough = 20;
    GenerateTerrain();
    BuildPavedRoad(1, 6, 25, 6, -1);
    BuildRailway(1, 14, 25, 13, -1);
    ResetMapBorder();
    ApplyRegionTerrainSet();
    BuildTerrainEdges();
    RemapTerrainPictures();
    DrawScene("river_width_five.png");
    int water = 0;
    for (int i = 0; i < kHexes; ++i) water += gTerId[i] == tc::Water;
    EXPECT_GT(water, 40);
    EXPECT_EQ(gWideRiver, 1);
    gWideRiver = 0;
}

// The generator's streams: meanders from the map edges, a fork, ponds where
// they meet and marsh along their course.
TEST_F(TerrainScene, StreamsWithPonds)
{
    GenStreamLevel = 12;
    bool pond = false;
    for (std::uint32_t seed = 1; seed < 200 && !pond; ++seed) {
        OpenGrassland();
        MapWidth = 60;  // room for the streams to meander, the whole map in view at zoom 0
        MapHeight = 44;
        ClearMapToBaseTerrain();
        SeedRandom(seed);
        RandomRiverCourse = 1;  // every edge a stream: the system forks and its streams meet
        ScenarioState.HomeEdge[0] = 0;
        BuildStreams(5);
        for (int i = 0; i < kHexes && !pond; ++i) pond = gTerId[i] == tc::Water;
    }
    RandomRiverCourse = 0;
    ASSERT_TRUE(pond);
    int streams = 0;
    for (int i = 0; i < kHexes; ++i) streams += gRiver[i] != -1;
    EXPECT_GT(streams, 20);
    ResetMapBorder();
    ApplyRegionTerrainSet();
    BuildTerrainEdges();
    DrawScene("streams_and_ponds.png", 0);
}

} // namespace
