// The tactical map drawn from the starter banks: golden images of a small
// map for both sides (the PNGs are written for a person to look at), what a
// hidden unit shows to whom, and banks that are missing or damaged.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/shp.h"

#include "platform/draw_primitives.h"

#include "game/core/shell/screen_layout.h"

#include "game/data/shell/settings.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/map_scene.h"

namespace {

using mapscene::MapScene;
using mapscene::PaneHash;
using mapscene::WritePanePng;

std::uint64_t Draw(std::int16_t side, const std::string& png)
{
    RedrawTacticalMap(0, side);
    WritePanePng(gPanes[kPaneMapView], png);
    return PaneHash(gPanes[kPaneMapView]);
}

TEST_F(MapScene, GoldenImagesForBothSides)
{
    const std::uint64_t side0 = Draw(0, "map_view_side0.png");
    const std::uint64_t side1 = Draw(1, "map_view_side1.png");
    EXPECT_NE(side0, side1);
    EXPECT_EQ(side0, 0x34c531952a8257efu) << std::hex << side0;
    EXPECT_EQ(side1, 0x826c61e53ff50d90u) << std::hex << side1;
}

TEST_F(MapScene, AHiddenUnitIsDrawnOnlyForItsOwnSide)
{
    RedrawTacticalMap(0, 0);
    const std::uint64_t withHidden = PaneHash(MapPane());
    RedrawTacticalMap(0, 1);
    const std::uint64_t ownView = PaneHash(MapPane());
    gLoc[5].X = gLoc[5].Y = -1;
    gLoc[kNationTagObject + 5].X = gLoc[kNationTagObject + 5].Y = -1;
    RedrawTacticalMap(0, 0);
    EXPECT_EQ(PaneHash(MapPane()), withHidden) << "side 0 must not see the hidden unit";
    RedrawTacticalMap(0, 1);
    EXPECT_NE(PaneHash(MapPane()), ownView) << "side 1 sees its own hidden unit";
}

TEST_F(MapScene, NothingIsDrawnWithScreenUpdatesOff)
{
    plat::FillPane(MapPane(), 7);
    const std::uint64_t before = PaneHash(MapPane());
    ScreenUpdatesOn = 0;
    RedrawTacticalMap(0, 0);
    ScreenUpdatesOn = 1;
    EXPECT_EQ(PaneHash(MapPane()), before);
}

struct PrintedLabel {
    std::int16_t x, y;
    std::string text;
    bool operator==(const PrintedLabel&) const = default;
};

std::vector<PrintedLabel>& PrintedLabels()
{
    static std::vector<PrintedLabel> printed;
    return printed;
}

void RecordLabel(std::int32_t, std::int16_t x, std::int16_t y, const plat::GlyphColourTable&, const char* text)
{
    PrintedLabels().push_back({x, y, text});
}

// The labels the plain walk prints: every view cell of the map's size whose
// hex is on the map, column by column.
std::vector<PrintedLabel> PlainLabelWalk()
{
    PrintedLabels().clear();
    for (int c = 0; c < MapWidth; ++c)
        for (int r = 0; r < MapHeight; ++r) {
            std::uint16_t hx, hy;
            std::int16_t x, y;
            MapCellToHex(c, r, hx, hy, x, y);
            if (hx == 65535 || gBlock[HexIndex(hx, hy)].MapTextIndex == 0) continue;
            HexCentreToScreen(static_cast<std::int16_t>(c), static_cast<std::int16_t>(r), x, y);
            PrintCentred(x, y, x, y, "%s", gMapText[gBlock[HexIndex(hx, hy)].MapTextIndex]);
        }
    return PrintedLabels();
}

// Map labels on hexes across the map, some beside the view, some off the map: from every view
// origin (beyond the map's corner too) the same labels at the same places,
// in the same order, as the plain walk over every cell.
TEST_F(MapScene, MapLabelsAreThoseOfThePlainWalkWhereverTheViewStands)
{
    std::snprintf(gMapText[1], sizeof gMapText[1], "Hill 112");
    std::snprintf(gMapText[2], sizeof gMapText[2], "Ford");
    // The last two lie beyond the map's size: never printed.
    const int labelled[][3] = {{0, 0, 1}, {3, 4, 2}, {11, 9, 1}, {5, 0, 2}, {2, 9, 1}, {10, 1, 2}, {12, 3, 1}, {4, 10, 2}};
    for (const auto& l : labelled) gBlock[HexIndex(l[0], l[1])].MapTextIndex = static_cast<std::uint8_t>(l[2]);
    const std::uint8_t labelsShown = ShowMapLabels;
    ShowMapLabels = 1;
    SetTextHook(RecordLabel);
    const std::int16_t origins[][2] = {{0, 0}, {2, 1}, {-1, -2}, {9, 7}, {12, 10}};
    for (const auto& o : origins) {
        SCOPED_TRACE(std::to_string(o[0]) + ", " + std::to_string(o[1]));
        ViewState.ViewOriginX = o[0];
        ViewState.ViewOriginY = o[1];
        const std::vector<PrintedLabel> plain = PlainLabelWalk();
        PrintedLabels().clear();
        DrawHexLabels();
        EXPECT_TRUE(PrintedLabels() == plain) << PrintedLabels().size() << " labels, " << plain.size() << " by the plain walk";
        EXPECT_FALSE(plain.empty() && o[0] < 12);
    }
    SetTextHook(nullptr);
    ShowMapLabels = labelsShown;
    ViewState.ViewOriginX = ViewState.ViewOriginY = 0;
    for (const auto& l : labelled) gBlock[HexIndex(l[0], l[1])].MapTextIndex = 0;
    gMapText[1][0] = gMapText[2][0] = '\0';
}

TEST_F(MapScene, EveryZoomLevelDrawsAndBuildsItsBanksOnce)
{
    // The scene has the full-size banks only (the starter folder ships every level): each visit builds.
    std::vector<std::uint8_t> shipped;
    EXPECT_TRUE(fmt::ReadWholeFile(std::string(KRV_GAMEFOLDER) + "/game data/graphics/TER01z2.shp", shipped));
    for (int level = 0; level < kZoomLevelCount; ++level) {
        SetZoomLevel(static_cast<std::int16_t>(level));
        CentreMapOnHex(5, 5, 0, 0);
        WritePanePng(MapPane(), "map_view_zoom" + std::to_string(level) + ".png");
        EXPECT_EQ(ViewState.ZoomLevel, level);
    }
    // The built level-2 bank of the grass was written and loads on its own.
    ASSERT_TRUE(std::filesystem::exists(ResolveGamePath("Game Data\\Graphics\\TER01z2.shp")));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(fmt::ReadWholeFile(ResolveGamePath("Game Data\\Graphics\\TER01z2.shp"), bytes));
    fmt::ShapeSheet sheet;
    std::string error;
    ASSERT_TRUE(fmt::DecodeShpSheet(bytes, sheet, error)) << error;
    EXPECT_EQ(sheet.size(), 71u);
    EXPECT_EQ(sheet[40].width, 53 * 45000 / 65536);
    EXPECT_EQ(fmt::EncodeShpSheet(sheet).size(), bytes.size()) << "no trailing bytes";
    EXPECT_TRUE(bytes == shipped) << "the game builds the bytes the starter folder ships";
    SetZoomLevel(2);
    ClearTerrainBankTable();
    ForgetDecodedBanks();
    ASSERT_TRUE(BuildTerrainShapes(1));
    EXPECT_NE(gTerrainBanks[2][1], nullptr);
}

// The debug setting builds every zoom level of every full-size bank at start-up
// and leaves level 5 selected; without it nothing is built.
TEST_F(MapScene, BuildAllZoomShapesFollowsTheDebugSetting)
{
    const auto built = [](const char* name) { return std::filesystem::exists(ResolveGamePath(name)); };
    // Two full-size banks are enough; scaling the whole starter set is slow.
    for (const auto& e : std::filesystem::directory_iterator(ResolveGamePath("Game Data\\Graphics"))) {
        const std::string n = e.path().filename().string();
        if ((n.rfind("ter", 0) == 0 || n.rfind("TER", 0) == 0) && n != "ter01z4.shp" && n != "ter02z4.shp")
            std::filesystem::remove(e.path());
    }
    const bool saved = gSettings.FLAGBuildAllTer;
    gSettings.FLAGBuildAllTer = false;
    SetZoomLevel(4);
    BuildAllZoomShapes();
    EXPECT_FALSE(built("Game Data\\Graphics\\TER01z0.shp"));
    EXPECT_EQ(ViewState.ZoomLevel, 4);
    gSettings.FLAGBuildAllTer = true;
    BuildAllZoomShapes();
    for (const char* level : {"0", "1", "2", "3", "5"})
        EXPECT_TRUE(built((std::string("Game Data\\Graphics\\TER01z") + level + ".shp").c_str())) << level;
    EXPECT_EQ(ViewState.ZoomLevel, 5);
    gSettings.FLAGBuildAllTer = saved;
}

std::string gMarks;

// A bank is built in two passes, a measuring pass and a building pass, each putting a mark in the
// message bar every 16 shapes: ">" while measuring, "." while building.
TEST_F(MapScene, BuildingABankShowsBothPassesInTheMessageBar)
{
    SetZoomLevel(3);
    ClearTerrainBankTable();
    ForgetDecodedBanks();
    std::filesystem::remove(ResolveGamePath("Game Data\\Graphics\\TER01z3.shp"));
    gMarks.clear();
    SetTextHook([](std::int32_t pane, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) {
        if (pane == kPaneMessageBar && t != nullptr) gMarks += t;
    });
    const bool built = BuildTerrainShapes(1);
    SetTextHook(nullptr);
    ASSERT_TRUE(built);
    EXPECT_EQ(gMarks, ">>>>>.....");  // 71 shapes: marks after shapes 0, 16, 32, 48 and 64 of each pass
}

// With no pool memory left for the transform buffer the program ends with exit code 77.
TEST_F(MapScene, NoMemoryForTheTransformEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SetZoomLevel(3);
    ClearTerrainBankTable();
    ForgetDecodedBanks();
    std::filesystem::remove(ResolveGamePath("Game Data\\Graphics\\TER01z3.shp"));
    EXPECT_EXIT(
        {
            SetZoomLevel(4);
            TerrainBankSheet(1, false);  // the full-size bank is resident
            SetZoomLevel(3);
            SetPoolExhaustedCallback(nullptr);
            for (std::int64_t size = 1 << 20; size > 0; size /= 2)
                while (PoolAlloc(size) != nullptr) {
                }
            BuildTerrainShapes(1);
            std::exit(0);
        },
        ::testing::ExitedWithCode(77), "");
}

TEST_F(MapScene, ABankMissingAtFullSizeIsNotBuilt)
{
    SetZoomLevel(1);
    EXPECT_FALSE(BuildTerrainShapes(600));  // the folder has no ter600z4.shp
    EXPECT_FALSE(std::filesystem::exists(ResolveGamePath("Game Data\\Graphics\\TER600z1.shp")));
}

TEST_F(MapScene, ADamagedBankIsReportedAndSkipped)
{
    const std::string path = ResolveGamePath("Game Data\\Graphics\\icon0001.shp");
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << "1.10" << std::string("\x40\x00\x00\x00", 4) << "garbage";
    }
    const std::string terrain = ResolveGamePath("Game Data\\Graphics\\ter01z4.shp");
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(fmt::ReadWholeFile(terrain, bytes));
    bytes.resize(bytes.size() / 3);  // cut short
    ASSERT_TRUE(fmt::WriteFileAtomic(terrain, bytes));
    // Both were resident and decoded: drop them, as an eviction would.
    gIconBanks.fill(nullptr);
    ClearTerrainBankTable();
    ForgetDecodedBanks();
    EXPECT_EQ(TerrainBankSheet(1, true), nullptr);
    EXPECT_NE(LastPictureBankError().find("ter01z4.shp"), std::string::npos) << LastPictureBankError();
    EXPECT_EQ(IconBankSheet(1), nullptr);
    EXPECT_NE(LastPictureBankError().find("icon0001.shp"), std::string::npos) << LastPictureBankError();
    RedrawTacticalMap(0, 0);  // draws what it can
    WritePanePng(MapPane(), "map_view_damaged_banks.png");
}

}  // namespace
