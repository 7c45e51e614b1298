// The e-mail campaign in the whole game from GameMain, between two game
// folders: player 1 starts it from the opening menu's PBEM CAMPAIGN (set-up,
// core force, password, the PBEM game list); the save goes to player 2's
// folder, where he opens it from the PBEM game list, sets his password and
// buys his core force; back in player 1's folder the next battle asks his
// password (a wrong one is refused) before his battle purchase and deployment.
// Then a whole campaign of three battles, one child game a step, the save
// carried from folder to folder, until its final summary.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "formats/file_io.h"

#include "platform/window_messages.h"

#include "game/core/shell/screen_layout.h"

#include "game/rules/campaign/pbem_campaign_rules.h"
#include "game/rules/units/player_control_rules.h"

#include "tests/common/starter_copy.h"
#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

namespace fs = std::filesystem;

constexpr std::int16_t kCampaignsButton = 202, kPbemCampaign = 802, kSetupContinue = 199, kPurchaseDone = 999;
constexpr std::int16_t kMessageContinue = 1, kSecurityPassword = 4, kPbemRotation = 8;
constexpr int kSlot = 2;
constexpr const char* kPassword[2] = {"Eagle6", "Bear9"};

bool OnPurchase() { return ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE"); }

void SetPassword(ScreenDriver& d, int side)
{
    d.When("security menu " + std::to_string(side), [] { return ScreenDriver::Shows("Password") && ScreenDriver::ShowsButton(kSecurityContinue); },
           [side](StepInput& in) { in.Button(kSecurityPassword).Wait(6).Line(kPassword[side]).Wait(10).Button(kSecurityContinue); });
}

void Message(ScreenDriver& d, const std::string& text, const std::string& png)
{
    ScreenDriver* driver = &d;
    d.When("message " + text, [driver, text] { return driver->WasPrinted(text); }, [png](StepInput& in) {
        if (!png.empty()) WriteFramePng(png);
        in.Button(kMessageContinue);
    });
}

void BackAtMenuAndExit(ScreenDriver& d)
{
    d.When("back at the menu", [] { return ScreenDriver::ShowsButton(kCampaignsButton) || ScreenDriver::ShowsButton(kPbemCampaign); },
           [](StepInput&) {});
}

// The opening menu's PBEM GAMES list, the slot's row and START.
void OpenEmailGame(ScreenDriver& d)
{
    d.When("saved games", [] { return ScreenDriver::ShowsButton(kSavedGamesRotation); },
           [](StepInput& in) { in.Button(kSavedGamesRotation); });
    d.When("PBEM games", [] { return ScreenDriver::ShowsButton(kPbemRotation); }, [](StepInput& in) { in.Button(kPbemRotation); });
    d.When("the campaign's row", [] { return ScreenDriver::Shows("Campaign by mail"); },
           [](StepInput& in) { in.Button(static_cast<std::int16_t>(kFirstRow + kSlot)).Wait(10).Button(kStartButton); });
}

// The opening menu's CAMPAIGNS and PBEM CAMPAIGN, and the set-up's CONTINUE.
void OpenPbemSetUp(ScreenDriver& d)
{
    ScreenDriver* driver = &d;
    d.When("the opening menu", [] { return ScreenDriver::ShowsButton(kCampaignsButton); },
           [](StepInput& in) { in.Button(kCampaignsButton); });
    d.When("campaign mode", [] { return ScreenDriver::ShowsButton(kPbemCampaign); },
           [](StepInput& in) { in.Button(kPbemCampaign); });
    d.When("PBEM CAMPAIGN SET UP", [driver] { return driver->WasPrinted("PBEM CAMPAIGN SET UP") && ScreenDriver::ShowsButton(kSetupContinue); },
           [](StepInput& in) {
               WriteFramePng("pbem_game_setup.png");
               in.Button(kSetupContinue);
           });
}

// Player 1 starts the campaign from the opening menu: PBEM CAMPAIGN, the
// set-up's defaults, his core force, his password and the PBEM game list.
void StartAsPlayer1(ScreenDriver& d)
{
    OpenPbemSetUp(d);
    d.When("player 1's core force", [] { return OnPurchase(); }, [](StepInput& in) {
        if (gCampNum != kCampaignEmail) Fault("the campaign kind " + std::to_string(gCampNum));
        if (ScenarioState.Nation[0] != 7 || ScenarioState.Nation[1] != 11) Fault("GB against Russia");
        in.Button(kPurchaseDone);
    });
    SetPassword(d, 0);
    Message(d, "CHOOSE A PBEM SAVE SLOT FOR THIS GAME\n", "");
    d.When("the PBEM game list", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT"); },
           [](StepInput& in) { in.Click(340, 70 + 14 * kSlot + 5).Wait(6).Keys(plat::vk::kBack, 40).Line("Campaign by mail"); });
    Message(d, "SAVED IN SLOT 2 >> now SEND TO OPPONENT!\n", "pbem_game_saved.png");
    BackAtMenuAndExit(d);
}

class PbemCampaignGame : public WholeGame {
protected:
    void SetUp() override
    {
        WholeGame::SetUp();
        other_ = fs::temp_directory_path() / ("krv_pbem_player2_" + std::to_string(::getpid()));
        fs::remove_all(other_);
        krv_test::CopyStarterFolder(other_);
    }
    void TearDown() override
    {
        fs::remove_all(other_);
        WholeGame::TearDown();
    }
    // The e-mail file and its comment go from one folder to the other.
    void Send(const fs::path& from, const fs::path& to)
    {
        for (const std::string& name : {SaveFileName(SaveTypeEmail, kSlot, 0), CommentFileName(ListEmailGames, kSlot)})
            fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing);
    }
    fs::path other_;
};

TEST_F(PbemCampaignGame, TwoFoldersHandTheCampaignOverAndAWrongPasswordIsRefused)
{
    // Player 1 starts the campaign.
    EXPECT_EXIT(Play([](ScreenDriver& d) { StartAsPlayer1(d); }), ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(fs::exists(folder_ / SaveFileName(SaveTypeEmail, kSlot, 0)));
    Send(folder_, other_);

    // Player 2 opens it in his own folder.
    const fs::path player1 = folder_;
    folder_ = other_;
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        OpenEmailGame(d);
        SetPassword(d, 1);
        d.When("player 2's core force", [] { return OnPurchase(); }, [](StepInput& in) {
            if (ScenarioState.BattlePhase != PbemStepPlayer2Core) Fault("the step " + std::to_string(ScenarioState.BattlePhase));
            if (CurrentSaveSlot != kSlot) Fault("the e-mail slot");
            in.Button(kPurchaseDone);
        });
        Message(d, "SAVED IN SLOT 2 >> now SEND TO OPPONENT!\n", "");
        BackAtMenuAndExit(d);
    }), ::testing::ExitedWithCode(0), "");
    Send(other_, player1);

    // Player 1 again: a wrong password, then his own; the next battle's purchase.
    folder_ = player1;
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        ScreenDriver* driver = &d;
        OpenEmailGame(d);
        static std::string prompt;
        d.When("a wrong password", [driver] { return driver->PrintedContaining(" player enter your password"); },
               [driver](StepInput& in) {
                   WriteFramePng("pbem_game_password.png");
                   prompt = std::string(SideNationName(0)) + " player enter your password";
                   if (!driver->WasPrinted(prompt)) Fault("the prompt names player 1's nation");
                   in.Line("guess");
               });
        d.When("refused, asked again", [driver] {
                   return driver->WasPrinted(std::string(SideNationName(0)) + " player wrong password") && driver->CountPrinted(prompt) >= 2;
               },
               [](StepInput& in) { in.Line(kPassword[0]); });
        d.When("the battle's purchase", [] { return OnPurchase(); }, [](StepInput& in) {
            if (ScenarioState.BattlePhase != PbemStepNextBattle) Fault("the step " + std::to_string(ScenarioState.BattlePhase));
            if (ScenarioState.GameLength < 22 || ScenarioState.GameLength > 34) Fault("the battle's length");
            in.Button(kPurchaseDone);
        });
        // The deployment menu asks the password of a player who has one.
        d.When("the deployment's password", [driver] { return driver->CountPrinted(prompt) >= 3; },
               [](StepInput& in) { in.Line(kPassword[0]); });
        d.When("the deployment menu", [] { return ScreenDriver::Shows("HUMAN DEPLOY"); },
               [](StepInput& in) { in.Button(6); });
        Message(d, "SAVED IN SLOT 2 >> now SEND TO OPPONENT!\n", "");
        BackAtMenuAndExit(d);
    }), ::testing::ExitedWithCode(0), "");
    folder_ = player1;
}


// On a screen wider than the layout, the message's photos stand where the
// layout puts them, moved by the screen origin as the rest of the screen is.
TEST_F(PbemCampaignGame, OnAWiderScreenTheMessagesPhotosFollowTheScreenOrigin)
{
    const fs::path ini = folder_ / "game data" / "ORLOGAME.INI";
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(fmt::ReadWholeFile(ini.string(), bytes));
    std::string text(bytes.begin(), bytes.end());
    const std::size_t at = text.find("ScreenWidth=640");
    ASSERT_NE(at, std::string::npos);
    // A little wider only: the screen driver finds buttons within 640 x 480.
    text.replace(at, 15, "ScreenWidth=720");
    {
        std::FILE* f = std::fopen(ini.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        ScreenDriver* driver = &d;
        OpenPbemSetUp(d);
        d.When("player 1's core force", [] { return OnPurchase(); }, [](StepInput& in) { in.Button(kPurchaseDone); });
        SetPassword(d, 0);
        d.When("the slot message", [driver] { return driver->WasPrinted("CHOOSE A PBEM SAVE SLOT FOR THIS GAME\n"); },
               [](StepInput& in) {
                   int ox = 0, oy = 0;
                   GetScreenOrigin(gScreenLayout, ox, oy);
                   if (ox <= 0) Fault("the screen is no wider than the layout");
                   WriteFramePng("pbem_message_wide.png");
                   // The right-hand photos span x 430 to 590 of the layout: their last
                   // columns show the photo, the columns just left of them the background.
                   const std::size_t inside = ColoursIn(590 - ox + 2, 100, 588, 170).size();
                   const std::size_t left = ColoursIn(430 - ox + 2, 100, 428, 170).size();
                   if (inside < left + 4)
                       Fault("the photo is not where the layout puts it: " + std::to_string(inside) + " colours inside, " +
                             std::to_string(left) + " left of it");
                   in.Button(kMessageContinue);
               });
        d.When("the PBEM game list", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT"); },
               [](StepInput& in) { in.Button(kEscapeButtonId); });
        BackAtMenuAndExit(d);
    }), ::testing::ExitedWithCode(0), "");
}

// One player's e-mail step from the opening menu: the game opened from the
// PBEM game list, then every screen answered as a quick player would (the
// password, START TURN, the half-turn ended at once, the purchases and
// deployments left as they stand, reports and summaries read), until the
// message to send the game, after which the child ends at the menu.
struct StepPlay {
    int player = 0;
    bool wrongFirst = false;
    bool opened = false, sent = false, wrongTyped = false;
    int prompts = 0, printedPrompts = 0, openedPhase = -1;
    std::uint64_t lastTyped = 0;
    int summaries = 0, finals = 0, reports = 0;
    std::uint64_t lastAct = 0;
    std::int32_t rebuildPoints = -1;  // the points the rebuild showed last, -1 before one
};
StepPlay gStep;

// What the child saw when it saved for the opponent: the step, the turn, the
// battles fought and the year, written where the parent reads them.
std::string& StatusFile()
{
    static std::string path;
    return path;
}

void WriteStatus()
{
    std::FILE* f = std::fopen(StatusFile().c_str(), "w");
    if (f == nullptr) return Fail("cannot write the status file");
    std::fprintf(f, "%d %d %d %d %d\n", ScenarioState.BattlePhase, ScenarioState.Turn, ScenarioState.BattlesFought, ScenarioState.Year,
                 gStep.finals);
    std::fclose(f);
}

struct Status {
    int phase = -1, turn = -1, fought = -1, year = -1, finals = 0;
};

Status ReadStatus()
{
    Status st;
    std::FILE* f = std::fopen(StatusFile().c_str(), "r");
    if (f == nullptr) return st;
    if (std::fscanf(f, "%d %d %d %d %d", &st.phase, &st.turn, &st.fought, &st.year, &st.finals) != 5) st = Status{};
    std::fclose(f);
    return st;
}


// The password question's white box over the top of the screen (the battle
// recorder takes the text hook during a battle, so the question is seen in
// the frame, not in the printed texts).
bool PasswordBoxShown() { return FramePixelsOf(15, 190, 41, 450, 55) > 260 * 14 / 2; }

// The message after a save: a CONTINUE screen once the step has moved on (the
// summaries come at the score, step 13, and at player 1's report, step 12).
bool OnSendMessage()
{
    if (!ScreenDriver::Shows("CONTINUE") || !ScreenDriver::ShowsButton(kMessageContinue)) return false;
    const int phase = ScenarioState.BattlePhase;
    return phase != PbemStepScore && !(phase == PbemStepReport && gStep.openedPhase == PbemStepReport);
}

bool OnSecurityMenu() { return ScreenDriver::Shows("Password") && ScreenDriver::ShowsButton(kSecurityPassword) && ScreenDriver::ShowsButton(kSecurityContinue); }

bool PasswordAsked(ScreenDriver* d)
{
    const bool printed = d->CountPrinted(std::string(SideNationName(0)) + " player enter your password") +
                             d->CountPrinted(std::string(SideNationName(1)) + " player enter your password") >
                         gStep.printedPrompts;
    // A box still up after an answer is the refusal's or the next question's.
    const bool boxed = PasswordBoxShown() && GameWindowLayer().FrameCount() - gStep.lastTyped > 300;
    return printed || boxed;
}

// Each battle of the three-battle play lasts two turns. The game rolls 22 to
// 34, which would make the play some 170 child games; the test shortens the
// battle when it first meets it, so every step of the campaign still comes,
// only fewer half-turns of each battle.
constexpr std::uint8_t kBattleTurns = 2;
void ShortenTheBattle()
{
    if (ScenarioState.GameLength > kBattleTurns && ScenarioState.Turn < kBattleTurns) ScenarioState.GameLength = kBattleTurns;
}

void PlayOneStep(ScreenDriver& d)
{
    ScreenDriver* driver = &d;
    d.SetPatience(20000);
    OpenEmailGame(d);
    static const auto idleLong = [] { return GameWindowLayer().FrameCount() - gStep.lastAct > 600; };
    static const auto atMenu = [] { return ScreenDriver::ShowsButton(kCampaignsButton); };
    for (int i = 0; i < 400; ++i)
        d.When("the step goes on", [driver] {
            return (gStep.sent && atMenu()) || PasswordAsked(driver) || OnPurchase() || ScreenDriver::Shows("HUMAN DEPLOY") ||
                   ScreenDriver::Shows("START TURN") || OnOrdersScreen() || ScreenDriver::Shows("CONTINUE") ||
                   ScreenDriver::Shows("Continue") || ScreenDriver::Shows("Go on") || ScreenDriver::Shows("Go On") ||
                   ScreenDriver::Shows("Fix All") || OnSecurityMenu() || idleLong();
        }, [driver](StepInput& in) {
            if (gStep.sent && atMenu()) return;
            if (gStep.openedPhase < 0) gStep.openedPhase = ScenarioState.BattlePhase;
            ShortenTheBattle();
            const bool nudge = idleLong();
            gStep.lastAct = GameWindowLayer().FrameCount();
            if (PasswordAsked(driver)) {
                ++gStep.prompts;
                gStep.printedPrompts = driver->CountPrinted(std::string(SideNationName(0)) + " player enter your password") +
                                       driver->CountPrinted(std::string(SideNationName(1)) + " player enter your password");
                gStep.lastTyped = GameWindowLayer().FrameCount();
                if (gStep.wrongFirst && !gStep.wrongTyped) {
                    gStep.wrongTyped = true;
                    in.Line("guess");
                } else {
                    in.Line(kPassword[gStep.player]);
                }
            } else if (OnSendMessage() && !gStep.sent) {
                WriteFramePng("pbem_game_message_" + std::to_string(gStep.openedPhase) + ".png");
                WriteStatus();
                gStep.sent = true;
                in.Button(kMessageContinue);
            } else if (OnSecurityMenu()) {
                in.Button(kSecurityPassword).Wait(6).Line(kPassword[gStep.player]).Wait(10).Button(kSecurityContinue);
            } else if (ScreenDriver::Shows("Fix All")) {
                gStep.rebuildPoints = gMoney;
                in.Button(102);
            } else if (OnPurchase()) {
                // Player 1's purchase follows his rebuild: the repair points he
                // had there are still his.
                if (gStep.rebuildPoints >= 0 && gMoney != gStep.rebuildPoints)
                    Fault("the purchase has " + std::to_string(gMoney) + " repair points, the rebuild " +
                          std::to_string(gStep.rebuildPoints));
                in.Button(kPurchaseDone);
            } else if (ScreenDriver::Shows("HUMAN DEPLOY")) {
                in.Button(6);
            } else if (ScreenDriver::Shows("START TURN")) {
                in.Button(kStartTurn);
            } else if (OnOrdersScreen()) {
                in.Wait(20).Key('Q').Wait(10).Key('Y');
            } else if (ScreenDriver::Shows("Go on") || ScreenDriver::Shows("Go On")) {
                in.Button(3);
            } else if (ScreenDriver::Shows("Continue") && ScreenDriver::ShowsButton(kEscapeButtonId)) {
                ++gStep.reports;
                WriteFramePng("pbem_game_report.png");
                in.Button(kEscapeButtonId);
            } else if (ScreenDriver::Shows("CONTINUE") && ScreenDriver::ShowsButton(1)) {
                if (ScenarioState.Year >= kPbemOverByDate) {
                    ++gStep.finals;
                    WriteFramePng("pbem_game_final_summary.png");
                    if (ColoursIn(230, 144, 420, 270).size() < 2) Fault("the final summary shows no score");
                } else {
                    ++gStep.summaries;
                }
                in.Button(1);
            } else if (nudge) {
                in.Key(plat::vk::kReturn);
            } else {
                in.Wait(30);  // a screen still opening: no step is spent in a rush
            }
            in.Wait(5);
        });
    d.When("the step ended at the menu", [] { return atMenu(); }, [driver](StepInput&) {
        if (gStep.sent || ScenarioState.BattlePhase == PbemStepOver) return;
        std::string seen;
        const auto& printed = driver->Printed();
        for (std::size_t i = printed.size() > 40 ? printed.size() - 40 : 0; i < printed.size(); ++i) seen += " | " + printed[i];
        Fault("the step ended without a save for the opponent; phase " + std::to_string(ScenarioState.BattlePhase) +
              " prompts " + std::to_string(gStep.prompts) + " wrong " + std::to_string(driver->CountPrinted(std::string(SideNationName(0)) + " player wrong password")) +
              " START " + std::to_string(driver->CountPrinted("START TURN")) + " seen:" + seen);
    });
}

// A whole e-mail campaign of three battles (the set-up's default count),
// each step a child game in the mover's folder, the save carried across
// after each; player 2 first mistypes his password once.
TEST_F(PbemCampaignGame, AThreeBattleCampaignIsPlayedToItsFinalSummaryBetweenTwoFolders)
{
    StatusFile() = (fs::temp_directory_path() / ("krv_pbem_status_" + std::to_string(::getpid()))).string();
    const fs::path folders[2] = {folder_, other_};
    // Player 1 starts it, as in the hand-over test.
    EXPECT_EXIT(Play([](ScreenDriver& d) { StartAsPlayer1(d); }), ::testing::ExitedWithCode(0), "");
    int player = 0;
    Status st{PbemStepPlayer2Core, 0, 0, 74};
    bool wrongDone = false;
    int steps = 0, finals = 0;
    for (; steps < 400 && st.phase != PbemStepOver; ++steps) {
        const int next = st.phase == PbemStepPlayer2Core || st.phase == PbemStepPlayer2Buys || st.phase == PbemStepPlayer2Turn ||
                                 st.phase == PbemStepScore
                             ? 1
                             : 0;
        Send(folders[player], folders[next]);
        player = next;
        folder_ = folders[player];
        gStep = StepPlay{};
        gStep.player = player;
        // Player 2's first password question of a battle is answered wrongly once.
        gStep.wrongFirst = player == 1 && st.phase == PbemStepPlayer2Buys && !wrongDone;
        wrongDone = wrongDone || gStep.wrongFirst;
        const Status before = st;
        EXPECT_EXIT(Play([](ScreenDriver& d) { PlayOneStep(d); }), ::testing::ExitedWithCode(0), "")
            << "step " << before.phase << " turn " << before.turn << " battles " << before.fought;
        st = ReadStatus();
        finals += st.finals;
        ASSERT_NE(st.phase, -1) << "no status after step " << before.phase;
        if (::testing::Test::HasFailure()) break;
    }
    folder_ = folders[0];
    std::remove(StatusFile().c_str());
    ::testing::Test::RecordProperty("child_games", steps + 1);
    EXPECT_EQ(st.phase, PbemStepOver);
    EXPECT_EQ(st.fought, 3);
    EXPECT_EQ(st.year, kPbemOverByBattles);
    EXPECT_TRUE(wrongDone);
    EXPECT_GT(finals, 0) << "the final summary was shown";
}
} // namespace
} // namespace whole_game
