// Every save a player makes loads again, in the whole game from GameMain: a
// battle saved as a player saves it (the auto-save at the end of a half-turn,
// SAVE GAME on the turn menu) is read back from the saved-games list and
// START, and is the battle that was saved: the game writes the same image
// of it again.
#include "tests/common/save_round_trip.h"

namespace whole_game {
namespace {

class SaveRoundTrip : public RoundTrip, public ::testing::WithParamInterface<int> {};

TEST_P(SaveRoundTrip, BothSavesOfTheFirstHalfTurnLoadFromTheListAsTheBattleSaved)
{
    const int scenario = GetParam();
    EXPECT_EXIT(Play([scenario](ScreenDriver& d) {
        StartScenario(d, scenario);
        SaveTheFirstHalfTurnAndResume(d, "scenario " + std::to_string(scenario));
    }), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(StarterScenarios, SaveRoundTrip, ::testing::Values(0, 1, 2, 3, 4));

// A stored scenario against the computer, saved from the orders screen of
// turn 2 (after the computer's half-turn) into a slot of the player's; the
// player ends the battle and starts the save from the list: the same battle.
class ScenarioAgainstTheComputer : public RoundTrip {};

TEST_F(ScenarioAgainstTheComputer, ASaveFromTheOrdersScreenOfTurnTwoLoadsAsTheBattleSaved)
{
    constexpr std::int16_t kAutoDeploy = 2, kHumanDeploy = 3, kQuitDeploy = 6, kQuitDeployScreen = 21;
    constexpr std::int16_t kOrdersSave = 22;
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartScenario(d, 3);
        d.When("side 1 to the computer", [] { return ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) { in.Button(kControlContinue); });
        // Side 1 is placed by the computer, side 0 by hand; then turn 1's orders, and the computer's half-turn.
        static bool placed = false;
        placed = false;
        for (int step = 0; step < 30; ++step)
            d.When("to turn 2's orders screen, step " + std::to_string(step),
                   [] {
                       return ScreenDriver::Shows("HUMAN DEPLOY") || ScreenDriver::ShowsButton(kQuitDeployScreen) ||
                              ScreenDriver::Shows("START TURN") || OnOrdersScreen();
                   },
                   [](StepInput& in) {
                       if (OnOrdersScreen() && ScenarioState.Turn >= 2) return;
                       // The orders screen has a button 21 too: it is known first.
                       if (OnOrdersScreen()) in.Wait(20).Key('Q').Wait(30).Key('Y');
                       else if (ScreenDriver::ShowsButton(kQuitDeployScreen) && !ScreenDriver::Shows("HUMAN DEPLOY")) in.Key('Q');
                       else if (ScreenDriver::Shows("HUMAN DEPLOY") && ViewingSide == 1) in.Button(placed ? kQuitDeploy : kAutoDeploy);
                       else if (ScreenDriver::Shows("HUMAN DEPLOY")) in.Button(placed ? kQuitDeploy : kHumanDeploy);
                       else if (ScreenDriver::Shows("START TURN")) in.Button(kStartTurn);
                       if (ScreenDriver::Shows("HUMAN DEPLOY")) placed = !placed;
                       in.Wait(20);
                   });
        d.When("SAVE on turn 2's orders screen", [] { return OnOrdersScreen() && ScenarioState.Turn == 2; },
               [](StepInput& in) {
                   ExpectFlagsOnTheMap("turn 2's orders screen");
                   in.Button(kOrdersSave);
               });
        SaveEndAndLoadFromTheList(d, "Against the computer", "the battle against the computer");
        d.When("turn 2 again", [] { return (OnOrdersScreen() || ScreenDriver::Shows("START TURN")) && ScenarioState.Turn == 2; },
               [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

// A scenario made in the editor as a player makes one: RANDOM, each side's
// purchase and automatic deployment, SAVE into a scenario slot, EXIT. Played
// from the scenario list, its saves load again: the editor leaves every
// victory hex unplaced.
class EditorScenario : public RoundTrip {};

TEST_F(EditorScenario, ItsSavesLoadFromTheListAsTheBattleSaved)
{
    constexpr std::int16_t kRandom = kEditorRandom, kSave = kEditorSave, kExit = kEditorExit;
    constexpr int kSlot = 5;
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        const auto onSetup = OnEditorSetup;
        MakeAnEditorBattle(d);
        d.When("Save", onSetup, [](StepInput& in) { in.Button(kSave); });
        d.When("the scenario slot", [&d] { return d.WasPrinted("SCENARIO SAVE LIST") && !ScreenDriver::ShowsButton(kRandom); },
               [](StepInput& in) { in.Button(2 + kSlot).Wait(10).Keys(plat::vk::kBack, 40).Line("Editor made"); });
        d.When("EXIT", onSetup, [](StepInput& in) {
            int unplaced = 0;
            for (int i = 0; i < kVictoryHexes; ++i) unplaced += IsPlacedVictoryHex(ScenarioState.VictoryHexTable, i) ? 0 : 1;
            if (unplaced == 0) Fault("the editor placed every victory hex: the case needs unplaced ones");
            in.Button(kExit);
        });
        d.When("the opening menu", [] { return ScreenDriver::ShowsButton(kScenariosButton); },
               [](StepInput& in) { in.Button(kScenariosButton); });
        d.When("the scenario list", [] { return ScreenDriver::Shows(ListRowLabel(ListScenarios, kSlot).c_str()); },
               [](StepInput& in) { in.Button(static_cast<std::int16_t>(kFirstRow + kSlot)).Wait(10).Button(kStartButton); });
        SaveTheFirstHalfTurnAndResume(d, "the editor's scenario");
    }), ::testing::ExitedWithCode(0), "");
}

// CAMPAIGNS, the starter user campaign's row and START.
void StartUserCampaign(ScreenDriver& d, const std::string& what, std::int16_t button = kStartButton)
{
    // After a campaign the menu stays in campaign mode (CANCEL shown).
    d.When(what + ": CAMPAIGNS", [] { return ScreenDriver::ShowsButton(kCampaignsButton) || ScreenDriver::ShowsButton(kCancelCampaigns); },
           [](StepInput& in) {
               if (ScreenDriver::ShowsButton(kCampaignsButton)) in.Button(kCampaignsButton);
           });
    d.When(what + ": the user campaign's row", [] { return ScreenDriver::Shows(ListRowLabel(ListUserCampaigns, 0).c_str()); },
           [button](StepInput& in) { in.Button(kFirstRow).Wait(10).Button(button); });
}

// The run's message, then a key; the file stayed byte for byte as it was.
void ExpectRefusal(ScreenDriver& d, const std::string& what, const std::string& message, const std::string& file,
                   std::shared_ptr<std::vector<std::uint8_t>> before)
{
    d.WhenUntil(
        what + ": the refusal", [] { return true; },
        [&d](StepInput& in) {
            // The introduction and the opening purchase come before a node's battle file is read.
            if (ScreenDriver::Shows("Start") && ScreenDriver::ShowsButton(kTextGoOn)) in.Button(kTextGoOn);
            else if (ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE")) in.Button(kPurchaseDone);
            in.Wait(20);
        },
        [&d, message] { return d.PrintedContaining(message); });
    d.When(what + ": back at the menu", [&d, message] { return d.PrintedContaining(message); },
           [what, file, before](StepInput& in) {
               if (FileBytes(file) != *before) Fault(what + ": the refused file changed on disk");
               if (ScenarioState.CampaignFlag != 0 && gMoney < 0) Fault(what + ": the money wrapped to " + std::to_string(gMoney));
               in.Key(plat::vk::kReturn).Wait(20);
           });
}

bool OnSaveOffered() { return ScreenDriver::Shows("EXIT") && ScreenDriver::Shows(">> Auto-Saved Game"); }

class UserCampaignFiles : public WholeGame {
protected:
    std::filesystem::path CampaignFile() const { return folder_ / UserCampaignFileName(0); }
    UserCampaignRecord ReadRecord() const
    {
        UserCampaignRecord r{};
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(fmt::ReadWholeFile(CampaignFile().string(), bytes));
        std::memcpy(&r, bytes.data(), std::min(bytes.size(), sizeof r));
        return r;
    }
};

// A campaign file whose node fields lie outside their ranges is refused
// when START reads it, with the node and the field named; the file stays.
TEST_F(UserCampaignFiles, ANodeFieldOutOfRangeIsRefusedWithTheNodeAndTheField)
{
    struct Case {
        void (*spoil)(UserCampaignRecord&);
        const char* message;
    };
    static const Case kCases[] = {
        {[](UserCampaignRecord& r) { r.NodeBuyPoints[0] = INT32_MIN; }, "node 0 buy points -2147483648 (-65000 to 65000)"},
        {[](UserCampaignRecord& r) { r.NodeAirStrikes[1] = 32767; }, "node 1 air strikes 32767 (-1 to 50)"},
        {[](UserCampaignRecord& r) { r.NodeBuild[2][0] = -1; }, "node 2 side 0 build points -1 (0 to 32767)"},
        {[](UserCampaignRecord& r) { r.NodeBuild[1][1] = -32768; }, "node 1 side 1 build points -32768 (0 to 32767)"},
    };
    const UserCampaignRecord sound = ReadRecord();
    ASSERT_EQ(UserCampaignFault(sound), "") << "the starter campaign itself";
    const std::string file = UserCampaignFileName(0);
    const std::filesystem::path path = CampaignFile();
    EXPECT_EXIT(Play([sound, file, path](ScreenDriver& d) {
        for (const Case& c : kCases) {
            auto before = std::make_shared<std::vector<std::uint8_t>>();
            d.When(std::string("spoil: ") + c.message,
                   [] { return ScreenDriver::ShowsButton(kCampaignsButton) || ScreenDriver::ShowsButton(kCancelCampaigns); },
                   [c, sound, path, before](StepInput&) {
                       UserCampaignRecord r = sound;
                       c.spoil(r);
                       const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
                       if (!fmt::WriteFileAtomic(path.string(), std::span<const std::uint8_t>(bytes, sizeof r)))
                           Fail("cannot write the campaign file");
                       *before = std::vector<std::uint8_t>(bytes, bytes + sizeof r);
                   });
            StartUserCampaign(d, c.message);
            ExpectRefusal(d, c.message, "Error loading " + file + ": " + c.message, file, before);
        }
    }), ::testing::ExitedWithCode(0), "");
}

// A user campaign edited from the campaign list (EDIT CAMPAIGN: a new name
// and a link set from the selected end value, SAVE, EXIT) is the record the
// game reads on its next start: the list shows the name, and EDIT CAMPAIGN
// and START read the record saved.
TEST_F(UserCampaignFiles, AnEditedCampaignIsTheRecordTheNextStartReads)
{
    constexpr std::int16_t kEditCampaign = 203, kName = 3, kSave = 10, kEndValue = 50, kLinkDL = 300;
    static const std::string kNewName = "Round trip campaign";
    static bool (*const onEditor)() = [] { return ScreenDriver::ShowsButton(kSave) && ScreenDriver::ShowsButton(kEndValue); };
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartUserCampaign(d, "the campaign list", kEditCampaign);
        d.When("the editor", onEditor, [](StepInput& in) { in.Button(kName).Wait(20); });
        d.When("the name", [&d] { return d.WasPrinted("Input Campaign Name  :  "); },
               [](StepInput& in) { in.Keys(plat::vk::kBack, 40).Line(kNewName.c_str()).Wait(20); });
        d.When("a link, SAVE and EXIT", onEditor, [](StepInput& in) {
            in.Button(kEndValue).Wait(10).Button(kLinkDL + 1).Wait(10).Button(kSave).Wait(20).Button(kEscapeButtonId);
        });
        d.When("the list shows the name", [] { return ScreenDriver::Shows(kNewName.c_str()); }, [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
    const UserCampaignRecord saved = ReadRecord();
    ASSERT_EQ(std::string(saved.Name), kNewName);
    ASSERT_EQ(+saved.NodeLink[1][0], 1000) << "the selected end value went into the link";
    static std::vector<std::uint8_t> savedBytes;
    savedBytes.assign(reinterpret_cast<const std::uint8_t*>(&saved), reinterpret_cast<const std::uint8_t*>(&saved) + sizeof saved);
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.When("CAMPAIGNS", [] { return ScreenDriver::ShowsButton(kCampaignsButton); }, [](StepInput& in) { in.Button(kCampaignsButton); });
        d.When("the list shows the name saved", [] { return ScreenDriver::Shows(kNewName.c_str()); },
               [](StepInput& in) { in.Button(kFirstRow).Wait(10).Button(kEditCampaign); });
        d.When("the editor shows the record saved", onEditor, [](StepInput& in) {
            const auto* now = reinterpret_cast<const std::uint8_t*>(&gUserCampaign);
            if (!ScreenDriver::Shows(kNewName.c_str())) Fault("the editor shows another name");
            if (!std::equal(savedBytes.begin(), savedBytes.end(), now)) Fault("the editor read another record");
            in.Button(kEscapeButtonId);
        });
        d.When("START", [] { return ScreenDriver::Shows(kNewName.c_str()) && ScreenDriver::ShowsButton(kStartButton); },
               [](StepInput& in) { in.Button(kFirstRow).Wait(10).Button(kStartButton); });
        d.When("the campaign's introduction", [] { return ScreenDriver::Shows("Start") && ScreenDriver::ShowsButton(kTextGoOn); },
               [](StepInput&) {
                   if (std::string(gUserCampaign.Name) != kNewName) Fault("START began another campaign: " + std::string(gUserCampaign.Name));
               });
    }), ::testing::ExitedWithCode(0), "");
}

// Node 0's battle file cut short: the new campaign stops with "Error
// loading" and the reason, after its introduction and opening purchase.
TEST_F(UserCampaignFiles, ADamagedNodeBattleFileIsToldWithItsReason)
{
    const std::string file = SaveFileName(SaveTypeCampaignPlay, 0, 0);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(fmt::ReadWholeFile((folder_ / file).string(), bytes));
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(fmt::WriteFileAtomic((folder_ / file).string(), bytes));
    auto before = std::make_shared<std::vector<std::uint8_t>>(bytes);
    EXPECT_EXIT(Play([file, before](ScreenDriver& d) {
        StartUserCampaign(d, "cut node file");
        ExpectRefusal(d, "cut node file", "Error loading " + file + ": ", file, before);
        d.When("the opening menu again", [] { return ScreenDriver::ShowsButton(kCancelCampaigns); }, [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

// The starter user campaign's first node fought from its orders screen (its
// victory flags placed) to the end of its three turns; the save the
// campaign offers after the node goes into a slot of the player's. Back at
// the menu that save starts from the list: the campaign resumes between its
// nodes, and the battle read back is the one saved.
TEST_F(UserCampaignFiles, TheSaveBetweenNodesResumesTheCampaign)
{
    constexpr std::int16_t kQuitDeploy = 6, kSummaryContinue = 1, kTextExit = 9999;
    static std::vector<std::uint8_t> saved;
    static std::int16_t nextNode = -1;
    saved.clear();
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartUserCampaign(d, "new campaign");
        // Introduction, opening purchase, deployment menu, then node 0's first orders screen.
        d.WhenUntil(
            "to node 0's orders screen", [] { return true; },
            [](StepInput& in) {
                if (ScreenDriver::Shows("Start") && ScreenDriver::ShowsButton(kTextGoOn)) in.Button(kTextGoOn);
                else if (ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE")) in.Button(kPurchaseDone);
                else if (ScreenDriver::Shows("HUMAN DEPLOY")) in.Button(kQuitDeploy);
                else if (ScreenDriver::Shows("START TURN")) in.Button(kStartTurn);
                in.Wait(20);
            },
            [] { return OnOrdersScreen(); });
        d.When("node 0's orders screen", [] { return OnOrdersScreen(); },
               [](StepInput&) { ExpectFlagsOnTheMap("node 0's orders screen"); });
        // Against the computer the later turns go straight to the orders screen: the node's three turns are played out.
        // Each step waits for a screen it knows: the computer's half-turns take their time.
        for (int step = 0; step < 40; ++step)
            d.When("to the save offered after the node, step " + std::to_string(step),
                   [] {
                       return OnSaveOffered() || OnOrdersScreen() || ScreenDriver::Shows("Go On") ||
                              (ScreenDriver::Shows("Continue") && ScreenDriver::Shows("View Map"));
                   },
                   [](StepInput& in) {
                       if (OnSaveOffered()) return;
                       if (OnOrdersScreen()) in.Wait(20).Key('Q').Wait(30).Key('Y');
                       else if (ScreenDriver::Shows("Go On")) in.Button(kTextGoOn);
                       else in.Button(kEscapeButtonId);
                       in.Wait(20);
                   });
        d.When("the player's slot", [] { return OnSaveOffered(); },
               [](StepInput& in) { in.Button(2 + kPlayerSlot).Wait(10).Keys(plat::vk::kBack, 40).Line("Between nodes"); });
        d.WhenUntil(
            "the next node's introduction: Exit", [] { return true; },
            [](StepInput& in) {
                if (saved.empty()) {
                    saved = FileBytes(SaveFileName(SaveTypeGame, kPlayerSlot, 0));
                    nextNode = ScenarioState.CampaignNode;
                }
                if (ScreenDriver::ShowsButton(kTextExit)) in.Button(kTextExit);
                else if (ScreenDriver::ShowsButton(kSummaryContinue) && ScreenDriver::Shows("CONTINUE")) in.Button(kSummaryContinue);
                else if (ScreenDriver::Shows("Fix All")) in.Button(102);
                in.Wait(20);
            },
            [] { return ScreenDriver::ShowsButton(kCancelCampaigns); });
        d.When("CANCEL campaign mode", [] { return ScreenDriver::ShowsButton(kCancelCampaigns); },
               [](StepInput& in) { in.Button(kCancelCampaigns); });
        LoadFromTheList(d, kPlayerSlot);
        d.When("the player control screen of the resumed campaign", [] { return ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) {
                   if (saved.empty()) Fault("the save after the node wrote nothing");
                   ExpectSameBattle(saved, "the campaign between nodes");
                   if (ScenarioState.CampaignFlag != 1 || ScenarioState.CampaignNode != nextNode)
                       Fault("the campaign resumed at node " + std::to_string(ScenarioState.CampaignNode));
                   in.Button(kControlContinue);
               });
        d.When("the campaign goes on with its summary", [] { return ScreenDriver::ShowsButton(kSummaryContinue) && ScreenDriver::Shows("CONTINUE"); },
               [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
