// The whole game started headless in a copy of the starter folder, driven by
// a scripted click on EXIT. Each run happens in a child process, so its exit code is
// the process's own.
#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/draw_primitives.h"
#include "platform/scripted_input.h"

#include "game/core/files/leader_names.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/ob/ob_image.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/setup/setup_state.h"
#include "game/data/shell/settings.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/panels.h"

#include "game/app/shell/startup.h"

#include "tests/common/game_folder_test.h"
#include "tests/common/screen_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWrongTitle = 42;
constexpr int kExitIgnored = 43;
constexpr int kWrongStartState = 44;
constexpr std::uint64_t kFrameLimit = 300;
// The opening menu's EXIT button on a 640 x 480 screen.
constexpr int kExitX = 454 + 20, kExitY = 413 + 10;

// The start values the opening menu sees with the starter folder's settings and
// preferences (the map takes its size from the preference file)
// (the map view's reset leaves every map object as bytes of 255).
bool StartStateAsExpected()
{
    return ScenarioState.Nation[0] == gSettings.QDXPlayer0 && ScenarioState.Nation[1] == gSettings.QDXPlayer1 &&
           ScenarioState.Month == gSettings.QDXScenarioMonth && ScenarioState.Year == gSettings.QDXScenarioYear &&
           ScenarioState.Season == 1 && MapWidth == gPref[PREF_MAP_WIDTH] && MapHeight == gPref[PREF_MAP_HEIGHT] &&
           gPref[PREF_MAP_WIDTH] == 100 && gPref[PREF_MAP_HEIGHT] == 80 && gExtraBlock.StartupMark == 1 &&
           gLoc[0].X == -1 && gLoc[31999].Y == -1 && gLoc[31999].StackCount == 255 && std::strcmp(gRankTitles[98][10], "Gen") == 0 &&
           gLeaderNames[7][0][0] != '\0' && gPaneClips[kPaneMapView].x1 == 533 && CheckPool() == 1 &&
           gResources.currentFont == kQdFont4 && gObFileNumber == 12 && gResources.fonts[kQdFont4].lineHeight > 0;
}

// The forked game inherits this process's tables: start each case from the
// reset state a fresh process has (an e-mail password left by another case
// would make the game skip its preferences file).
class GameStartTest : public GameFolderTest {
protected:
    GameStartTest() : GameFolderTest("game") {}

    void Remove(const char* name) { ASSERT_TRUE(fs::remove(folder / name)) << name; }
    void Overwrite(const char* name, const std::string& bytes)
    {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Truncated(const char* name, std::size_t keep)
    {
        std::ifstream in(folder / name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return bytes.substr(0, keep);
    }

    // Runs in the child: the game in the folder, EXIT clicked after a few frames (or a
    // close request instead), exit with GameMain's result. A run that
    // outlasts its input ends with its own code.
    [[noreturn]] void RunGame(bool closeInsteadOfEsc = false, bool introFirst = false)
    {
        fs::current_path(folder);
        static plat::ScriptedInput script;
        // The closing screen's pauses pass on a clock that moves at every reading.
        static screen_test::SteppingClock clock(100);
        plat::SetClockSource(&clock);
        plat::WindowLayer& layer = GameWindowLayer();
        // The parent process may have pumped frames already; count this run's own.
        static std::uint64_t firstFrame = 0;
        firstFrame = layer.FrameCount();
        if (closeInsteadOfEsc) {
            script.CloseAfterEnd(3);
        } else if (introFirst) {
            script.Key(firstFrame + 5, 27);  // Esc ends the picture
            script.Click(firstFrame + 40, kExitX, kExitY);
        } else {
            script.Click(firstFrame + 5, kExitX, kExitY);
        }
        layer.SetScriptedInput(&script);
        layer.SetPresentHook([](const plat::CapturedFrame&) {
            const char* title = SDL_GetWindowTitle(GameWindowLayer().NativeWindow());
            if (title == nullptr || std::strcmp(title, kWindowTitle) != 0) std::_Exit(kWrongTitle);
            if (GameWindowLayer().FrameCount() - firstFrame > kFrameLimit) std::_Exit(kExitIgnored);
            // The start state as the menu finds it; the menu's own screens change fonts and tables.
            static bool checked = false;
            if (!checked && !StartStateAsExpected()) std::_Exit(kWrongStartState);
            checked = true;
        });
        std::exit(GameMain());
    }
};

TEST_F(GameStartTest, ExitInTheOpeningMenuEndsWithZero)
{
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(0), "");
}

TEST_F(GameStartTest, ClosingTheWindowEndsWithZero)
{
    EXPECT_EXIT(RunGame(true), ::testing::ExitedWithCode(0), "");
}

TEST_F(GameStartTest, AMissingFontEndsWithThree)
{
    Remove("game data/fonts/qdfont7.dat");
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(3), "");
}

TEST_F(GameStartTest, ACorruptFontEndsWithThree)
{
    Overwrite("game data/fonts/font1.dat", Truncated("game data/fonts/font1.dat", 40));
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(3), "");
}

TEST_F(GameStartTest, AMissingInterfaceShapeEndsWithFour)
{
    Remove("game data/graphics/krmuz.shp");
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(4), "");
}

TEST_F(GameStartTest, ACorruptMenuSheetEndsWithFour)
{
    Overwrite("game data/graphics/actmenu.shp", "1.10\xff\xff\xff\x7f");
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(4), "");
}

TEST_F(GameStartTest, AMissingPalettePictureEndsWithFiveAndItsMessage)
{
    Remove("game data/pictures/interface/palette.lbm");
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(5), "palette.lbm not loaded");
}

TEST_F(GameStartTest, ATruncatedPalettePictureEndsWithFive)
{
    Overwrite("game data/pictures/interface/palette.lbm", Truncated("game data/pictures/interface/palette.lbm", 30));
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(5), "palette.lbm not loaded");
}

TEST_F(GameStartTest, BrokenSettingsCyclingAndCursorFilesStillStart)
{
    Overwrite("game data/ORLOGAME.INI", std::string("[screen\x00\xff ScreenWidth=9999999999\n[graphics]\nGraphdelay=", 52));
    Overwrite("game data/cycle.dat", "240 243 4\nnonsense\n");
    fs::create_directories(folder / "game data/pictures/interface");
    Overwrite("game data/pictures/interface/arrow.cur", "\x00\x00\x02\x00\x01");
    Overwrite("game data/pictures/interface/small.ico", "not an icon");
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(0), "");
}

TEST_F(GameStartTest, DebugFileIsCreatedEmpty)
{
    Overwrite("game data/ORLOGAME.INI", "[debug]\nFLAGDebugFileOn=1\n");
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(fs::exists(folder / "debug.txt"));
    EXPECT_EQ(fs::file_size(folder / "debug.txt"), 0u);
    EXPECT_TRUE(fs::exists(folder / "PBEMPaths.txt"));
}

TEST_F(GameStartTest, StartUpCreatesTheSlotLedgerOnlyWhenThereIsNone)
{
    const fs::path ledger = folder / "DxScreens.dll";
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(0), "");
    ASSERT_EQ(fs::file_size(ledger), 394000u);
    const std::string kept(394000, '\x05');
    Overwrite("DxScreens.dll", kept);
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(0), "");
    std::ifstream in(ledger, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
}

TEST_F(GameStartTest, TheIntroPictureGivesWayToEsc)
{
    Overwrite("game data/ORLOGAME.INI", "[screen]\nShowIntro=1\n");
    EXPECT_EXIT(RunGame(false, true), ::testing::ExitedWithCode(0), "");
}

TEST_F(GameStartTest, AScreenTooLargeForThePoolEndsWithTwo)
{
    // 8192 x 6144 bytes of work buffer do not fit the 40,000,000-byte pool.
    Overwrite("game data/ORLOGAME.INI", "[screen]\nScreenWidth=8192\nLaunchInFullScreen=1\n");
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(2), "");
}

TEST_F(GameStartTest, NoDebugFileWithoutTheSetting)
{
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(folder / "debug.txt"));
}

// BATTLE on the opening menu opens the battle set-up with player 1's flag
// box lit; its EXIT goes back to the menu without building a battle, and the
// menu's EXIT ends the game. The child exits with 46 when the set-up never
// showed what the player sees there.
TEST_F(GameStartTest, BattleOpensTheSetUpAndItsExitGoesBackToTheMenu)
{
    constexpr int kSetupNotSeen = 46;
    auto run = [this] {
        fs::current_path(folder);
        static plat::ScriptedInput script;
        static screen_test::SteppingClock clock(100);
        plat::SetClockSource(&clock);
        plat::WindowLayer& layer = GameWindowLayer();
        static std::uint64_t first = 0;
        first = layer.FrameCount();
        script.Click(first + 5, 58 + 20, 381 + 10);    // BATTLE
        script.Click(first + 80, 440 + 20, 385 + 10);  // the set-up's EXIT
        script.Click(first + 160, kExitX, kExitY);     // the menu's EXIT
        layer.SetScriptedInput(&script);
        static bool setupSeen = false;
        static bool cancelled = false;  // the menu's next rebuild clears the mark again
        layer.SetPresentHook([](const plat::CapturedFrame&) {
            if (GameWindowLayer().FrameCount() - first > 400) std::_Exit(kExitIgnored);
            if (gSetupMarks.Cancelled == 1) cancelled = true;
            const ButtonRecord* visibility = PressableButtonAt(324 + 3, 312 + 3);
            if (visibility != nullptr && visibility->Id == 1900 &&
                plat::GetPixel(gPanes[kPaneWholeScreen], 233, 300) == 14 &&
                plat::GetPixel(gPanes[kPaneWholeScreen], 361, 300) == 3)
                setupSeen = true;
        });
        const int result = GameMain();
        std::exit(setupSeen && cancelled ? result : kSetupNotSeen);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

} // namespace
