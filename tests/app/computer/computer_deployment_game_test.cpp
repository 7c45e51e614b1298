// The whole game from GameMain: the opening menu starts the Sandvik Beach
// scenario, the computer deploys its Defend side with the build points, and
// the player deploying the Marines sees the defender's dragon's teeth drawn
// on the map. The game runs in a child process; its exit code is the verdict.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/png_writer.h"

#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/deployment_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/records/records_tables.h"

#include "game/rules/map/hex_queries.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"

#include "game/app/shell/startup.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_driver.h"
#include "tests/common/screen_fixture.h"
#include "tests/common/starter_copy.h"

namespace fs = std::filesystem;

namespace {

using battle_test::ScreenDriver;
using battle_test::StepInput;

constexpr int kSeen = 0;
constexpr int kNotDeployed = 50, kNoTeethInView = 51, kTeethNotDrawn = 52, kControlDiffers = 53, kTimeout = 54;
constexpr std::int16_t kBeachSlot = 10;
constexpr std::int16_t kHumanDeploy = 3, kQuitDeployScreen = 21;

struct Block {
    std::uint8_t px[9][9];
    bool operator==(const Block&) const = default;
};

bool CentreOf(int hx, int hy, int& x, int& y)
{
    const int cx = hx - ViewState.ViewOriginX, cy = hy - ViewState.ViewOriginY;
    if (cx < 0 || cy < 0 || cx >= ViewState.ViewColumns || cy >= ViewState.ViewRows) return false;
    std::int16_t px = 0, py = 0;
    HexCentreToScreen(static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy), px, py);
    x = px + gPaneRects[kPaneMapView].x0;
    y = py + gPaneRects[kPaneMapView].y0;
    return x >= 5 && y >= 5 && x < gPanes[kPaneMapView].buffer->Width() - 5 && y < gPanes[kPaneMapView].buffer->Height() - 5;
}

// The pixels round the centre of a hex of the map view as drawn now.
Block BlockAt(int hx, int hy)
{
    Block b{};
    int x = 0, y = 0;
    if (!CentreOf(hx, hy, x, y)) return b;
    const plat::Buffer& buffer = *gPanes[kPaneMapView].buffer;
    for (int dy = 0; dy < 9; ++dy)
        for (int dx = 0; dx < 9; ++dx) b.px[dy][dx] = buffer.Row(y - 4 + dy)[x - 4 + dx];
    return b;
}

// A hex of dragon's teeth alone on its hex, away from the map's edges: (x, y).
bool FindTeeth(int& tx, int& ty)
{
    for (int mx = 4; mx < MapWidth - 4; ++mx)
        for (int my = 4; my < MapHeight - 4; ++my) {
            const int i = HexIndex(mx, my);
            if (gDragon[i] && !gMine[i] && !CountUnitsAtHex(static_cast<std::int16_t>(mx), static_cast<std::int16_t>(my))) {
                tx = mx;
                ty = my;
                return true;
            }
        }
    return false;
}

// The verdict on side 0's deployment screen, its view scrolled as the
// player would scroll it to some of the teeth: the map drawn with the
// defender's teeth and again with one of them taken away differs at that
// hex and not at a plain hex beside it.
int Verdict()
{
    if (BuildPoints[1] != 0) return kNotDeployed;
    int tx = -1, ty = -1;
    if (!FindTeeth(tx, ty)) return kNoTeethInView;
    ViewState.ViewOriginX = static_cast<std::int16_t>(std::max(0, tx - ViewState.ViewColumns / 2));
    ViewState.ViewOriginY = static_cast<std::int16_t>(std::max(0, ty - ViewState.ViewRows / 2));
    RedrawTacticalMap(0, 0);
    plat::Buffer& buffer = *gPanes[kPaneMapView].buffer;
    plat::WritePalettePng(std::string(KRV_TEST_OUTPUT) + "/computer_deployed_beach.png", buffer.Width(), buffer.Height(),
                          buffer.Pixels(), plat::DisplayPalette());
    const int px = tx, py = ty + 2 < ViewState.ViewOriginY + ViewState.ViewRows - 1 ? ty + 2 : ty - 2;
    int sx = 0, sy = 0;
    if (!CentreOf(tx, ty, sx, sy) || !CentreOf(px, py, sx, sy)) return kNoTeethInView;
    RedrawTacticalMap(0, 0);
    const Block withTeeth = BlockAt(tx, ty), controlBefore = BlockAt(px, py);
    std::int16_t object = -1;
    for (int n = kBuiltObjectFirst; n <= kBuiltObjectLast; ++n)
        if (gLoc[n].X == tx && gLoc[n].Y == ty) object = static_cast<std::int16_t>(n);
    if (object < 0) return kTeethNotDrawn;
    RemoveMapObject(object);
    gDragon[HexIndex(tx, ty)] = 0;
    RedrawTacticalMap(0, 0);
    if (BlockAt(tx, ty) == withTeeth) return kTeethNotDrawn;
    if (!(BlockAt(px, py) == controlBefore)) return kControlDiffers;
    return kSeen;
}

class ComputerDeploymentGame : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
        folder = fs::temp_directory_path() / ("krv_autodeploy_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        krv_test::CopyStarterFolder(folder);
        fs::create_directories(KRV_TEST_OUTPUT);
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        BattleTest::TearDown();
    }

    [[noreturn]] void RunGame()
    {
        fs::current_path(folder);
        static screen_test::SteppingClock clock(100);
        plat::SetClockSource(&clock);
        static ScreenDriver driver;
        const std::int16_t row = 500 + kBeachSlot;
        driver.SetPatience(3000);
        driver.When("scenario list", [] { return ScreenDriver::Shows("Sandvik Beach: landing against a defence, 6/1988"); },
                    [row](StepInput& in) { in.Button(row); });
        driver.When("START", [row] { return ScreenDriver::ShowsButton(row); },
                    [](StepInput& in) { in.Click(58 + 20, 413 + 10); });
        // Player control as it comes: the Marines are the player's, the defence the computer's.
        driver.When("player control", [] { return ScreenDriver::ShowsButton(182) && ScreenDriver::ShowsButton(199); },
                    [](StepInput& in) { in.Button(199); });
        driver.When("side 0 deployment menu",
                    [] { return ScreenDriver::Shows("HUMAN DEPLOY") && ViewingSide == 0; },
                    [](StepInput& in) { in.Button(kHumanDeploy); });
        driver.When("side 0 deployment screen", [] { return ScreenDriver::ShowsButton(kQuitDeployScreen); },
                    [](StepInput& in) { in.Wait(30); });
        driver.When("the frame", [] { return true; }, [](StepInput&) { std::_Exit(Verdict()); });
        static std::uint64_t firstFrame = 0;
        firstFrame = GameWindowLayer().FrameCount();
        GameWindowLayer().SetPresentHook([](const plat::CapturedFrame&) {
            if (GameWindowLayer().FrameCount() - firstFrame > 20000) std::_Exit(kTimeout);
        });
        std::exit(GameMain());
    }

    fs::path folder;
};

TEST_F(ComputerDeploymentGame, TheDefendersDragonsTeethStandOnTheMapWhenThePlayerDeploys)
{
    EXPECT_EXIT(RunGame(), ::testing::ExitedWithCode(kSeen), "");
}

} // namespace
