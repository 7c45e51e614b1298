// An e-mail battle of Hollfeld Ridge between two game folders, one for each
// player: the e-mail file is carried from one folder to the other after every
// save, each player proves the side's password before acting, and a wrong
// password is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "battle_fixture.h"
#include "formats/game_path.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"
#include "game/rules/flow/player_control.h"
#include "game/rules/flow/turn_menus.h"

namespace fs = std::filesystem;

namespace battle_test {
namespace {

constexpr std::int16_t kEmailSlot = 2;
constexpr const char* kPassword[2] = {"Eagle6", "Bear9"};
std::vector<std::pair<int, int>> gOrders;  // side and turn of each orders phase

class EmailGame : public WholeBattle {
protected:
    void SetUp() override
    {
        WholeBattle::SetUp();
        gOrders.clear();
        folders[0] = folder.Path();
        folders[1] = fs::temp_directory_path() / ("krv_email_player2_" + std::to_string(::getpid()));
        fs::remove_all(folders[1]);
        fs::copy(KRV_GAMEFOLDER, folders[1], fs::copy_options::recursive);
        TurnMenuHooks().OrdersPhaseScreen = [](std::int16_t side) {
            gOrders.emplace_back(side, ScenarioState.Turn);
            ArriveReinforcements(side);
            OrdersEnded = 1;
        };
    }
    void TearDown() override
    {
        ResetTurnMenuHooks();
        WholeBattle::TearDown();
        std::error_code ec;
        fs::remove_all(folders[1], ec);
    }

    static std::string EmailFile() { return SaveFileName(SaveTypeEmail, kEmailSlot, 0); }
    static std::string EmailComment() { return CommentFileName(ListEmailGames, kEmailSlot); }

    // The player's game starts in the own folder, as at the program's start-up.
    void EnterFolder(int player)
    {
        fs::current_path(folders[player]);
        fmt::SetGameBaseFolder(folders[player].string());
        ResetAllBattleState();
        ClearPbemLedgerState();
        if (!LedgerFilePresent()) CreateLedger();
        StampLedgerDate();
    }
    // The player's e-mail goes to the other player's folder.
    void Send(int from)
    {
        const int to = 1 - from;
        for (const std::string& name : {EmailFile(), EmailComment()})
            fs::copy_file(folders[from] / name, folders[to] / name, fs::copy_options::overwrite_existing);
    }

    // The side's security menu: the password typed, then Continue.
    void SetPasswordStep(int side)
    {
        driver.When("security menu, side " + std::to_string(side),
                    [] { return ScreenDriver::Shows("Password") && ScreenDriver::ShowsButton(2); },
                    [side](StepInput& in) { in.Button(4).Wait(6).Line(kPassword[side]).Wait(10).Button(2); });
    }
    // The side's player answers the password question, first wrongly when asked to.
    void ProvePasswordStep(int side, bool wrongFirst)
    {
        const std::string prompt = std::string(side == 0 ? "U.S.Army" : "Russia") + " player enter your password";
        const std::string refused = std::string(side == 0 ? "U.S.Army" : "Russia") + " player wrong password";
        const int asked = driver.CountPrinted(prompt);
        if (wrongFirst) {
            driver.When("wrong password, side " + std::to_string(side),
                        [this, prompt, asked] { return driver.CountPrinted(prompt) > asked; },
                        [](StepInput& in) { in.Line("guess"); });
            driver.When("password again, side " + std::to_string(side),
                        [this, prompt, refused, asked] {
                            return driver.WasPrinted(refused) && driver.CountPrinted(prompt) > asked + 1;
                        },
                        [side](StepInput& in) { in.Line(kPassword[side]); });
        } else {
            driver.When("password, side " + std::to_string(side),
                        [this, prompt, asked] { return driver.CountPrinted(prompt) > asked; },
                        [side](StepInput& in) { in.Line(kPassword[side]); });
        }
    }

    // The player loads the e-mail game in the own folder as the opening menu
    // does and plays it on; the integrity check's result is returned.
    int Resume(int player)
    {
        EnterFolder(player);
        EXPECT_TRUE(LoadSavedGameSlot(kEmailSlot, 1));
        CurrentSaveSlot = kEmailSlot;
        const int check = CheckPbemIntegrity(kEmailSlot);
        ControlMode = 2;
        PrepareBattleUnits();
        RunBattle();
        EXPECT_TRUE(driver.AllDone()) << "player " << player + 1 << " stopped before: " << driver.Pending();
        return check;
    }

    fs::path folders[2];
};

TEST_F(EmailGame, TwoFoldersExchangeTheGameEachHalfTurnUntilItEnds)
{
    // Player 1 starts the stored scenario against a human, sets a password
    // and saves the game in an e-mail slot.
    EnterFolder(0);
    LoadScenario(kHotSeatSlot);
    driver.When("player control", [] { return ScreenDriver::ShowsButton(182) && ScreenDriver::ShowsButton(199); },
                [](StepInput& in) { in.Button(182).Wait(10).Button(199); });
    SetPasswordStep(0);
    driver.When("e-mail slot list", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT"); },
                [](StepInput& in) { in.Click(340, 70 + 14 * kEmailSlot + 5).Wait(6).Keys(plat::vk::kBack, 40).Line("Ridge by mail"); });
    PlayerControlScreen(-11);
    ASSERT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(int{PbemSetUp}, 1);
    EXPECT_EQ(CurrentSaveSlot, kEmailSlot);
    RunBattle();
    ASSERT_TRUE(fs::exists(folders[0] / EmailFile()));
    EXPECT_EQ(int{ScenarioState.BattlePhase}, int{PhaseSide1Purchase});
    Send(0);

    // Player 2 sets side 1's password; the forces are preset, so nobody deploys.
    driver.Clear();
    SetPasswordStep(1);
    EXPECT_EQ(Resume(1), PbemCheckPassed);
    EXPECT_EQ(std::string(gEmail.Password[1]), kPassword[1]);
    EXPECT_EQ(int{ScenarioState.BattlePhase}, int{PhaseSide0Deploys});
    Send(1);

    // Turn after turn: each player proves the password (player 2 first
    // mistypes it) and ends the half-turn; the game goes back by e-mail.
    int player = 0;
    for (int exchange = 0; exchange < 12 && ScenarioState.Turn <= 98; ++exchange) {
        driver.Clear();
        driver.ForgetPrinted();
        ProvePasswordStep(player, player == 1);
        const int side = player;
        driver.When("orders menu, side " + std::to_string(side), [side] { return OrdersMenuOf(side); },
                    [](StepInput& in) { in.Button(kStartTurn); });
        const int check = Resume(player);
        EXPECT_TRUE(check == PbemCheckPassed || check == PbemCheckOpponentReloaded) << check;
        if (player == 1) {
            EXPECT_EQ(driver.CountPrinted("Russia player wrong password"), 1);
        }
        Send(player);
        player = 1 - player;
    }
    EXPECT_EQ(gOrders, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}}));
    EXPECT_EQ(int{ScenarioState.BattlePhase}, int{PhaseReportOnly8});
    EXPECT_EQ(int{ScenarioState.Turn}, int{kTurnGameEnded});
    // The password never reaches the screen.
    for (const std::string& t : driver.Printed()) {
        EXPECT_EQ(t.find(kPassword[0]), std::string::npos) << t;
        EXPECT_EQ(t.find(kPassword[1]), std::string::npos) << t;
    }
}

} // namespace
} // namespace battle_test
