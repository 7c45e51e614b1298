// Ostheim Drop played hot-seat: both sides deploy, side 0 plots its off-map
// battery's bombardment on turn 0 from the deployment, and the shells land in
// the end-of-turn phase of turn 1.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "game/screens/battle/bombard_screen.h"
#include "game/screens/flow/turn_menus.h"

#include "tests/common/battle_fixture.h"
#include "tests/common/recording_display.h"

namespace battle_test {
namespace {

// What each orders phase found of the battery's mission.
struct Seen {
    int side, turn, target, delay;
    int tanksIn = 0;  // the reinforcement's tanks on the map once the side's turn began
};
std::vector<Seen> gSeen;
// Each fire mission shown: the turn, how many orders phases had passed, the hex.
struct Mission {
    int turn, ordersBefore, x, y;
};
std::vector<Mission> gMissions;
std::int16_t gBattery = -1, gSpotter = -1;
std::int16_t gTransport = -1, gSovietHq = -1;
int gAim[2] = {-1, -1};  // the hex the bombardment was aimed at
// Each orders phase counts the para stick still aboard.
std::vector<int> gAboard;

int StickAboard()
{
    int n = 0;
    for (int p = gUnit[gTransport].Passenger; p >= 0 && n < 10; p = gUnit[p].Passenger) ++n;
    return n;
}

class TurnZeroBombardment : public WholeBattle {
protected:
    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
        gSeen.clear();
        gMissions.clear();
        display_.emplace(InstalledDisplayRoles());
        gAboard.clear();
        TurnMenuHooks().OrdersPhaseScreen = [](std::int16_t side) {
            if (gTransport >= 0) gAboard.push_back(StickAboard());
            gSeen.push_back({side, ScenarioState.Turn, gUnit[gBattery].Target, gUnit[gBattery].ArtilleryDelay});
            ArriveReinforcements(side);
            for (std::int16_t n = 0; n < UnitCount; ++n)
                if (gUnit[n].InUse && std::string(gUnit[n].Name).rfind("M1A1", 0) == 0 && gLoc[n].X == 2 &&
                    !gUnit[n].NotYetArrived)
                    ++gSeen.back().tanksIn;
            OrdersEnded = 1;
        };
    }
    void TearDown() override
    {
        gTransport = gSovietHq = gBattery = gSpotter = -1;
        gAim[0] = gAim[1] = -1;
        ResetTurnMenuHooks();
        display_.reset();
        WholeBattle::TearDown();
    }
    static std::int16_t Named(const char* name)
    {
        for (std::int16_t n = 0; n < UnitCount; ++n)
            if (gUnit[n].InUse && std::string(gUnit[n].Name).rfind(name, 0) == 0) return n;
        return -1;
    }
    // The hex of the map view nearest to (x, y).
    static void NearestInView(int x, int y, int& hx, int& hy)
    {
        int best = 1 << 20;
        for (int c = 1; c < ViewState.ViewColumns - 1; ++c)
            for (int r = 1; r < ViewState.ViewRows - 1; ++r) {
                const int mx = ViewState.ViewOriginX + c, my = ViewState.ViewOriginY + r;
                if (mx < 1 || my < 1 || mx > MapWidth - 2 || my > MapHeight - 2) continue;
                const int d = (mx - x) * (mx - x) + (my - y) * (my - y);
                if (d < best) {
                    best = d;
                    hx = mx;
                    hy = my;
                }
            }
    }
    void PlayTurns()
    {
        // The stored scenario ends when its last turn begins: side 1 gives no orders then.
        const int last = ScenarioState.GameLength;
        for (int turn = 1; turn <= last; ++turn)
            for (int side = 0; side < (turn < last ? 2 : 1); ++side)
                driver.When("side " + std::to_string(side) + " orders, turn " + std::to_string(turn),
                            [side, turn] { return OrdersMenuOf(side) && ScenarioState.Turn == turn; },
                            [](StepInput& in) { in.Button(kStartTurn); });
    }
    // The game's display, with each mission recorded instead of shown.
    struct MissionRecorder : RecordingDisplay {
        using RecordingDisplay::RecordingDisplay;
        void ShowMission(int x, int y) override
        {
            gMissions.push_back({ScenarioState.Turn, static_cast<int>(gSeen.size()), x, y});
        }
    };
    std::optional<MissionRecorder> display_;
};

TEST_F(TurnZeroBombardment, APlottedBombardmentLandsAtTheEndOfTurnOne)
{
    LoadMapPictures();
    LoadScenario(kDefenceSlot);
    HotSeatFromDeployment();
    gBattery = Named("155mm Battery");
    gSpotter = Named("HQ (M16)");
    ASSERT_GE(gBattery, 0);
    ASSERT_GE(gSpotter, 0);

    Deploy(1);
    // Side 0's deployment screen: b opens the bombard screen for the current
    // unit, the HQ; a map click aims it (the hex of the view nearest the
    // Soviet tanks), the bombardment turn goes to 1, the
    // battery is picked, x leaves; q leaves the deployment screen.
    driver.When("side 0 deployment menu", [] { return DeployMenuOf(0); },
                [](StepInput& in) { in.Button(kHumanDeploy); });
    driver.When("side 0 deployment screen", [] { return ScreenDriver::ShowsButton(kQuitDeployScreen); },
                [](StepInput& in) { in.Wait(20).Key('B'); });
    driver.When("bombard screen", [] { return ScreenDriver::ShowsButton(2000 + gBattery); },
                [this](StepInput& in) {
                    in.Wait(20);
                    NearestInView(30, 11, gAim[0], gAim[1]);
                    int x = 0, y = 0;
                    HexOnScreen(gAim[0], gAim[1], x, y);
                    in.Click(x, y).Wait(20);
                });
    driver.When("bombard screen aimed", [] { return ScreenDriver::ShowsButton(2000 + gBattery); },
                [this](StepInput& in) {
                    screen.WritePng("turn_zero_bombard_screen.png");
                    in.Button(9000).Wait(10).Button(static_cast<std::int16_t>(2000 + gBattery)).Wait(10).Key('X');
                });
    driver.When("side 0 leaves the deployment screen", [] { return ScreenDriver::ShowsButton(kQuitDeployScreen); },
                [](StepInput& in) { in.Wait(20).Key('Q'); });
    driver.When("side 0 quits deploying", [] { return DeployMenuOf(0); },
                [](StepInput& in) { in.Button(kQuitDeploy); });
    PlayTurns();
    ReadReport();
    RunBattle();

    ASSERT_GE(gSeen.size(), 3u) << "stopped before: " << driver.Pending();
    // Plotted on turn 0 for turn 1: still waiting when both sides give turn 1's orders.
    EXPECT_EQ(gSeen[0].target, kTargetBombardHex);
    EXPECT_EQ(gSeen[1].target, kTargetBombardHex);
    // It lands in turn 1's end-of-turn phase, after side 1's orders, at the plotted hex.
    ASSERT_FALSE(gMissions.empty());
    EXPECT_EQ(gMissions[0].turn, 1);
    EXPECT_EQ(gMissions[0].ordersBefore, 2);
    EXPECT_EQ(gMissions[0].x, gAim[0]);
    EXPECT_EQ(gMissions[0].y, gAim[1]);
    EXPECT_GT(gAim[0], 0);
    // The tank platoon held back for turn 2 enters then at its stored hexes.
    EXPECT_EQ(gSeen[0].tanksIn, 0);
    EXPECT_EQ(gSeen[2].turn, 2);
    EXPECT_EQ(gSeen[2].tanksIn, 2);
}

TEST_F(TurnZeroBombardment, AParaDropPlottedAtDeploymentBringsTheStickDownAfterTurnZero)
{
    LoadMapPictures();
    LoadScenario(kDefenceSlot);
    HotSeatFromDeployment();
    gTransport = Named("An-12 Cub");
    gSovietHq = Named("HQ (AK-74)");
    gBattery = Named("155mm Battery");
    ASSERT_GE(gTransport, 0);
    ASSERT_GE(gSovietHq, 0);
    ASSERT_EQ(StickAboard(), 3);
    // Side 1's deployment screen: b opens the bombard screen for its HQ; a
    // map click aims the drop (the hex of the view nearest the U.S. line);
    // Bombard, Spotters, Airborne: the transport's row, then x and q.
    driver.When("side 1 deployment menu", [] { return DeployMenuOf(1); },
                [](StepInput& in) { in.Button(kHumanDeploy); });
    driver.When("side 1 deployment screen", [] { return ScreenDriver::ShowsButton(kQuitDeployScreen); },
                [](StepInput& in) { in.Wait(20).Key('B'); });
    driver.When("bombard screen", [] { return ScreenDriver::Shows("Spotters"); }, [](StepInput& in) {
        in.Wait(20);
        NearestInView(14, 20, gAim[0], gAim[1]);
        int x = 0, y = 0;
        HexOnScreen(gAim[0], gAim[1], x, y);
        in.Click(x, y).Wait(20).Button(77);
    });
    driver.When("spotter page", [] { return ScreenDriver::Shows("Airborne"); },
                [](StepInput& in) { in.Button(77); });
    driver.When("airborne page", [] { return ScreenDriver::ShowsButton(2000 + gTransport); },
                [this](StepInput& in) {
                    screen.WritePng("turn_zero_airborne_page.png");
                    in.Button(static_cast<std::int16_t>(2000 + gTransport)).Wait(10).Key('X');
                });
    driver.When("side 1 leaves the deployment screen", [] { return ScreenDriver::ShowsButton(kQuitDeployScreen); },
                [](StepInput& in) { in.Wait(20).Key('Q'); });
    driver.When("side 1 quits deploying", [] { return DeployMenuOf(1); },
                [](StepInput& in) { in.Button(kQuitDeploy); });
    Deploy(0);
    PlayTurns();
    ReadReport();
    RunBattle();

    ASSERT_GE(gAboard.size(), 3u) << "stopped before: " << driver.Pending();
    // Not flown on turn 0 nor before side 1's first orders; dropped in side 1's end-of-turn phase of turn 1.
    EXPECT_EQ(gAboard[0], 3);
    EXPECT_EQ(gAboard[1], 3);
    EXPECT_EQ(gAboard[2], 0);
    int landed = 0;
    for (std::int16_t n = 0; n < UnitCount; ++n) {
        const UnitRecord& u = gUnit[n];
        if (!u.InUse || std::string(u.Name).rfind("VDV Para Sqd", 0) != 0) continue;
        EXPECT_EQ(int{u.Carrier}, -1);
        // A squad broken in the twelve turns may have retreated off the map;
        // one still fighting stands on it.
        if (u.Status < StatusDestroyed) ++landed;
        if (u.Status < StatusRetreating) {
            EXPECT_GE(int{gLoc[n].X}, 0) << u.Name;
        }
    }
    EXPECT_GT(landed, 0);
    // The transport takes what fire it meets and flies home: it does not
    // fall on its first hex and scatter the stick along its course.
    EXPECT_LT(int{gUnit[gTransport].Status}, StatusDestroyed);
}

} // namespace
} // namespace battle_test
