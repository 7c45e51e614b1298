// An e-mail battle of Hollfeld Ridge between two game folders, one for each
// player: the e-mail file is carried from one folder to the other after every
// save, each player proves the side's password before acting, a wrong
// password is refused, and on the orders screen the debug keys and the move
// undo are refused.
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/game_path.h"

#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"
#include "game/data/shell/settings.h"

#include "game/view/toolkit/drawing_surfaces.h"

#include "game/screens/flow/turn_menus.h"
#include "game/screens/setup/player_control.h"

#include "game/app/shell/start_menu.h"

#include "tests/common/battle_fixture.h"
#include "tests/common/starter_copy.h"

namespace fs = std::filesystem;

namespace battle_test {
namespace {

constexpr std::int16_t kEmailSlot = 2;
// The opening menu's list switch, START and EXIT.
constexpr int kListX = 78, kListY = 358, kStartX = 78, kStartY = 423, kExitX = 474, kExitY = 423;
constexpr const char* kPassword[2] = {"Eagle6", "Bear9"};
std::vector<std::pair<int, int>> gOrders;  // side and turn of each orders phase

// Pixels of the colour in the composition buffer's rectangle of the 640 x 480 layout.
int ComposedPixelsOf(int colour, int x0, int y0, int x1, int y1)
{
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += gCompositionBuffer.Pixels()[static_cast<std::size_t>((y + oy) * gCompositionBuffer.Width() + x + ox)] == colour;
    return n;
}

std::vector<std::uint8_t> FileBytes(const fs::path& path)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(fmt::ReadWholeFile(path.string(), bytes)) << path;
    return bytes;
}

class EmailGame : public WholeBattle {
protected:
    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
        gOrders.clear();
        folders[0] = folder.Path();
        folders[1] = fs::temp_directory_path() / ("krv_email_player2_" + std::to_string(::getpid()));
        fs::remove_all(folders[1]);
        krv_test::CopyStarterFolder(folders[1]);
        // The real orders screen, watched.
        TurnMenuHooks().OrdersPhaseScreen = [](std::int16_t side) {
            gOrders.emplace_back(side, ScenarioState.Turn);
            OrdersPhaseScreen(side);
        };
        savedCheat = gSettings.FLAGCheatOn;
        gSettings.FLAGCheatOn = true;  // the debug keys would be offered, were this not an e-mail game
    }
    void TearDown() override
    {
        ResetMenuServices();
        gSettings.FLAGCheatOn = savedCheat;
        ResetTurnMenuHooks();
        WholeBattle::TearDown();
        std::error_code ec;
        fs::remove_all(folders[1], ec);
    }

    static std::string EmailFile() { return SaveFileName(SaveTypeEmail, kEmailSlot, 0); }

    // Player 1's machine with both passwords set and its ledger at turn 3
    // of side 0, as a game under way leaves it.
    void StartGameAtTurnThree()
    {
        EnterFolder(0);
        LoadScenario(kHotSeatSlot);
        std::snprintf(gEmail.Password[0], sizeof gEmail.Password[0], "%s", kPassword[0]);
        std::snprintf(gEmail.Password[1], sizeof gEmail.Password[1], "%s", kPassword[1]);
        gEmail.SavedComputerSide[0] = gEmail.SavedComputerSide[1] = 0;
        ScenarioState.BattlePhase = 6;
        UpdatePbemLedger(kEmailSlot, 0, 0, 0);
        ScenarioState.BattlePhase = PhaseSide0Turn;
        ScenarioState.Turn = 3;
        UpdatePbemLedger(kEmailSlot, 0, 1, 0);
    }
    // The game in hand written to the e-mail slot as "Ridge by mail".
    static bool MailTheGame()
    {
        const ChunkList list = EmailChunkList();
        return WriteSaveFile(SaveTypeEmail, kEmailSlot, 0, &list) &&
               WriteCommentFile(EmailComment(), "Ridge by mail", kCommentSize);
    }
    // The menu run until it is back with the list, then left by EXIT; true when every step was taken.
    bool BackAtTheMenuAndExit()
    {
        driver.When("back at the opening menu", [] { return ScreenDriver::Shows("Ridge by mail"); },
                    [](StepInput& in) { in.Wait(10).Click(kExitX, kExitY); });
        RunStartMenu();
        return driver.AllDone();
    }
    // From a fresh start of player 1's game, the list switch pressed twice:
    // from the scenarios to the saved games, then to the e-mail games.
    void ToTheEmailList()
    {
        EnterFolder(0);
        driver.Clear();
        driver.When("scenario list", [] { return ScreenDriver::Shows("Fulda Gap: U.S.Army vs Russia, 6/1985"); },
                    [](StepInput& in) { in.Click(kListX, kListY); });
        driver.When("saved games", [] { return ScreenDriver::Shows("-- Empty Save Game --"); },
                    [](StepInput& in) { in.Click(kListX, kListY); });
    }
    // From a fresh start of player 1's game: the e-mail list, the game "Ridge by mail", START.
    void StartTheMailedGameFromTheMenu()
    {
        ToTheEmailList();
        driver.When("e-mail games", [] { return ScreenDriver::Shows("Ridge by mail"); },
                    [](StepInput& in) { in.Button(500 + kEmailSlot).Wait(10).Click(kStartX, kStartY); });
    }
    static std::string EmailComment() { return CommentFileName(ListEmailGames, kEmailSlot); }

    // The player's game starts in the own folder, as at the program's start-up.
    void EnterFolder(int player)
    {
        fs::current_path(folders[player]);
        fmt::SetGameBaseFolder(folders[player].string());
        ResetAllStartUpState();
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
    void ProvePasswordStep(int side, bool wrongFirst) { ProvePasswordStep(side, wrongFirst, kPassword[side]); }
    void ProvePasswordStep(int side, bool wrongFirst, const char* password)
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
                        [password](StepInput& in) { in.Line(password); });
        } else {
            driver.When("password, side " + std::to_string(side),
                        [this, prompt, asked] { return driver.CountPrinted(prompt) > asked; },
                        [password](StepInput& in) { in.Line(password); });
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

    // On the orders screen: a debug key (the security counters instead), a move of the
    // side's first unit one hex towards the enemy, and Undo (refused, with
    // its message answered by a key).
    void RefusedDebugKeyAndUndo(int side)
    {
        driver.When("debug key, side " + std::to_string(side), [] { return OnOrdersScreen(); },
                    [](StepInput& in) { in.Key('1').Wait(10); });
        // Key 1 is no forced result here: it shows both players' security counters.
        driver.When("security counters instead, side " + std::to_string(side),
                    [this] { return driver.PrintedContaining("Press any key to continue game..."); },
                    [](StepInput& in) { in.Key(plat::vk::kSpace).Wait(10); });
        driver.When("a move, side " + std::to_string(side), [] { return OnOrdersScreen(); }, [this, side](StepInput& in) {
            moved = FirstUnitOfSide(static_cast<std::int16_t>(side));
            movedTo[0] = gLoc[moved].X + (side == 0 ? 1 : -1);
            movedTo[1] = gLoc[moved].Y;
            int x = 0, y = 0;
            HexOnScreen(movedTo[0], movedTo[1], x, y);
            in.Click(x, y).Wait(30);
        });
        driver.When("undo, side " + std::to_string(side),
                    [this] { return OnOrdersScreen() && gLoc[moved].X == movedTo[0] && gLoc[moved].Y == movedTo[1]; },
                    [](StepInput& in) { in.Wait(20).Button(kUndoMove); });
        driver.When("undo refused, side " + std::to_string(side),
                    [this] { return driver.WasPrinted("Undo may not be used in email games.  Press a key to continue..."); },
                    [](StepInput& in) { in.Key(plat::vk::kSpace).Wait(10); });
    }

    fs::path folders[2];
    bool savedCheat = false;
    std::int16_t moved = -1;
    int movedTo[2] = {};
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
        const bool firstOrders = exchange < 2;
        if (firstOrders) RefusedDebugKeyAndUndo(side);
        EndHalfTurn("end of the half-turn, side " + std::to_string(side));
        if (exchange == 5) ReadReport();  // side 1's third half-turn ends the battle
        const int check = Resume(player);
        if (firstOrders) {
            // The debug key did nothing, and the move stands: the undo was refused.
            EXPECT_EQ(ForcedBattleResult, 0);
            EXPECT_LT(int{ScenarioState.Turn}, int{kTurnGameEnded});
            EXPECT_EQ(int{gLoc[moved].X}, movedTo[0]) << "side " << side;
            EXPECT_EQ(int{gLoc[moved].Y}, movedTo[1]) << "side " << side;
        }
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

// A tournament e-mail game: the tournament file is saved with player 2's
// initial password set on the e-mail password screen; player 1 starts it
// from the opening menu's tournament list, sets side 0's password and sends
// the game from an e-mail slot. Player 2's resume goes to the initial
// password check (the forces are preset: no purchase), then player 2 sets
// side 1's own password and, after player 1's half-turn, plays his own.
TEST_F(EmailGame, ATournamentIsSavedWithPlayerTwosInitialPasswordAndStartedFromItsList)
{
    constexpr std::int16_t kTournamentSlot = 2;
    constexpr const char* kInitial = "Wolf3";
    EnterFolder(0);
    LoadScenario(kHotSeatSlot);
    driver.When("tournament list", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT"); },
                [](StepInput& in) {
                    in.Click(340, 70 + 14 * kTournamentSlot + 5).Wait(6).Keys(plat::vk::kBack, 40).Line("Ridge cup");
                });
    driver.When("player 2's initial password", [this] { return driver.PrintedContaining("SETTING P2 INITIAL PASSWORD"); },
                [kInitial](StepInput& in) { in.Wait(10).Click(295, 378).Wait(10).Line(kInitial).Wait(10).Click(295, 408); });
    SaveTournamentListScreen();
    ASSERT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    ASSERT_TRUE(fs::exists(folders[0] / SaveFileName(SaveTypeTournament, kTournamentSlot, 0)));

    // Player 1 starts the tournament from the opening menu's tournament list.
    ToTheEmailList();
    driver.When("e-mail games", [] { return ScreenDriver::Shows("-- Empty PBEM Game --"); },
                [](StepInput& in) { in.Click(kListX, kListY); });
    driver.When("tournaments", [] { return ScreenDriver::Shows("Ridge cup"); },
                [](StepInput& in) { in.Button(500 + kTournamentSlot).Wait(10).Click(kStartX, kStartY); });
    SetPasswordStep(0);
    driver.When("e-mail slot list", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT") && !ScreenDriver::Shows("Ridge cup"); },
                [](StepInput& in) {
                    in.Click(340, 70 + 14 * kEmailSlot + 5).Wait(6).Keys(plat::vk::kBack, 40).Line("Cup by mail");
                });
    driver.When("back at the opening menu", [] { return ScreenDriver::Shows("Ridge cup"); },
                [](StepInput& in) { in.Click(kExitX, kExitY); });
    RunStartMenu();
    ASSERT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    ASSERT_TRUE(fs::exists(folders[0] / EmailFile()));
    Send(0);

    // The game reaches player 2 as a tournament e-mail game: side 0's
    // password and player 2's initial one set, the tournament marks in place.
    EnterFolder(1);
    ASSERT_TRUE(LoadSavedGameSlot(kEmailSlot, 1));
    EXPECT_EQ(std::string(gEmail.Password[0]), kPassword[0]);
    EXPECT_EQ(std::string(gEmail.Password[1]), kInitial);
    EXPECT_EQ(int{ScenarioState.PbemValue2}, 9788);
    EXPECT_EQ(int{ScenarioState.BattlePhase}, int{PhaseSide1Purchase});
    EXPECT_EQ(int{PbemSetUp}, 1);

    // Player 2 resumes: the e-mail password screen asks the initial
    // password (a wrong answer is refused), then the security menu sets
    // side 1's own password; nobody buys or deploys.
    driver.Clear();
    driver.ForgetPrinted();
    ProvePasswordStep(1, true, kInitial);
    SetPasswordStep(1);
    const int check = Resume(1);
    EXPECT_TRUE(check == PbemCheckPassed || check == PbemCheckOpponentReloaded) << check;
    EXPECT_TRUE(driver.WasPrinted("PLAYER 2 INITIAL PASSWORD"));
    EXPECT_EQ(driver.CountPrinted("Russia player wrong password"), 1);
    EXPECT_EQ(std::string(gEmail.Password[1]), kPassword[1]);
    EXPECT_NE(int{ScenarioState.PbemValue2}, 9788);
    EXPECT_LT(int{ScenarioState.Turn}, int{kTurnGameEnded});
    EXPECT_EQ(int{ScenarioState.BattlePhase}, int{PhaseSide0Deploys});
    EXPECT_TRUE(gOrders.empty());
    Send(1);

    // Player 1's half-turn, then player 2's with his own password.
    for (int player = 0; player < 2; ++player) {
        driver.Clear();
        ProvePasswordStep(player, false);
        driver.When("orders menu, side " + std::to_string(player), [player] { return OrdersMenuOf(player); },
                    [](StepInput& in) { in.Button(kStartTurn); });
        EndHalfTurn("end of the half-turn, side " + std::to_string(player));
        const int resumed = Resume(player);
        EXPECT_TRUE(resumed == PbemCheckPassed || resumed == PbemCheckOpponentReloaded) << resumed;
        Send(player);
    }
    EXPECT_EQ(gOrders, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    EXPECT_EQ(int{ScenarioState.BattlePhase}, int{PhaseSide0Turn});
    EXPECT_EQ(int{ScenarioState.Turn}, 2);
    for (const std::string& t : driver.Printed()) {
        EXPECT_EQ(t.find(kInitial), std::string::npos) << t;
        EXPECT_EQ(t.find(kPassword[0]), std::string::npos) << t;
        EXPECT_EQ(t.find(kPassword[1]), std::string::npos) << t;
    }
}

// An opponent's e-mail file that jumps to turn 9 where this machine's ledger
// last saw turn 3: the opening menu's e-mail list refuses it and shows why,
// and the game folder (the file and the ledger) stays byte for byte.
TEST_F(EmailGame, AFileThatSkipsTurnsIsRefusedFromTheOpeningMenuWithItsReason)
{
    StartGameAtTurnThree();
    ScenarioState.Turn = 9;   // what the opponent's copy claims
    ASSERT_TRUE(MailTheGame()) << SaveFileError();
    const auto emailBytes = FileBytes(folders[0] / EmailFile());
    const auto ledgerBytes = FileBytes(folders[0] / kLedgerFileName);

    StartTheMailedGameFromTheMenu();
    int reasonPixels = 0;
    driver.When("the reason", [this] { return driver.PrintedContaining("skips to turn 9"); },
                [this, &reasonPixels](StepInput& in) {
                    screen.WritePng("email_refused_reason.png");
                    // The reason's pane: white (colour 15) behind dark text.
                    reasonPixels = ComposedPixelsOf(15, 12, 60, 628, 71);
                    in.Key(plat::vk::kSpace).Wait(10);
                });
    ASSERT_TRUE(BackAtTheMenuAndExit()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(driver.PrintedContaining("the e-mail game skips to turn 9, where this machine last saw turn 3"));
    EXPECT_GT(reasonPixels, 3000);
    EXPECT_TRUE(gOrders.empty()) << "the refused game was played";
    EXPECT_EQ(FileBytes(folders[0] / EmailFile()), emailBytes);
    EXPECT_EQ(FileBytes(folders[0] / kLedgerFileName), ledgerBytes);
}

// A game whose nation's OB file changed on this machine since the game was
// made is refused at the opening menu: the refusal names the file and stands
// until the player presses a key.
TEST_F(EmailGame, AnObFileThatDiffersIsNamedInTheRefusalWhichWaitsForAKey)
{
    StartGameAtTurnThree();
    ASSERT_TRUE(MailTheGame()) << SaveFileError();
    static std::string obFile;
    obFile = ObFileName(ScenarioState.Nation[0]);
    {
        const std::string path = fmt::GamePath(obFile);
        std::vector<std::uint8_t> ob = FileBytes(path);
        ASSERT_FALSE(ob.empty());
        ob.back() = static_cast<std::uint8_t>(ob.back() + 1);
        ASSERT_TRUE(fmt::WriteFileAtomic(path, ob));
    }

    StartTheMailedGameFromTheMenu();
    driver.When("the refusal", [this] { return driver.WasPrinted(obFile); }, [](StepInput& in) { in.Wait(400); });
    int stood = 0;  // the refusal's white pane, in pixels, 400 frames on
    driver.When("still there with no key pressed", [] { return true; }, [this, &stood](StepInput& in) {
        screen.WritePng("email_refused_ob_file.png");
        stood = ComposedPixelsOf(15, 152, 43, 488, 50);
        in.Key(plat::vk::kSpace).Wait(10);
    });
    ASSERT_TRUE(BackAtTheMenuAndExit()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(driver.WasPrinted("Security - Player 1 Obat file different or corrupt"));
    EXPECT_GT(stood, 1000) << "the refusal went before a key was pressed";
    EXPECT_TRUE(gOrders.empty()) << "the refused game was played";
}

// The e-mail list tells whose turn a file holds: each save rewrites the
// game-made title with the turn saved, and the opening menu's PBEM GAMES list
// shows it.
TEST_F(EmailGame, TheEmailListShowsTheTurnEachSaveHolds)
{
    StartGameAtTurnThree();
    for (int turn : {3, 4}) {
        ScenarioState.Turn = static_cast<std::uint8_t>(turn);
        const ChunkList list = EmailChunkList();
        ASSERT_TRUE(WriteSaveFile(SaveTypeEmail, kEmailSlot, 0, &list)) << SaveFileError();
        static std::string label;
        label = ListRowLabel(ListEmailGames, kEmailSlot);
        EXPECT_EQ(label.rfind("T" + std::to_string(turn) + ",", 0), 0u) << label;
        ToTheEmailList();
        driver.When("the e-mail list shows the turn", [] { return ScreenDriver::Shows(label.c_str()); },
                    [](StepInput& in) { in.Wait(10).Click(kExitX, kExitY); });
        RunStartMenu();
        EXPECT_TRUE(driver.AllDone()) << "turn " << turn << ": stopped before " << driver.Pending();
        StartGameAtTurnThree();
    }
}

} // namespace
} // namespace battle_test
