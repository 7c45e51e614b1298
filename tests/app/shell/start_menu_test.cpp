// The opening menu driven by scripted clicks in a copy of the starter folder:
// its lists and pages, START on the starter scenario, and EXIT with the
// closing screen. Each screen is written as a PNG for a person to look at.
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw_primitives.h"

#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/battle/bombard_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/pbem/pbem.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/app/shell/start_menu.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"
#include "tests/common/sound_fixture.h"

namespace {

// What the menu showed at each look (a press of PREFERENCES, which the test takes over).
struct Look {
    std::map<int, std::string> labels;  // list rows and page buttons by id
    std::vector<int> ids;               // every button id
    std::vector<int> marked;            // the buttons drawn as chosen
};
std::vector<Look> gLooks;
std::vector<std::string> gLookNames;
screen_test::HeadlessScreen* gScreen = nullptr;

struct Battle {
    bool ran = false;
    std::uint8_t nations[2] = {};
    std::uint8_t scenarioLoaded = 0;
    int units = 0;
} gBattle;

std::vector<std::string> gTexts;

void TakeLook(std::int16_t, std::int16_t)
{
    Look look;
    for (const ButtonRecord* b = SharedPanel.FirstButton; b != nullptr; b = b->Next) {
        look.ids.push_back(b->Id);
        if (b->Mark != 0) look.marked.push_back(b->Id);
        if ((b->Id >= 500 && b->Id < 525) || b->Id == 600 || b->Id == 601) look.labels[b->Id] = b->Label;
        else if (b->Label[0] != '\0') look.labels[b->Id] = b->Label;
    }
    const std::size_t n = gLooks.size();
    if (n < gLookNames.size()) gScreen->WritePng(gLookNames[n]);
    gLooks.push_back(look);
}

void WatchBattle()
{
    gBattle.ran = true;
    gBattle.nations[0] = ScenarioState.Nation[0];
    gBattle.nations[1] = ScenarioState.Nation[1];
    gBattle.scenarioLoaded = ScenarioState.ScenarioLoaded;
    gBattle.units = 0;
    for (int i = 0; i < kMaxUnits; ++i) gBattle.units += gUnit[i].InUse ? 1 : 0;
    gScreen->WritePng("start_menu_start_pressed.png");
}

class StartMenu : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        gScreen = &screen;
        gLooks.clear();
        gTexts.clear();
        gBattle = Battle{};
        EXPECT_TRUE(LoadInterfaceSheet(kMenuBut1));
        ResetMenuServices();
        MenuServices().PreferencesScreen = TakeLook;
        MenuServices().RunBattle = WatchBattle;
        SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) {
            if (t != nullptr) gTexts.emplace_back(t);
        });
    }
    void TearDown() override
    {
        SetTextHook(nullptr);
        ResetMenuServices();
        gScreen = nullptr;
        BattleTest::TearDown();
    }
    void Comment(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
    }
    // Clicks one after another, far enough apart for the menu to rebuild in between.
    void Clicks(const std::vector<std::pair<int, int>>& points)
    {
        std::uint64_t frame = GameWindowLayer().FrameCount() + 6;
        for (const auto& [x, y] : points) {
            script.Click(frame, x, y);
            frame += 6;
        }
        script.CloseAfterEnd(400);
        screen.Script(script);
    }
    screen_test::StarterFolder folder{"menu"};
    screen_test::HeadlessScreen screen;
    plat::ScriptedInput script;
};

// Shape buttons of the menu are 128 x 30 from their corner.
constexpr std::pair<int, int> kFirstList{58 + 20, 348 + 10}, kScenarios{190 + 20, 348 + 10},
    kPreferences{190 + 20, 381 + 10}, kStart{58 + 20, 413 + 10}, kExit{454 + 20, 413 + 10}, kNext{125 + 5, 330 + 4},
    kRow0{125 + 5, 66 + 4}, kControlContinue{447 + 20, 396 + 10};

TEST_F(StartMenu, ListsEveryKindOfSlotByItsTitlesInPagesOf25)
{
    for (int i = 0; i < 30; ++i) Comment("saved games/QdSv" + std::string(i < 10 ? "00" : "0") + std::to_string(i) + ".cmt",
                                         "Save " + std::to_string(i));
    Comment("saved games/QdSv003.cmt", std::string(300, 'A'));  // no NUL at all
    Comment("PBEM Games/QdEml000.cmt", "Mail game");
    Comment("Tournaments/QdTScn002.cmt", "Cup final");
    gLookNames = {"start_menu_scenarios.png", "start_menu_saved_games.png", "start_menu_saved_games_page2.png",
                  "start_menu_pbem_games.png", "start_menu_tournaments.png"};
    Clicks({kPreferences, kFirstList, kPreferences, kNext, kPreferences, kFirstList, kPreferences, kFirstList,
            kPreferences, kExit});
    RunStartMenu();
    ASSERT_EQ(gLooks.size(), 5u);
    // Scenarios first: the starter scenarios' titles, one without a title file, and empty slots after them.
    EXPECT_EQ(gLooks[0].labels[500], "Fulda Gap: U.S.Army vs Russia, 6/1985");
    EXPECT_EQ(gLooks[0].labels[501], "Hunfeld Crossroads: problem cases, 9/1986");
    EXPECT_EQ(gLooks[0].labels[502], "-- Empty Scenario --");
    EXPECT_EQ(gLooks[0].labels[524], "-- Empty Scenario --");
    EXPECT_EQ(gLooks[0].labels.count(600), 0u);
    EXPECT_EQ(gLooks[0].labels[601], "NEXT");
    // Saved games: their titles, a title without a NUL cut to what a label holds.
    EXPECT_EQ(gLooks[1].labels[500], "Save 0");
    EXPECT_EQ(gLooks[1].labels[503], std::string(kButtonLabelSize - 1, 'A'));
    EXPECT_EQ(gLooks[1].labels[524], "Save 24");
    EXPECT_EQ(gLooks[1].labels[8], "PBEM GAMES");  // the first list button moved on
    // The second page starts at slot 25.
    EXPECT_EQ(gLooks[2].labels[500], "Save 25");
    EXPECT_EQ(gLooks[2].labels[505], "-- Empty Save Game --");
    EXPECT_EQ(gLooks[2].labels[600], "PREVIOUS");
    EXPECT_EQ(gLooks[3].labels[500], "Mail game");
    EXPECT_EQ(gLooks[3].labels[501], "-- Empty PBEM Game --");
    EXPECT_EQ(gLooks[3].labels[9], "TOURNAMENTS");
    EXPECT_EQ(gLooks[4].labels[500], "Tournament-0 (empty)");
    EXPECT_EQ(gLooks[4].labels[502], "Cup final");
    EXPECT_EQ(gLooks[4].labels[200], "SAVED GAMES");
    EXPECT_FALSE(gBattle.ran);
}

TEST_F(StartMenu, StartOnTheScenarioRunsTheBattleWithItLoaded)
{
    gLookNames = {"start_menu_briefing.png"};
    // The scenario list opens with its first row selected and its briefing shown;
    // SET PLAYER CONTROL comes before the battle and is left with Continue.
    Clicks({kPreferences, kRow0, kStart, kControlContinue, kExit});
    RunStartMenu();
    ASSERT_TRUE(gBattle.ran);
    EXPECT_EQ(gBattle.nations[0], 12);
    EXPECT_EQ(gBattle.nations[1], 11);
    EXPECT_EQ(gBattle.scenarioLoaded, 1);
    EXPECT_EQ(gBattle.units, 20);  // Fulda Gap's units
    EXPECT_EQ(+ScenarioState.ScenarioLoaded, 0);
    ASSERT_FALSE(gLooks.empty());
    bool briefing = false;
    for (const std::string& t : gTexts) briefing = briefing || t.find("FULDA GAP") != std::string::npos;
    EXPECT_TRUE(briefing);
}

// A click just right of a short saved-game title selects its row, which stays
// drawn as chosen when the pointer goes on to another button.
TEST_F(StartMenu, AClickBesideAShortTitleSelectsTheRowWhichStaysMarked)
{
    std::string title = "Ab";
    title.resize(kCommentSize, '\0');
    Comment("saved games/QdSv001.cmt", title);
    gLookNames = {"start_menu_saved_game_marked.png"};
    const std::pair<int, int> besideRow1{125 + 60, 66 + 10 + 4};
    Clicks({kFirstList, besideRow1, kPreferences, kExit});
    RunStartMenu();
    ASSERT_EQ(gLooks.size(), 1u);
    EXPECT_EQ(gLooks[0].labels[501], "Ab");
    EXPECT_EQ(gLooks[0].marked, std::vector<int>{501});
}

// EDITOR runs the editor's set-up screen with the editor flag on, and the
// flag is off again once it returns.
TEST_F(StartMenu, EditorRunsWithTheEditorFlagOn)
{
    static int runs = 0;
    static int flagInside = -1;
    runs = 0;
    MenuServices().EditorSetupScreen = [] {
        ++runs;
        flagInside = InScenarioEditor;
    };
    constexpr std::pair<int, int> kEditor{454 + 20, 381 + 10};
    Clicks({kEditor, kExit});
    RunStartMenu();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(flagInside, 1);
    EXPECT_EQ(InScenarioEditor, 0);
}

TEST_F(StartMenu, ExitShowsTheClosingScreenWithItsDots)
{
    Clicks({kExit});
    RunStartMenu();
    screen.WritePng("closing_screen.png");
    std::vector<std::string> captions;
    for (const std::string& t : gTexts)
        if (t.rfind("Closing Down", 0) == 0) captions.push_back(t);
    ASSERT_EQ(captions.size(), 5u);
    EXPECT_EQ(captions.front(), "Closing Down ");
    EXPECT_EQ(captions.back(), "Closing Down ....");
}

// What a battle or campaign started from the menu found when it began.
struct Started {
    int runs = 0;
    std::uint8_t musicAllowed = 0;
    bool soundtrackStarted = false;
    std::int32_t counters = -1;       // sum of the six working ledger counters
    std::int32_t readState = -1;
    std::int16_t minimapX = -1;
    std::int16_t airTurn = -1, bombardTurn = -1;  // the bombard screen's turn-0 timings
    int sidePanelColour = -1;
    std::string refusal;
} gStarted;

void NoteStart()
{
    ++gStarted.runs;
    gStarted.musicAllowed = gBattleMusicAllowed;
    gPref[PREF_MUSIC] = 1;
    UpdateSoundtrack();   // as the orders-phase menu does
    gStarted.soundtrackStarted = gSoundtrackChannel != -1;
    std::int32_t sum = 0;
    for (int p = 0; p < 2; ++p) sum += gPbem.State.Loads[p] + gPbem.State.Quits[p] + gPbem.State.Fails[p];
    gStarted.counters = sum;
    gStarted.readState = gPbem.LedgerReadState;
    gStarted.minimapX = ViewState.MinimapOriginX;
    gStarted.airTurn = AirArrivalTurn;
    gStarted.bombardTurn = BombardmentTurn;
}

// Leftovers of the game before: ledger counters, a read state, a moved
// minimap, turn-0 mission timings.
void LeaveAPreviousGame()
{
    AirArrivalTurn = 4;
    BombardmentTurn = 3;
    gPbem.State.Loads[0] = 4;
    gPbem.State.Quits[1] = 6;
    gPbem.State.Fails[0] = 2;
    gPbem.LedgerReadState = 1;
    ViewState.MinimapOriginX = 33;
}

class StartMenuSound : public StartMenu {
protected:
    void SetUp() override
    {
        StartMenu::SetUp();
        gStarted = Started{};
        ForgetSoundsIni();
        SetSoundOutput(&output);
        gComStarted = true;
        gBattleMusicAllowed = 0;
        gSoundtrackChannel = -1;
        ResetSoundChannels();
    }
    void TearDown() override
    {
        ResetSoundChannels();
        gSoundtrackChannel = -1;
        gBattleMusicAllowed = 0;
        SetSoundOutput(nullptr);
        ForgetSoundsIni();
        gComStarted = false;
        StartMenu::TearDown();
    }
    sound_test::RecordingOutput output;
};

constexpr std::pair<int, int> kBattle{58 + 20, 381 + 10}, kCampaigns{322 + 20, 348 + 10},
    kGenerate{322 + 20, 348 + 10}, kPbemCampaign{190 + 20, 348 + 10}, kCancel{454 + 20, 413 + 10};

TEST_F(StartMenuSound, BattlesAndCampaignsAllowTheSoundtrackAndCampaignsStopItAfter)
{
    MenuServices().RunBattle = NoteStart;
    MenuServices().RunGeneratedCampaign = NoteStart;
    MenuServices().RunPbemCampaign = NoteStart;
    Clicks({kBattle, kCampaigns, kGenerate, kPbemCampaign, kCancel, kExit});
    RunStartMenu();
    EXPECT_EQ(gStarted.runs, 3);
    EXPECT_EQ(gStarted.musicAllowed, 1);
    EXPECT_TRUE(gStarted.soundtrackStarted);
    EXPECT_FALSE(output.plays.empty());
    EXPECT_EQ(gBattleMusicAllowed, 0);
    EXPECT_EQ(gSoundtrackChannel, -1);   // stopped after the campaign
}

TEST_F(StartMenuSound, EveryBattleStartsWithoutThePreviousGamesLedgerState)
{
    MenuServices().RunBattle = [] {
        NoteStart();
        LeaveAPreviousGame();
    };
    LeaveAPreviousGame();
    Clicks({kBattle, kBattle, kExit});
    RunStartMenu();
    EXPECT_EQ(gStarted.runs, 2);
    EXPECT_EQ(gStarted.counters, 0);
    EXPECT_EQ(gStarted.readState, 0);
    EXPECT_EQ(gStarted.minimapX, 0);
    EXPECT_EQ(gStarted.airTurn, 1);
    EXPECT_EQ(gStarted.bombardTurn, 0);
}

TEST_F(StartMenuSound, ARefusedSaveSaysSoInTheSidePanelUntilAKey)
{
    MenuServices().RunBattle = [] {
        ++gStarted.runs;
        gEmail.Password[1][0] = 'x';
        gEmail.Password[1][1] = '\0';
        EXPECT_FALSE(WriteSaveFile(SaveTypeGame, 1, 0));
        gStarted.refusal = SaveFileError();
        gStarted.sidePanelColour = plat::GetPixel(gPanes[kPaneSidePanel], 2, 2);
        gScreen->WritePng("start_menu_save_refused.png");
        gEmail = EmailRecord{};
    };
    // The click after BATTLE answers the message; EXIT follows.
    Clicks({kBattle, {600, 300}, kExit});
    RunStartMenu();
    EXPECT_EQ(gStarted.runs, 1);
    EXPECT_EQ(gStarted.refusal, "Email Games may only be saved in first 5 slots.  Press any key to continue playing...");
    EXPECT_EQ(gStarted.sidePanelColour, 15);
    bool printed = false;
    for (const std::string& t : gTexts) printed = printed || t.rfind("Email Games may only be saved", 0) == 0;
    EXPECT_TRUE(printed);
    // Outside the menu a refusal waits for nothing.
    gEmail.Password[1][0] = 'x';
    EXPECT_FALSE(WriteSaveFile(SaveTypeGame, 1, 0));
    gEmail = EmailRecord{};
}

// What a tournament's battle began with.
struct TournamentSeen {
    bool ran = false;
    std::int32_t slot = -9;
    std::int32_t setUp = -1;
} gTournament;

// A tournament scenario in slot 0 (side 1's password only) and an honest
// e-mail game's ledger record 0 with counters of its own.
class StartMenuTournament : public StartMenu {
protected:
    void SetUp() override
    {
        StartMenu::SetUp();
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        gEmail = EmailRecord{};
        std::snprintf(gEmail.Password[1], sizeof gEmail.Password[1], "cup");
        ASSERT_TRUE(WriteSaveFile(SaveTypeTournament, 0, 0, nullptr)) << SaveFileError();
        gEmail = EmailRecord{};
        CreateLedger();
        ASSERT_TRUE(ReadLedgerRecord(0));
        LedgerLoads(gPbem.Ledger, 0) = 41;
        LedgerQuits(gPbem.Ledger, 1) = 17;
        ASSERT_TRUE(WriteLedgerRecord(0));
        honest_ = Counters();
        gTournament = TournamentSeen{};
        MenuServices().SecurityMenu = [](std::int16_t) { std::snprintf(gEmail.Password[0], sizeof gEmail.Password[0], "t"); };
        MenuServices().RunBattle = [] {
            gTournament.ran = true;
            gTournament.slot = CurrentSaveSlot;
            gTournament.setUp = PbemSetUp;
        };
    }
    static std::vector<std::int32_t> Counters()
    {
        EXPECT_TRUE(ReadLedgerRecord(0));
        std::vector<std::int32_t> c;
        for (int p = 0; p < 2; ++p)
            c.insert(c.end(), {LedgerLoads(gPbem.Ledger, p), LedgerQuits(gPbem.Ledger, p), LedgerFails(gPbem.Ledger, p)});
        return c;
    }
    // Through the list buttons to the tournaments, row 0, START.
    void StartTournamentZero() { Clicks({kFirstList, kFirstList, kFirstList, kRow0, kStart, kExit}); }

    std::vector<std::int32_t> honest_;
};

TEST_F(StartMenuTournament, StartingKeepsTheLedgerRecordOfTheEmailGameInItsSlot)
{
    MenuServices().SaveGameListScreen = [](std::int16_t) { CurrentSaveSlot = 4; };
    StartTournamentZero();
    RunStartMenu();
    ASSERT_TRUE(gTournament.ran);
    EXPECT_EQ(gTournament.slot, 4);
    EXPECT_EQ(gTournament.setUp, 1);  // the forces are preset: nobody buys
    EXPECT_EQ(Counters(), honest_);
}

TEST_F(StartMenuTournament, LeavingTheEmailListWithoutASlotPlaysNothing)
{
    MenuServices().SaveGameListScreen = [](std::int16_t) {};
    StartTournamentZero();
    RunStartMenu();
    EXPECT_FALSE(gTournament.ran);
}

TEST(StartMenuRules, ListSwitchesTurnTheFirstButton)
{
    StartMenuState s;
    EXPECT_EQ(StartMenuButtons(s).front().id, 200);
    ASSERT_TRUE(ApplyMenuListSwitch(s, 200));
    EXPECT_EQ(s.kind, 0);
    EXPECT_EQ(StartMenuButtons(s).front().id, 8);
    ApplyMenuListSwitch(s, 8);
    EXPECT_EQ(s.kind, 3);
    EXPECT_EQ(StartMenuButtons(s).front().id, 9);
    ApplyMenuListSwitch(s, 201);  // SCENARIOS turns it too
    EXPECT_EQ(StartMenuButtons(s).front().id, 200);
    ApplyMenuListSwitch(s, 202);
    EXPECT_TRUE(s.campaignMode);
    std::vector<int> ids;
    for (const MenuButton& b : StartMenuButtons(s)) ids.push_back(b.id);
    EXPECT_EQ(ids, (std::vector<int>{801, 802, 203, 100, 204, 998, 101, 205}));
    EXPECT_FALSE(ApplyMenuListSwitch(s, 4));
    s.page = 50;
    s.selection = 503;
    EXPECT_EQ(SelectedSlot(s), 53);
}

TEST(StartMenuRules, EmailGameChecksResumeOnlyWhenSafe)
{
    EXPECT_TRUE(PbemCheckDecision(0, 1).resume);
    EXPECT_EQ(PbemCheckDecision(0, 1).message, nullptr);
    EXPECT_TRUE(PbemCheckDecision(0, 10).resume);
    EXPECT_STREQ(PbemCheckDecision(0, 10).message, "Security - Has opponent reloaded?\n");
    EXPECT_FALSE(PbemCheckDecision(0, 7).resume);
    EXPECT_STREQ(PbemCheckDecision(0, 7).message, "Security - Player 1 - Path to Game has Changed!\n");
    EXPECT_STREQ(PbemCheckDecision(0, 42).message, "Security - Cause unknown\n");
    EXPECT_TRUE(PbemCheckDecision(333, 5).resume);
    EXPECT_NE(PbemCheckDecision(333, 5).message, nullptr);
    EXPECT_EQ(PbemCheckDecision(333, 7).message, nullptr);
}

} // namespace
