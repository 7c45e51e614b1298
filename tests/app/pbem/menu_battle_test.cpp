// Battles started from the opening menu as a player starts them, in the
// whole game: what the first orders and deployment screens draw at each zoom
// level, and what one battle leaves to the next.
#include "platform/window_messages.h"

#include "game/data/pbem/pbem.h"

#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

// The starter folder ships every zoom level's pictures: the level is drawn
// in the frames right after the click.
constexpr int kZoomFrames = 10;

// Queues two steps for each level: one presses a zoom button until ViewState.ZoomLevel matches,
// the next checks the frame. Both wait for onScreen. The button ids are parameters because the
// orders and deployment screens use different ones.
void ZoomAndCheck(ScreenDriver& d, const std::string& prefix, const ScreenDriver::Ready& onScreen,
                  std::int16_t zoomIn, std::int16_t zoomOut)
{
    for (int level : {0, 2, 5}) {
        d.WhenUntil(
            prefix + ": zoom to level " + std::to_string(level), onScreen,
            [level, zoomIn, zoomOut](StepInput& in) {
                // One press at most per pass, its direction chosen afresh from the current level:
                // at level 3 with level 0 wanted zoomOut is pressed, at level 0 with level 2
                // wanted zoomIn. On the level itself neither is pressed.
                if (ViewState.ZoomLevel > level) in.Button(zoomOut);
                else if (ViewState.ZoomLevel < level) in.Button(zoomIn);
                in.Wait(kZoomFrames);
            },
            [level] { return ViewState.ZoomLevel == level; });
        // The level is part of the name, so each check has its own, such as menu_scenario_3_zoom5.
        // The lambda copies name and level and so does not depend on this loop's locals.
        const std::string name = prefix + "_zoom" + std::to_string(level);
        d.When(name, onScreen, [name, level](StepInput&) { CheckZoomFrame(name, level); });
    }
}

class MenuScenario : public WholeGame, public ::testing::WithParamInterface<int> {};

TEST_P(MenuScenario, BothSidesHumanTheFirstOrdersScreenDrawsTheViewingSidesUnitsAtEveryZoom)
{
    const int slot = GetParam();
    // EXPECT_EXIT runs the game in a child process and passes only if it exits with code 0; the
    // empty pattern accepts whatever it prints. Globals the game changes there do not reach the
    // next test.
    EXPECT_EXIT(Play([slot](ScreenDriver& d) {
        HotSeatOrders(d, slot);
        ZoomAndCheck(d, "menu_scenario_" + std::to_string(slot), [] { return OnOrdersScreen() && ViewingSide == 0; },
                     kZoomIn, kZoomOut);
    }), ::testing::ExitedWithCode(0), "");
}

// Five slots at three zoom levels each make fifteen checked frames.
INSTANTIATE_TEST_SUITE_P(StarterScenarios, MenuScenario, ::testing::Values(0, 1, 2, 3, 4));

class MenuBattle : public WholeGame {};

// Against the computer the scenario's side 0 deploys by hand first: its
// deployment screen draws its units at every zoom.
TEST_F(MenuBattle, AgainstTheComputerTheDeploymentScreenDrawsSideZerosUnitsAtEveryZoom)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartScenario(d, 3);
        SideZeroDeploysByHand(d);
        ZoomAndCheck(d, "menu_deployment", [] { return ScreenDriver::ShowsButton(kQuitDeployScreen) && ViewingSide == 0; },
                     kDeployZoomIn, kDeployZoomOut);
    }), ::testing::ExitedWithCode(0), "");
}

// Player 1 starts a tournament and sends it from an e-mail slot; back at the
// menu the same player starts a stored scenario with two humans: that battle
// runs its own turn 0 and is no e-mail game.
TEST_F(MenuBattle, AScenarioPlayedAfterATournamentRunsItsOwnTurnZero)
{
    constexpr int kTournament = 0, kEmailSlot = 1;
    constexpr std::int16_t kPbemRotation = 8, kTournamentRotation = 9, kPassword = 4;
    // Written before Play, so the tournament is already on disk when the game starts and lists it.
    WriteTournament(3, kTournament, "Ridge cup");
    const std::string email = SaveFileName(SaveTypeEmail, kEmailSlot, 0);
    EXPECT_EXIT(Play([email](ScreenDriver& d) {
        d.When("saved games", [] { return ScreenDriver::ShowsButton(kSavedGamesRotation); },
               [](StepInput& in) { in.Button(kSavedGamesRotation); });
        d.When("e-mail games", [] { return ScreenDriver::ShowsButton(kPbemRotation); },
               [](StepInput& in) { in.Button(kPbemRotation); });
        d.When("tournaments", [] { return ScreenDriver::ShowsButton(kTournamentRotation); },
               [](StepInput& in) { in.Button(kTournamentRotation); });
        d.When("the tournament", [] { return ScreenDriver::Shows("Ridge cup"); },
               [](StepInput& in) { in.Button(kFirstRow + kTournament).Wait(10).Button(kStartButton); });
        d.When("side 0's password", [] { return ScreenDriver::Shows("Password") && ScreenDriver::ShowsButton(kSecurityContinue); },
               [](StepInput& in) { in.Button(kPassword).Wait(6).Line("Eagle6").Wait(10).Button(kSecurityContinue); });
        // NEXT and EXIT alone do not tell this list apart; the tournament's name must also be gone
        // from the screen.
        d.When("an e-mail slot", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT") && !ScreenDriver::Shows("Ridge cup"); },
               [](StepInput& in) {
                   // Rows are 14 pixels high from y 70, so slot 1 starts at 84 and the click lands
                   // at 89, inside the row. The 40 backspaces clear a name already in the field
                   // before the new one is typed.
                   in.Click(340, 70 + 14 * kEmailSlot + 5).Wait(6).Keys(plat::vk::kBack, 40).Line("Cup by mail");
               });
        // Static because two steps share it: the menu step stores the size and the turn 0 step
        // compares against it, so their order matters.
        static std::uintmax_t sent = 0;
        d.When("back at the menu", [] { return ScreenDriver::Shows("Ridge cup"); }, [email](StepInput&) {
            // Returns at once, since file_size throws on a missing file.
            if (!std::filesystem::exists(email)) return Fault("the tournament was not sent from its e-mail slot");
            sent = std::filesystem::file_size(email);
            if (PbemSetUp != 0) Fault("the menu kept the tournament's preset-forces mark");
        });
        StartScenario(d, 3);
        BothHuman(d);
        d.When("turn 0 ran", [] { return ScreenDriver::Shows("START TURN") && ViewingSide == 0; }, [email](StepInput& in) {
            // Turn 0 has already run when side 0 first sees START TURN, so the counter must stand
            // at 1.
            if (ScenarioState.Turn != 1) Fault("the scenario's first turn menu opens at turn " + std::to_string(ScenarioState.Turn));
            if (gEmail.Password[0][0] != '\0') Fault("the scenario kept the tournament's password");
            if (std::filesystem::file_size(email) != sent) Fault("the scenario was saved into the tournament's e-mail slot");
            in.Button(kStartTurn);
        });
        d.When("the scenario's orders screen", [] { return OnOrdersScreen() && ViewingSide == 0; },
               [](StepInput&) { CheckZoomFrame("menu_after_tournament", ViewState.ZoomLevel); });
    }), ::testing::ExitedWithCode(0), "");
}

// A vehicle of the viewing side ordered to a hex two hexes off goes the whole
// way in one order.
TEST_F(MenuBattle, AMoveOrderTakesTheUnitToTheHexClicked)
{
    // A unit of -1 means that no vehicle was chosen.
    struct Walk {
        int unit = -1;
        std::int16_t goalX = 0, goalY = 0;
    };
    static Walk walk;
    // The static is initialised only once per process, so a repeated run needs this reset to drop
    // the earlier unit and goal.
    walk = Walk{};
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        HotSeatOrders(d, 0);
        d.When("click a vehicle, then a hex two hexes east of it", [] { return OnOrdersScreen() && ViewingSide == 0; },
               [](StepInput& in) {
                   for (int n : UnitsInView(0)) {
                       const MapObjectRecord& o = gLoc[n];
                       // Skips units that cannot move and those whose goal lies beyond the right
                       // edge. With origin 10 and 20 columns, X 27 gives 19 and fits; X 28 gives
                       // 20 and is passed over. The goal keeps the unit's row, so only the column
                       // is tested.
                       if (gUnit[n].IsVehicle == 0 || gUnit[n].Speed == 0 || o.X + 2 - ViewState.ViewOriginX >= ViewState.ViewColumns)
                           continue;
                       walk = Walk{n, static_cast<std::int16_t>(o.X + 2), o.Y};
                       break;
                   }
                   // Leaves before gLoc is indexed with -1.
                   if (walk.unit < 0) return Fault("no vehicle of side 0 in view with room to move east");
                   const auto& pane = gPaneRects[kPaneMapView];
                   std::int16_t ux = 0, uy = 0, gx = 0, gy = 0;
                   // HexCentreToScreen is given hexes counted from the view's origin, and its
                   // result is relative to the map pane, so the pane's corner is added for the
                   // clicks.
                   HexCentreToScreen(static_cast<std::int16_t>(gLoc[walk.unit].X - ViewState.ViewOriginX),
                                     static_cast<std::int16_t>(gLoc[walk.unit].Y - ViewState.ViewOriginY), ux, uy);
                   HexCentreToScreen(static_cast<std::int16_t>(walk.goalX - ViewState.ViewOriginX),
                                     static_cast<std::int16_t>(walk.goalY - ViewState.ViewOriginY), gx, gy);
                   // The first click picks the unit and the second gives the goal. The long wait
                   // lets the move play out before the next step reads the position.
                   in.Click(pane.x0 + ux, pane.y0 + uy).Wait(20).Click(pane.x0 + gx, pane.y0 + gy).Wait(200);
               });
        d.When("the unit stands on the hex clicked", [] { return OnOrdersScreen() && ViewingSide == 0; },
               [](StepInput&) {
                   const MapObjectRecord& o = gLoc[walk.unit];
                   if (o.X != walk.goalX || o.Y != walk.goalY)
                       Fault("the unit stopped at " + std::to_string(o.X) + "," + std::to_string(o.Y) + " short of " +
                             std::to_string(walk.goalX) + "," + std::to_string(walk.goalY));
               });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
