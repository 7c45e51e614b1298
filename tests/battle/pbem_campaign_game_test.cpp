// The e-mail campaign in the whole game from GameMain, between two game
// folders: player 1 starts it from the opening menu's PBEM CAMPAIGN (set-up,
// core force, password, the PBEM game list); the save goes to player 2's
// folder, where he opens it from the PBEM game list, sets his password and
// buys his core force; back in player 1's folder the next battle asks his
// password (a wrong one is refused) before his battle purchase and deployment.
#include "whole_game.h"

#include <filesystem>

#include "game/rules/campaign/pbem_campaign_rules.h"
#include "game/rules/units/player_control_rules.h"
#include "platform/window_messages.h"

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

class PbemCampaignGame : public WholeGame {
protected:
    void SetUp() override
    {
        WholeGame::SetUp();
        other_ = fs::temp_directory_path() / ("krv_pbem_player2_" + std::to_string(::getpid()));
        fs::remove_all(other_);
        fs::copy(KRV_GAMEFOLDER, other_, fs::copy_options::recursive);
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
    EXPECT_EXIT(Play([](ScreenDriver& d) {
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
    }), ::testing::ExitedWithCode(0), "");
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

} // namespace
} // namespace whole_game
