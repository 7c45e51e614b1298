// A full repaint of the tactical map at the closest and the widest zoom on a
// 160 x 200 map with 1000 units in play, from the starter folder's banks.
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/shell/preference_index.h"

#include "game/data/display/display_roles.h"
#include "game/data/display/frames.h"
#include "game/data/map/unit_icons.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"

#include "game/rules/map/terrain_flags.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/picture_banks.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"

namespace {

namespace fs = std::filesystem;

// No screen to update: the waits return at once.
struct NoUpdatesFrames : Frames {
    bool ScreenUpdatesOn() override { return false; }
};

struct BigMap {
    plat::Buffer screen{640, 480};
    fs::path folder;

    BigMap()
    {
        folder = fs::temp_directory_path() / ("krv_mapview_bench_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "game data" / "graphics");
        for (const auto& e : fs::directory_iterator(fs::path(KRV_GAMEFOLDER) / "game data" / "graphics")) {
            const std::string n = e.path().filename().string();
            // The full-size banks and the zoom levels' files the starter folder ships.
            if (n.rfind("ter", 0) == 0 || n.rfind("TER", 0) == 0 || n.rfind("icon", 0) == 0 || n.rfind("Icon", 0) == 0)
                fs::copy_file(e.path(), folder / "game data" / "graphics" / n);
        }
        fs::current_path(folder);
        CreatePool(64'000'000);
        InitBlockCache(kBlockCacheSlots, PoolAlloc, PoolFree, GetDataFileSize, ShapeFileNameCallback, LoadWholeFile);
        SetPoolExhaustedCallback(OnPoolExhausted);
        RegisterShapeGroups();
        gPanes[kPaneMapView] = plat::MakePane(screen, 0, 18, 534, 438);
        gPaneRects[kPaneMapView] = {0, 18, 534, 438};
    }
    ~BigMap() { fs::remove_all(folder); }

    // The battle each benchmark draws, built at its setup from a reset battle:
    // what earlier benchmarks of the process left (their display roles, the
    // map labels a reset switches on, their units and markers) is not drawn.
    static void BuildBattle()
    {
        static NoUpdatesFrames noUpdates;
        ResetAllBattleState();
        InstallDisplayRoles({.frames = &noUpdates});
        ScreenUpdatesOn = 1;
        MapWidth = kMapColumns;
        MapHeight = kMapRows;
        ResetMapView();
        Paint();
        Deploy();
    }

    static void Paint()
    {
        for (int x = 0; x < kMapColumns; ++x) {
            for (int y = 0; y < kMapRows; ++y) {
                const int i = HexIndex(x, y), k = (x * 13 + y * 7) % 23;
                gBlock[i] = HexCell{};
                gRiver[i] = gRoad[i] = gPaved[i] = gField[i] = gSmoke[i] = -1;
                gTerId[i] = 1;
                gTerrain[i] = static_cast<std::int16_t>((k < 15 ? 1 : k < 19 ? 3 : 22) * 250 + 31 + k);
                gEdge[i] = HexEdgeRecord{};
                if (k % 5 == 0) gEdge[i] = {2, {3 * 250 + 4, 3 * 250 + 11, -1, -1, -1, -1}};
                if (k == 3 || k == 8) {
                    gField[i] = static_cast<std::int16_t>(9 * 250 + k);
                    gBlock[i].TerrainFlags |= Terrain::Trees;
                }
                if (y % 9 == 4) {
                    gRoad[i] = 24 * 250;
                    gBlock[i].TerrainFlags |= Terrain::SecondaryRoad;
                }
                if (k == 11) {
                    gPaved[i] = static_cast<std::int16_t>(29 * 250 + x % 20);
                    gBlock[i].TerrainFlags |= Terrain::WoodBuilding;
                }
                if (k == 17) gSmoke[i] = 32 * 250 + 3;
            }
        }
        ShowSmoke = 1;
    }

    static void Deploy()
    {
        UnitCount = kMaxUnits;
        ScenarioState.Nation[0] = 7;
        ScenarioState.Nation[1] = 11;
        for (int i = 0; i < kMaxUnits; ++i) {
            UnitRecord& u = gUnit[i];
            std::memset(&u, 0, sizeof u);
            u.InUse = 1;
            u.Side = static_cast<std::uint8_t>(i % 2);
            u.UnitClass = i % 3 == 0 ? 59 : 1;
            u.Icon = static_cast<std::int16_t>(1 + i % 54);
            u.HullFacing = u.TurretFacing = static_cast<std::int16_t>((i * 37) % 360);
            u.Carrier = -1;
            u.UnitNation = u.Side == 0 ? 7 : 11;
            MapObjectRecord& o = gLoc[i];
            o.X = static_cast<std::int16_t>(1 + (i * 7919) % (kMapColumns - 2));
            o.Y = static_cast<std::int16_t>(1 + (i * 104729) % (kMapRows - 2));
            o.Height = 0;
            o.Hidden = static_cast<std::uint8_t>(i % 4 == 1);
            o.StackIndex = 0;
            o.StackCount = 1;
            SetUnitDisplayIcon(static_cast<std::int16_t>(u.Side), static_cast<std::int16_t>(i));
        }
        gPref[PREF_ID_TAG] = 1;
        gPref[PREF_HEX_SIDE] = 1;
        PlaceUnitMarkers();
    }
};

// The banks' folder and the pool once a process; the battle anew each call.
BigMap& Map()
{
    static BigMap map;
    BigMap::BuildBattle();
    return map;
}

void BM_RedrawTacticalMap(benchmark::State& state)
{
    Map();
    SetZoomLevel(static_cast<std::int16_t>(state.range(0)));
    ViewState.ViewOriginX = 60;
    ViewState.ViewOriginY = 70;
    ClampViewOrigin();
    RedrawTacticalMap(0, 0);  // builds and loads the banks of this zoom level
    std::int64_t redraws = 0;
    for (auto _ : state) {
        RedrawTacticalMap(0, 0);
        benchmark::ClobberMemory();
        ++redraws;
    }
    state.counters["redraws"] = static_cast<double>(redraws);
    state.counters["units"] = UnitCount;
}
BENCHMARK(BM_RedrawTacticalMap)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The first visit to a zoom level with the starter folder's files: the
// picture cache empty, one repaint loads every bank the view draws.
void BM_FirstVisitToAShippedZoomLevel(benchmark::State& state)
{
    Map();
    const int level = static_cast<int>(state.range(0));
    int banks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        while (EvictOldestBlock(-1)) {
        }
        ForgetDecodedBanks();
        SetZoomLevel(static_cast<std::int16_t>(level));
        ViewState.ViewOriginX = 60;
        ViewState.ViewOriginY = 70;
        ClampViewOrigin();
        state.ResumeTiming();
        RedrawTacticalMap(0, 0);
        benchmark::ClobberMemory();
        banks = 0;
        for (void* b : gTerrainBanks[static_cast<std::size_t>(level)]) banks += b != nullptr ? 1 : 0;
    }
    state.counters["banks_loaded"] = banks;
}
BENCHMARK(BM_FirstVisitToAShippedZoomLevel)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
