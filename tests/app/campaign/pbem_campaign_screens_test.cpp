// The e-mail campaign's screens by scripted input: PBEM CAMPAIGN SET UP with
// its two players and 3..21 battles, a player's password screen (a wrong
// password refused, three of them ending the step unchanged), the summary
// between battles and at the end, and the message after a save, which a
// failed save does not show. Each screen is written as a PNG.
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "formats/file_io.h"
#include "formats/game_path.h"

#include "platform/draw_primitives.h"

#include "game/data/pbem/pbem_ledger.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/save/save_file.h"

#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/campaign/pbem_campaign_rules.h"
#include "game/rules/setup/nation_grid.h"

#include "game/view/battle/hover_help.h"

#include "game/screens/campaign/campaign_runs.h"
#include "game/screens/campaign/campaign_screens.h"
#include "game/screens/campaign/pbem_campaign_screens.h"

#include "tests/common/battle_fixture.h"

namespace battle_test {
namespace {

// Runs the e-mail campaign's screens against scripted answers and checks what they draw, print,
// return and leave in the scenario record. Each test queues its steps with driver.When, a
// condition and the input to give once it holds, and only then calls the screen function, which
// meets those steps while it runs. AllDone afterwards proves that no queued step was left waiting.
// Printed text adds up over a test until ForgetPrinted, so a step waiting for a repeated text has
// to count the prints or forget the earlier ones.
constexpr std::int16_t kSlot = 2;

// Gives the distinct colours in a rectangle whose right and bottom edges are excluded. A flat area
// yields one colour, so the tests take two or more as a flag and three or more as a photo without
// fixing a single pixel.
std::set<int> PaneColoursIn(int x0, int y0, int x1, int y1)
{
    std::set<int> colours;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) colours.insert(plat::GetPixel(gPanes[kPaneWholeScreen], x, y));
    return colours;
}

// Counts the pixels of one colour, each match adding 1. Zero proves a row empty and a minimum
// proves that text stands there; the right and bottom edges are excluded here too.
int PaneInkIn(int colour, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += plat::GetPixel(gPanes[kPaneWholeScreen], x, y) == colour;
    return n;
}

class PbemCampaignScreens : public WholeBattle {
protected:
    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
        // The saved game is loaded before the campaign values are set, so that the load cannot put
        // its own values over them.
        ASSERT_TRUE(LoadSavedGameSlot(1, 0));
        if (!LedgerFilePresent()) CreateLedger();
        gCampNum = kCampaignEmail;
        CampaignBattle = 1;
        // Mode 2 with no computer side means that both sides are played by people.
        ControlMode = 2;
        ComputerSide[0] = ComputerSide[1] = 0;
        ScenarioState.CampaignFlag = 1;
        // Index 0 is the U.S. player's password and index 1 the Russian player's; the tests answer
        // with these or with deliberately wrong texts.
        std::strcpy(gEmail.Password[0], "Eagle6");
        std::strcpy(gEmail.Password[1], "Bear9");
        CurrentSaveSlot = kSlot;
        gPBEMMode = kPbemBasicSecurity;
    }
    // Globals outlive the fixture, so the campaign kind and flag are reset here, or the next test
    // in the process would start inside a campaign.
    void TearDown() override
    {
        gCampNum = 0;
        CampaignBattle = 0;
        WholeBattle::TearDown();
    }
    // The password prompt of the side answered with the text.
    void Answer(int side, const std::string& text, int already)
    {
        // The step waits for one prompt more than have already been printed. With already = 2 it
        // needs the third prompt; a plain check for the text would let the first prompt release
        // all three answers.
        const std::string prompt = std::string(side == 0 ? "U.S.Army" : "Russia") + " player enter your password";
        driver.When("password " + text, [this, prompt, already] { return driver.CountPrinted(prompt) > already; },
                    [text](StepInput& in) { in.Line(text); });
    }
};

TEST_F(PbemCampaignScreens, TheSetUpHasTwoPlayersAnd3To21Battles)
{
    driver.When("PBEM CAMPAIGN SET UP", [this] { return driver.WasPrinted("PBEM CAMPAIGN SET UP") && ScreenDriver::ShowsButton(300); },
                [this](StepInput& in) {
                    screen.WritePng("pbem_campaign_setup.png");
                    // With two players, neither the controls of players 3 and 4 nor the tens
                    // button may be offered.
                    if (ScreenDriver::ShowsButton(1002) || ScreenDriver::ShowsButton(302)) ADD_FAILURE() << "players 3, 4 or the tens";
                    EXPECT_GE(PaneColoursIn(40, 320, 80, 345).size(), 2u) << "player 1's flag";
                    EXPECT_GE(PaneColoursIn(90, 320, 130, 345).size(), 2u) << "player 2's flag";
                    EXPECT_TRUE(driver.WasPrinted("PLAYER 2"));
                    EXPECT_FALSE(driver.WasPrinted("PLAYER 3"));
                    EXPECT_STREQ(FindButtonHelp(GridButtonOfNation(11)), "Soviet Union");
                    // Button 300 is pressed 21 times in all, more than the 18 steps from 3 to 21,
                    // so the 21 battles expected below also show that the count stops at its upper
                    // limit.
                    in.Button(301).Wait(5).Button(300).Wait(5);
                    for (int i = 0; i < 20; ++i) in.Button(300).Wait(3);
                    in.Button(212).Wait(5).Button(199);
                });
    // A false return would make the checks on the scenario record pointless, hence the assert.
    ASSERT_TRUE(SetUpPbemCampaign());
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    // The unary plus hands the macro a promoted copy of the value instead of a reference to the
    // record's field.
    EXPECT_EQ(+ScenarioState.BattleCount, 21);
    EXPECT_EQ(+ScenarioState.PlayerNations[0], 7);
    EXPECT_EQ(+ScenarioState.PlayerNations[1], 11);
    EXPECT_EQ(+ScenarioState.PlayerNations[3], 11) << "players 3 and 4 take player 2's nation";
    // Start June 1974 (the end moved with it), the end June 1974.
    EXPECT_EQ(+ScenarioState.StartMonth, 6);
    EXPECT_EQ(+ScenarioState.EndMonth, 6);
    EXPECT_EQ(ControlMode, 2);
}

TEST_F(PbemCampaignScreens, ThePasswordScreenRefusesAWrongPassword)
{
    Answer(1, "guess", 0);
    driver.When("refused", [this] { return driver.WasPrinted("Russia player wrong password"); },
                [this](StepInput&) { screen.WritePng("pbem_password_refused.png"); });
    // One wrong answer is given and the call comes back false.
    EXPECT_FALSE(PbemPasswordScreen(1));
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    driver.Clear();
    // Clear drops the finished steps but not the printed text, and the refused call printed this
    // prompt once, so the second call's prompt is recognised by a count above 1.
    driver.When("the screen", [this] { return driver.CountPrinted("Russia player enter your password") > 1; },
                [this](StepInput& in) {
                    screen.WritePng("pbem_password.png");
                    EXPECT_GE(PaneColoursIn(50, 95, 150, 180).size(), 3u) << "a photo on the left";
                    EXPECT_GE(PaneColoursIn(430, 95, 530, 180).size(), 3u) << "a photo on the right";
                    in.Line("Bear9");
                });
    EXPECT_TRUE(PbemPasswordScreen(1));
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
}

TEST_F(PbemCampaignScreens, ThreeWrongPasswordsLeaveTheOpeningTurnUnchanged)
{
    ScenarioState.BattlePhase = PbemStepPlayer1Turn;
    ScenarioState.Turn = 0;
    const std::string file = fmt::GamePath(SaveFileName(SaveTypeEmail, kSlot, 0));
    // The replies wrong0, wrong1 and wrong2 wait for the first, second and third prompt in turn.
    for (int i = 0; i < 3; ++i) Answer(0, "wrong" + std::to_string(i), i);
    RunPbemCampaign();
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    // Exactly three refusals, together with AllDone, show that each reply was read and that the
    // run gave up after the third.
    EXPECT_EQ(driver.CountPrinted("U.S.Army player wrong password"), 3);
    // Phase and turn keep their values and no save file appears, so the same step can be played
    // again from the same state.
    EXPECT_EQ(+ScenarioState.BattlePhase, PbemStepPlayer1Turn);
    EXPECT_EQ(+ScenarioState.Turn, 0);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is saved";
}

TEST_F(PbemCampaignScreens, TheSummaryCountsBothPlayers)
{
    ClearResultCounters();
    // The two results mirror each other: 2 is player 1's decisive victory, -2 player 2's decisive
    // defeat. Counted once from cleared counters they give "1 / 0" victories, "0 / 1" defeats and
    // a score of 3.
    ScenarioState.LastResult[0] = 2;
    ScenarioState.LastResult[1] = -2;
    CountPbemResult(1);
    ScenarioState.BattlesFought = 1;
    ScenarioState.Month = 5;
    ScenarioState.Year = 74;
    driver.When("the summary", [this] { return driver.WasPrinted("PBEM CAMPAIGN SUMMARY"); }, [this](StepInput& in) {
        screen.WritePng("pbem_campaign_summary.png");
        // The record holds the year as 74, and the summary prints it as 1974.
        EXPECT_TRUE(driver.WasPrinted("Date: 5/1974\n"));
        EXPECT_TRUE(driver.WasPrinted("Decisive Defeats (P1/P2)"));
        EXPECT_TRUE(driver.WasPrinted("0 / 1"));
        EXPECT_TRUE(driver.WasPrinted("1 / 0"));
        EXPECT_TRUE(driver.WasPrinted("3")) << "player 1's score: 3 for a decisive victory";
        EXPECT_TRUE(driver.WasPrinted("decisive victory"));
        EXPECT_TRUE(driver.WasPrinted("decisive defeat"));
        EXPECT_GE(PaneColoursIn(50, 95, 150, 180).size(), 3u) << "a photo on the left";
        // "Battles Fought" at y 194, the first score 20 pixels lower: the row between stays empty.
        EXPECT_EQ(PaneInkIn(13, 230, 205, 380, 213), 0) << "nothing between the battles fought and the score";
        // Both probes span the same columns and 8 rows each, so a score drawn too high would put
        // ink in the upper one and take it from this one.
        EXPECT_GT(PaneInkIn(13, 230, 214, 380, 222), 20) << "player 1's score at y 214";
        in.Button(1);
    });
    ShowPbemCampaignSummary(0);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    driver.Clear();
    // The first summary printed "decisive defeat"; without forgetting it, the check below that
    // this text is absent would fail.
    driver.ForgetPrinted();
    ScenarioState.LastResult[1] = 9;  // from a damaged file: no text
    driver.When("the final summary", [this] { return driver.WasPrinted("THE PBEM CAMPAIGN IS FINISHED !!"); },
                [this](StepInput& in) {
                    screen.WritePng("pbem_campaign_final_summary.png");
                    EXPECT_TRUE(driver.WasPrinted("- Player 1 Wins!"));
                    EXPECT_FALSE(driver.WasPrinted("decisive defeat"));
                    in.Button(1);
                });
    ShowPbemCampaignSummary(1);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
}

TEST_F(PbemCampaignScreens, TheMessagesAfterASave)
{
    // Ids 1 and 2 have texts of their own, while 7 stands for an unknown id and must reach the
    // fallback that names its number.
    for (std::int16_t id : {1, 2, 7}) {
        driver.Clear();
        // All three messages share one title, so the previous one's print would release the next
        // step too early.
        driver.ForgetPrinted();
        driver.When("message " + std::to_string(id), [this] { return driver.WasPrinted("PBEM CAMPAIGN MESSAGE"); },
                    [this, id](StepInput& in) {
                        if (id == 1) {
                            screen.WritePng("pbem_campaign_message.png");
                            EXPECT_GE(PaneColoursIn(430, 95, 530, 180).size(), 3u) << "a photo on the right";
                        }
                        in.Button(1);
                    });
        ShowPbemCampaignMessage(id);
        EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
        const char* text = id == 1 ? "SAVED IN SLOT 2 >> now SEND TO OPPONENT!\n"
                         : id == 2 ? "CHOOSE A PBEM SAVE SLOT FOR THIS GAME\n"
                                   : "UNHANDLED MSG ID 7\n";
        EXPECT_TRUE(driver.WasPrinted(text)) << id;
    }
}

// Player 2's core force cannot be saved (the e-mail folder is a file): the
// error is shown, not the message to send the game.
TEST_F(PbemCampaignScreens, AFailedSaveShowsItsErrorNotTheSendMessage)
{
    ScenarioState.BattlePhase = PbemStepPlayer2Core;
    // With the first character cleared player 2 has no password yet, so the run opens the security
    // menu, where the script enters one.
    gEmail.Password[1][0] = '\0';
    // The folder has to go first, because a file cannot be written under the name of an existing
    // directory. Once the file stands there, no save can be created beneath that path; its three
    // bytes do not matter.
    std::filesystem::remove_all(folder.Path() / "PBEM Games");
    ASSERT_TRUE(fmt::WriteFileAtomic((folder.Path() / "PBEM Games").string(), std::vector<std::uint8_t>{1, 2, 3}));
    driver.When("security menu", [] { return ScreenDriver::Shows("Password") && ScreenDriver::ShowsButton(2); },
                [](StepInput& in) { in.Button(4).Wait(6).Line("Bear9").Wait(10).Button(2); });
    driver.When("core purchase", [] { return ScreenDriver::ShowsButton(999) && ScreenDriver::Shows("DONE"); },
                [](StepInput& in) {
                    // Player 2 may spend what side 0's force costs, up to 65000: a cost of 40000
                    // allows 40000, one of 70000 allows 65000.
                    EXPECT_EQ(gAllowed, std::min<std::uint32_t>(SumForceCost(0), 65000));
                    in.Button(999);
                });
    RunPbemCampaign();
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_FALSE(driver.WasPrinted("PBEM CAMPAIGN MESSAGE"));
    // Only part of the text is matched, since the error may carry more words around it.
    EXPECT_TRUE(driver.PrintedContaining("File save failed")) << "the save's error";
}

} // namespace
} // namespace battle_test
