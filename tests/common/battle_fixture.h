// A whole battle on a starter scenario in a copy of the starter folder, on
// the headless screen, driven through the battle driver by a screen driver.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/numbers/random.h"

#include "game/data/battle/bombard_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/map/unit_icons.h"
#include "game/data/pbem/pbem.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/preferences_file.h"

#include "game/rules/combat/reinforcements.h"
#include "game/rules/editor/map_generator.h"
#include "game/rules/setup/battle_preparation.h"
#include "game/rules/setup/battle_start_placement.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/picture_banks.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"

#include "game/screens/battle/orders_screen.h"
#include "game/screens/flow/battle_driver.h"
#include "game/screens/save/slot_screens.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_driver.h"
#include "tests/common/screen_fixture.h"

namespace battle_test {

inline constexpr std::int16_t kHotSeatSlot = 3;   // Hollfeld Ridge
inline constexpr std::int16_t kDefenceSlot = 4;   // Ostheim Drop

// The ids of the turn menus' buttons.
inline constexpr std::int16_t kAutoDeploy = 2, kHumanDeploy = 3, kQuitDeploy = 6;
inline constexpr std::int16_t kStartTurn = 2, kQuitOrders = 4;
inline constexpr std::int16_t kQuitDeployScreen = 21;
inline constexpr std::int16_t kEndHalfTurn = 26, kUndoMove = 13;

class WholeBattle : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        EXPECT_TRUE(LoadInterfaceSheet(kMenuBut1));
        EXPECT_TRUE(LoadInterfaceSheet(kKrmuzShapes));
        std::copy(std::begin(gPref), std::end(gPref), std::begin(savedPrefs_));
    }
    void TearDown() override
    {
        if (mapPictures_) ClosePictureCache();
        std::copy(std::begin(savedPrefs_), std::end(savedPrefs_), std::begin(gPref));
        BattleTest::TearDown();
    }

    // The preferences and the map view's size as start-up leaves them, and
    // the same rolls whatever ran before in this process.
    void StartAsTheGameDoes()
    {
        ReadPreferences();
        SetZoomLevel(kDefaultZoomLevel);
        SeedRandom(19850601);
    }

    // The start-up's picture cache, so that the screens draw the map (for
    // the pictures a person looks at).
    void LoadMapPictures()
    {
        ASSERT_TRUE(OpenPictureCache());
        mapPictures_ = true;
    }

    // The scenario loaded as the opening menu loads one (the player control
    // screen aside: the test says who plays).
    void LoadScenario(std::int16_t slot)
    {
        ASSERT_TRUE(LoadScenarioSlot(slot));
        ScenarioState.ScenarioLoaded = 1;
        PrepareBattleUnits();
        ResetReinforcementUnits();
    }

    // A hot-seat battle resumed as it stands while side 1 deploys after its
    // purchase: both sides then deploy by hand before the first turn.
    void HotSeatFromDeployment()
    {
        ControlMode = 2;
        gCompBuy[0] = gCompBuy[1] = 0;
        gCompDeploy[0] = gCompDeploy[1] = 0;
        ScenarioState.Turn = 0;
        ScenarioState.BattlePhase = PhaseSide1DeploysAfterPurchase;
        PlaceUnitsAtBattleStart(-1);
    }

    static bool DeployMenuOf(int side) { return ScreenDriver::Shows("HUMAN DEPLOY") && ViewingSide == side; }
    static bool OrdersMenuOf(int side) { return ScreenDriver::Shows("START TURN") && ViewingSide == side; }

    // A side deploys by hand: the deployment menu, the deployment screen
    // (with what `onScreen` does there, then q), and the menu left with QUIT DEPLOY.
    void Deploy(int side, const ScreenDriver::Act& onScreen = nullptr)
    {
        const std::string who = "side " + std::to_string(side);
        driver.When(who + " deployment menu", [side] { return DeployMenuOf(side); },
                    [](StepInput& in) { in.Button(kHumanDeploy); });
        // The deployment screen (its QUIT button is 21, key q), or the menu again
        // while the screen returns at once.
        driver.When(who + " deployment screen", [side] { return ScreenDriver::ShowsButton(kQuitDeployScreen) || DeployMenuOf(side); },
                    [onScreen](StepInput& in) {
                        if (!ScreenDriver::ShowsButton(kQuitDeployScreen)) return;
                        if (onScreen) onScreen(in);
                        in.Key('Q');
                    });
        driver.When(who + " quits deploying", [side] { return DeployMenuOf(side); },
                    [](StepInput& in) { in.Button(kQuitDeploy); });
    }

    // The screen point of a hex's centre as the map view shows it now: the
    // drawn centre, moved to the nearest point that the view's own picking
    // takes for the hex.
    static void HexOnScreen(int hx, int hy, int& x, int& y)
    {
        std::int16_t px = 0, py = 0;
        HexCentreToScreen(static_cast<std::int16_t>(hx - ViewState.ViewOriginX),
                          static_cast<std::int16_t>(hy - ViewState.ViewOriginY), px, py);
        x = px + gPaneRects[kPaneMapView].x0;
        y = py + gPaneRects[kPaneMapView].y0;
        int best = 1 << 20;
        const int cx = x, cy = y;
        for (int dy = -24; dy <= 24; ++dy)
            for (int dx = -24; dx <= 24; ++dx) {
                std::int16_t fx = -1, fy = -1, band = 0;
                if (!PixelToHex(kPaneMapView, cx + dx, cy + dy, fx, fy, band) || fx != hx || fy != hy) continue;
                if (dx * dx + dy * dy < best) {
                    best = dx * dx + dy * dy;
                    x = cx + dx;
                    y = cy + dy;
                }
            }
    }
    // The orders screen is up (its end-of-half-turn button, 26, is shown).
    static bool OnOrdersScreen() { return ScreenDriver::ShowsButton(kEndHalfTurn); }
    // Q on the orders screen, then y to the question: the half-turn ends.
    void EndHalfTurn(const std::string& name)
    {
        static const std::string kQuestion = "Do you want to end your turn now? Y/N";
        auto asked = std::make_shared<int>(-1);
        driver.WhenUntil(
            name, [] { return OnOrdersScreen(); },
            [this, asked](StepInput& in) {
                if (*asked < 0) *asked = driver.CountPrinted(kQuestion);
                in.Wait(20).Key('Q');
            },
            [this, asked] { return driver.CountPrinted(kQuestion) > *asked; });
        driver.When(name + ": yes", [] { return true; }, [](StepInput& in) { in.Key('Y'); });
    }

    // The battle report after the score: read, left with Continue, and the
    // result's text page after it left with Go On.
    void ReadReport()
    {
        driver.When("battle report", [this] { return driver.WasPrinted("BATTLE REPORT") && ScreenDriver::Shows("Continue"); },
                    [](StepInput& in) { in.Button(kEscapeButtonId); });
        driver.When("result text", [] { return ScreenDriver::Shows("Go On"); },
                    [](StepInput& in) { in.Button(3); });
    }

    // A picture of the screen once `ready` holds, for a person to look at.
    void Snap(const std::string& name, const ScreenDriver::Ready& ready)
    {
        driver.When("picture " + name, ready, [this, name](StepInput&) { screen.WritePng(name); });
    }

    std::int16_t savedPrefs_[kPreferenceCount] = {};
    bool mapPictures_ = false;
    screen_test::StarterFolder folder{"whole_battle"};
    screen_test::HeadlessScreen screen;
    ScreenDriver driver;
};

} // namespace battle_test
