// The orders screen's commands one by one on the headless screen: the hot
// keys of its panel, the refusals, the undo and the formation move.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "game/core/files/data_files.h"

#include "game/data/battle/selection_state.h"
#include "game/data/shell/settings.h"

#include "game/rules/combat/combat_state.h"

#include "game/view/toolkit/panels.h"

#include "tests/common/orders_fixture.h"

namespace orders_test {
namespace {

// Calls the orders screen's command functions directly, with one OrdersScreenState standing in for
// the screen's own loop. The fixture starts each test with side 0 giving orders to its own unit,
// and the tests then set up globals, run a key or button command and compare the unit, the state
// and the printed text. Commands that stop to ask something wait inside the call, so their answers
// are registered with the driver beforehand as steps that fire when a condition comes true. Many
// tests loop over a table of cases and must reset whatever the previous case changed.
class OrdersCommands : public OrdersScreen {
protected:
    void SetUp() override
    {
        OrdersScreen::SetUp();
        s.side = 0;
        s.current = own;
        s.redraw = false;
        ViewingSide = 0;
    }
    void TearDown() override
    {
        // The cheat setting is global, so left on it would offer the debug keys in later tests.
        gSettings.FLAGCheatOn = false;
        OrdersScreen::TearDown();
    }
    // Starts again from an empty panel, so a hot key lookup finds just the buttons offered under
    // the current settings. Call it again after changing a setting that decides which buttons
    // appear.
    void BuildPanel()
    {
        ClearActivePanels();
        ActivatePanel(&SharedPanel);
        SelectButtonSheet("newbut.shp");
        CreatePanel(&SharedPanel, 0, 0, -1, "");
        AddOrdersButtons(s);
    }
    // Answers the next wait for a key once the text is shown.
    void AnswerWhenShown(const std::string& text, int key)
    {
        // The text is captured by value because the condition runs later, when the caller's string
        // may be gone.
        driver.When("shows " + text, [this, text] { return driver.WasPrinted(text); },
                    [key](battle_test::StepInput& in) { in.Key(key); });
    }
    OrdersScreenState s;
};

TEST_F(OrdersCommands, HotKeysReachTheFirstButtonCreatedWithThem)
{
    BuildPanel();
    struct Case {
        int key;
        int id;
    };
    // An id of -1 means that no button owns the key. Upper and lower case lead to the same button,
    // as the x and p pairs show.
    const Case cases[] = {
        {'x', kOrdersDirectSmoke}, {'X', kOrdersDirectSmoke}, {'p', kOrdersPreviousUnit}, {'P', kOrdersPreviousUnit},
        {'n', kOrdersNextUnit},    {'?', kOrdersHelp},        {'g', kOrdersNextFormation}, {'l', kOrdersLoad},
        {'y', kOrdersFireRange},   {'b', kOrdersMissions},    {'r', kOrdersRally},        {'f', kOrdersFire},
        {'t', kOrdersTargetScreen}, {'z', kOrdersAreaFire},   {'+', kOrdersZoomIn},       {'-', kOrdersZoomOut},
        {'u', kOrdersSmokeSwitch}, {'j', kOrdersRoster},      {'h', kOrdersHq},           {'e', kOrdersEncyclopaedia},
        {'s', kOrdersSave},        {'q', kOrdersEndHalfTurn}, {'@', kOrdersBailOut},      {'}', kOrdersUnitView},
        {'^', kOrdersRallyPoint},  {'v', kOrdersReplay},
        // Keys the key table takes, not a button.
        {'1', -1}, {'5', -1}, {'8', -1}, {'a', -1}, {'w', -1}, {'m', -1}, {'d', -1}, {' ', -1},
    };
    for (const Case& c : cases) EXPECT_EQ(FindHotKey(static_cast<std::int16_t>(c.key)), c.id) << char(c.key);
    // Undo must not be reachable by any key code from 1 to 255, only through its button.
    for (int key = 1; key < 256; ++key) EXPECT_NE(FindHotKey(static_cast<std::int16_t>(key)), kOrdersUndo) << key;
}

TEST_F(OrdersCommands, DebugResultKeysAreOfferedOnlyAgainstTheComputerOutsideEmailGames)
{
    struct Case {
        bool cheat;
        int control;
        const char* password0;
        const char* password1;
        bool offered;
    };
    // The keys need the cheat setting, a control mode other than 2 and both passwords empty. One
    // password, whichever side's, is enough to withdraw them.
    const Case cases[] = {
        {false, 1, "", "", false},  {true, 0, "", "", true},   {true, 1, "", "", true},
        {true, 3, "", "", true},    {true, 2, "", "", false},  {true, 1, "abc", "", false},
        {true, 1, "", "abc", false},
    };
    for (const Case& c : cases) {
        gSettings.FLAGCheatOn = c.cheat;
        ControlMode = static_cast<std::int16_t>(c.control);
        std::memset(&gEmail, 0, sizeof gEmail);
        std::strcpy(gEmail.Password[0], c.password0);
        std::strcpy(gEmail.Password[1], c.password1);
        EXPECT_EQ(OrdersDebugKeysOffered(), c.offered) << c.cheat << " " << c.control << " " << c.password0 << "/" << c.password1;
        BuildPanel();
        EXPECT_EQ(FindHotKey('1'), c.offered ? kOrdersDebugFirst : -1);
        // While the debug keys are offered, 7 leads to the bail-out button, which otherwise has
        // only its own key.
        EXPECT_EQ(FindHotKey('7'), c.offered ? kOrdersBailOut : -1);
        // Pressed anyway (a stale panel), the result key forces nothing in a game between people.
        ScenarioState.Turn = 1;
        // Cleared in each pass, since an offered case leaves a forced result behind that would
        // spoil the next refused one.
        ForcedBattleResult = 0;
        // The result is the button's offset plus one: kOrdersDebugFirst + 4 forces result 5. It
        // also ends the game through the turn number.
        OrdersDebugResult(s, kOrdersDebugFirst + 4);
        EXPECT_EQ(ForcedBattleResult, c.offered ? 5 : 0);
        EXPECT_EQ(int{ScenarioState.Turn}, c.offered ? int{kTurnGameEnded} : 1);
        // The state is shared by all passes, so a request to leave must not carry over.
        s.exit = false;
    }
    // Keeps a forced result from deciding battles in later tests.
    ForcedBattleResult = 0;
}

TEST_F(OrdersCommands, RefusedCommandsSayWhyAndChangeNothing)
{
    // The key field chooses the entry point, and code is then either a character for RunOrdersKey
    // or a button id for RunOrdersButton.
    struct Case {
        const char* name;
        int offMap, status, landing, target;
        bool key;  // a key command, else a button
        int code;
        const char* message;
    };
    // The row with dischargers off map also has landing 4, the swimming state, so it fixes the
    // order of the checks: off map is reported first. Status 2 and 3 both count as fleeing. A
    // target of 1001 is a hex rather than a unit, and is refused just like -1.
    const Case cases[] = {
        {"load off map", 1, 0, 0, -1, false, kOrdersLoad, "Not available if off map! .."},
        {"target screen off map", 1, 0, 0, -1, false, kOrdersTargetScreen, "Not available if off map! .."},
        {"area fire off map", 1, 0, 0, -1, false, kOrdersAreaFire, "Not available if off map! .."},
        {"direct smoke off map", 1, 0, 0, -1, false, kOrdersDirectSmoke, "Not available if off map! .."},
        {"dischargers off map", 1, 0, 4, -1, true, 'd', "Not available if off map! .."},
        {"dischargers swimming", 0, 0, 4, -1, true, 'd', "Not available to swimming DD tank! .."},
        {"dischargers snorkelling", 0, 0, 5, -1, true, '`', "Not available to snorkelling tank! .."},
        {"dischargers fleeing", 0, 2, 0, -1, true, 'd', "Not available if fleeing! .."},
        {"one weapon without a target", 0, 0, 0, -1, true, 'w', "Unit has no direct fire target selected! .."},
        {"one weapon at a hex", 0, 0, 0, 1001, true, 'w', "Unit has no direct fire target selected! .."},
        {"bail out off map", 1, 0, 0, -1, false, kOrdersBailOut, "Not available if off map!"},
        {"bail out fleeing", 0, 3, 0, -1, false, kOrdersBailOut, "Not available if fleeing!"},
    };
    for (const Case& c : cases) {
        UnitRecord& u = gUnit[own];
        u.OffMap = static_cast<std::uint8_t>(c.offMap);
        u.Status = static_cast<std::uint8_t>(c.status);
        u.Landing = static_cast<std::uint8_t>(c.landing);
        u.Target = static_cast<std::int16_t>(c.target);
        // Lets the unit fire, so that the refusal comes from the condition in the row and not from
        // this flag.
        CurrentUnitCanFire = 1;
        const std::int16_t x = gLoc[own].X, y = gLoc[own].Y;
        // Several rows expect the same message; without this an earlier row's text would pass for
        // this one's.
        driver.ForgetPrinted();
        s.redraw = false;
        if (c.key) RunOrdersKey(s, static_cast<std::int16_t>(c.code));
        else RunOrdersButton(s, static_cast<std::int16_t>(c.code));
        EXPECT_TRUE(driver.WasPrinted(c.message)) << c.name;
        // The flag was lowered before the command, so finding it up shows that the refusal asked
        // for a redraw.
        EXPECT_TRUE(s.redraw) << c.name;
        EXPECT_EQ(s.current, own) << c.name;
        EXPECT_EQ(+gUnit[own].Target, c.target) << c.name;
        EXPECT_EQ(+gLoc[own].X, x) << c.name;
        EXPECT_EQ(+gLoc[own].Y, y) << c.name;
    }
}

// An area-fire order marks its own shots as area fire only: once they are fired the flag is down
// again, so the reaction fire they draw, and every later shot, is ordinary fire.
TEST_F(OrdersCommands, AnAreaFireOrderLeavesOrdinaryFireBehind)
{
    const std::int16_t tx = kOwnX + 3, ty = kOwnY;
    // Registered before the command because RunOrdersButton does not return until a hex is picked.
    // The click point is worked out inside the step, once the aim screen is up, so it follows the
    // view in use at that moment.
    driver.When("the aim screen", [] { return AreaFireAimFlag == 1; }, [tx, ty](battle_test::StepInput& in) {
        int x = 0, y = 0;
        HexPoint(tx, ty, x, y);
        in.Wait(10).Click(x, y);
    });
    RunOrdersButton(s, kOrdersAreaFire);
    // Stops here if no hex was picked, as TargetX would then mean nothing.
    ASSERT_EQ(+gUnit[own].Target, kTargetAreaFire) << "no hex was picked";
    EXPECT_EQ(+gUnit[own].TargetX, tx);
    EXPECT_EQ(AreaFireFlag, 0);
}

TEST_F(OrdersCommands, UndoPutsTheLastMoveBackOutsideEveryEmailGame)
{
    struct Case {
        const char* password0;
        const char* password1;
        bool undone;
    };
    // Side 1's password alone makes an e-mail game as much as side 0's.
    const Case cases[] = {{"", "", true}, {"abc", "", false}, {"", "abc", false}, {"abc", "def", false}};
    for (const Case& c : cases) {
        std::memset(&gEmail, 0, sizeof gEmail);
        std::strcpy(gEmail.Password[0], c.password0);
        std::strcpy(gEmail.Password[1], c.password1);
        // A refused undo leaves the unit two hexes down with movement spent, so each case puts it
        // back and clears its counters first.
        PlaceMapObject(own, kOwnX, kOwnY);
        gUnit[own].MovesUsed = 0;
        gUnit[own].MoveCount = 0;
        // The cursor hex is the destination of the move order.
        CursorX = kOwnX;
        CursorY = kOwnY + 2;
        OrdersMoveOrder(s);
        // Undo can only be judged if the move really took place.
        ASSERT_EQ(+gLoc[own].Y, kOwnY + 2) << c.password0 << "/" << c.password1;
        // Read between the move and the undo: a refused undo must leave this amount, a granted one
        // goes back to 0.
        const std::uint8_t spent = gUnit[own].MovesUsed;
        // Registered only where a refusal is expected, since a step that never fires would leave
        // the driver unfinished at the final check.
        if (!c.undone) AnswerWhenShown("Undo may not be used in email games.  Press a key to continue...", ' ');
        // Removes the previous case's refusal, which could otherwise set off the waiting answer
        // too early and upset the check below.
        driver.ForgetPrinted();
        RunOrdersButton(s, kOrdersUndo);
        EXPECT_EQ(+gLoc[own].Y, c.undone ? kOwnY : kOwnY + 2) << c.password0 << "/" << c.password1;
        EXPECT_EQ(int{gUnit[own].MovesUsed}, c.undone ? 0 : int{spent});
        EXPECT_EQ(driver.WasPrinted("Undo may not be used in email games.  Press a key to continue..."), !c.undone);
    }
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
}

// Leaving the HQ menu without a pick keeps the unit the player was giving orders to, for the HQ
// command and for a later Missions press alike.
TEST_F(OrdersCommands, TheHqMenuLeftWithoutAPickKeepsTheCurrentUnit)
{
    LastSelectedUnit = own;
    // EXIT on the screen shows that the menu is up; button 7 then leaves it without choosing a
    // formation.
    driver.When("the HQ menu shows", [this] { return driver.WasPrinted("EXIT"); },
                [](battle_test::StepInput& in) { in.Button(7); });
    RunOrdersButton(s, kOrdersHq);
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_EQ(s.current, own);
    EXPECT_EQ(LastSelectedUnit, own);
}

TEST_F(OrdersCommands, AFormationMoveTakesOnlyThoseItsRulesLet)
{
    struct Case {
        const char* name;
        int unitClass, moveClass, status;
        bool formation;
        bool moves;
    };
    // Status 0 is ready, 1 pinned and 2 fleeing; move class 0 is infantry. A pinned truck moves
    // when ordered alone but stays when its formation moves, a pinned tank moves either way, and
    // pinned infantry in neither.
    const Case cases[] = {
        {"pinned truck alone", 26, 1, 1, false, true},  {"pinned truck with its formation", 26, 1, 1, true, false},
        {"pinned tank alone", 12, 3, 1, false, true},   {"pinned tank with its formation", 12, 3, 1, true, true},
        {"pinned infantry alone", 55, 0, 1, false, false},
        {"pinned infantry with its formation", 55, 0, 1, true, false},
        {"ready infantry with its formation", 55, 0, 0, true, true},
        {"fleeing tank alone", 12, 3, 2, false, false},
    };
    for (const Case& c : cases) {
        PlaceMapObject(own, kOwnX, kOwnY);
        UnitRecord& u = gUnit[own];
        u.UnitClass = static_cast<std::uint8_t>(c.unitClass);
        u.MoveClass = static_cast<std::uint8_t>(c.moveClass);
        u.IsVehicle = c.moveClass != 0;
        u.Status = static_cast<std::uint8_t>(c.status);
        // No movement spent and a speed of 8 leave room for the two hexes, so a unit that stays
        // was held by its class or status.
        u.MovesUsed = 0;
        u.Speed = 8;
        // Put back to 0 because the a key of the previous case may have left it at 1.
        FormationMoveMode = 0;
        if (c.formation) RunOrdersKey(s, 'a');
        EXPECT_EQ(int{FormationMoveMode}, c.formation ? 1 : 0) << c.name;
        CursorX = kOwnX;
        CursorY = kOwnY + 2;
        OrdersMoveOrder(s);
        EXPECT_EQ(gLoc[own].Y != kOwnY, c.moves) << c.name;
    }
    // The last case left the unit fleeing, which alone would stop it. With the status cleared, the
    // spent movement is the only reason left.
    gUnit[own].Status = 0;
    gUnit[own].MovesUsed = 200;  // a unit that has used up its movement ignores the order
    PlaceMapObject(own, kOwnX, kOwnY);
    FormationMoveMode = 0;
    OrdersMoveOrder(s);
    EXPECT_EQ(+gLoc[own].Y, kOwnY);
}

TEST_F(OrdersCommands, AnEmailPlayerEndsTheHalfTurnOrSavesItForLater)
{
    std::memset(&gEmail, 0, sizeof gEmail);
    // Side 1's password is enough to make this an e-mail game for both sides.
    std::strcpy(gEmail.Password[1], "abc");
    struct Case {
        int side;
        bool endTurn;
        int phase;
        int midTurn;
    };
    // Ending the half turn hands the phase to the other side, so side 0 gives PhaseSide1Turn.
    // Saving for later keeps the phase with the side that is playing and raises the mid-turn flag.
    const Case cases[] = {{0, true, PhaseSide1Turn, 0}, {1, true, PhaseSide0Turn, 0},
                          {0, false, PhaseSide0Turn, 1}, {1, false, PhaseSide1Turn, 1}};
    for (const Case& c : cases) {
        s.side = static_cast<std::int16_t>(c.side);
        s.exit = false;
        ScenarioState.BattlePhase = PhaseSide0Turn + (1 - c.side);  // anything else
        ScenarioState.Turn = 1;
        MidTurnSaveFlag = 0;
        driver.ForgetPrinted();
        if (c.endTurn) {
            AnswerWhenShown("Do you want to end your turn now? Y/N", 'Y');
            OrdersEndHalfTurn(s);
        } else {
            // Saving stops twice, first for the question and then for a key after the notice, so
            // both answers have to be waiting before the call.
            AnswerWhenShown("SAVE this turn now and finish it later? Y/N ", 'Y');
            AnswerWhenShown("(press any key to continue..)", ' ');
            OrdersEndGame(s);
        }
        EXPECT_TRUE(s.exit);
        EXPECT_EQ(int{ScenarioState.BattlePhase}, c.phase) << c.side << c.endTurn;
        EXPECT_EQ(int{MidTurnSaveFlag}, c.midTurn) << c.side << c.endTurn;
        // The loop does not reset this, and the ending cases come first, so the saving cases also
        // show that the 1 they left does not remain.
        EXPECT_EQ(OrdersEnded, c.endTurn ? 1 : 0);
        EXPECT_EQ(int{ScenarioState.Turn}, 1) << "an e-mail game goes on";
        EXPECT_EQ(int{PlayerEndedGameFlag}, 0);
    }
    // Each registered answer has fired, which proves that the prompts were really shown.
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
}

} // namespace
} // namespace orders_test
