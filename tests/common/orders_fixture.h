// The orders screen on the hot-seat starter scenario, on the headless screen,
// with a screen driver: side 0's first unit stands alone on open ground in
// the middle of the map; side 1's first unit waits off the map.
#pragma once

#include <algorithm>

#include <gtest/gtest.h>

#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/battle/selection_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/preferences_file.h"

#include "game/rules/map/hex_queries.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/picture_banks.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"

#include "game/screens/battle/orders_screen.h"
#include "game/screens/battle/orders_screen_parts.h"

#include "tests/common/battle_fixture.h"

namespace orders_test {

// Rounds of every kind in the unit's four weapons: what firing uses up.
inline int TotalAmmo(std::int16_t u)
{
    int n = 0;
    for (int w = 0; w < 4; ++w)
        for (int k = 0; k < 4; ++k) n += gUnit[u].Ammo[w][k];
    return n;
}

class OrdersScreen : public battle_test::WholeBattle {
protected:
    void SetUp() override
    {
        WholeBattle::SetUp();
        LoadMapPictures();
        // The preferences (the spotting strengths), the view's size in hexes and a seeded
        // generator, as start-up leaves them: the game reseeds from the clock at its menus and
        // keeps the generator out of the battle reset, so without a seed of its own a test's
        // rolls would be those that the tests before it in the process left.
        StartAsTheGameDoes();
        LoadScenario(battle_test::kHotSeatSlot);
        ControlMode = 2;
        ScenarioState.Turn = 1;
        ScenarioState.BattlePhase = PhaseSide0Turn;
        // Plain, level ground everywhere, whatever ridge or woods the scenario's map has.
        std::fill(std::begin(gTerrain), std::end(gTerrain), std::int16_t{1});
        for (HexCell& c : gBlock) c.Level = c.TopLevel = 0;
        own = FirstUnitOfSide(0);
        enemy = FirstUnitOfSide(1);
        ASSERT_GE(own, 0);
        ASSERT_GE(enemy, 0);
        // Everyone else waits off the map, out of the way.
        for (int n = 0; n < UnitCount; ++n)
            if (gLoc[n].X >= 0 && n != own && n != enemy) RemoveMapObject(static_cast<std::int16_t>(n));
        PlaceMapObject(own, kOwnX, kOwnY);
        RemoveMapObject(enemy);  // placed by the tests that need an enemy
        // The pointer rests mid-map: at a screen edge it would scroll the map.
        gInputState.mouseX = 267;
        gInputState.mouseY = 228;
    }

    void TearDown() override
    {
        gInputState = InputState{};
        ResetMapView();
        WholeBattle::TearDown();
    }

    static bool OnOrdersScreen() { return battle_test::ScreenDriver::ShowsButton(kOrdersEndHalfTurn); }

    // The screen point of the hex's centre as the map view shows it now.
    static void HexPoint(int hx, int hy, int& x, int& y)
    {
        std::int16_t px, py;
        HexCentreToScreen(static_cast<std::int16_t>(hx - ViewState.ViewOriginX),
                          static_cast<std::int16_t>(hy - ViewState.ViewOriginY), px, py);
        x = px + gPaneRects[kPaneMapView].x0;
        y = py + gPaneRects[kPaneMapView].y0;
    }

    // The screen up and its first rebuild done (the view centred on the unit).
    void ScreenUp()
    {
        driver.When("orders screen up", [] { return OnOrdersScreen(); },
                    [](battle_test::StepInput& in) { in.Wait(10); });
    }

    // Q, then y once the question shows, to end the half-turn.
    void EndTurn()
    {
        driver.When("ask to end the half-turn", [] { return OnOrdersScreen(); },
                    [this](battle_test::StepInput& in) {
                        driver.ForgetPrinted();
                        in.Key('Q');
                    });
        driver.When("end the half-turn", [this] { return driver.WasPrinted("Do you want to end your turn now? Y/N"); },
                    [](battle_test::StepInput& in) { in.Key('Y'); });
    }

    static constexpr std::int16_t kOwnX = 20, kOwnY = 20;
    std::int16_t own = -1, enemy = -1;
};

} // namespace orders_test
