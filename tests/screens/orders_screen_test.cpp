// The orders screen driven by scripted input on a starter scenario: moves,
// turns and shots given with the mouse.
#include <gtest/gtest.h>

#include "game/combat/rules/combat_state.h"
#include "game/shell/core/hexgeom.h"
#include "orders_fixture.h"

namespace orders_test {
namespace {

using battle_test::StepInput;

// Gives one order per test with the mouse and checks what it leaves in the unit, location and undo
// state. Each test queues its steps on the driver first: the click waits for OnOrdersScreen, and
// EndTurn comes last. OrdersPhaseScreen(0) then plays the queue, so the game state is checked
// after it returns, and AllDone proves that no step was left waiting.
TEST_F(OrdersScreen, AClickOnAnEmptyHexMovesTheUnitThereAlongAPath)
{
    const int toX = kOwnX, toY = kOwnY + 2;
    ScreenUp();
    driver.When("click two hexes away", [] { return OnOrdersScreen(); }, [=](StepInput& in) {
        int x, y;
        // HexPoint turns the hex into screen coordinates when the step runs, so the click follows
        // the view as it is at that moment.
        HexPoint(toX, toY, x, y);
        in.Click(x, y).Wait(20);
    });
    Snap("orders_path_move.png", [] { return OnOrdersScreen(); });
    EndTurn();
    OrdersPhaseScreen(0);
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_EQ(gLoc[own].X, toX);
    EXPECT_EQ(gLoc[own].Y, toY);
    EXPECT_GT(int{gUnit[own].MovesUsed}, 0);
    EXPECT_EQ(UndoMove.Unit, own) << "the move can be taken back";
    // The undo record holds the row the unit left, kOwnY, not the row it reached, kOwnY + 2.
    EXPECT_EQ(UndoMove.Y, kOwnY);
    EXPECT_EQ(OrdersEnded, 1);
}

TEST_F(OrdersScreen, ARightClickOnAnEmptyHexTurnsTheUnitAndCannotBeUndone)
{
    gUnit[own].Speed = 4;  // a mover: the hull turns with it
    const int toX = kOwnX - 2, toY = kOwnY;
    ScreenUp();
    driver.When("right-click west", [] { return OnOrdersScreen(); }, [=](StepInput& in) {
        int x, y;
        HexPoint(toX, toY, x, y);
        in.RightClick(x, y).Wait(20);
    });
    EndTurn();
    OrdersPhaseScreen(0);
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_EQ(gLoc[own].X, kOwnX) << "a right click never moves";
    EXPECT_EQ(gLoc[own].HullFacing, HexDirection(kOwnX, kOwnY, toX, toY));
    // The two facings are kept in different units of measure: the location takes a hex direction,
    // the unit a bearing between the same two hexes.
    EXPECT_EQ(gUnit[own].HullFacing, BearingBetweenHexes(kOwnX, kOwnY, toX, toY));
    EXPECT_EQ(UndoMove.Unit, -1);
}

TEST_F(OrdersScreen, ALeftClickOnASeenEnemyTargetsItAndFires)
{
    PlaceMapObject(enemy, kOwnX + 2, kOwnY);
    SetUnitDisplayIcon(1, enemy);
    gLoc[enemy].Hidden = 1;  // the screen's spotting shows it
    ScreenUp();
    driver.When("click the enemy", [] { return OnOrdersScreen(); }, [this](StepInput& in) {
        int x, y;
        HexPoint(gLoc[enemy].X, gLoc[enemy].Y, x, y);
        in.Click(x, y).Wait(40);
    });
    Snap("orders_shot.png", [] { return OnOrdersScreen(); });
    EndTurn();
    OrdersPhaseScreen(0);
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_EQ(gLosList[own][enemy], 1) << "two hexes over open ground";
    // The target stays set unless the shot destroyed it.
    EXPECT_TRUE(gUnit[own].Target == enemy || gUnit[enemy].Status >= StatusDestroyed)
        << "target " << gUnit[own].Target << ", enemy status " << int{gUnit[enemy].Status};
    // Checked apart from the target, because a target that is set does not prove that a shot was
    // fired.
    EXPECT_EQ(int{ShotFiredFlag}, 1);
}

} // namespace
} // namespace orders_test
