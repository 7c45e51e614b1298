// A hot-seat battle of the starter scenario Hollfeld Ridge played through by
// two players at one machine: both deploy, both give orders over their
// half-turns, and the battle ends with a result.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/battle/selection_state.h"
#include "game/data/ob/slots.h"

#include "game/rules/map/hex_queries.h"

#include "game/screens/flow/turn_menus.h"

#include "game/app/shell/start_menu.h"

#include "tests/common/battle_fixture.h"
#include "tests/common/kept_battle_state.h"

namespace battle_test {
namespace {

std::vector<std::pair<int, int>> gOrders;  // side and turn of each orders phase

// On the deployment screen the current unit (the side's first, its company
// HQ) is placed by a click on an empty hex of the side's set-up area.
struct Placed {
    std::int16_t unit = -1;
    int hex[2] = {-1, -1};
} gPlaced[2];

class HotSeat : public WholeBattle {
protected:
    int ended = -1;  // the battle phase when the menu came back
    static ScreenDriver::Act PlaceHq(int side)
    {
        return [side](StepInput& in) {
            Placed& p = gPlaced[side];
            p = Placed{};
            p.unit = FirstUnitOfSide(static_cast<std::int16_t>(side));
            // The empty hex of the view nearest the rear of the side's area:
            // columns below 12 for side 0 (Advance), above 20 for side 1 (Defend).
            const int aimX = side == 0 ? 6 : 26, aimY = 20;
            int best = 1 << 20;
            for (int c = 1; c < ViewState.ViewColumns - 1; ++c)
                for (int r = 1; r < ViewState.ViewRows - 1; ++r) {
                    const int x = ViewState.ViewOriginX + c, y = ViewState.ViewOriginY + r;
                    const bool own = side == 0 ? x < 12 : x > 20;
                    if (!own || x < 1 || y < 1 || x > MapWidth - 2 || y > MapHeight - 2) continue;
                    if (CountUnitsAtHex(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) > 0) continue;
                    const int d = (x - aimX) * (x - aimX) + (y - aimY) * (y - aimY);
                    if (d < best) {
                        best = d;
                        p.hex[0] = x;
                        p.hex[1] = y;
                    }
                }
            if (p.hex[0] < 0) return;
            int sx = 0, sy = 0;
            HexOnScreen(p.hex[0], p.hex[1], sx, sy);
            in.Wait(20).Click(sx, sy).Wait(30);
        };
    }

    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
        gOrders.clear();
        gPlaced[0] = gPlaced[1] = Placed{};
    }
    void TearDown() override
    {
        ResetMenuServices();
        ResetTurnMenuHooks();
        WholeBattle::TearDown();
    }
    // Each half-turn's orders end at once, as a player who gives none.
    static void EndEveryTurnAtOnce()
    {
        TurnMenuHooks().OrdersPhaseScreen = [](std::int16_t side) {
            gOrders.emplace_back(side, ScenarioState.Turn);
            ArriveReinforcements(side);
            OrdersEnded = 1;
        };
    }
    // Side 0's and side 1's orders menus for the turns given, each started.
    void PlayTurns(int lastTurn, bool side1PlaysLastTurn)
    {
        for (int turn = 1; turn <= lastTurn; ++turn)
            for (int side = 0; side < 2; ++side) {
                if (turn == lastTurn && side == 1 && !side1PlaysLastTurn) continue;
                driver.When("side " + std::to_string(side) + " orders menu, turn " + std::to_string(turn),
                            [side, turn] { return OrdersMenuOf(side) && ScenarioState.Turn == turn; },
                            [](StepInput& in) { in.Button(kStartTurn); });
            }
    }
};

TEST_F(HotSeat, TheTurnSequenceRunsFromBothDeploymentsToTheEndOfTheLastTurn)
{
    LoadScenario(kHotSeatSlot);
    HotSeatFromDeployment();
    EndEveryTurnAtOnce();
    Snap("hot_seat_side1_deployment_menu.png", [] { return DeployMenuOf(1); });
    Deploy(1, PlaceHq(1));
    driver.When("side 1 deployed", [] { return DeployMenuOf(1) || DeployMenuOf(0); }, [](StepInput&) {
        gPlaced[1].hex[0] = gPlaced[1].unit >= 0 && gLoc[gPlaced[1].unit].X == gPlaced[1].hex[0] ? gPlaced[1].hex[0] : -2;
    });
    Deploy(0, PlaceHq(0));
    // A stored scenario ends when its last turn begins: side 1 gives no orders then.
    PlayTurns(3, false);
    ReadReport();
    RunBattle();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(gOrders, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}}));
    EXPECT_EQ(int{ScenarioState.BattlePhase}, int{PhaseEnded});
    EXPECT_GT(int{ScenarioState.Turn}, int{ScenarioState.GameLength});
    EXPECT_EQ(int{GameExited}, 0);
    // Each side's HQ was placed by hand on its own side.
    EXPECT_GT(gPlaced[1].hex[0], 20) << "side 1's HQ stands where it was put";
    ASSERT_GE(gPlaced[0].unit, 0);
    EXPECT_EQ(int{gLoc[gPlaced[0].unit].X}, gPlaced[0].hex[0]);
    EXPECT_EQ(int{gLoc[gPlaced[0].unit].Y}, gPlaced[0].hex[1]);
    EXPECT_LT(gPlaced[0].hex[0], 12);
    EXPECT_GE(gPlaced[0].hex[0], 1);
}

// From the opening menu two humans play the stored scenario: its forces are
// preset, so nobody deploys, and the battle runs from turn 0 to its end and
// back to the menu, which forgets that mark.
TEST_F(HotSeat, FromTheOpeningMenuTwoHumansPlayTheStoredScenarioToItsEnd)
{
    constexpr int kRow = 500 + kHotSeatSlot;
    EndEveryTurnAtOnce();
    Snap("opening_menu_with_the_battle_scenarios.png",
         [] { return ScreenDriver::Shows("Ostheim Drop: airborne assault, 9/1986"); });
    driver.When("scenario list", [] { return ScreenDriver::Shows("Hollfeld Ridge: hot-seat companies, 6/1985"); },
                [](StepInput& in) { in.Button(kRow); });
    driver.When("START", [] { return ScreenDriver::ShowsButton(kRow); },
                [](StepInput& in) { in.Click(58 + 20, 413 + 10); });
    driver.When("player control", [] { return ScreenDriver::ShowsButton(182) && ScreenDriver::ShowsButton(199); },
                [](StepInput& in) { in.Button(182).Wait(10).Button(199); });
    driver.When("security menu, no password", [] { return ScreenDriver::Shows("Password") && ScreenDriver::ShowsButton(2); },
                [](StepInput& in) { in.Button(2); });
    PlayTurns(3, false);
    ReadReport();
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kRow); },
                [this](StepInput& in) {
                    ended = kept_battle_state::Kept(ScenarioState).BattlePhase;  // the menu has reset it
                    in.Click(454 + 20, 413 + 10);  // EXIT
                });
    kept_battle_state::WatchNestedScreens();
    RunStartMenu();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(gOrders, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}}));
    EXPECT_EQ(ended, int{PhaseEnded});
    EXPECT_EQ(int{PbemSetUp}, 0) << "the menu clears the preset forces' mark for the next battle";
}

// What a side did in a half-turn on the real orders screen.
struct HalfTurn {
    int side, turn;
    bool tankFired;
    bool squadMoved;
};
std::vector<HalfTurn> gHalfTurns;
std::int16_t gSquad = -1;     // the unit the half-turn moves
std::int16_t gTank = -1;      // the unit the half-turn fires with
bool gTankFired = false;
int gTankShots = 0;
std::uint64_t gClickFrame = 0;  // the frame of the last move or fire click

// On the orders screen again a good while after the last click: the move or
// the shot and what it set off are over.
bool Settled()
{
    return ScreenDriver::ShowsButton(kEndHalfTurn) && GameWindowLayer().FrameCount() > gClickFrame + 150;
}
int gSquadFrom[2] = {};


class HotSeatOrders : public HotSeat {
protected:
    void SetUp() override
    {
        HotSeat::SetUp();
        gHalfTurns.clear();
        TurnMenuHooks().OrdersPhaseScreen = [](std::int16_t side) {
            gOrders.emplace_back(side, ScenarioState.Turn);
            gSquad = gTank = -1;
            gTankFired = false;
            OrdersPhaseScreen(side);
            const bool moved =
                gSquad >= 0 && (gLoc[gSquad].X != gSquadFrom[0] || gLoc[gSquad].Y != gSquadFrom[1]);
            gHalfTurns.push_back({side, ScenarioState.Turn, gTankFired, moved});
        };
    }
    // The side's first unit of the type still in play (other than `besides`).
    static std::int16_t UnitOf(int side, const char* type, std::int16_t besides = -1)
    {
        for (std::int16_t n = 0; n < UnitCount; ++n)
            if (n != besides && gUnit[n].InUse && gUnit[n].Side == side && gUnit[n].Status < StatusAbandoned &&
                gLoc[n].X >= 0 && std::string(gUnit[n].Name).rfind(type, 0) == 0)
                return n;
        return -1;
    }
    // The nearest enemy that the side sees (its map object shown), or -1.
    static std::int16_t SeenEnemy(int side, std::int16_t from)
    {
        std::int16_t best = -1;
        int bestDistance = 1 << 20;
        for (std::int16_t n = 0; n < UnitCount; ++n) {
            if (!gUnit[n].InUse || gUnit[n].Side == side || gUnit[n].Status >= StatusAbandoned) continue;
            if (gLoc[n].X < 0 || gLoc[n].Hidden || !InView(gLoc[n].X, gLoc[n].Y)) continue;
            const int dx = gLoc[n].X - gLoc[from].X, dy = gLoc[n].Y - gLoc[from].Y;
            if (dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = n;
            }
        }
        return best;
    }
    // A hex inside the map view as it stands.
    static bool InView(int hx, int hy)
    {
        const int c = hx - ViewState.ViewOriginX, r = hy - ViewState.ViewOriginY;
        return c >= 0 && c < ViewState.ViewColumns && r >= 0 && r < ViewState.ViewRows;
    }
    static void ClickHex(StepInput& in, int hx, int hy)
    {
        if (!InView(hx, hy)) {
            ADD_FAILURE() << "hex " << hx << "," << hy << " is outside the map view";
            return;
        }
        int x = 0, y = 0;
        HexOnScreen(hx, hy, x, y);
        in.Click(x, y);
    }
    static void ClickUnit(StepInput& in, std::int16_t n) { ClickHex(in, gLoc[n].X, gLoc[n].Y); }
    // One half-turn: the tank is picked and fires at the nearest enemy it
    // sees, then a unit is picked and moves a hex towards the enemy, and the
    // half-turn ends.
    void Fight(int side, int turn, const char* tank, const char* squad)
    {
        const std::string who = "side " + std::to_string(side) + " turn " + std::to_string(turn);
        driver.When(who + " orders menu", [side, turn] { return OrdersMenuOf(side) && ScenarioState.Turn == turn; },
                    [](StepInput& in) { in.Button(kStartTurn); });
        // At zoom level 1 the view holds both sides.
        driver.WhenUntil(
            who + ": zoom", [] { return OnOrdersScreen(); },
            [](StepInput& in) {
                in.Wait(10);
                if (ViewState.ZoomLevel > 1) in.Type("-");
                if (ViewState.ZoomLevel < 1) in.Type("+");
            },
            [] { return ViewState.ZoomLevel == 1; });
        // Scrolled so that the view's 22 columns hold columns 9 to 21: both sides.
        driver.WhenUntil(
            who + ": scroll", [] { return OnOrdersScreen(); },
            [](StepInput& in) {
                in.Wait(30);
                if (ViewState.ViewOriginX > 9) in.Key(plat::vk::kLeft);
                if (ViewState.ViewOriginX < 0) in.Key(plat::vk::kRight);
                in.Wait(30);
            },
            [] { return ViewState.ViewOriginX >= 0 && ViewState.ViewOriginX <= 9; });
        driver.When(who + ": the view redrawn", [] { return OnOrdersScreen(); }, [](StepInput& in) { in.Wait(60); });
        driver.WhenUntil(
            who + ": the tank", [] { return OnOrdersScreen(); },
            [side, tank](StepInput& in) {
                gTank = UnitOf(side, tank);
                if (gTank >= 0) ClickUnit(in.Wait(20), gTank);
                in.Wait(20);
            },
            [] { return gTank < 0 || LastSelectedUnit == gTank; });
        driver.When(who + ": fire", [] { return OnOrdersScreen(); }, [side, tank](StepInput& in) {
            gTank = UnitOf(side, tank);
            const std::int16_t e = gTank >= 0 ? SeenEnemy(side, gTank) : -1;
            if (e >= 0) ClickUnit(in, e);
            gClickFrame = in.EndFrame();
            gTankShots = gTank >= 0 ? gUnit[gTank].ShotsFired : 0;
        });
        driver.When(who + ": after the shot", [] { return Settled(); },
                    [](StepInput&) { gTankFired = gTank >= 0 && gUnit[gTank].ShotsFired > gTankShots; });
        // Then the squad: picked once the shot is over, and one hex towards the enemy.
        driver.WhenUntil(
            who + ": the squad", [] { return Settled(); },
            [side, squad](StepInput& in) {
                // An empty type: the tank that fired moves as well.
                gSquad = squad[0] == '\0' ? gTank : UnitOf(side, squad, gTank);
                if (gSquad < 0) return;
                gSquadFrom[0] = gLoc[gSquad].X;
                gSquadFrom[1] = gLoc[gSquad].Y;
                ClickUnit(in.Wait(10), gSquad);
                in.Wait(20);
            },
            [] { return gSquad < 0 || LastSelectedUnit == gSquad; });
        driver.When(who + ": move", [] { return OnOrdersScreen(); }, [side](StepInput& in) {
            if (gSquad < 0) return;
            ClickHex(in, gSquadFrom[0] + (side == 0 ? 1 : -1), gSquadFrom[1]);
            gClickFrame = in.EndFrame();
        });
        driver.When(who + ": after the move", [] { return Settled(); }, [](StepInput&) {
        });
        Snap("hot_seat_orders_side" + std::to_string(side) + "_turn" + std::to_string(turn) + ".png",
             [] { return OnOrdersScreen(); });
        EndHalfTurn(who + ": end");
    }
};

// The hot-seat battle on the orders screen itself: over their half-turns
// both sides' tanks fire and their squads move, until the battle ends.
// Side 1 tries to move the tank that fired: the orders screen leaves the
// active side as it was, so side 1 cannot pick its own units that the enemy
// has not seen (see the notes); a unit that fired has been seen.
TEST_F(HotSeatOrders, BothSidesMoveAndFireOverTheirHalfTurnsUntilTheBattleEnds)
{
    LoadMapPictures();
    LoadScenario(kHotSeatSlot);
    HotSeatFromDeployment();
    Deploy(1);
    Deploy(0);
    Fight(0, 1, "M1A1", "Bradley");
    Fight(1, 1, "T-72B", "");
    Fight(0, 2, "M1A1", "Bradley");
    Fight(1, 2, "T-72B", "");
    Fight(0, 3, "M1A1", "Bradley");
    ReadReport();
    RunBattle();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    ASSERT_EQ(gHalfTurns.size(), 5u);
    // Each side fires over its half-turns and side 0 moves (which half-turn
    // depends on what the shots and the reaction fire did). Side 1's move of
    // the tank that fired is tried but not required: a tank that fired may
    // have no movement left, and side 1's unseen units cannot be picked.
    bool fired[2] = {}, moved[2] = {};
    for (const HalfTurn& h : gHalfTurns) {
        fired[h.side] = fired[h.side] || h.tankFired;
        moved[h.side] = moved[h.side] || h.squadMoved;
    }
    EXPECT_TRUE(fired[0]);
    EXPECT_TRUE(fired[1]);
    EXPECT_TRUE(moved[0]);
    EXPECT_TRUE(gHalfTurns[0].tankFired) << "side 0 opens fire in turn 1";
    EXPECT_EQ(int{ScenarioState.BattlePhase}, int{PhaseEnded});
    EXPECT_GT(int{ScenarioState.Turn}, int{ScenarioState.GameLength});
}

} // namespace
} // namespace battle_test
