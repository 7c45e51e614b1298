// The e-mail files a player writes load again, in the whole game from
// GameMain: the e-mail game file of each side, the e-mail campaign's steps
// and the editor's tournament slot, each read back where a player opens it.
#include "tests/common/save_round_trip.h"

namespace whole_game {
namespace {

// The editor's tournament slot: a battle made in the editor, its map sides
// locked, saved by Tourney with player 2's initial password. From the
// opening menu's tournament list the battle read back is the editor's, and
// side 0's player sends it from an e-mail slot.
class EditorTournament : public RoundTrip {};



TEST_F(EditorTournament, TheTourneySlotStartsFromTheTournamentListAsTheBattleMade)
{
    constexpr std::int16_t kLock = 1902, kTourney = 1906, kPbemRotation = 8, kTournamentRotation = 9, kSecurityPassword = 4;
    constexpr int kSlot = 3, kEmailSlot = 1;
    static std::vector<std::uint8_t> saved;
    saved.clear();
    EXPECT_EXIT(Play([&](ScreenDriver& d) {
        MakeAnEditorBattle(d);
        d.When("lock the map sides", OnEditorSetup, [](StepInput& in) { in.Button(kLock).Wait(10); });
        d.When("Tourney", [] { return OnEditorSetup() && ScreenDriver::ShowsButton(kTourney); }, [](StepInput& in) { in.Button(kTourney); });
        d.When("the tournament slot", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT") && !OnEditorSetup(); },
               [](StepInput& in) { in.Click(340, 70 + 14 * kSlot + 5).Wait(6).Keys(plat::vk::kBack, 40).Line("Editor cup"); });
        d.When("player 2's initial password", [&d] { return d.PrintedContaining("SETTING P2 INITIAL PASSWORD"); },
               [](StepInput& in) { in.Wait(10).Click(295, 378).Wait(10).Line("Wolf3").Wait(10).Click(295, 408); });
        d.When("EXIT the editor", OnEditorSetup, [](StepInput& in) {
            saved = UnscrambledImage(SaveFileName(SaveTypeTournament, kSlot, 0), kSlot);
            in.Button(kEditorExit);
        });
        d.WhenUntil(
            "the tournament list", [] { return true; },
            [](StepInput& in) {
                if (ScreenDriver::ShowsButton(kSavedGamesRotation)) in.Button(kSavedGamesRotation);
                else if (ScreenDriver::ShowsButton(kPbemRotation)) in.Button(kPbemRotation);
                else if (ScreenDriver::ShowsButton(kTournamentRotation)) in.Button(kTournamentRotation);
                in.Wait(10);
            },
            [] { return ScreenDriver::Shows("Editor cup"); });
        d.When("the tournament", [] { return ScreenDriver::Shows("Editor cup"); },
               [](StepInput& in) { in.Button(static_cast<std::int16_t>(kFirstRow + kSlot)).Wait(10).Button(kStartButton); });
        d.When("side 0's password", OnSecurityMenu, [](StepInput& in) {
            if (saved.empty()) Fault("Tourney wrote nothing");
            // The tables the file holds; the start of a tournament sets its e-mail marks, phase and control
            // itself, and the battle's start draws the terrain pictures again and places the obstacles.
            ExpectSameTables(saved, "the editor's tournament", {"gUnit", "gLoc", "gBlock", "gRoad", "gRiver", "gForm", "gLeader",
                                                                  "gMine", "gMaxX", "gMaxY", "gMapName", "gScenName"});
            in.Button(kSecurityPassword).Wait(6).Line("Eagle6").Wait(10).Button(kSecurityContinue);
        });
        d.When("an e-mail slot", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT") && !ScreenDriver::Shows("Editor cup"); },
               [](StepInput& in) { in.Click(340, 70 + 14 * kEmailSlot + 5).Wait(6).Keys(plat::vk::kBack, 40).Line("Cup by mail"); });
        d.When("back at the menu", [] { return ScreenDriver::Shows("Editor cup"); }, [](StepInput&) {
            if (FileBytes(SaveFileName(SaveTypeEmail, kEmailSlot, 0)).empty()) Fault("the tournament was not sent");
        });
    }), ::testing::ExitedWithCode(0), "");
}

// The e-mail game of a stored scenario in one game folder, as two players
// at one machine play it. Side 0's player sets his password and sends the
// game from an e-mail slot; side 1's player opens it from the e-mail list
// and sets his; from then on each player opens the game from the list, is
// asked his password, ends his half-turn and the game goes back by e-mail.
// At each opening the battle read back is the one the other side sent.
constexpr int kEmailSlot = 1;
constexpr const char* kEmailPassword[2] = {"Eagle6", "Bear9"};
constexpr std::int16_t kSecurityPassword = 4;
std::vector<std::uint8_t> gSent;

// An e-mail file between two players with side 0's password is scrambled on disk.
std::vector<std::uint8_t> EmailImage() { return UnscrambledImage(SaveFileName(SaveTypeEmail, kEmailSlot, 0), kEmailSlot); }

bool OnOpeningMenu() { return ScreenDriver::ShowsButton(kScenariosButton) || ScreenDriver::ShowsButton(kSavedGamesRotation); }

// The opening menu's e-mail list, the game's row and START.
void OpenTheEmailGame(ScreenDriver& d, const std::string& what, const char* row = "Round by mail", int slot = kEmailSlot)
{
    constexpr std::int16_t kPbemRotation = 8, kTournamentRotation = 9;
    d.WhenUntil(
        what + ": the e-mail list", [] { return true; },
        [](StepInput& in) {
            if (ScreenDriver::ShowsButton(kSavedGamesRotation)) in.Button(kSavedGamesRotation);
            else if (ScreenDriver::ShowsButton(kPbemRotation)) in.Button(kPbemRotation);
            in.Wait(10);
        },
        [] { return ScreenDriver::ShowsButton(kTournamentRotation); });
    d.When(what + ": the game's row", [row] { return ScreenDriver::Shows(row); },
           [slot](StepInput& in) { in.Button(static_cast<std::int16_t>(kFirstRow + slot)).Wait(10).Button(kStartButton); });
}

// Back at the opening menu after a side's step: the file it sent, which is a new one.
void TakeTheSentFile(ScreenDriver& d, const std::string& what)
{
    d.When(what + ": the game sent", OnOpeningMenu, [what](StepInput&) {
        std::vector<std::uint8_t> image = EmailImage();
        if (image == gSent) Fault(what + ": no new e-mail file");
        gSent = std::move(image);
    });
}

class EmailRoundTrip : public RoundTrip {
protected:
    static void PlayTheHalfTurnSent(ScreenDriver& d, int side);
};

// The side's player opens the game and is asked his password: the battle
// read back is the one sent. He answers, starts his turn and ends it.
void EmailRoundTrip::PlayTheHalfTurnSent(ScreenDriver& d, int side)
{
    const std::string what = "side " + std::to_string(side) + "'s half-turn";
    const std::string prompt = std::string(SideNationName(static_cast<std::int16_t>(side))) + " player enter your password";
    static int asked = 0;
    d.When(what + ": the opening menu", OnOpeningMenu, [&d, prompt](StepInput&) { asked = d.CountPrinted(prompt); });
    OpenTheEmailGame(d, what);
    // In a battle the recorder takes the text hook: the question is seen in its white box over the top of the frame.
    const auto boxed = [] { return FramePixelsOf(15, 190, 41, 450, 55) > 260 * 14 / 2; };
    d.When(what + ": the password asked", [&d, prompt, boxed] { return d.CountPrinted(prompt) > asked || boxed(); }, [what, side](StepInput& in) {
        ExpectSameBattle(gSent, what + ", the file read back", EmailChunkList());
        if (ScenarioState.BattlePhase != (side == 0 ? PhaseSide0Turn : PhaseSide1Turn))
            Fault(what + ": the game resumes at phase " + std::to_string(ScenarioState.BattlePhase));
        in.Line(kEmailPassword[side]);
    });
    StartTurn(d, side);
    d.When(what + ": ends", [side] { return OnOrdersScreen() && ViewingSide == side; },
           [](StepInput& in) { in.Wait(20).Key('Q').Wait(20).Key('Y'); });
    TakeTheSentFile(d, what);
}

TEST_F(EmailRoundTrip, TheFileOfEachSideLoadsFromTheEmailListAsTheBattleSent)
{
    gSent.clear();
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartScenario(d, 0);
        BothHumanContinue(d);
        d.When("side 0's password", OnSecurityMenu, [](StepInput& in) {
            in.Button(kSecurityPassword).Wait(6).Line(kEmailPassword[0]).Wait(10).Button(kSecurityContinue);
        });
        d.When("an e-mail slot", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT"); },
               [](StepInput& in) { in.Click(340, 70 + 14 * kEmailSlot + 5).Wait(6).Keys(plat::vk::kBack, 40).Line("Round by mail"); });
        TakeTheSentFile(d, "side 0's set-up");
        OpenTheEmailGame(d, "side 1's set-up");
        d.When("side 1's security menu", OnSecurityMenu, [](StepInput& in) {
            // The scenario's forces are preset: side 1's purchase, run since the load, bought nothing and only moved the phase on.
            if (ScenarioState.BattlePhase != PhaseBothBought) Fault("side 1 sets his password at phase " + std::to_string(ScenarioState.BattlePhase));
            ScenarioState.BattlePhase = PhaseSide1Purchase;
            ExpectSameBattle(gSent, "side 0's set-up, the file read back", EmailChunkList());
            ScenarioState.BattlePhase = PhaseBothBought;
            in.Button(kSecurityPassword).Wait(6).Line(kEmailPassword[1]).Wait(10).Button(kSecurityContinue);
        });
        // Side 1's set-up goes back to side 0, whose opening runs the battle's turn 0 before it asks his password.
        TakeTheSentFile(d, "side 1's set-up");
        d.When("side 0's first turn", OnOpeningMenu, [](StepInput& in) { in.Wait(1); });
        OpenTheEmailGame(d, "side 0's first turn");
        d.When("side 0's first turn: the password asked",
               [&d] { return d.PrintedContaining(std::string(SideNationName(0)) + " player enter your password"); },
               [](StepInput& in) { in.Line(kEmailPassword[0]); });
        StartTurn(d, 0);
        d.When("side 0's first turn: ends", [] { return OnOrdersScreen() && ViewingSide == 0; },
               [](StepInput& in) { in.Wait(20).Key('Q').Wait(20).Key('Y'); });
        TakeTheSentFile(d, "side 0's first turn");
        PlayTheHalfTurnSent(d, 1);
        PlayTheHalfTurnSent(d, 0);
    }), ::testing::ExitedWithCode(0), "");
}

// The e-mail campaign in one game folder, as two players at one machine
// play it: player 1 starts it from PBEM CAMPAIGN and sends it; player 2
// opens it from the e-mail list (the campaign read back is the one sent),
// sets his password and buys his core force; the save between the battles
// that follows goes back to player 1, who opens it and is asked his
// password: the campaign read back is the one sent, and its next battle's
// purchase follows.
TEST_F(EmailRoundTrip, TheEmailCampaignsStepsLoadFromTheEmailListAsTheCampaignSent)
{
    constexpr std::int16_t kPbemCampaign = 802, kMessageContinue = 1;
    constexpr int kSlot = 2;
    static std::vector<std::uint8_t> sent;
    sent.clear();
    // Between battles the file holds the campaign, not a battle in progress: the opening places the
    // units' and the obstacles' map objects; and a load keeps this machine's preferences but for the
    // battle rules (here the first purchase has used up the points override the file still holds).
    static const std::vector<std::string> kCampaignTables = {"gUnit", "gBlock", "gForm", "gLeader", "gHQ", "gScenario", "gMoney",
                                                             "gCampNum", "gEmail", "gNameUsed", "gLeadExp", "gUnitExp", "gMaxX", "gMaxY"};
    const auto image = [] {
        // Scrambled on disk once side 0 has a password, as an e-mail game between two players is.
        const std::vector<std::uint8_t> raw = FileBytes(SaveFileName(SaveTypeEmail, kSlot, 0));
        ParsedSave parsed;
        std::string error;
        return ParseSaveImage(raw, EmailChunkList(), parsed, error) ? raw : UnscrambledImage(SaveFileName(SaveTypeEmail, kSlot, 0), kSlot);
    };
    EXPECT_EXIT(Play([image](ScreenDriver& d) {
        const auto onPurchase = [] { return ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE"); };
        const auto message = [&d](const std::string& text) {
            d.When("the message " + text, [&d, text] { return d.WasPrinted(text); }, [](StepInput& in) { in.Button(kMessageContinue); });
        };
        const auto open = [&d](const std::string& what) { OpenTheEmailGame(d, what, "Campaign by mail", kSlot); };
        d.When("CAMPAIGNS", [] { return ScreenDriver::ShowsButton(kCampaignsButton); }, [](StepInput& in) { in.Button(kCampaignsButton); });
        d.When("PBEM CAMPAIGN", [] { return ScreenDriver::ShowsButton(kPbemCampaign); }, [](StepInput& in) { in.Button(kPbemCampaign); });
        d.When("the set-up's CONTINUE", [&d] { return d.WasPrinted("PBEM CAMPAIGN SET UP") && ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) { in.Button(kControlContinue); });
        d.When("player 1's core force", onPurchase, [](StepInput& in) { in.Button(kPurchaseDone); });
        d.When("player 1's password", OnSecurityMenu, [](StepInput& in) {
            in.Button(kSecurityPassword).Wait(6).Line(kEmailPassword[0]).Wait(10).Button(kSecurityContinue);
        });
        message("CHOOSE A PBEM SAVE SLOT FOR THIS GAME\n");
        d.When("the PBEM game list", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT"); },
               [](StepInput& in) { in.Click(340, 70 + 14 * kSlot + 5).Wait(6).Keys(plat::vk::kBack, 40).Line("Campaign by mail"); });
        message("SAVED IN SLOT 2 >> now SEND TO OPPONENT!\n");
        // Back at the menu in campaign mode: CANCEL leads to the lists.
        const auto backAtTheMenu = [] { return ScreenDriver::ShowsButton(kCancelCampaigns) || OnOpeningMenu(); };
        d.When("player 1 sent the campaign", backAtTheMenu, [image](StepInput& in) {
            sent = image();
            if (ScreenDriver::ShowsButton(kCancelCampaigns)) in.Button(kCancelCampaigns);
        });
        open("player 2");
        d.When("player 2's password", OnSecurityMenu, [](StepInput& in) {
            ExpectSameTables(sent, "the campaign player 1 sent", kCampaignTables, EmailChunkList());
            in.Button(kSecurityPassword).Wait(6).Line(kEmailPassword[1]).Wait(10).Button(kSecurityContinue);
        });
        d.When("player 2's core force", onPurchase, [](StepInput& in) { in.Button(kPurchaseDone); });
        d.When("SAVED again", [&d] { return d.CountPrinted("SAVED IN SLOT 2 >> now SEND TO OPPONENT!\n") >= 2; },
               [](StepInput& in) { in.Button(kMessageContinue); });
        static int asked = 0;
        d.When("player 2 sent the campaign", backAtTheMenu, [image, &d](StepInput& in) {
            sent = image();
            if (ScreenDriver::ShowsButton(kCancelCampaigns)) in.Button(kCancelCampaigns);
            asked = d.CountPrinted(std::string(SideNationName(0)) + " player enter your password");
        });
        open("player 1");
        d.When("player 1 is asked his password",
               [&d] { return d.CountPrinted(std::string(SideNationName(0)) + " player enter your password") > asked; },
               [](StepInput& in) {
                   ExpectSameTables(sent, "the campaign player 2 sent", kCampaignTables, EmailChunkList());
                   in.Line(kEmailPassword[0]);
               });
        d.When("the next battle's purchase", onPurchase, [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
