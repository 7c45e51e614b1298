// The turn menus, SET PLAYER CONTROL and the security menu driven by scripted
// input in a copy of the starter folder, with the screens they lead to
// replaced by recorders; every printed string is captured through the text
// hook to show that no password reaches the screen.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw_primitives.h"
#include "platform/window_messages.h"

#include "game/core/shell/main_window.h"

#include "game/data/pbem/pbem.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"

#include "game/rules/units/player_control_rules.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/flow/battle_driver.h"
#include "game/screens/flow/turn_menus.h"
#include "game/screens/pbem/email_security.h"
#include "game/screens/setup/player_control.h"

#include "tests/common/battle_test.h"
#include "tests/common/map_scene.h"
#include "tests/common/screen_fixture.h"

namespace fs = std::filesystem;

namespace {

// Filled by the text hook that SetUp installs and emptied only there, so a check placed after a
// loop over cases covers the strings printed in all of them.
std::vector<std::string> gPrinted;
// Points at the running fixture's own screen and owns nothing. SetUp sets it and TearDown clears
// it; Snapshot needs it because it has no link to the fixture.
screen_test::HeadlessScreen* gScreen = nullptr;

// What the replaced screens saw.
struct Seen {
    // calls and ids grow together in Record, so ids[i] belongs to calls[i].
    std::vector<std::string> calls;              // "orders 0", "deploy 1", "auto 1", "save 0", "summary 1"
    std::vector<std::vector<std::int16_t>> ids;  // the menu's button ids at each call
    bool emailFileAtOrders = false;
} gSeen;

// Walks the shared panel's linked list, so the ids come out in list order and the tests that
// compare them check the order as well as the set.
std::vector<std::int16_t> MenuIds()
{
    std::vector<std::int16_t> ids;
    for (const ButtonRecord* b = SharedPanel.FirstButton; b != nullptr; b = b->Next)
        if (b->Id > 0) ids.push_back(b->Id);  // the panel's own title has none
    return ids;
}

// The ids of the menu open at the call; none when no menu is active.
void Record(const char* what, std::int16_t n)
{
    gSeen.calls.push_back(std::string(what) + " " + std::to_string(n));
    // An empty list is stored when no panel is active; skipping the entry would shift later ids
    // away from their calls.
    gSeen.ids.push_back(ActivePanels() != nullptr ? MenuIds() : std::vector<std::int16_t>{});
}

// Writes the composition buffer once the pump reaches a frame.
class Snapshot final : public plat::MessageSource {
public:
    // The frame is an absolute count of the window layer, the same scale the input scripts use, so
    // a picture can be placed between two inputs.
    void At(std::uint64_t frame, std::string name) { shots_.push_back({frame, std::move(name), false}); }
    void CollectMessages(std::vector<plat::WindowMessage>&) override
    {
        // The test is >= and not ==, so a frame the pump does not stop at exactly still gives a
        // picture. That makes the condition stay true afterwards, and the done flag is what keeps
        // the file from being written again on later pumps. No message is added to the list.
        for (Shot& s : shots_)
            if (!s.done && GameWindowLayer().FrameCount() >= s.frame) {
                gScreen->WritePng(s.name);
                s.done = true;
            }
    }

private:
    struct Shot {
        std::uint64_t frame;
        std::string name;
        bool done;
    };
    std::vector<Shot> shots_;
};

// Runs one menu or screen against input prepared beforehand. A test queues input with the chained
// helpers, calls Go, then calls the screen, which blocks until the script has led it out; the
// results are read from gSeen, gPrinted and the game's globals.
class TurnMenus : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        gScreen = &screen;
        gPrinted.clear();
        gSeen = Seen{};
        EXPECT_TRUE(LoadInterfaceSheet(kMenuBut1));
        EXPECT_TRUE(LoadInterfaceSheet(kKrmuzShapes));
        std::memset(&gEmail, 0, sizeof gEmail);
        gPbemBlock = PbemBlockRecord{};
        gPbem.State = PbemLedgerState{};
        ScenarioState = ScenarioRecord{};
        // With these two numbers side 0 prints as U.S.Army and side 1 as Russia, the names the
        // expected strings below rely on.
        ScenarioState.Nation[0] = 12;
        ScenarioState.Nation[1] = 11;
        ScenarioState.Month = 6;
        ScenarioState.Year = 85;
        ScenarioState.Turn = 3;
        // The map size start-up gives every battle: a save of no map is refused.
        MapWidth = MapHeight = 40;
        // The modes as the tests below pair them with ComputerSide[0] and [1]: 0 is 1,0; 1 is 0,1;
        // 2 is 0,0; 3 is 1,1. The fixture therefore starts with two humans.
        ControlMode = 2;
        ComputerSide[0] = ComputerSide[1] = 0;
        CampaignBattle = 0;
        gCampNum = 0;
        gPBEMMode = 0;
        PbemSetUp = 0;
        CurrentSaveSlot = 4;
        GameExited = 0;
        // The recorders capture nothing and report through gSeen. They return at once, so control
        // comes straight back to the menu under test, and ResetTurnMenuHooks must undo them before
        // another test needs the real screens.
        TurnMenuServices& s = TurnMenuHooks();
        s.OrdersPhaseScreen = [](std::int16_t side) {
            Record("orders", side);
            // Looked up here and not after the menu returns, because the point is the order: the
            // save has to exist by the time the orders screen opens.
            gSeen.emailFileAtOrders = fs::exists(SaveFileName(SaveTypeEmail, CurrentSaveSlot, 0));
        };
        s.DeploymentScreen = [](std::int16_t side) { Record("deploy", side); };
        s.AutoDeploySide = [](std::int16_t side) { Record("auto", side); };
        s.SaveGameListScreen = [](std::int16_t pbem) { Record("save", pbem); };
        s.BattleSummaryText = [](std::int16_t side) { Record("summary", side); };
        // Building a std::string from a null pointer is undefined, so null texts are dropped
        // before they are stored.
        SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) {
            if (t != nullptr) gPrinted.emplace_back(t);
        });
        GameWindowLayer().AddMessageSource(&snapshot);
        // Script frames are absolute, so the first input is placed relative to the current count,
        // 8 frames ahead, instead of at a fixed number.
        next = GameWindowLayer().FrameCount() + 8;
    }
    void TearDown() override
    {
        // The snapshot is a member of this fixture and the layer was given its address, so it has
        // to be taken out before the fixture is destroyed.
        GameWindowLayer().RemoveMessageSource(&snapshot);
        SetTextHook(nullptr);
        ResetTurnMenuHooks();
        std::memset(&gEmail, 0, sizeof gEmail);
        ScenarioState = ScenarioRecord{};
        CampaignBattle = 0;
        gCampNum = 0;
        gPBEMMode = 0;
        PbemSetUp = 0;
        ControlMode = 0;
        gScreen = nullptr;
        BattleTest::TearDown();
    }

public:
    // The script, built forward in time: generous gaps let each screen draw,
    // ask and wait before the next input arrives.
    TurnMenus& Click(int x, int y)
    {
        // Input goes in at next, and next then moves 14 frames on. Two clicks in a row from frame
        // 8 land on frames 8 and 22.
        script.Click(next, x, y);
        next += 14;
        return *this;
    }
    // Sends one character every 2 frames and then Enter. "zulu" from frame 100 puts its letters on
    // 100, 102, 104 and 106 and Enter on 108, and leaves next at 122.
    TurnMenus& Typed(const std::string& text)
    {
        for (char c : text) {
            script.Type(next, std::string(1, c));
            next += 2;
        }
        script.Key(next, 13);
        next += 14;
        return *this;
    }
    TurnMenus& Key(int key)
    {
        script.Key(next, key);
        next += 14;
        return *this;
    }
    TurnMenus& Wait(int frames)
    {
        // Adds no input; it only widens the gap before the next one, on top of the 14 frames a
        // click or key already leaves.
        next += static_cast<std::uint64_t>(frames);
        return *this;
    }
    TurnMenus& Snap(const std::string& name)
    {
        snapshot.At(next, name);
        next += 2;
        return *this;
    }
protected:
    // The helpers only queue input. Go hands the queue over, so it belongs after the last helper
    // and before the call that opens the screen.
    void Go()
    {
        script.CloseAfterEnd(600);
        screen.Script(script);
    }
    static void SetPassword(int side, const char* text)
    {
        // snprintf cuts a text that is too long for the field and still ends it with a zero. An
        // empty text leaves the side without a password.
        std::snprintf(gEmail.Password[side], sizeof gEmail.Password[side], "%s", text);
    }
    // No printed string holds the password, in any case of its letters.
    static void ExpectNeverPrinted(std::string secret)
    {
        // The unsigned char parameter matters: std::tolower is undefined for negative values,
        // which a plain char above 127 can have.
        auto lower = [](std::string s) {
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
            return s;
        };
        // With nothing captured the loop below would pass without checking anything, so an empty
        // list counts as a failure.
        ASSERT_FALSE(gPrinted.empty());
        for (const std::string& t : gPrinted) EXPECT_EQ(lower(t).find(lower(secret)), std::string::npos) << t;
    }
    // Compares whole strings, not parts of them, so a row of nine asterisks does not match a row
    // of ten.
    static bool Printed(const std::string& text)
    {
        return std::find(gPrinted.begin(), gPrinted.end(), text) != gPrinted.end();
    }

    // Members are built in this order and destroyed in reverse, so the folder is there before the
    // screen is built and goes after it.
    screen_test::StarterFolder folder{"turnmenus"};
    screen_test::HeadlessScreen screen;
    plat::ScriptedInput script;
    Snapshot snapshot;
    std::uint64_t next = 0;
};

// Menu buttons are 140 x 24 at x 250; the centre of the one at y.
constexpr int kMenuX = 320;
int MenuY(int y) { return y + 12; }

TEST_F(TurnMenus, AnEmailOrdersMenuAsksThePasswordCaseBlindAndOffersOnlyStartTurn)
{
    SetPassword(0, "Alpha7");
    // Every letter has the opposite case to the stored password, so the menu opens only if the
    // comparison ignores case.
    Wait(10).Typed("aLPHA7").Wait(12).Snap("orders_menu_after_password.png").Click(kMenuX, MenuY(144));
    Go();
    EXPECT_TRUE(OrdersPhaseMenu(0));
    ASSERT_EQ(gSeen.calls, std::vector<std::string>{"orders 0"});
    // The same menu without a password offers ids 2, 3, 4 and 5, as the test against the computer
    // shows.
    EXPECT_EQ(gSeen.ids[0], std::vector<std::int16_t>{2});
    // START TURN saved the e-mail game before the orders screen opened.
    EXPECT_TRUE(gSeen.emailFileAtOrders);
    EXPECT_EQ(gPbem.State.Loads[0], 1);
    EXPECT_EQ(ViewingSide, 0);
    EXPECT_TRUE(Printed("U.S.Army player enter your password"));
    EXPECT_TRUE(Printed("PASSWORD: ******"));
    ExpectNeverPrinted("Alpha7");
}

TEST_F(TurnMenus, ATenthCharacterCannotBeTyped)
{
    SetPassword(0, "abcdefghi");
    // Eleven letters are typed against a stored password of nine. The menu accepts them only
    // because J and K are dropped, and the longest row of asterisks stays at nine.
    Wait(10).Typed("ABCDEFGHIJK").Wait(12).Click(kMenuX, MenuY(144));
    Go();
    EXPECT_TRUE(OrdersPhaseMenu(0));
    EXPECT_EQ(gSeen.calls, std::vector<std::string>{"orders 0"});
    EXPECT_TRUE(Printed("*********"));
    EXPECT_FALSE(Printed("**********"));
}

TEST_F(TurnMenus, ThreeWrongPasswordsEndTheMenuWithFalse)
{
    SetPassword(1, "zulu");
    // "zul" is a beginning of the password and "zulu1" contains it, so neither a short nor an
    // overlong entry may pass. No menu click is queued, since the third failure has to end the
    // call by itself.
    Wait(10).Typed("zul").Wait(150).Typed("zulu1").Wait(150).Typed("x");
    Go();
    EXPECT_FALSE(OrdersPhaseMenu(1));
    EXPECT_TRUE(gSeen.calls.empty());
    EXPECT_EQ(std::count(gPrinted.begin(), gPrinted.end(), "Russia player wrong password"), 3);
    ExpectNeverPrinted("zulu");
}

TEST_F(TurnMenus, AgainstTheComputerTheOrdersMenuShowsOnTurnsZeroAndOneOnly)
{
    struct Case {
        std::int16_t controlMode, side;
        std::uint8_t turn;
        bool menu;
    };
    // The side is the human one in modes 0 and 1. Those modes skip the menu from turn 2 on and go
    // straight to the orders screen, while modes 2 and 3 show it on later turns too.
    const Case cases[] = {{1, 0, 0, true},  {1, 0, 1, true},  {1, 0, 2, false}, {0, 1, 1, true},
                          {0, 1, 7, false}, {2, 1, 9, true},  {3, 0, 5, true}};
    for (const Case& c : cases) {
        gSeen = Seen{};
        ControlMode = c.controlMode;
        ScenarioState.Turn = c.turn;
        // Each case needs a script of its own, because frames are absolute and the earlier case
        // has already used up its frames.
        plat::ScriptedInput one;
        one.Click(GameWindowLayer().FrameCount() + 8, kMenuX, MenuY(144)).CloseAfterEnd(300);
        screen.Script(one);
        SCOPED_TRACE("mode " + std::to_string(c.controlMode) + " turn " + std::to_string(c.turn));
        EXPECT_TRUE(OrdersPhaseMenu(c.side));
        ASSERT_EQ(gSeen.calls.size(), 1u);
        EXPECT_EQ(gSeen.calls[0], "orders " + std::to_string(c.side));
        if (c.menu)
            EXPECT_EQ(gSeen.ids[0], (std::vector<std::int16_t>{2, 3, 4, 5}));
        else
            EXPECT_TRUE(gSeen.ids[0].empty());
        screen.Script(script);  // the fixture's own, empty
    }
}

TEST_F(TurnMenus, OnlyYOrCapitalYEndsTheGame)
{
    struct Case {
        const char* name;
        bool deploy;
        int answer;  // a key, 'Y' typed as a capital, or 0 for a click
        bool ends;
    };
    const Case cases[] = {{"y", false, 'y', true},   {"Y", false, 'Y', true},  {"n", false, 'n', false},
                          {"click", false, 0, false}, {"deploy y", true, 'y', true}, {"deploy Y", true, 'Y', true},
                          {"deploy x", true, 'x', false}, {"deploy click", true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioState.Turn = 3;
        GameExited = 0;
        // Starts from a nonzero value so that the reset to 0 on ending the game can be told from a
        // value nobody touched.
        gSpecialBattle = 5;
        gSeen = Seen{};
        plat::ScriptedInput one;
        std::uint64_t f = GameWindowLayer().FrameCount() + 8;
        one.Click(f, kMenuX, MenuY(336));
        f += 14;
        if (c.answer == 'Y')
            one.Type(f, "Y");
        else if (c.answer != 0)
            one.Add(f, plat::WindowMessage::Char(c.answer));
        else
            one.Click(f, 600, 450);
        // A kept game leaves through QUIT ORDERS or QUIT DEPLOY.
        one.Click(f + 14, kMenuX, MenuY(c.deploy ? 192 : 228)).CloseAfterEnd(300);
        screen.Script(one);
        // Both menus return true whether the game was ended or kept; the end shows in the turn
        // number and GameExited instead.
        EXPECT_TRUE(c.deploy ? DeployPhaseMenu(1) : OrdersPhaseMenu(0));
        EXPECT_EQ(+ScenarioState.Turn, c.ends ? kTurnGameEnded : 3);
        EXPECT_EQ(GameExited, c.ends ? 1 : 0);
        EXPECT_EQ(gSpecialBattle, c.ends ? 0 : 5);
        EXPECT_TRUE(gSeen.calls.empty());
        screen.Script(script);
    }
    // The two wordings differ in their spacing and are matched exactly, the trailing space
    // included.
    EXPECT_TRUE(Printed("DO YOU REALLY WANT TO END THE GAME?  Y/N "));
    EXPECT_TRUE(Printed("DO YOU REALLY WANT TO END THE GAME ? Y/N "));
}

TEST_F(TurnMenus, TheDeploymentMenuHidesOnlySaveGameInAnEmailGame)
{
    struct Case {
        const char* name;
        const char* password;
        std::uint8_t campaign;
        std::vector<std::int16_t> ids;
    };
    // Against the first row, the e-mail game lacks id 5 and the user campaign lacks id 2.
    const std::vector<Case> cases = {{"two humans", "", 0, {2, 3, 6, 5, 11, 7}},
                                     {"e-mail", "Bravo", 0, {2, 3, 6, 11, 7}},
                                     {"user campaign", "", 3, {3, 6, 5, 11, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(&gEmail, 0, sizeof gEmail);
        SetPassword(1, c.password);
        gCampNum = c.campaign;
        gSeen = Seen{};
        plat::ScriptedInput one;
        std::uint64_t f = GameWindowLayer().FrameCount() + 10;
        // The password prompt appears only in the e-mail case. There "bravo" and Enter push the
        // first click 24 frames back: five letters at 2 frames each, then 14.
        if (c.password[0] != '\0') {
            for (char ch : std::string("bravo")) one.Type(f, std::string(1, ch)), f += 2;
            one.Key(f, 13);
            f += 14;
        }
        one.Click(f, kMenuX, MenuY(150));        // HUMAN DEPLOY
        one.Click(f + 14, 280, 424);             // Mission
        one.Click(f + 28, kMenuX, MenuY(192));   // QUIT DEPLOY
        one.CloseAfterEnd(300);
        screen.Script(one);
        EXPECT_TRUE(DeployPhaseMenu(1));
        ASSERT_EQ(gSeen.calls, (std::vector<std::string>{"deploy 1", "summary 1"}));
        EXPECT_EQ(gSeen.ids[0], c.ids);
        screen.Script(script);
    }
    ExpectNeverPrinted("Bravo");
}

TEST_F(TurnMenus, AutoDeployLeadsOnToTheDeploymentScreen)
{
    // Three clicks give three calls, but not one each: the first produces both "auto 0" and
    // "deploy 0", the second opens the save list and the third quits.
    Click(kMenuX, MenuY(108)).Click(kMenuX, MenuY(234)).Click(kMenuX, MenuY(192));
    Go();
    EXPECT_TRUE(DeployPhaseMenu(0));
    EXPECT_EQ(gSeen.calls, (std::vector<std::string>{"auto 0", "deploy 0", "save 0"}));
    EXPECT_EQ(ViewingSide, 0);
}

// The hot areas of SET PLAYER CONTROL and its Continue button.
constexpr int kSide0X = 165, kSide0Y = 200, kSide1X = 165, kSide1Y = 300, kContinueX = 487, kContinueY = 406;

TEST_F(TurnMenus, PlayerControlTurnsTheChoiceIntoMaskAndMode)
{
    struct Case {
        const char* name;
        std::vector<int> clicks;  // 0 side 0, 1 side 1
        std::int16_t campaign;
        std::int16_t mode;
        std::uint8_t computer0, computer1;
    };
    // A click flips the side it hits, starting from side 0 human and side 1 computer. Clicking 0
    // and then 1 goes from 0,1 through 1,1 to 1,0, which is mode 0. In a campaign the click on
    // side 1 changes nothing, but side 0 can still be flipped.
    const std::vector<Case> cases = {
        {"as it starts", {}, 0, 1, 0, 1},       {"side 1 human", {1}, 0, 2, 0, 0},
        {"both computer", {0}, 0, 3, 1, 1},     {"side 0 computer", {0, 1}, 0, 0, 1, 0},
        {"twice back", {1, 1}, 0, 1, 0, 1},     {"campaign lock", {1}, 1, 1, 0, 1},
        {"campaign side 0", {0}, 1, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaving the screen sets ControlSet, so without this the next case would open with the
        // previous choice restored instead of the starting one.
        std::memset(&gEmail, 0, sizeof gEmail);
        CampaignBattle = c.campaign;
        ScenarioState.Turn = 3;
        ScenarioState.BattlePhase = PhaseSide0Turn;
        PbemSetUp = 1;
        plat::ScriptedInput one;
        std::uint64_t f = GameWindowLayer().FrameCount() + 8;
        for (int side : c.clicks) one.Click(f, side == 0 ? kSide0X : kSide1X, side == 0 ? kSide0Y : kSide1Y), f += 14;
        // f is already 14 frames past the last click here, so f - 4 takes the picture 10 frames
        // after that click and 4 before Continue.
        if (std::string(c.name) == "side 0 computer") snapshot.At(f - 4, "set_player_control.png");
        one.Click(f, kContinueX, kContinueY).CloseAfterEnd(300);
        screen.Script(one);
        PlayerControlScreen(-1);
        EXPECT_EQ(ControlMode, c.mode);
        EXPECT_EQ(ComputerSide[0], c.computer0);
        EXPECT_EQ(ComputerSide[1], c.computer1);
        EXPECT_EQ(gEmail.ControlSet, 1);
        EXPECT_EQ(gEmail.SavedControlMode, c.mode);
        EXPECT_EQ(gEmail.SavedComputerSide[0], c.computer0);
        EXPECT_EQ(gEmail.SavedComputerSide[1], c.computer1);
        EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide0Turn);  // not turn 0: the phase stays
        EXPECT_EQ(PbemSetUp, 0);
        if (c.campaign > 0 && c.computer1) {
            EXPECT_STREQ(FindButtonHelp(182), "This Option is NOT AVAILABLE in Campaign Games");
        }
        screen.Script(script);
    }
}

TEST_F(TurnMenus, ARestoredChoiceShowsWhatThePlayedModeSays)
{
    gEmail.ControlSet = 1;
    gEmail.SavedControlMode = 0;                                         // the computer plays side 0
    gEmail.SavedComputerSide[0] = 0, gEmail.SavedComputerSide[1] = 1;   // bytes that say the opposite
    // Neither side is clicked, so the result can come only from the restored choice.
    Click(kContinueX, kContinueY);
    Go();
    PlayerControlScreen(-1);
    EXPECT_EQ(ControlMode, 0);
    EXPECT_EQ(ComputerSide[0], 1);
    EXPECT_EQ(ComputerSide[1], 0);
    EXPECT_STREQ(FindButtonHelp(180), "Computer U.S.Army");
    EXPECT_STREQ(FindButtonHelp(182), "Human Russia");
}

TEST_F(TurnMenus, BothHumansAtTurnZeroGoToSide1sPurchase)
{
    // Turn 0 is what makes the difference: the same clicks on turn 3, in the table above, leave
    // the phase as it was.
    ScenarioState.Turn = 0;
    ScenarioState.BattlePhase = PhaseSide0Turn;
    PbemSetUp = 1;
    Click(kSide1X, kSide1Y).Click(kContinueX, kContinueY);
    Go();
    PlayerControlScreen(-1);
    EXPECT_EQ(ControlMode, 2);
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide1Purchase);
    EXPECT_EQ(PbemSetUp, 0);
}

// Security menu buttons (frame 8 of battle.shp at x 270).
constexpr int kSecurityX = 340, kPasswordY = 190, kModeY = 232, kSecurityContinueY = 300;

TEST_F(TurnMenus, AStoredScenarioBetweenTwoHumansSetsAPasswordAndIsSavedForTheOpponent)
{
    ScenarioState.Turn = 0;
    Click(kSide1X, kSide1Y).Click(kContinueX, kContinueY);  // both human; the security menu opens
    Click(kSecurityX, kPasswordY).Wait(6).Typed("Secret").Wait(10).Snap("security_menu.png");
    Click(kSecurityX, kSecurityContinueY).Wait(20).Key(27);  // the e-mail slot list, left with Esc
    Go();
    // With -11 the screen leads on to the security menu when both sides are human, and PbemSetUp
    // ends as 1; with -1 it ends as 0.
    PlayerControlScreen(-11);
    EXPECT_EQ(PbemSetUp, 1);
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseAwaitingFirstEmailSave);
    EXPECT_STREQ(gEmail.Password[0], "Secret");
    EXPECT_EQ(gEmail.PasswordEntered[0], 1);
    EXPECT_TRUE(Printed("SECURITY MENU"));
    EXPECT_TRUE(Printed("PBEM GAME LIST"));
    EXPECT_TRUE(Printed("PASSWORD: ******"));
    ExpectNeverPrinted("Secret");
}

TEST_F(TurnMenus, AStoredScenarioLeftWithoutAPasswordStartsSide0sTurn)
{
    ScenarioState.Turn = 0;
    // Without a password no slot list follows, so no Esc is queued and the phase goes to side 0's
    // turn instead of waiting for a first save.
    Click(kSide1X, kSide1Y).Click(kContinueX, kContinueY).Click(kSecurityX, kSecurityContinueY);
    Go();
    PlayerControlScreen(-11);
    EXPECT_EQ(PbemSetUp, 1);
    EXPECT_EQ(+ScenarioState.BattlePhase, PhaseSide0Turn);
    EXPECT_EQ(gEmail.Password[0][0], '\0');
}

TEST_F(TurnMenus, Side1CannotLeaveWithoutAPasswordOnceSide0HasOne)
{
    SetPassword(0, "one");
    SetPassword(1, "old");
    Click(kSecurityX, kSecurityContinueY).Wait(120);  // refused: the old password was erased on entry
    Click(kSecurityX, kPasswordY).Wait(6).Typed("Two2").Click(kSecurityX, kSecurityContinueY);
    Go();
    SecurityMenu(1);
    EXPECT_TRUE(Printed(" A Password is Required! "));
    EXPECT_TRUE(Printed("Full  PBEM Security"));
    EXPECT_STREQ(gEmail.Password[1], "Two2");
    EXPECT_STREQ(gEmail.Password[0], "one");
    ExpectNeverPrinted("Two2");
}

// Leaving the security menu puts the status line's action icon back over what the menu drew.
TEST_F(TurnMenus, LeavingTheSecurityMenuRedrawsTheActionIcon)
{
    ASSERT_TRUE(LoadInterfaceSheet(kActMenu));
    // Covers the bar with one plain colour, so the icon can be found there afterwards only if
    // leaving the menu drew it.
    plat::FillPane(gPanes[kPaneMessageBar], 77);
    Click(kSecurityX, kSecurityContinueY);
    Go();
    SecurityMenu(0);
    const std::vector<std::uint8_t> left = mapscene::PanePixels(gPanes[kPaneMessageBar]);
    // Draws the icon over the bar a second time. If it was already in place no pixel changes,
    // which is why the expected difference is 0.
    DrawActionIcon(kPaneMessageBar, 0, 0);
    EXPECT_EQ(mapscene::DifferingPixels(left, mapscene::PanePixels(gPanes[kPaneMessageBar])), 0) << "the icon was not drawn on leaving";
}

TEST_F(TurnMenus, Side0ChoosesTheSecurityModeOnceItHasAPassword)
{
    Click(kSecurityX, kPasswordY).Wait(6).Typed("abc").Click(kSecurityX, kModeY).Click(kSecurityX, kSecurityContinueY);
    Go();
    SecurityMenu(0);
    EXPECT_EQ(gPBEMMode, kPbemBasicSecurity);
    EXPECT_STREQ(gEmail.Password[0], "abc");

    // An e-mail campaign is always basic; the button changes nothing.
    gCampNum = 5;
    // The first half left the mode at basic, so it is cleared to show that the menu sets it again
    // by itself.
    gPBEMMode = 0;
    plat::ScriptedInput again;
    std::uint64_t f = GameWindowLayer().FrameCount() + 8;
    again.Click(f, kSecurityX, kPasswordY);
    // 20 frames match the helpers' spacing above: 14 after the click and 6 from Wait(6).
    f += 20;
    for (char c : std::string("abc")) again.Type(f, std::string(1, c)), f += 2;
    again.Key(f, 13).Click(f + 14, kSecurityX, kModeY).Click(f + 28, kSecurityX, kSecurityContinueY).CloseAfterEnd(300);
    screen.Script(again);
    SecurityMenu(0);
    EXPECT_EQ(gPBEMMode, kPbemBasicSecurity);
    screen.Script(script);
}

} // namespace
