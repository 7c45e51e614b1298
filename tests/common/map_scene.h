// A small battle map drawn from the starter folder's picture banks: the
// pool, the block cache and the bank groups over a copy of the folder's
// graphics (zoom-level banks get written there), pane 0 and the minimap on a
// screen buffer of their own, and a 12 x 10 map with terrain and units of
// both sides.
#pragma once

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "formats/game_palette.h"

#include "platform/png_writer.h"

#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/shell/preference_index.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/unit_icons.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/computer/computer_turn.h"
#include "game/rules/map/terrain_flags.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/picture_banks.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"

#include "tests/common/recording_display.h"
#include "tests/common/scratch_folders.h"

namespace mapscene {

namespace fs = std::filesystem;

inline plat::Palette GamePaletteRgb()
{
    plat::Palette p{};
    const auto& bytes = fmt::GamePalette();
    for (int i = 0; i < 256; ++i) p[std::size_t(i)] = {bytes[std::size_t(i) * 3], bytes[std::size_t(i) * 3 + 1], bytes[std::size_t(i) * 3 + 2]};
    return p;
}

// FNV-1a over the pane's pixels.
inline std::uint64_t PaneHash(const plat::Pane& pane)
{
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < pane.Height(); ++y) {
        const std::uint8_t* row = pane.buffer->Row(pane.rect.y0 + y) + pane.rect.x0;
        for (int x = 0; x < pane.Width(); ++x) h = (h ^ row[x]) * 1099511628211ull;
    }
    return h;
}

// The pane's pixels row by row, to compare one frame with another.
inline std::vector<std::uint8_t> PanePixels(const plat::Pane& pane)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < pane.Height(); ++y) {
        const std::uint8_t* row = pane.buffer->Row(pane.rect.y0 + y) + pane.rect.x0;
        pixels.insert(pixels.end(), row, row + pane.Width());
    }
    return pixels;
}

// How many pixels two frames of one pane differ in.
inline int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

inline void WritePanePng(const plat::Pane& pane, const std::string& name)
{
    const std::vector<std::uint8_t> pixels = PanePixels(pane);
    fs::create_directories(KRV_TEST_OUTPUT);
    plat::WritePalettePng(std::string(KRV_TEST_OUTPUT) + "/" + name, pane.Width(), pane.Height(), pixels,
                          GamePaletteRgb());
}


class MapScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        old_ = fs::current_path();
        folder_ = fs::temp_directory_path() / ("krv_mapview_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "game data" / "graphics");
        krv_test::RemoveIfADeathTestChildExits(folder_);
        for (const auto& e : fs::directory_iterator(fs::path(KRV_GAMEFOLDER) / "game data" / "graphics")) {
            const std::string n = e.path().filename().string();
            if (n.rfind("ter", 0) == 0 || n.rfind("icon", 0) == 0 || n.rfind("Icon", 0) == 0)
                fs::copy_file(e.path(), folder_ / "game data" / "graphics" / n);
        }
        fs::current_path(folder_);
        quiet_.emplace();  // waits return at once; the map still draws
        InstallComputerHooks();  // as start-up installs them
        ASSERT_TRUE(CreatePool(64'000'000));
        ASSERT_TRUE(OpenPictureCache());
        MakePanes();
        ScreenUpdatesOn = 1;
        MapWidth = 12;
        MapHeight = 10;
        ResetMapView();
        PaintTerrain();
        PlaceUnits();
        // The shadow passes draw only banks already resident: one repaint
        // brings them in, as the game's first repaint of a map does.
        RedrawTacticalMap(0, 0);
    }

    void TearDown() override
    {
        ClosePictureCache();
        ReleasePool();
        quiet_.reset();
        gPanes[kPaneMapView] = gPanes[kPaneMinimap] = gPanes[kPaneMessageBar] = plat::Pane{};
        gMinimapPane = plat::Pane{};
        fs::current_path(old_);
        fs::remove_all(folder_);
        UnitCount = 0;
        std::memset(gUnit, 0, sizeof gUnit);
        std::memset(gLoc, 0xFF, sizeof gLoc);
        gPref[PREF_ID_TAG] = gPref[PREF_HEX_SIDE] = gPref[PREF_OBJ_FLAGS] = 0;
        ShowSmoke = 0;
        MapWidth = kMapColumns;
        MapHeight = kMapRows;
    }

    void MakePanes()
    {
        screen_ = plat::Buffer(640, 480);
        gPanes[kPaneMapView] = plat::MakePane(screen_, 0, 18, 534, 438);
        gPaneRects[kPaneMapView] = {0, 18, 534, 438};
        gPanes[kPaneMinimap] = plat::MakePane(screen_, 538, 399, 638, 479);
        gPanes[kPaneMessageBar] = plat::MakePane(screen_, 0, 438, 534, 479);  // a bank build's progress marks
        minimap_ = plat::Buffer(kMapColumns, kMapRows);
        gMinimapPane = plat::WholePane(minimap_);
    }

    static void Ground(int x, int y, std::int16_t code, std::int32_t flags, std::int16_t level = 1)
    {
        const int i = HexIndex(x, y);
        gTerrain[i] = code;
        gBlock[i] = HexCell{};
        gBlock[i].TerrainFlags = flags;
        gBlock[i].Level = level;
        gRiver[i] = gRoad[i] = gPaved[i] = gField[i] = gSmoke[i] = -1;
        gEdge[i] = HexEdgeRecord{};
        gTerId[i] = 1;
    }

    // Grass with a patch of rough, a pond, a wood, a road across, a stream
    // and two houses; a burning hex with smoke.
    void PaintTerrain()
    {
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) Ground(x, y, static_cast<std::int16_t>(1 * 250 + 31 + (x * 7 + y * 3) % 35), 0);
        for (int x = 6; x < 9; ++x)
            for (int y = 0; y < 3; ++y) Ground(x, y, static_cast<std::int16_t>(3 * 250 + 31 + (x + y) % 15), Terrain::Rough, 12);
        // The rough's soft edge on the grass to its left.
        gEdge[HexIndex(5, 1)] = {1, {3 * 250 + 4, -1, -1, -1, -1, -1}};
        for (int x = 1; x < 3; ++x)
            for (int y = 6; y < 9; ++y) Ground(x, y, static_cast<std::int16_t>(22 * 250 + 31 + y % 5), Terrain::Water, -3);
        for (int x = 8; x < 11; ++x)
            for (int y = 6; y < 9; ++y) {
                gField[HexIndex(x, y)] = static_cast<std::int16_t>(9 * 250 + (x + y) % 18);
                gBlock[HexIndex(x, y)].TerrainFlags |= Terrain::Trees;
            }
        for (int x = 0; x < kMapColumns; ++x) {  // an east-west road along row 4
            gRoad[HexIndex(x, 4)] = static_cast<std::int16_t>(24 * 250 + 0);
            gBlock[HexIndex(x, 4)].TerrainFlags |= Terrain::SecondaryRoad;
        }
        for (int y = 0; y < 4; ++y) {  // a stream down column 3, straight pieces
            gRiver[HexIndex(3, y)] = static_cast<std::int16_t>(6 * 250 + (y % 2 == 0 ? 2 : 1));
            gBlock[HexIndex(3, y)].TerrainFlags |= Terrain::Stream;
        }
        for (int x : {5, 6}) {
            gPaved[HexIndex(x, 5)] = static_cast<std::int16_t>(29 * 250 + x);
            gBlock[HexIndex(x, 5)].TerrainFlags |= Terrain::WoodBuilding;
        }
        gSmoke[HexIndex(9, 2)] = 32 * 250 + 1;
        gSmoke[HexIndex(10, 3)] = 32 * 250 + 22;
        ShowSmoke = 1;
    }

    static void PutUnit(int i, int side, int unitClass, int icon, int x, int y, int facing, int stackIndex, int stackCount)
    {
        UnitRecord& u = gUnit[i];
        std::memset(&u, 0, sizeof u);
        u.InUse = 1;
        u.Side = static_cast<std::uint8_t>(side);
        u.UnitClass = static_cast<std::uint8_t>(unitClass);
        u.Icon = static_cast<std::int16_t>(icon);
        u.HullFacing = u.TurretFacing = static_cast<std::int16_t>(facing);
        u.Carrier = -1;
        u.Formation = -1;
        u.UnitNation = static_cast<std::uint8_t>(side == 0 ? 7 : 11);
        MapObjectRecord& o = gLoc[i];
        o.X = static_cast<std::int16_t>(x);
        o.Y = static_cast<std::int16_t>(y);
        o.Height = 0;
        o.Hidden = 0;
        o.StackIndex = static_cast<std::uint8_t>(stackIndex);
        o.StackCount = static_cast<std::uint8_t>(stackCount);
        o.HullFacing = o.TurretFacing = 0;
        SetUnitDisplayIcon(static_cast<std::int16_t>(side), static_cast<std::int16_t>(i));
    }

    // Side 0: a tank and a rifle squad sharing a hex, a truck on the road.
    // Side 1: a tank facing west, an APC and, hidden from side 0, an
    // anti-tank team in the wood.
    void PlaceUnits()
    {
        UnitCount = 6;
        ScenarioState.Season = 1;
        ScenarioState.Nation[0] = 7;
        ScenarioState.Nation[1] = 11;
        PutUnit(0, 0, 59, 25, 2, 3, 30, 0, 2);
        PutUnit(1, 0, 1, 2, 2, 3, 0, 1, 2);
        PutUnit(2, 0, 27, 44, 4, 4, 0, 0, 1);
        PutUnit(3, 1, 59, 25, 7, 4, 180, 0, 1);
        PutUnit(4, 1, 25, 36, 8, 3, 240, 0, 1);
        PutUnit(5, 1, 2, 9, 9, 7, 200, 0, 1);
        gLoc[5].Hidden = 1;
        gPref[PREF_ID_TAG] = 1;
        PlaceUnitMarkers();
        CursorX = 5;
        CursorY = 6;
    }

    const plat::Pane& MapPane() const { return gPanes[kPaneMapView]; }

    plat::Buffer screen_;
    plat::Buffer minimap_;
    fs::path old_, folder_;
    std::optional<RecordingDisplay> quiet_;
};

} // namespace mapscene
