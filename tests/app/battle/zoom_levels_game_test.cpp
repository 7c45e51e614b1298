// Every zoom level visited from the opening menu in a copy of the starter
// folder, which ships every terrain bank at every level: on the deployment
// screen, on the orders screen and in MAP EDIT each level draws its map, its
// units and the status line in the frames right after the click, and nothing
// is built. A folder that lacks a level file gets it built on first sight,
// with the same bytes the starter folder ships.
#include <map>

#include "formats/file_io.h"

#include "game/core/files/data_files.h"

#include "game/rules/setup/nation_grid.h"

#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

namespace fs = std::filesystem;

// Frames from the click on a zoom button to the check: a level that had to
// be built would still be building (a bank takes hundreds of frames).
constexpr int kSettleFrames = 8;

// The level files of the folder and their bytes.
std::map<std::string, std::vector<std::uint8_t>> LevelFiles()
{
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& e : fs::directory_iterator(ResolveGamePath("Game Data\\Graphics"))) {
        const std::string n = e.path().filename().string();
        if (n.size() == 11 && (n[0] == 'T' || n[0] == 't') && n[5] == 'z' && n[6] != '4')
            fmt::ReadWholeFile(e.path().string(), files[n]);
    }
    return files;
}

// Status line ink: the line shows more than its background.
void ExpectStatusLineDrawn(const std::string& what, const PaneRect& p)
{
    if (ColoursIn(p.x0, p.y0, p.x1, p.y1).size() < 2)
        Fault(what + ": the status line is blank (" + std::to_string(p.x0) + "," + std::to_string(p.y0) + " to " +
              std::to_string(p.x1) + "," + std::to_string(p.y1) + ")");
}

struct Visit {
    std::string prefix;
    ScreenDriver::Ready onScreen;
    std::int16_t levelUp, levelDown;  // the buttons that raise and lower the level
    int side;                         // whose units are drawn; -1: none to look for
    bool statusBelowMap = false;      // MAP EDIT: the hex's line under the map (its top line is the hover help)
};

// One click a level: down to 0, then up to 5; each level checked a few
// frames after its click, with no progress mark printed on the way.
void VisitEveryLevel(ScreenDriver& d, const Visit& v)
{
    static std::map<std::string, std::vector<std::uint8_t>> before;
    d.When(v.prefix + ": the level files as shipped", v.onScreen, [](StepInput&) {
        before = LevelFiles();
        if (before.size() < 100) Fault("the folder ships " + std::to_string(before.size()) + " level files");
    });
    for (int level : {3, 2, 1, 0, 1, 2, 3, 4, 5}) {
        const std::string name = v.prefix + "_zoom" + std::to_string(level);
        d.When(name + ": click", v.onScreen, [v, level, &d](StepInput& in) {
            if (ViewState.ZoomLevel == level) return;
            d.ForgetPrinted();
            in.Button(ViewState.ZoomLevel > level ? v.levelDown : v.levelUp).Wait(kSettleFrames);
        });
        d.When(name, v.onScreen, [v, name, level, &d](StepInput&) {
            if (ViewState.ZoomLevel != level) return Fault(name + ": the zoom level is " + std::to_string(ViewState.ZoomLevel));
            if (d.WasPrinted(">") || d.WasPrinted(".")) Fault(name + ": the level was built behind a progress row");
            WriteFramePng(name + ".png");
            ExpectPaneFilled(name);
            const PaneRect& map = gPaneRects[kPaneMapView];
            ExpectStatusLineDrawn(name, v.statusBelowMap ? PaneRect{map.x0, map.y1, map.x1, 480} : gPaneRects[kPaneStatusLine]);
            if (v.side >= 0) ExpectUnitsDrawn(v.side, name);
        });
    }
    d.When(v.prefix + ": no level file was written", v.onScreen, [v](StepInput&) {
        if (LevelFiles() != before) Fault(v.prefix + ": a zoom visit changed the shipped level files");
    });
}

class ZoomLevelsGame : public WholeGame {};

TEST_F(ZoomLevelsGame, EveryLevelDrawsAtOnceOnTheOrdersScreen)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        HotSeatOrders(d, 0);
        VisitEveryLevel(d, {"zoom_orders", [] { return OnOrdersScreen() && ViewingSide == 0; }, kZoomIn, kZoomOut, 0});
    }), ::testing::ExitedWithCode(0), "");
}

TEST_F(ZoomLevelsGame, EveryLevelDrawsAtOnceOnTheDeploymentScreen)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartScenario(d, 3);
        SideZeroDeploysByHand(d);
        VisitEveryLevel(d, {"zoom_deployment", [] { return ScreenDriver::ShowsButton(kQuitDeployScreen) && ViewingSide == 0; },
                            kDeployZoomIn, kDeployZoomOut, 0});
    }), ::testing::ExitedWithCode(0), "");
}

TEST_F(ZoomLevelsGame, EveryLevelDrawsAtOnceInMapEdit)
{
    constexpr std::int16_t kEditorButton = 6, kRussia = 11;
    static const auto onSetup = [] { return ScreenDriver::ShowsButton(1400) && ScreenDriver::ShowsButton(1902); };
    static const auto onMapEdit = [] { return ScreenDriver::ShowsButton(300) && ScreenDriver::ShowsButton(26); };
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.When("the opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && ScreenDriver::Shows("EDITOR"); },
               [](StepInput& in) { in.Button(kEditorButton); });
        d.When("a random map on the editor's set-up", [] { return onSetup(); }, [](StepInput& in) {
            in.Button(1001).Wait(10).Button(GridButtonOfNation(kRussia)).Wait(10).Button(1400).Wait(30);
        });
        ScreenDriver* driver = &d;
        d.When("MAP EDIT", [driver] { return onSetup() && driver->WasPrinted("MEETING ENGAGEMENT"); },
               [](StepInput& in) { in.Button(1402); });
        // The editor's random map has no units: the map and the status line are looked at.
        VisitEveryLevel(d, {"zoom_map_edit", [] { return onMapEdit(); }, 2, 3, -1, true});
    }), ::testing::ExitedWithCode(0), "");
}

// Without the shipped level-2 files, the first visit to level 2 builds the
// banks the view draws, and the game writes the bytes the starter folder ships.
TEST_F(ZoomLevelsGame, AMissingLevelFileIsBuiltWithTheShippedBytes)
{
    static std::map<std::string, std::vector<std::uint8_t>> shipped;
    shipped.clear();
    for (const auto& e : fs::directory_iterator(folder_ / "game data" / "graphics")) {
        const std::string n = e.path().filename().string();
        if (n.size() == 11 && n[0] == 'T' && n[5] == 'z' && n[6] == '2') {
            ASSERT_TRUE(fmt::ReadWholeFile(e.path().string(), shipped[n]));
            fs::remove(e.path());
        }
    }
    ASSERT_GT(shipped.size(), 10u);
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        HotSeatOrders(d, 0);
        const auto onOrders = [] { return OnOrdersScreen() && ViewingSide == 0; };
        d.WhenUntil(
            "zoom to level 2", onOrders,
            [](StepInput& in) {
                in.Button(ViewState.ZoomLevel > 2 ? kZoomOut : kZoomIn);
                in.Wait(3000);
            },
            [] { return ViewState.ZoomLevel == 2; });
        d.When("level 2 drawn", onOrders, [](StepInput&) {
            int built = 0;
            for (const auto& [name, bytes] : shipped) {
                std::vector<std::uint8_t> now;
                if (!fs::exists(ResolveGamePath("Game Data\\Graphics\\" + name))) continue;
                ++built;
                if (!fmt::ReadWholeFile(ResolveGamePath("Game Data\\Graphics\\" + name), now) || now != bytes)
                    Fault("the built " + name + " differs from the shipped one");
            }
            if (built == 0) Fault("no level-2 file was built");
            ExpectPaneFilled("rebuilt_zoom2");
            ExpectUnitsDrawn(0, "rebuilt_zoom2");
        });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
