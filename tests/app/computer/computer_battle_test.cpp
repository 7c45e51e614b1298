// The whole game from GameMain: the opening menu, the starter scenario Fulda
// Gap chosen and played against the computer. Each run is a child process
// (GameMain shuts the window layer down); it ends with code 0 once the frame
// shows what the test waits for, with another code when it never does.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/png_writer.h"

#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/flow/battle_state.h"
#include "game/data/records/records_tables.h"

#include "game/rules/computer/computer_state.h"

#include "game/view/toolkit/drawing_surfaces.h"

#include "game/app/shell/startup.h"

#include "tests/common/game_folder_test.h"
#include "tests/common/screen_driver.h"
#include "tests/common/screen_fixture.h"

namespace fs = std::filesystem;

namespace {

using battle_test::ScreenDriver;
using battle_test::StepInput;

constexpr int kNeverShown = 3;
constexpr std::int16_t kScenarioRow = 500;  // Fulda Gap, slot 0
constexpr std::int16_t kPlayer1 = 180, kContinue = 199;
constexpr std::int16_t kQuitDeploy = 6, kStartTurn = 2, kEndHalfTurn = 26;

// Pixels of the frame inside a pane of the layout that are not background.
int InkIn(const plat::CapturedFrame& f, int pane)
{
    const LayoutRect& r = gScreenLayout.pane[static_cast<std::size_t>(pane)];
    int ink = 0;
    for (int y = r.y0; y <= r.y1 && y < f.height; ++y)
        for (int x = r.x0; x <= r.x1 && x < f.width; ++x) ink += f.pixels[static_cast<std::size_t>(y * f.width + x)] != 0;
    return ink;
}

bool SideActed(int side)
{
    for (int n = 0; n < UnitCount; ++n)
        if (gUnit[n].InUse && gUnit[n].Side == side && (gUnit[n].MoveCount > 0 || gUnit[n].ShotsFired > 0)) return true;
    return false;
}

void WritePicture(const plat::CapturedFrame& f, const char* name)
{
    fs::create_directories(KRV_TEST_OUTPUT);
    std::string error;
    plat::WritePalettePng(std::string(KRV_TEST_OUTPUT) + "/" + name, f.width, f.height, f.pixels, f.palette,
                          &error);
}

class ComputerBattle : public GameFolderTest {
public:
    ComputerBattle() : GameFolderTest("computer") {}

    // The opening menu: Fulda Gap, START, and the player control screen with
    // the computer on side 1 (its default) or on both sides.
    static void ChooseFuldaGap(ScreenDriver& driver, bool computerBoth)
    {
        driver.When("scenario list", [] { return ScreenDriver::Shows("Fulda Gap: U.S.Army vs Russia, 6/1985"); },
                    [](StepInput& in) { in.Button(kScenarioRow); });
        driver.When("START", [] { return ScreenDriver::ShowsButton(kScenarioRow); },
                    [](StepInput& in) { in.Click(58 + 20, 413 + 10); });
        driver.When("player control", [] { return ScreenDriver::ShowsButton(kPlayer1 + 2) && ScreenDriver::ShowsButton(kContinue); },
                    [computerBoth](StepInput& in) {
                        if (computerBoth) in.Button(kPlayer1).Wait(10);
                        in.Button(kContinue);
                    });
        // The stored scenario's forces stand placed: each deployment menu is quit at once.
        driver.WhenUntil(
            "deployment menus", [] { return ScreenDriver::Shows("HUMAN DEPLOY"); },
            [](StepInput& in) { in.Button(kQuitDeploy); },
            [] { return !ScreenDriver::Shows("HUMAN DEPLOY"); });
    }
};

// The player (side 0) leaves deployment and ends his first half-turn at once;
// then the computer's side 1 acts: its units move or fire while the mission
// banner stands in the side panel and the map cursor is hidden.
[[noreturn]] void PlayAgainstTheComputer(const fs::path& folder)
{
    fs::current_path(folder);
    static screen_test::SteppingClock clock(100);
    plat::SetClockSource(&clock);
    static ScreenDriver driver;
    driver.SetPatience(4000);
    ComputerBattle::ChooseFuldaGap(driver, false);
    driver.When("side 0 orders menu", [] { return ScreenDriver::Shows("START TURN"); },
                [](StepInput& in) { in.Button(kStartTurn); });
    driver.When("orders screen", [] { return ScreenDriver::ShowsButton(kEndHalfTurn); },
                [](StepInput& in) { in.Wait(20).Key('Q').Wait(20).Key('Y'); });
    GameWindowLayer().SetPresentHook([](const plat::CapturedFrame& f) {
        if (ScenarioState.BattlePhase != PhaseSide1Turn || MapCursorHidden != 1 || !SideActed(1)) return;
        if (InkIn(f, kPaneSidePanel) < 200 || InkIn(f, kPaneMapView) < 2000) return;
        WritePicture(f, "computer_half_turn_against_the_player.png");
        std::_Exit(0);
    });
    GameMain();
    std::_Exit(kNeverShown);
}

// The computer plays both sides: each half-turn's orders are shown in the
// message bar while its units act.
[[noreturn]] void ComputerAgainstComputer(const fs::path& folder)
{
    fs::current_path(folder);
    static screen_test::SteppingClock clock(100);
    plat::SetClockSource(&clock);
    static ScreenDriver driver;
    driver.SetPatience(20000);
    ComputerBattle::ChooseFuldaGap(driver, true);
    static ScreenDriver* current = &driver;
    GameWindowLayer().SetPresentHook([](const plat::CapturedFrame& f) {
        // A shot fired while the computer acts, its message in the frame's message bar.
        if (MapCursorHidden != 1 || ControlMode != 3 || InkIn(f, kPaneMessageBar) < 100) return;
        bool fired = false;
        for (int n = 0; n < UnitCount; ++n) fired = fired || (gUnit[n].InUse && gUnit[n].ShotsFired > 0);
        if (!fired) return;
        WritePicture(f, "computer_half_turn_control_mode_3.png");
        std::_Exit(0);
    });
    GameMain();
    std::fprintf(stderr, "never shown: phase %d turn %d control %d printed %zu acted %d %d\n", ScenarioState.BattlePhase,
                 ScenarioState.Turn, ControlMode, current->Printed().size(), SideActed(0), SideActed(1));
    for (const std::string& t : current->Printed()) std::fprintf(stderr, "[%s]", t.c_str());
    std::_Exit(kNeverShown);
}

TEST_F(ComputerBattle, FromTheOpeningMenuTheComputerMovesAndFiresAgainstThePlayer)
{
    EXPECT_EXIT(PlayAgainstTheComputer(folder), ::testing::ExitedWithCode(0), "");
}

TEST_F(ComputerBattle, ComputerAgainstComputerShowsItsOrdersInTheMessageBar)
{
    EXPECT_EXIT(ComputerAgainstComputer(folder), ::testing::ExitedWithCode(0), "");
}

} // namespace
