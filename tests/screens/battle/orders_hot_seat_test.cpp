// Two half-turns of a hot-seat battle through the battle driver with the real
// orders screen: side 0 moves and fires, then side 1 sees only what it
// spotted and answers, and the battle ends after side 0's last turn begins.
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "game/data/records/records_names.h"

#include "tests/common/orders_fixture.h"

namespace orders_test {
namespace {

using battle_test::StepInput;

// The first unit of the side whose class is an armoured vehicle; else its first unit.
std::int16_t FirstArmour(std::int16_t side)
{
    for (int n = 0; n < UnitCount; ++n)
        if (gUnit[n].InUse && gUnit[n].Side == side && UnitClassKind[gUnit[n].UnitClass] == KindArmoured)
            return static_cast<std::int16_t>(n);
    return FirstUnitOfSide(side);
}

class OrdersHotSeat : public OrdersScreen {
protected:
    void SetUp() override
    {
        OrdersScreen::SetUp();
        gCompBuy[0] = gCompBuy[1] = 0;
        gCompDeploy[0] = gCompDeploy[1] = 0;
        ScenarioState.GameLength = 2;
        ScenarioState.Visibility = 8;  // hexes: the far corner is out of sight
        shooter = FirstArmour(0);
        answerer = enemy;  // side 1's first unit: its screen opens on it
        mover = own != shooter ? own : NextUnitOfSide(0, own, false);
        ASSERT_GE(shooter, 0);
        ASSERT_GE(answerer, 0);
        ASSERT_GE(mover, 0);
        ASSERT_NE(mover, shooter);
        far = NextUnitOfSide(0, mover == shooter + 1 ? mover : shooter, false);
        while (far == mover || far == shooter) far = NextUnitOfSide(0, far, false);
        ASSERT_GE(far, 0);
        target = NextUnitOfSide(1, answerer, false);
        ASSERT_GE(target, 0);
        ASSERT_NE(target, answerer);
        PlaceMapObject(mover, kMoverX, kOwnY);
        PlaceMapObject(shooter, kOwnX, kOwnY);
        PlaceMapObject(target, kOwnX + 2, kOwnY);
        PlaceMapObject(far, 2, 3);  // far from every unit of side 1
        PlaceMapObject(answerer, kOwnX + 1, kOwnY + 2);
    }
    static bool ScreenOf(int side) { return OnOrdersScreen() && ViewingSide == side; }
    void StartTurn(int side, int turn)
    {
        driver.When("side " + std::to_string(side) + " menu, turn " + std::to_string(turn),
                    [side, turn] { return OrdersMenuOf(side) && ScenarioState.Turn == turn; },
                    [](StepInput& in) { in.Button(battle_test::kStartTurn); });
        driver.When("side " + std::to_string(side) + " screen up", [side] { return ScreenOf(side); },
                    [](StepInput& in) { in.Wait(10); });
    }
    // A click on the unit's hex as it stands when the step comes.
    void ClickUnit(const std::string& name, const std::int16_t& unit, int wait)
    {
        driver.When(name, [] { return true; }, [&unit, wait](StepInput& in) {
            int x, y;
            HexPoint(gLoc[unit].X, gLoc[unit].Y, x, y);
            in.Click(x, y).Wait(wait);
        });
    }
    void ClickHex(const std::string& name, int hx, int hy)
    {
        driver.When(name, [] { return true; }, [hx, hy](StepInput& in) {
            int x, y;
            HexPoint(hx, hy, x, y);
            in.Click(x, y).Wait(60);
        });
    }
    static constexpr std::int16_t kMoverX = kOwnX - 2;
    std::int16_t shooter = -1, answerer = -1, mover = -1, target = -1, far = -1;
};

TEST_F(OrdersHotSeat, SideZeroMovesAndFiresThenSideOneAnswersWhatItSpotted)
{
    const int ammo0 = TotalAmmo(shooter);
    int ammo1 = 0;
    bool farHidden = false, shooterShown = false, side1Sees = false, canAnswer = false;
    int moverY = -1;  // read before side 1's fire and the end of the battle can put the unit off the map
    StartTurn(0, 1);
    ClickUnit("side 0 selects the unit that moves", mover, 20);
    ClickHex("side 0 moves it one hex", kMoverX, kOwnY + 1);
    ClickUnit("side 0 selects its shooter", shooter, 20);
    ClickUnit("side 0 fires at side 1", target, 300);  // the shots, their messages and any reaction fire
    EndTurn();
    StartTurn(1, 1);
    driver.When("side 1 looks", [] { return ScreenOf(1); }, [&](StepInput& in) {
        farHidden = gLoc[far].Hidden == 1;
        moverY = gLoc[mover].Y;
        shooterShown = gLoc[shooter].Hidden == 0;
        side1Sees = gLosList[answerer][shooter] == 1;
        // The dice may have put either out of the fight; then there is nothing to answer.
        canAnswer = gUnit[shooter].Status < StatusDestroyed && gLoc[shooter].X >= 0 &&
                    gUnit[answerer].Status < StatusRetreating;
        ammo1 = TotalAmmo(answerer);
        in.Wait(2);
    });
    Snap("orders_hot_seat_side1.png", [] { return ScreenOf(1); });
    ClickUnit("side 1 answers", shooter, 300);
    EndTurn();
    StartTurn(0, 2);
    EndTurn();
    ReadReport();
    RunBattle();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(moverY, kOwnY + 1) << "side 0's unit moved";
    EXPECT_LT(TotalAmmo(shooter) + 0, ammo0) << "side 0 fired";
    EXPECT_TRUE(farHidden) << "a unit no enemy spotted stays hidden from side 1";
    if (canAnswer) {
        EXPECT_TRUE(side1Sees) << "the unit that fired two hexes away was spotted";
        EXPECT_TRUE(shooterShown);
        EXPECT_LT(TotalAmmo(answerer), ammo1) << "side 1 answered";
    }
    EXPECT_EQ(int{ScenarioState.BattlePhase}, int{PhaseEnded});
}

} // namespace
} // namespace orders_test
