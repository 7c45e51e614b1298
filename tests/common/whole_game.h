// The whole game as a player meets it: GameMain in a copy of the starter
// folder, in a child process (the game's start-up and shutdown run once a
// process), driven from the opening menu by a screen driver. What the child
// finds wrong it prints, and it ends with a code of its own.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/png_writer.h"

#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/flow/battle_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"

#include "game/screens/save/slot_screens.h"

#include "game/app/shell/startup.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_driver.h"
#include "tests/common/screen_fixture.h"
#include "tests/common/starter_copy.h"

namespace whole_game {

using battle_test::ScreenDriver;
using battle_test::StepInput;

inline constexpr int kFailed = 7;

// The opening menu's buttons and the list's first row.
inline constexpr std::int16_t kSavedGamesRotation = 200, kScenariosButton = 201, kStartButton = 101;
inline constexpr std::int16_t kFirstRow = 500;
// The player control screen, the security menu and the turn menu.
inline constexpr std::int16_t kSide0Control = 180, kSide1Control = 182, kControlContinue = 199;
inline constexpr std::int16_t kSecurityContinue = 2, kStartTurn = 2;
// The orders screen's zoom buttons and its end-of-half-turn button.
inline constexpr std::int16_t kZoomIn = 18, kZoomOut = 19, kEndHalfTurn = 26;
// The deployment screen's quit and zoom buttons.
inline constexpr std::int16_t kQuitDeployScreen = 21, kDeployZoomIn = 9, kDeployZoomOut = 10;

// A fault seen on the way: printed at once, and the child's code at its end.
inline int& Faults()
{
    static int faults = 0;
    return faults;
}
inline void Fault(const std::string& what)
{
    std::fprintf(stderr, "whole game: %s\n", what.c_str());
    std::fflush(stderr);
    ++Faults();
}
[[noreturn]] inline void Fail(const std::string& what)
{
    Fault(what);
    std::_Exit(kFailed);
}

inline bool OnOrdersScreen() { return ScreenDriver::ShowsButton(kEndHalfTurn); }

// The last presented frame in a PNG under the build folder's test output.
inline void WriteFramePng(const std::string& name)
{
    const plat::CapturedFrame& f = GameWindowLayer().LastFrame();
    std::filesystem::create_directories(KRV_TEST_OUTPUT);
    std::string error;
    if (!plat::WritePalettePng(std::string(KRV_TEST_OUTPUT) + "/" + name, f.width, f.height, f.pixels, f.palette, &error))
        Fail("cannot write " + name + ": " + error);
}

// The colours of the presented frame in the rectangle of the 640 x 480 layout.
inline std::set<int> ColoursIn(int x0, int y0, int x1, int y1)
{
    int ox = 0, oy = 0;
    GetScreenOrigin(gScreenLayout, ox, oy);
    const plat::CapturedFrame& f = GameWindowLayer().LastFrame();
    std::set<int> colours;
    for (int y = oy + y0; y < oy + y1 && y < f.height; ++y)
        for (int x = ox + x0; x < ox + x1 && x < f.width; ++x) colours.insert(f.pixels[static_cast<std::size_t>(y * f.width + x)]);
    return colours;
}
// How many pixels of the presented frame in the rectangle have the colour.
inline int FramePixelsOf(int colour, int x0, int y0, int x1, int y1)
{
    int ox = 0, oy = 0;
    GetScreenOrigin(gScreenLayout, ox, oy);
    const plat::CapturedFrame& f = GameWindowLayer().LastFrame();
    int n = 0;
    for (int y = oy + y0; y < oy + y1 && y < f.height; ++y)
        for (int x = ox + x0; x < ox + x1 && x < f.width; ++x) n += f.pixels[static_cast<std::size_t>(y * f.width + x)] == colour ? 1 : 0;
    return n;
}

// The units of the side on the map whose hex the view shows whole. A unit
// whose OB entry is gone has no icon to draw (the loader found no type).
inline std::vector<int> UnitsInView(int side)
{
    std::vector<int> units;
    for (int n = 0; n < UnitCount; ++n) {
        const MapObjectRecord& o = gLoc[n];
        if (!gUnit[n].InUse || gUnit[n].Side != side || gUnit[n].Icon == 0 || o.X < 0 || o.X >= MapWidth || o.Y < 0 || o.Y >= MapHeight) continue;
        const int c = o.X - ViewState.ViewOriginX, r = o.Y - ViewState.ViewOriginY;
        if (c >= 0 && r >= 0 && c < ViewState.ViewColumns && r < ViewState.ViewRows) units.push_back(n);
    }
    return units;
}

// The pixels of the map pane's rectangle in the frame.
inline std::vector<std::uint8_t> MapPanePixels(const plat::CapturedFrame& f)
{
    const auto& p = gPaneRects[kPaneMapView];
    std::vector<std::uint8_t> out;
    for (int y = p.y0; y < p.y1; ++y)
        for (int x = p.x0; x < p.x1; ++x) out.push_back(f.pixels[static_cast<std::size_t>(y * f.width + x)]);
    return out;
}

// Checks, on the presented frame, that each unit of the side whose hex is in
// view has an icon drawn there: the pixels round its hex centre differ from
// the same map drawn with the units taken off. The map pane is then drawn
// again as it was, so the game goes on unchanged.
inline void ExpectUnitsDrawn(int side, const std::string& what)
{
    const plat::CapturedFrame frame = GameWindowLayer().LastFrame();
    const std::vector<int> units = UnitsInView(side);
    if (units.empty()) return Fault(what + ": no unit of side " + std::to_string(side) + " in view");
    std::vector<MapObjectRecord> saved(gLoc, gLoc + kMaxUnits);
    for (int n = 0; n < kMaxUnits; ++n) gLoc[n].X = gLoc[n].Y = -1;
    RedrawTacticalMap(0, static_cast<std::int16_t>(side));
    std::copy(saved.begin(), saved.end(), gLoc);
    const plat::Buffer& bare = gCompositionBuffer;
    const int w = CurrentZoomGeometry().W;
    const auto& pane = gPaneRects[kPaneMapView];
    std::string missing;
    for (int n : units) {
        std::int16_t cx = 0, cy = 0;
        HexCentreToScreen(static_cast<std::int16_t>(gLoc[n].X - ViewState.ViewOriginX),
                          static_cast<std::int16_t>(gLoc[n].Y - ViewState.ViewOriginY), cx, cy);
        int differ = 0;
        for (int dy = -w / 2; dy <= w / 2; ++dy)
            for (int dx = -w / 2; dx <= w / 2; ++dx) {
                const int x = pane.x0 + cx + dx, y = pane.y0 + cy + dy;
                if (x < pane.x0 || y < pane.y0 || x >= pane.x1 || y >= pane.y1) continue;
                const std::size_t i = static_cast<std::size_t>(y * frame.width + x);
                differ += frame.pixels[i] != bare.Pixels()[i] ? 1 : 0;
            }
        if (differ < 3) missing += " " + std::string(gUnit[n].Name) + "@" + std::to_string(gLoc[n].X) + "," + std::to_string(gLoc[n].Y);
    }
    RedrawTacticalMap(0, static_cast<std::int16_t>(side));
    if (!missing.empty()) Fault(what + ": no icon drawn for" + missing);
}

// The map starts at the pane's top-left corner and covers the pane as far
// as the map reaches: no row of the pane above the map's last row is all black.
inline void ExpectPaneFilled(const std::string& what)
{
    const plat::CapturedFrame& f = GameWindowLayer().LastFrame();
    const auto& p = gPaneRects[kPaneMapView];
    const ZoomGeometry& g = CurrentZoomGeometry();
    const int mapRows = MapHeight - ViewState.ViewOriginY - 1;
    const int height = std::min(p.y1 - p.y0, mapRows * g.R);
    int blackRows = 0;
    for (int y = p.y0; y < p.y0 + height; ++y) {
        bool black = true;
        for (int x = p.x0; x < p.x1 && black; ++x) black = f.pixels[static_cast<std::size_t>(y * f.width + x)] == 0;
        blackRows += black ? 1 : 0;
    }
    if (blackRows > 2)
        Fault(what + ": " + std::to_string(blackRows) + " rows of the map pane are black (view origin " +
              std::to_string(ViewState.ViewOriginX) + "," + std::to_string(ViewState.ViewOriginY) + ", " +
              std::to_string(ViewState.ViewColumns) + " x " + std::to_string(ViewState.ViewRows) + " on a map of " +
              std::to_string(MapWidth) + " x " + std::to_string(MapHeight) + ")");
}

// The frame at the zoom level: a PNG of it, the map drawn over the pane and
// every unit of the viewing side in view drawn; the view holds the hex the
// zoom centres on.
inline void CheckZoomFrame(const std::string& name, int level)
{
    if (ViewState.ZoomLevel != level) Fault(name + ": the zoom level is " + std::to_string(ViewState.ZoomLevel));
    WriteFramePng(name + ".png");
    ExpectPaneFilled(name);
    ExpectUnitsDrawn(ViewingSide, name);
    const int c = CursorX - ViewState.ViewOriginX, r = CursorY - ViewState.ViewOriginY;
    if (c < 0 || r < 0 || c >= ViewState.ViewColumns || r >= ViewState.ViewRows)
        Fault(name + ": the cursor hex " + std::to_string(CursorX) + "," + std::to_string(CursorY) + " is out of view");
}

class WholeGame : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = std::filesystem::temp_directory_path() / ("krv_whole_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(folder_);
        krv_test::CopyStarterFolder(folder_);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder_);
        BattleTest::TearDown();
    }

    // In the child: the game from GameMain with the driver's steps (`script`
    // adds them); the child ends with 0 when every step was taken.
    template <class Script>
    [[noreturn]] void Play(Script script)
    {
        std::filesystem::current_path(folder_);
        static screen_test::SteppingClock clock(20);
        plat::SetClockSource(&clock);
        GameWindowLayer().SetFrameCapture(true);
        static ScreenDriver* driver = nullptr;
        driver = new ScreenDriver;
        driver->SetPatience(6000);
        script(*driver);
        driver->When("all done", [] { return true; }, [](StepInput&) {
            std::fflush(stdout);
            std::_Exit(Faults() == 0 ? 0 : kFailed);
        });
        GameMain();
        Fail("the game ended before the last step; pending: " + driver->Pending());
    }

    // The opening menu: the scenario list, the slot's row, START.
    static void StartScenario(ScreenDriver& d, int slot)
    {
        const std::string label = ListRowLabel(ListScenarios, slot);
        d.When("the opening menu", [] { return ScreenDriver::ShowsButton(kScenariosButton); },
               [](StepInput& in) { in.Button(kScenariosButton); });
        d.When("the scenario list", [label] { return ScreenDriver::Shows(label.c_str()); },
               [slot](StepInput& in) { in.Button(static_cast<std::int16_t>(kFirstRow + slot)); });
        d.When("START", [] { return ScreenDriver::ShowsButton(kStartButton); },
               [](StepInput& in) { in.Button(kStartButton); });
    }
    // The player control screen: both sides human, Continue; no password.
    static void BothHuman(ScreenDriver& d)
    {
        BothHumanContinue(d);
        d.When("no password", [] { return ScreenDriver::Shows("Password"); },
               [](StepInput& in) { in.Button(kSecurityContinue); });
    }
    // The player control screen: both sides human, Continue.
    static void BothHumanContinue(ScreenDriver& d)
    {
        d.WhenUntil(
            "both sides human", [] { return ScreenDriver::ShowsButton(kControlContinue); },
            [](StepInput& in) {
                if (ComputerSide[0] != 0) in.Button(kSide0Control);
                else if (ComputerSide[1] != 0) in.Button(kSide1Control);
            },
            [] { return ComputerSide[0] == 0 && ComputerSide[1] == 0; });
        d.When("Continue", [] { return ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) { in.Button(kControlContinue); });
    }
    // Against the computer, a scenario that leaves side 1's deployment to the
    // player: the computer places it, the player leaves its screen and its
    // menu, and side 0's deployment screen comes up for the player.
    static void SideZeroDeploysByHand(ScreenDriver& d)
    {
        constexpr std::int16_t kAutoDeploy = 2, kHumanDeploy = 3, kQuitDeploy = 6;
        d.When("side 1 to the computer", [] { return ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) { in.Button(kControlContinue); });
        static bool placed = false;
        placed = false;
        d.WhenUntil(
            "side 1 deploys automatically, side 0 by hand",
            [] { return ScreenDriver::Shows("HUMAN DEPLOY") || ScreenDriver::ShowsButton(kQuitDeployScreen); },
            [](StepInput& in) {
                if (ScreenDriver::ShowsButton(kQuitDeployScreen)) {
                    if (ViewingSide == 1) in.Key('Q');
                } else if (ViewingSide == 0) {
                    in.Button(kHumanDeploy);
                } else {
                    in.Button(placed ? kQuitDeploy : kAutoDeploy);
                    placed = true;
                }
                in.Wait(20);
            },
            [] { return ScreenDriver::ShowsButton(kQuitDeployScreen) && ViewingSide == 0; });
    }
    // The turn menu of the side, then its orders screen.
    static void StartTurn(ScreenDriver& d, int side)
    {
        d.When("START TURN of side " + std::to_string(side),
               [side] { return ScreenDriver::Shows("START TURN") && ViewingSide == side; },
               [](StepInput& in) { in.Button(kStartTurn); });
        d.When("the orders screen of side " + std::to_string(side), [side] { return OnOrdersScreen() && ViewingSide == side; },
               [](StepInput& in) { in.Wait(10); });
    }
    // The scenario from the opening menu's list, both sides human, on to side 0's orders screen.
    static void HotSeatOrders(ScreenDriver& d, int slot)
    {
        StartScenario(d, slot);
        BothHuman(d);
        StartTurn(d, 0);
    }
    // A tournament file of the scenario in the game folder's tournament slot,
    // as a designer saves one (in a copy of the starter folder, so that this
    // process's tables go back to their reset state before the game forks).
    void WriteTournament(int scenario, int slot, const char* title)
    {
        {
            screen_test::StarterFolder source("whole_tournament");
            ASSERT_TRUE(LoadScenarioSlot(static_cast<std::int16_t>(scenario)));
            ASSERT_TRUE(WriteSaveFile(SaveTypeTournament, slot, 0, nullptr)) << SaveFileError();
            ASSERT_TRUE(WriteCommentFile(CommentFileName(ListTournaments, slot), title, kCommentSize));
            for (const std::string& name : {SaveFileName(SaveTypeTournament, slot, 0), CommentFileName(ListTournaments, slot)})
                std::filesystem::copy_file(source.Path() / name, folder_ / name,
                                           std::filesystem::copy_options::overwrite_existing);
        }
        ResetAllStartUpState();
    }

    std::filesystem::path folder_;
};

} // namespace whole_game
