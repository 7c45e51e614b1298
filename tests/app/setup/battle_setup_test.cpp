// The battle set-up screens by scripted input in a copy of the starter
// folder: BATTLE on the opening menu through the set-up screen and the
// battle summary up to where the purchase begins; the nation pick screen;
// SET OBJ on a stored scenario; the battle report of a scored battle. Each
// screen is written as a PNG for a person to look at.
#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/draw_primitives.h"

#include "game/data/editor/generator_state.h"
#include "game/data/records/records_names.h"
#include "game/data/setup/setup_state.h"

#include "game/rules/setup/battle_locations.h"
#include "game/rules/setup/battle_score.h"
#include "game/rules/setup/nation_grid.h"

#include "game/view/battle/hover_help.h"

#include "game/screens/setup/battle_setup.h"
#include "game/screens/setup/nation_pick.h"
#include "game/screens/setup/victory_objectives.h"

#include "game/app/shell/start_menu.h"

#include "tests/common/battle_fixture.h"
#include "tests/common/kept_battle_state.h"

namespace battle_test {
namespace {

// Plays the battle set-up screens by script and checks both what they draw and what they leave in
// the global battle state. Each test queues steps on the driver, every step pairing a condition on
// the current screen with the input to give once it holds, and then calls the screen under test,
// which runs until the script leaves it. Readings that are gone once a screen closes are taken
// inside the steps and stored in globals, statics or captured locals; the checks after the call
// compare them. The steps must therefore be queued before the call, and the last one must leave
// the screen.
constexpr std::int16_t kBattleButton = 4;
// The spot clicked to leave the opening menu: an offset of (20, 10) from (454, 413), so (474,
// 423). Tests that enter through the menu end with this click, which lets the menu call return.
constexpr int kMenuExitX = 454 + 20, kMenuExitY = 413 + 10;
constexpr std::int16_t kUSMC = 13, kGB = 7, kRussia = 11;

// Reads the whole-screen pane, so the coordinates are screen coordinates; the result is the colour
// number that the tests compare with 14 and 3.
int PixelAt(int x, int y) { return plat::GetPixel(gPanes[kPaneWholeScreen], x, y); }

// What the set-up screen showed and left.
struct SetupLook {
    // The starting values are ones the checks reject, so a step that never ran can't pass. That is
    // why this flag starts as true while the other flags start as false.
    bool ukraineShown = true;    // a 1991 nation at a 1970 date
    bool gridShown = false;
    int selectedBox = -1, otherBox = -1;  // the top-left pixels of the two flag boxes
    // Copied just before the set-up is left, because the test has no fixed number to expect and
    // compares the later value with this one.
    std::uint8_t visibility = 0;
    bool summaryShown = false;
} gLook;

// Shared fixture for the screens: it starts each test from the game's own starting state on top of
// the whole-battle set-up, with the recorded look cleared.
class BattleSetup : public WholeBattle {
protected:
    // The base comes first, since the game's start builds on what it prepares. gLook is a global
    // that outlives a test, so it is cleared here.
    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
        gLook = SetupLook{};
    }
    // Undoes the set-up in reverse: the menu services go before the base takes down the battle
    // they were used with.
    void TearDown() override
    {
        ResetMenuServices();
        WholeBattle::TearDown();
    }
    // Tells whether the set-up screen is up. Both buttons are asked for because 199 alone also
    // shows on the nation pick screen. The negated form is how steps notice that the set-up has
    // been left.
    static bool OnSetup() { return ScreenDriver::ShowsButton(1900) && ScreenDriver::ShowsButton(199); }
};

TEST_F(BattleSetup, FromBattleTheSetUpBuildsTheBattleUpToItsPurchase)
{
    // The button number is checked together with the caption, so the step waits for the menu
    // itself and not merely for some screen with a button 4.
    driver.When("opening menu", [] { return ScreenDriver::ShowsButton(kBattleButton) && ScreenDriver::Shows("BATTLE"); },
                [](StepInput& in) { in.Button(kBattleButton); });
    // Player 2 takes the U.S. Marines and player 1 assaults.
    driver.When("set-up screen", [] { return OnSetup(); }, [](StepInput& in) {
        // Both flags are read before any input is given, while the date is still the starting one
        // in 1970.
        gLook.ukraineShown = ScreenDriver::ShowsButton(GridButtonOfNation(79));
        gLook.gridShown = ScreenDriver::ShowsButton(GridButtonOfNation(kUSMC));
        // The order matters: 1001 selects player 2's box, so the flag pressed next goes to player
        // 2, and 174 then makes player 1 the attacker. Without the first press the Marines would
        // not land on side 1.
        in.Button(1001).Wait(10).Button(GridButtonOfNation(kUSMC)).Wait(10).Button(174);
    });
    // The water button 1902 is hidden in a meeting engagement, so seeing it shows that the assault
    // was taken. One press moves the water from 0 to 1, the wide river; 1900 then raises the
    // visibility.
    driver.When("water conditions", [] { return OnSetup() && ScreenDriver::ShowsButton(1902); },
                [](StepInput& in) { in.Button(1902).Wait(10).Button(1900).Wait(10); });
    // Waiting for the river's name to be printed makes sure the picture and the pixels show the
    // screen after the water change.
    driver.When("set-up chosen", [this] { return OnSetup() && driver.WasPrinted("WIDE RIVER (N to S)"); },
                [this](StepInput& in) {
                    // Everything is sampled before 199 is pressed, because CONTINUE replaces this
                    // screen.
                    screen.WritePng("battle_setup.png");
                    gLook.selectedBox = PixelAt(361, 300);
                    gLook.otherBox = PixelAt(233, 300);
                    gLook.visibility = ScenarioState.Visibility;
                    in.Button(199);
                });
    // Requires the set-up's buttons to be gone as well, so the picture is of the summary and not
    // of the screen before it.
    driver.When("battle summary", [this] { return driver.WasPrinted("Mission:") && !OnSetup(); },
                [this](StepInput& in) {
                    screen.WritePng("battle_summary.png");
                    // Matches a part of the line, because the location number that follows varies
                    // from run to run.
                    gLook.summaryShown = driver.PrintedContaining("Battle Location: ");
                    in.Wait(2);
                });
    // The generator asks the wide river's width.
    driver.When("river width", [this] { return driver.WasPrinted(" How wide should the river be? (0-9 (x2)) "); },
                [](StepInput& in) { in.Type("4"); });
    // Side 0's purchase screen; its EXIT cancels the battle.
    driver.When("purchase screen", [] { return ScreenDriver::ShowsButton(999) && ScreenDriver::Shows("ARMOUR"); },
                [](StepInput& in) { in.Button(9999); });
    // Cancelling the purchase leads back to the menu, and the click there ends the run.
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kBattleButton) && !OnSetup(); },
                [](StepInput& in) { in.Click(kMenuExitX, kMenuExitY); });
    // Runs the whole script. Returning to the menu resets the battle state, so this wrapper is
    // used to keep what the last screen left; the checks below read that state.
    kept_battle_state::RunStartMenuKeepingTheLastScreensState();

    // If the script got stuck, the message names the step whose condition never came true, which
    // explains most failures that follow.
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(gLook.gridShown);
    EXPECT_FALSE(gLook.ukraineShown) << "Ukraine has no flag button in 1970";
    // The selected box is drawn in colour 14 and the other in 3. Player 2's box is still selected
    // because 1001 was the last box pressed.
    EXPECT_EQ(gLook.selectedBox, 14) << "player 2's box is the selected one";
    EXPECT_EQ(gLook.otherBox, 3);
    EXPECT_TRUE(driver.WasPrinted("PLAYER 1 ASSAULTS PLAYER 2"));
    // The viewing side, here side 0, is named first, and the line break belongs to the printed
    // string.
    EXPECT_TRUE(driver.WasPrinted("GB vs U.S.M.C.\n"));
    EXPECT_TRUE(gLook.summaryShown);
    // What the set-up left for the battle.
    EXPECT_EQ(int{ScenarioState.Nation[0]}, kGB);
    EXPECT_EQ(int{ScenarioState.Nation[1]}, kUSMC);
    EXPECT_EQ(int{HomeNation[0]}, kGB);
    EXPECT_EQ(int{HomeNation[1]}, kUSMC);
    // Mission 0 is the attacker's and 3 the defender's, matching the line PLAYER 1 ASSAULTS PLAYER
    // 2.
    EXPECT_EQ(int{ScenarioState.Mission[0]}, 0);
    EXPECT_EQ(int{ScenarioState.Mission[1]}, 3);
    // One press from the starting 0 gives 1, and the battle then has its wide river flag set.
    EXPECT_EQ(int{WaterConditions}, 1);
    EXPECT_EQ(int{gWideRiver}, 1) << "WIDE RIVER (N to S)";
    EXPECT_EQ(int{RandomRiverCourse}, 0);
    EXPECT_EQ(int{ScenarioState.Visibility}, int{gLook.visibility}) << "the set-up's visibility stands";
    // Mode 1 is a human player 1 against a computer player 2; no toggle was pressed, so it stands.
    EXPECT_EQ(ControlMode, 1);
    // EXIT on the purchase screen does not set this mark; EXIT on the set-up screen does, as the
    // cancel test shows.
    EXPECT_EQ(int{gSetupMarks.Cancelled}, 0);
    // The location is not fixed, so only its range, 0 to 349, is checked. The plus sign promotes
    // the value to int for the comparison and the failure message.
    EXPECT_GE(+ScenarioState.LocationId, 0);
    EXPECT_LT(+ScenarioState.LocationId, 350);
    EXPECT_NE(+ScenarioState.LocationName[0], '\0');
    // The length varies as well, and both ends, 15 and 70, are allowed.
    EXPECT_GE(int{ScenarioState.GameLength}, 15);
    EXPECT_LE(int{ScenarioState.GameLength}, 70);
    // Side 0 is human: its points were rolled and its purchase began (its
    // player leaves the purchase screen with EXIT, and the battle goes back
    // to the menu).
    EXPECT_GT(int{gAllowed}, 0);
}

// Filled by the last step of the custom map test: the map's size, how many victory hexes were
// placed, and how many of those lie inside the border.
struct CustomLook {
    int width = 0, height = 0;
    int placed = 0, inside = 0;
} gCustom;

// Goes from the set-up through the map list to the purchase screen, then inspects the battle's
// kept state from the menu.
TEST_F(BattleSetup, ACustomMapIsLoadedAndTheBattlePlacesItsVictoryHexes)
{
    // Static, so that the lambda without captures in the map list step can name it.
    static const char* const kMap = "Open ground, 60 x 40";
    // The fixture clears gLook but not this global, so the test does it.
    gCustom = CustomLook{};
    driver.When("opening menu", [] { return ScreenDriver::ShowsButton(kBattleButton) && ScreenDriver::Shows("BATTLE"); },
                [](StepInput& in) { in.Button(kBattleButton); });
    // 151 switches to a custom map, which makes CONTINUE open the map list.
    driver.When("set-up screen", [] { return OnSetup(); },
                [](StepInput& in) { in.Button(151).Wait(10).Button(199); });
    // The map's row is the list's first (slot 0, button 2).
    driver.When("map list", [] { return ScreenDriver::Shows(kMap); }, [](StepInput& in) { in.Button(2); });
    driver.When("purchase screen", [] { return ScreenDriver::ShowsButton(999) && ScreenDriver::Shows("ARMOUR"); },
                [](StepInput& in) { in.Button(9999); });
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kBattleButton) && !OnSetup(); },
                [](StepInput& in) {
                    // The menu has reset the battle state: the battle's, as it ended, is kept.
                    gCustom.width = kept_battle_state::Kept(MapWidth);
                    gCustom.height = kept_battle_state::Kept(MapHeight);
                    // A copy of the whole record, so the loop reads one consistent snapshot.
                    const ScenarioRecord s = kept_battle_state::Kept(ScenarioState);
                    for (int i = 0; i < kVictoryHexes; ++i) {
                        const int x = s.VictoryHexTable.X[i], y = s.VictoryHexTable.Y[i];
                        // An X of 222 marks a hex that has not been placed.
                        gCustom.placed += x != 222 ? 1 : 0;
                        // On a 60 x 40 map the columns run 0 to 59 and the rows 0 to 39, so 1 to
                        // 58 and 1 to 38 leave out the outermost ring. An unplaced hex at 222
                        // fails here too.
                        gCustom.inside += x >= 1 && x <= 58 && y >= 1 && y <= 38 ? 1 : 0;
                    }
                    in.Click(kMenuExitX, kMenuExitY);
                });
    kept_battle_state::RunStartMenuKeepingTheLastScreensState();
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(int{UseCustomMap}, 1);
    EXPECT_EQ(gCustom.width, 60);
    EXPECT_EQ(gCustom.height, 40);
    // 21 is the full table, so no hex may be left unplaced.
    EXPECT_EQ(gCustom.placed, 21);
    EXPECT_EQ(gCustom.inside, 21) << "a meeting engagement's hexes lie inside the map's border";
}

// The set-up's limits and toggles: visibility stops at 99, a meeting
// engagement hides the water and resets it, and the PLAYER toggles give the
// control modes.
TEST_F(BattleSetup, TheSetUpKeepsItsValuesInRangeAndItsTogglesGiveTheControlModes)
{
    // Static storage lets the lambdas without captures write to it, and the assignment below
    // clears it in case the test runs again in the same process. The -1 defaults match none of the
    // expected values.
    struct Seen {
        int visibility = -1, waterAfterMeeting = -1, modeBothHuman = -1, modeBothComputer = -1;
        bool waterHidden = false, waterBackAtNone = false;
    };
    static Seen seen;
    seen = Seen{};
    driver.When("set-up", [] { return OnSetup(); }, [](StepInput& in) {
        // Set while the screen is open, replacing its own roll. Two presses then try the limit: 98
        // goes to 99, and the second press must leave 99.
        ScenarioState.Visibility = 98;  // a roll near the top
        in.Button(1900).Wait(10).Button(1900).Wait(10).Button(174);
    });
    driver.When("assault", [] { return OnSetup() && ScreenDriver::ShowsButton(1902); }, [](StepInput& in) {
        seen.visibility = ScenarioState.Visibility;
        // The water is first moved off 0, so that the meeting engagement's reset to 0 can be told
        // from water that was never changed.
        in.Button(1902).Wait(10).Button(172);
    });
    driver.When("meeting", [] { return OnSetup() && !ScreenDriver::ShowsButton(1902); }, [](StepInput& in) {
        // The step's condition already demands that 1902 is gone, so reaching this line is the
        // proof.
        seen.waterHidden = true;
        seen.waterAfterMeeting = WaterConditions;
        in.Button(182).Wait(10);
    });
    driver.When("both human", [] { return OnSetup() && ControlMode == 2; }, [](StepInput& in) {
        seen.modeBothHuman = ControlMode;
        // From both human, 180 hands player 1 to the computer and 182 hands player 2 back to it,
        // giving mode 3. 174 then brings the water button back.
        in.Button(180).Wait(10).Button(182).Wait(10).Button(174);
    });
    driver.When("both computer, assault again", [] { return OnSetup() && ControlMode == 3 && ScreenDriver::ShowsButton(1902); },
                [this](StepInput& in) {
                    seen.modeBothComputer = ControlMode;
                    seen.waterBackAtNone = driver.CountPrinted("NO MAJOR WATER") > 0 && WaterConditions == 0;
                    in.Button(199);
                });
    // Called directly, without the menu around it, so the globals can be read afterwards as the
    // screen left them.
    BattleSetupScreen();
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(seen.visibility, 99);
    EXPECT_TRUE(seen.waterHidden);
    EXPECT_EQ(seen.waterAfterMeeting, 0);
    EXPECT_EQ(seen.modeBothHuman, 2);
    EXPECT_EQ(seen.modeBothComputer, 3);
    EXPECT_TRUE(seen.waterBackAtNone);
    EXPECT_EQ(int{gSetupMarks.Cancelled}, 0) << "CONTINUE leaves it clear";
    EXPECT_EQ(int{ComputerSide[0]}, 1);
    EXPECT_EQ(int{ComputerSide[1]}, 1);
}

// The role pictures tell the role and then the side's nation, and the five
// mission areas end a pixel short of the next, as the picture's segments lie.
TEST_F(BattleSetup, TheRoleHelpsAndTheMissionAreas)
{
    // In the array, -2 means the point was never tested, while -1 means it was tested and no
    // button lay there.
    struct Seen {
        std::string player, purchase, deploy;
        int at[6] = {-2, -2, -2, -2, -2, -2};
    };
    static Seen seen;
    seen = Seen{};
    driver.When("set-up", [] { return OnSetup(); }, [](StepInput& in) {
        // A button without help gives a null pointer, which must not reach the string constructor;
        // it becomes an empty string. The copy also keeps the text after the screen closes.
        const auto help = [](std::int16_t id) { return std::string(FindButtonHelp(id) ? FindButtonHelp(id) : ""); };
        seen.player = help(182);
        seen.purchase = help(382);
        seen.deploy = help(482);
        // The points straddle the edges: 266, 267 and 268 cross from area 170 over the one-pixel
        // gap into 171, 403 lies beyond 171, and rows 298 and 297 lie just outside and just inside
        // the bottom of 174.
        const int points[6][2] = {{266, 280}, {267, 280}, {268, 280}, {403, 280}, {380, 298}, {380, 297}};
        for (int i = 0; i < 6; ++i) {
            const ButtonRecord* b = PressableButtonAt(points[i][0], points[i][1]);
            seen.at[i] = b != nullptr ? b->Id : -1;
        }
        in.Button(198);
    });
    BattleSetupScreen();
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    const std::string name = SideNationShortName(1);
    // Takes the first word of the help, so the test accepts either role but insists that all three
    // texts agree on it.
    const std::string role = seen.player.substr(0, seen.player.find(' '));
    EXPECT_TRUE(role == "Computer" || role == "Human") << seen.player;
    EXPECT_EQ(seen.player, role + " " + name + ", press to change");
    EXPECT_EQ(seen.purchase, role + " Purchase " + name);
    EXPECT_EQ(seen.deploy, role + " Deploy " + name);
    const int expected[6] = {170, -1, 171, -1, -1, 174};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(seen.at[i], expected[i]) << "point " << i;
}

// The summary names the mission of the viewing side: the landing for the
// side that lands, nothing after "Mission:" for the beach's defender.
TEST_F(BattleSetup, TheSummaryShowsTheViewingSidesMission)
{
    // The state is written by hand because the summary text is called without a set-up before it.
    ScenarioState.Nation[0] = kGB;
    ScenarioState.Nation[1] = kRussia;
    ScenarioState.Mission[0] = 0;
    ScenarioState.Mission[1] = 3;
    ScenarioState.Month = 6;
    // Years count from 1900, so 104 is printed as 2004.
    ScenarioState.Year = 104;
    ScenarioState.LocationId = 240;
    std::strcpy(ScenarioState.LocationName, "Falklands");
    // With the beach flag set, side 0's assault mission is named as a landing.
    gBeach = 1;
    gWideRiver = 0;
    struct Case {
        std::int16_t side;
        const char* mission;
        const char* sides;
    };
    const Case cases[] = {{0, "Amphibious Landing", "GB vs Russia\n"}, {1, "", "Russia vs GB\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // Forgets the previous side's lines; otherwise the search for "Mission:" would find the
        // first case's again.
        driver.ForgetPrinted();
        BattleSummaryText(c.side);
        const std::vector<std::string>& t = driver.Printed();
        // The mission has no label of its own: it is the string printed straight after "Mission:",
        // so the test finds that one and looks at its successor.
        const auto at = std::find(t.begin(), t.end(), std::string("Mission:"));
        // These two must be ASSERTs, since going on would step past or read the end of the list.
        ASSERT_NE(at, t.end());
        ASSERT_NE(at + 1, t.end());
        EXPECT_EQ(*(at + 1), c.mission);
        EXPECT_TRUE(driver.WasPrinted(c.sides));
        EXPECT_TRUE(driver.WasPrinted("Date: 6/2004\n"));
        EXPECT_TRUE(driver.WasPrinted("Battle Location: 240"));
    }
    gBeach = 0;
}

// Changes several settings before EXIT, to show that cancelling stops the battle but does not undo
// the choices.
TEST_F(BattleSetup, ExitCancelsTheBattleAndLeavesTheChosenValues)
{
    driver.When("opening menu", [] { return ScreenDriver::ShowsButton(kBattleButton) && ScreenDriver::Shows("BATTLE"); },
                [](StepInput& in) { in.Button(kBattleButton); });
    driver.When("set-up screen", [] { return OnSetup(); },
                [](StepInput& in) { in.Button(172).Wait(10).Button(182).Wait(10).Button(240).Wait(10).Button(198); });
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kBattleButton) && !OnSetup(); },
                [](StepInput& in) { in.Click(kMenuExitX, kMenuExitY); });
    kept_battle_state::RunStartMenuKeepingTheLastScreensState();
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(int{gSetupMarks.Cancelled}, 1);
    // The game starts in 1970, held as 70, and one press of 240 moves it on to 71.
    EXPECT_EQ(int{ScenarioState.Year}, 71);
    EXPECT_EQ(ControlMode, 2) << "PLAYER 2 taken by a human: both human";
    EXPECT_FALSE(driver.WasPrinted("Mission:")) << "no battle was built";
}

TEST_F(BattleSetup, TheNationPickScreenPicksAlliesOrCapturedAndExitPutsTheNationBack)
{
    ScenarioState.Nation[0] = kGB;
    ScenarioState.Month = 5;
    ScenarioState.Year = 70;
    // The button's caption names the mode it would switch to: SET CAPTURED in mode 0 and SET
    // ALLIED in mode 1. The steps tell the mode by it.
    CapturedMode = 0;
    driver.When("nation pick", [] { return ScreenDriver::ShowsButton(200) && ScreenDriver::Shows("SET CAPTURED"); },
                [](StepInput& in) { in.Button(200); });
    driver.When("captured", [this] { return ScreenDriver::Shows("SET ALLIED") && driver.WasPrinted("CAPTURED"); },
                [](StepInput& in) { in.Button(GridButtonOfNation(kRussia)); });
    // The pick is written to the scenario while the screen is still open, so EXIT has something to
    // put back.
    driver.When("Russia picked", [] { return ScenarioState.Nation[0] == kRussia && ScreenDriver::ShowsButton(198); },
                [this](StepInput& in) {
                    screen.WritePng("nation_pick.png");
                    in.Button(198);
                });
    // The call runs the script above and returns the nation the side ends up with.
    EXPECT_EQ(NationPickScreen(0), kGB) << "EXIT puts the nation back";
    EXPECT_EQ(int{ScenarioState.Nation[0]}, kGB);
    EXPECT_EQ(int{CapturedMode}, 1) << "the mode chosen before EXIT stays";
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();

    // Drops the finished steps so that the second visit has its own script. SET ALLIED showing at
    // its start confirms that the captured mode carried over.
    driver.Clear();
    driver.When("nation pick again", [] { return ScreenDriver::ShowsButton(199) && ScreenDriver::Shows("SET ALLIED"); },
                [](StepInput& in) { in.Button(GridButtonOfNation(kUSMC)).Wait(10).Button(199); });
    EXPECT_EQ(NationPickScreen(0), kUSMC);
    EXPECT_EQ(int{ScenarioState.Nation[0]}, kUSMC);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
}

TEST_F(BattleSetup, SetObjMovesValuesAndHandsOverAnObjective)
{
    // The editor draws the map, so its pictures and a stored scenario are loaded before it is
    // opened.
    LoadMapPictures();
    LoadScenario(kHotSeatSlot);
    // A reference to the live table, so the checks at the end see the editor's changes.
    VictoryHexTableRecord& t = ScenarioState.VictoryHexTable;
    // Values next to the limits: the first of two key presses moves each by 5 and the second must
    // do nothing. Objective 1 starts owned by neither side, which is 2.
    t.Value[0] = 240;
    t.Value[1] = 10;
    t.Owner[1] = 2;
    int target[2] = {-1, -1};
    driver.When("SET OBJ", [] { return ScreenDriver::ShowsButton(14) && ScreenDriver::ShowsButton(10); },
                // The pointer first rests on the side panel, away from the scrolling edges.
                [](StepInput& in) { in.Click(600, 300).Wait(10).Type("aa").Wait(10).Type("n").Wait(10).Type("s").Type("s").Type("v"); });
    // Reached after n has moved on from objective 0, so the click below places objective 1.
    driver.When("objective 1", [this] { return driver.WasPrinted("Objective 1") && ScreenDriver::ShowsButton(14); },
                [&target](StepInput& in) {
                    // A hex of the view near its middle becomes objective 1.
                    const int x = ViewState.ViewOriginX + ViewState.ViewColumns / 2;
                    // The middle of the view keeps the click clear of the edges that scroll the
                    // map, which would shift the hex under the pointer.
                    const int y = ViewState.ViewOriginY + ViewState.ViewRows / 2;
                    target[0] = x;
                    target[1] = y;
                    int sx = 0, sy = 0;
                    // Turns the hex into the screen position to click, under the view's current
                    // origin.
                    HexOnScreen(x, y, sx, sy);
                    in.Wait(10).Click(sx, sy).Wait(20);
                });
    // target is captured by reference and filled by the step before; it stays valid because the
    // editor runs inside this test's body.
    driver.When("placed", [&target] { return ScenarioState.VictoryHexTable.X[1] == target[0]; },
                [this](StepInput& in) {
                    screen.WritePng("set_obj.png");
                    in.Type("q");
                });
    EditVictoryObjectives();
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(int{t.Value[0]}, 245) << "240 takes 5 more, 245 stays";
    EXPECT_EQ(int{t.Value[1]}, 5) << "10 gives 5 away, 5 stays";
    EXPECT_EQ(int{t.Owner[1]}, 0) << "neither becomes side 0";
    EXPECT_EQ(int{t.X[1]}, target[0]);
    EXPECT_EQ(int{t.Y[1]}, target[1]);
    // Entry 2001 holds objective 1's flag on the map, which has to move along with the table
    // entry.
    EXPECT_EQ(int{gLoc[2001].X}, target[0]) << "the flag stands on the new hex";
}

// Follows the chain of questions behind the c key: confirm, one value for all, one owner for all.
TEST_F(BattleSetup, SetObjClearsEveryObjectiveAndSetsAllValuesAndOwners)
{
    LoadMapPictures();
    LoadScenario(kHotSeatSlot);
    driver.When("SET OBJ", [] { return ScreenDriver::ShowsButton(14) && ScreenDriver::ShowsButton(10); },
                [](StepInput& in) { in.Click(600, 300).Wait(10).Type("c"); });
    driver.When("clear?", [this] { return driver.WasPrinted("Clear all Victory hexes (Y/N)?"); },
                [](StepInput& in) { in.Wait(5).Type("y"); });
    driver.When("value", [this] { return driver.PrintedContaining("Enter a value for ALL Victory Hexes"); },
                [](StepInput& in) { in.Wait(5).Line("120"); });
    driver.When("owner", [this] { return driver.PrintedContaining("Enter 0 to set all to Player 1"); },
                [](StepInput& in) { in.Wait(5).Line("1"); });
    // Index 20 is the table's last entry, so the step waits until the new owner has reached the
    // end and the editor's buttons are back.
    driver.When("done", [] { return ScenarioState.VictoryHexTable.Owner[20] == 1 && ScreenDriver::ShowsButton(10); },
                [](StepInput& in) { in.Wait(10).Type("q"); });
    EditVictoryObjectives();
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    for (int i = 0; i < kVictoryHexes; ++i) {
        SCOPED_TRACE(i);
        // Cleared objectives are all put on hex (2, 2), not marked with 222.
        EXPECT_EQ(int{ScenarioState.VictoryHexTable.X[i]}, 2);
        EXPECT_EQ(int{ScenarioState.VictoryHexTable.Y[i]}, 2);
        EXPECT_EQ(int{ScenarioState.VictoryHexTable.Value[i]}, 120);
        EXPECT_EQ(int{ScenarioState.VictoryHexTable.Owner[i]}, 1);
    }
}

TEST_F(BattleSetup, TheBattleReportShowsLossesAndScoreAndTheResultText)
{
    LoadScenario(kHotSeatSlot);
    ScenarioState.BattlePhase = PhaseEnded;
    // Every objective is first given to neither side, then objective 0 alone goes to side 0 with
    // 200 points. The score is therefore 200 to 0, whatever the stored scenario held.
    for (int i = 0; i < 21; ++i) ScenarioState.VictoryHexTable.Owner[i] = 2;
    ScenarioState.VictoryHexTable.Owner[0] = 0;
    ScenarioState.VictoryHexTable.Value[0] = 200;
    ControlMode = 1;
    driver.When("battle report", [this] { return driver.WasPrinted("BATTLE REPORT") && ScreenDriver::Shows("View Map"); },
                [this](StepInput& in) {
                    screen.WritePng("battle_report.png");
                    in.Button(kEscapeButtonId);
                });
    driver.When("result text", [] { return ScreenDriver::Shows("Go On"); }, [](StepInput& in) { in.Button(3); });
    // Shows the report and then the result text, so both steps must be queued before this call.
    ScoreBattle();
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(VictoryPoints(0), 200u);
    EXPECT_EQ(ResultLevel(0), 2) << "any points against none are a decisive victory";
    EXPECT_TRUE(driver.WasPrinted("  Player 1 Losses   Player 2 Losses"));
    EXPECT_TRUE(driver.PrintedContaining("U.S.Army"));
}

} // namespace
} // namespace battle_test
