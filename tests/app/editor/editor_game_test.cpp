// The scenario editor from the opening menu by scripted input in a copy of
// the starter folder: EDITOR opens the set-up screen, RANDOM makes a map,
// EDIT opens the MAP EDIT screen where a click paints water and Esc leaves,
// and EXIT backs the scenario up to slot 999 before the menu returns. Each
// screen is written as a PNG for a person to look at.
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/draw_primitives.h"

#include "game/core/shell/screen_layout.h"

#include "game/data/editor/generator_state.h"
#include "game/data/editor/side_schemes.h"
#include "game/data/flow/turn_state.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"

#include "game/rules/map/terrain_flags.h"
#include "game/rules/map/terrain_passes.h"
#include "game/rules/setup/nation_grid.h"
#include "game/rules/setup/purchase_rules.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/toolkit/drawing_surfaces.h"

#include "game/screens/save/slot_screens.h"

#include "game/app/shell/start_menu.h"

#include "tests/common/battle_fixture.h"
#include "tests/common/kept_battle_state.h"

namespace battle_test {
namespace {

// Hot area of EDITOR on the opening menu. It serves to enter the editor and, together with
// !OnSetup(), to recognise that the menu has come back.
constexpr std::int16_t kEditorButton = 6;
// A point on the screen, (474, 423), clicked by position rather than by hot area. Each script ends
// with this click so that the menu call returns and the checks after it run.
constexpr int kMenuExitX = 454 + 20, kMenuExitY = 413 + 10;
// Nation number as ScenarioState.Nation holds it. The script turns it into a grid button with
// GridButtonOfNation, and the checks compare the stored value with it.
constexpr std::int16_t kRussia = 11;

// What the steps see while the menu runs, checked after it has returned. It lives outside the test
// so that step lambdas without captures could write to it too, and SetUp resets it for each test.
struct EditorLook {
    bool setupShown = false, mapEditShown = false;
    // Water hexes counted before the click and after it. The first is the mark the painting must
    // exceed, the second is what the reloaded slot must match.
    int water = 0, painted = 0;
    std::uint8_t nation1 = 0;
} gEditor;

// Shared ground for the editor tests. Each test queues its steps on the driver, runs the start
// menu, which plays them against the real screens, and then checks what the steps noted and what
// the game state and save files hold.
class EditorGame : public WholeBattle {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the calls below build on the folder and state it
        // prepares.
        WholeBattle::SetUp();
        StartAsTheGameDoes();
        LoadMapPictures();
        gEditor = EditorLook{};
        // Slot 999 is where EXIT backs the scenario up. With an earlier file gone, finding one
        // after the run proves that this run wrote it.
        std::filesystem::remove(SaveFileName(SaveTypeScenario, 999, 0));
    }
    void TearDown() override
    {
        // The menu's services are reset before the base class takes down what was set up beneath
        // them, the reverse of the order in SetUp.
        ResetMenuServices();
        WholeBattle::TearDown();
    }
    // Knows the set-up screen by two of its buttons showing together. It tells only that the
    // screen is up, not that an earlier press has taken effect, so steps that depend on a press
    // also look for a text or another button.
    static bool OnSetup() { return ScreenDriver::ShowsButton(1400) && ScreenDriver::ShowsButton(1902); }
    static bool OnMapEdit() { return ScreenDriver::ShowsButton(300) && ScreenDriver::ShowsButton(26); }
    // Counts over the whole of gBlock, not just the part of the map in view, so water laid
    // anywhere by one click is included. Each comparison adds 1 or 0.
    static int WaterHexes()
    {
        int n = 0;
        for (int i = 0; i < kHexes; ++i)
            n += (static_cast<std::uint32_t>(gBlock[i].TerrainFlags) & Terrain::Water) != 0;
        return n;
    }
};

// Follows one scenario through map making, painting, EXIT and reloading. The water count links the
// stages: it must rise after the click and come back unchanged from slot 999.
TEST_F(EditorGame, EditorPaintsAMapAndExitBacksTheScenarioUp)
{
    driver.When("opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && ScreenDriver::Shows("EDITOR"); },
                [](StepInput& in) { in.Button(kEditorButton); });
    // The nation is chosen before 1400 makes the map. Button 1001 opens the choice for side index
    // 1, which is why the result is looked for in Nation[1].
    driver.When("editor set-up", [] { return OnSetup(); }, [](StepInput& in) {
        in.Button(1001).Wait(10).Button(GridButtonOfNation(kRussia)).Wait(10).Button(1400).Wait(30);
    });
    // OnSetup() already held in the step before, so alone it would pass at once. The printed
    // mission text is what shows that the screen has been drawn again with a map.
    driver.When("set-up with a map", [this] { return OnSetup() && driver.WasPrinted("MEETING ENGAGEMENT"); },
                [this](StepInput& in) {
                    gEditor.setupShown = true;
                    gEditor.nation1 = ScenarioState.Nation[1];
                    screen.WritePng("editor_setup.png");
                    in.Button(1402);
                });
    driver.When("map edit", [] { return OnMapEdit(); }, [this](StepInput& in) {
        gEditor.mapEditShown = true;
        screen.WritePng("map_edit.png");
        // Taken before the click because a random map may already have water: with 40 such hexes,
        // the next step waits for at least 41.
        gEditor.water = WaterHexes();
        // A hex of plain ground in view: the view keeps the origin an earlier
        // screen left, and a hex with a road or buildings takes no water.
        int hx = ViewState.ViewOriginX + 4, hy = ViewState.ViewOriginY + 4;
        // The first try is the hex 4,4 from the view's origin. If it is not plain, the loop walks
        // a block of 4 by 4 starting at 2,2: d = 5 gives 3,3 and d = 15 gives 5,5. The test of a
        // candidate happens at the top of the next round, so the last one is taken as it is.
        for (int d = 0; d < 16 && gBlock[HexIndex(hx, hy)].TerrainFlags != 0; ++d) {
            hx = ViewState.ViewOriginX + 2 + d % 4;
            hy = ViewState.ViewOriginY + 2 + d / 4;
        }
        int x = 0, y = 0;
        // Turns the chosen hex into the screen point to click, writing it through x and y.
        HexOnScreen(hx, hy, x, y);
        // Button 12 has to come before the click, as it chooses what the click paints.
        in.Button(12).Wait(10).Click(x, y).Wait(20);
    });
    // Waits for more water than before rather than for exactly one hex more, because one click can
    // lay several. If nothing was painted the script stays here, and the failure message names
    // this step.
    driver.When("water painted", [this] { return OnMapEdit() && WaterHexes() > gEditor.water; },
                [this](StepInput& in) {
                    screen.WritePng("map_edit_water.png");
                    gEditor.painted = WaterHexes();
                    in.Key(plat::vk::kEscape);
                });
    // Button 198 is EXIT. Leaving by it is what writes the back-up.
    driver.When("back on the set-up", [] { return OnSetup(); }, [](StepInput& in) { in.Button(198); });
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && !OnSetup(); },
                [](StepInput& in) { in.Click(kMenuExitX, kMenuExitY); });
    // Up to here the steps are only queued. This call runs the menu and plays them, and returns
    // after the last click. The checks below still read ScenarioState as the editor left it, such
    // as LocationId.
    kept_battle_state::RunStartMenuKeepingTheLastScreensState();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(gEditor.setupShown);
    EXPECT_TRUE(gEditor.mapEditShown);
    EXPECT_EQ(int{gEditor.nation1}, kRussia);
    EXPECT_TRUE(std::filesystem::exists(SaveFileName(SaveTypeScenario, 999, 0))) << "EXIT writes slot 999";
    // Reads the slot's comment from disk into ScenarioCommentText, which the next line compares.
    ReadScenarioComment(999);
    EXPECT_STREQ(ScenarioCommentText, "AUTOSAVED SCENARIO");
    EXPECT_EQ(int{InScenarioEditor}, 0);

    // The backed-up slot loads back with the same map and header.
    const std::int16_t location = ScenarioState.LocationId;
    // Map and header are both wiped before loading, so the values compared below can come only
    // from the slot's file and not from what the editor left in memory. The location is copied out
    // first for the same reason.
    ClearMapToBaseTerrain();
    ScenarioState = ScenarioRecord{};
    // An assertion rather than an expectation: after a failed load the comparisons below would say
    // nothing.
    ASSERT_TRUE(LoadScenarioSlot(999));
    EXPECT_EQ(WaterHexes(), gEditor.painted);
    EXPECT_GT(gEditor.painted, gEditor.water) << "the click laid water (the region pass widens a lone hex to a pond)";
    EXPECT_EQ(ScenarioState.LocationId, location);
    EXPECT_EQ(int{ScenarioState.Nation[1]}, kRussia);
    EXPECT_EQ(int{ScenarioState.ScenarioLoaded}, 1) << "a designed scenario";
    EXPECT_EQ(int{ScenarioState.BattlePhase}, 3);
}

// The set-up's labelled buttons draw their labels in ink 10, the NAME,
// PREFERENCES and EXIT labels in 11.
// Pixels of a colour in a rectangle of the composed screen.
int ComposedPixelsOf(int colour, int x0, int y0, int x1, int y1)
{
    int ox = 0, oy = 0;
    // The caller's rectangle is relative to the game screen, which may sit away from the corner of
    // the composed buffer, so the origin is added to both ends.
    GetScreenOrigin(ox, oy);
    const int w = gCompositionBuffer.Width();
    int n = 0;
    // The far edges are exclusive: 233 to 300 by 350 to 372 covers 67 by 22 pixels, 1474 in all. A
    // rectangle reaching past the right or bottom of the buffer is cut off there.
    for (int y = oy + y0; y < oy + y1 && y < gCompositionBuffer.Height(); ++y)
        for (int x = ox + x0; x < ox + x1 && x < w; ++x) n += gCompositionBuffer.Pixels()[std::size_t(y * w + x)] == colour;
    return n;
}

// Pixel counts, with -1 for not measured. A start of 0 would let the check that EXIT has no ink 10
// pass even if the measuring step never ran.
struct InkLook {
    int buyTen = -1, buyEleven = -1, exitTen = -1, exitEleven = -1;
} gInks;

// Measures the inks on the composed screen by colour index, so it tests the labels' drawing
// without comparing whole pictures.
TEST_F(EditorGame, TheSetUpButtonsDrawInTheirInks)
{
    gInks = InkLook{};
    driver.When("opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && ScreenDriver::Shows("EDITOR"); },
                [](StepInput& in) { in.Button(kEditorButton); });
    // This step only waits, and the next one measures under the same condition, so the screen has
    // had time to be drawn in full before pixels are counted.
    driver.When("editor set-up", [] { return OnSetup(); }, [](StepInput& in) { in.Wait(30); });
    driver.When("set-up drawn", [] { return OnSetup(); }, [this](StepInput& in) {
        // The first rectangle lies over the BUY label and the second over EXIT. Each is counted
        // once for ink 10 and once for ink 11.
        gInks.buyTen = ComposedPixelsOf(10, 233, 350, 300, 372);
        gInks.buyEleven = ComposedPixelsOf(11, 233, 350, 300, 372);
        gInks.exitTen = ComposedPixelsOf(10, 440, 420, 540, 445);
        gInks.exitEleven = ComposedPixelsOf(11, 440, 420, 540, 445);
        screen.WritePng("editor_setup_inks.png");
        in.Button(198);
    });
    // Presses nothing: its condition is the check, as the script cannot go on unless the back-up
    // message was printed.
    driver.When("backing up", [this] { return driver.PrintedContaining("Backing up Scenario to Auto-Save Slot no. 999"); },
                [](StepInput& in) { in.Wait(5); });
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && !OnSetup(); },
                [](StepInput& in) { in.Click(kMenuExitX, kMenuExitY); });
    kept_battle_state::RunStartMenuKeepingTheLastScreensState();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_GT(gInks.buyTen, 0) << "BUY in ink 10";
    EXPECT_EQ(gInks.exitTen, 0) << "EXIT has no ink 10";
    EXPECT_GT(gInks.exitEleven, 0) << "EXIT in ink 11";
}

// DEPLOY for a player with no troops says so and deploys nothing; NAME left
// with Esc leaves the location name empty.
struct DeployLook {
    bool refused = false;
    // Starts at -1 because 0 is the expected result, an empty name. A step that never ran thus
    // fails the check.
    int nameLength = -1;
} gDeploy;

TEST_F(EditorGame, DeployWithoutTroopsIsRefusedAndNameEscLeavesNoName)
{
    gDeploy = DeployLook{};
    driver.When("opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && ScreenDriver::Shows("EDITOR"); },
                [](StepInput& in) { in.Button(kEditorButton); });
    // Button 1302 is DEPLOY, pressed here before anything has been bought.
    driver.When("editor set-up", [] { return OnSetup(); }, [](StepInput& in) { in.Wait(20).Button(1302); });
    driver.When("refused",
                [this] { return driver.PrintedContaining("You cannot deploy this player until you buy him some troops!"); },
                [](StepInput& in) {
                    gDeploy.refused = true;
                    in.Wait(80);
                });
    // Button 199 is NAME. That the set-up screen answers again also shows that the refusal led
    // back to it.
    driver.When("set-up again", [] { return OnSetup(); }, [](StepInput& in) { in.Wait(20).Button(199); });
    driver.When("name prompt", [this] { return driver.PrintedContaining("Location Name >"); },
                [](StepInput& in) { in.Key(plat::vk::kEscape); });
    driver.When("named", [] { return OnSetup(); }, [](StepInput& in) {
        // The bounded length keeps the count inside the field even if a name fills it with no
        // terminating zero.
        gDeploy.nameLength = static_cast<int>(strnlen(ScenarioState.LocationName, sizeof ScenarioState.LocationName));
        in.Wait(20).Button(198);
    });
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && !OnSetup(); },
                [](StepInput& in) { in.Click(kMenuExitX, kMenuExitY); });
    kept_battle_state::RunStartMenuKeepingTheLastScreensState();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(gDeploy.refused);
    EXPECT_EQ(gDeploy.nameLength, 0);
}

// Notes taken as the buttons are stepped. The seasons start at -1 because 0 is a real season,
// desert, and would otherwise look as if it had been seen. The visibility field holds first a
// reading and later a difference.
struct SetupSteps {
    int seasons[3] = {-1, -1, -1};
    int visibility = 0, year = 0;
    bool swappedLabels = false, tourneyShown = false;
} gSteps;

// Each step waits for the button that the previous press should bring up, so the order of the
// seasons is proved by the script's progress as well as by the values noted.
TEST_F(EditorGame, TheSetUpStepsTerrainVisibilityAndMapSides)
{
    gSteps = SetupSteps{};
    driver.When("opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && ScreenDriver::Shows("EDITOR"); },
                [](StepInput& in) { in.Button(kEditorButton); });
    // Summer, then the terrain button steps desert, winter, summer.
    driver.When("summer", [] { return OnSetup() && ScreenDriver::ShowsButton(1601); }, [](StepInput& in) { in.Button(1601); });
    // The terrain button's id is 1600 plus the season: 1600 goes with Season 0, 1602 with 2 and
    // 1601 with 1. Waiting for the new id therefore waits until the press has worked.
    driver.When("desert", [] { return OnSetup() && ScreenDriver::ShowsButton(1600); }, [](StepInput& in) {
        gSteps.seasons[0] = ScenarioState.Season;
        in.Button(1600);
    });
    driver.When("winter", [] { return OnSetup() && ScreenDriver::ShowsButton(1602); }, [](StepInput& in) {
        gSteps.seasons[1] = ScenarioState.Season;
        in.Button(1602);
    });
    driver.When("summer again", [] { return OnSetup() && ScreenDriver::ShowsButton(1601); }, [](StepInput& in) {
        gSteps.seasons[2] = ScenarioState.Season;
        // The reading before the press, kept so that the next step can take the difference.
        gSteps.visibility = ScenarioState.Visibility;
        // Between them these two presses raise the visibility by one step and swap the map sides.
        in.Button(1900).Wait(10).Button(1903);
    });
    // Button 1906, Tourney, is offered only once the map sides are locked, so its appearance marks
    // the swap as done.
    driver.When("swapped", [] { return OnSetup() && ScreenDriver::ShowsButton(1906); }, [this](StepInput& in) {
        gSteps.tourneyShown = true;
        gSteps.swappedLabels = driver.WasPrinted("PLAYER 1 (RIGHT)") && driver.WasPrinted("PLAYER 2 (LEFT)");
        // From here the field holds the change: if the visibility went from n to n + 1, it becomes
        // 1, whatever n was.
        gSteps.visibility = ScenarioState.Visibility - gSteps.visibility;
        screen.WritePng("editor_setup_swapped.png");
        in.Button(198);
    });
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && !OnSetup(); },
                [](StepInput& in) { in.Click(kMenuExitX, kMenuExitY); });
    RunStartMenu();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(gSteps.seasons[0], 0) << "desert";
    EXPECT_EQ(gSteps.seasons[1], 2) << "winter";
    EXPECT_EQ(gSteps.seasons[2], 1) << "summer";
    EXPECT_EQ(gSteps.visibility, 1) << "one step up from 50";
    EXPECT_TRUE(gSteps.tourneyShown) << "Swap locks the map sides";
    EXPECT_TRUE(gSteps.swappedLabels);
    // Read after the menu has returned, so it shows that the lock made by the swap does not
    // outlast the editor.
    EXPECT_EQ(int{MapSidesLocked}, 0) << "the lock ends with the screen";
}

// BUY opens player 1's purchase screen without its EXIT back to the opening
// menu; DONE returns to the set-up screen.
TEST_F(EditorGame, BuyOpensThePurchaseScreenWithoutItsExitToTheMenu)
{
    // Static so that they outlive the steps' own scope and need no capture. A static is
    // initialised once per process, hence the assignments below for a repeated run. The exit flag
    // starts as true, so it fails the check unless the purchase screen was really looked at.
    static bool purchaseShown = false, exitShown = true;
    static std::uint8_t hiddenDuring = 0;
    purchaseShown = false;
    exitShown = true;
    driver.When("opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && ScreenDriver::Shows("EDITOR"); },
                [](StepInput& in) { in.Button(kEditorButton); });
    // The map is made first, and the wait gives it time, because the condition of the next step
    // already holds on this screen.
    driver.When("editor set-up", [] { return OnSetup(); }, [](StepInput& in) { in.Button(1400).Wait(30); });
    driver.When("random map", [] { return OnSetup(); }, [](StepInput& in) { in.Button(1200); });
    driver.When("purchase screen", [] { return ScreenDriver::ShowsButton(999) && ScreenDriver::Shows("DONE"); },
                [this](StepInput& in) {
                    purchaseShown = true;
                    // Looked up while the purchase screen is up, together with the flag that hides
                    // the button, so the check covers both the flag and its effect on the screen.
                    exitShown = ScreenDriver::ShowsButton(kEscapeButtonId);
                    hiddenDuring = PurchaseExitHidden;
                    screen.WritePng("editor_purchase.png");
                    in.Button(999);
                });
    driver.When("back on the set-up", [] { return OnSetup(); }, [](StepInput& in) { in.Button(198); });
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && !OnSetup(); },
                [](StepInput& in) { in.Click(kMenuExitX, kMenuExitY); });
    RunStartMenu();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(purchaseShown);
    EXPECT_FALSE(exitShown) << "the purchase screen offered EXIT to the opening menu";
    EXPECT_EQ(int{hiddenDuring}, 1);
    // A flag left set would hide EXIT in later purchases outside the editor too.
    EXPECT_EQ(int{PurchaseExitHidden}, 0) << "cleared once the purchase is over";
}

// Saves by the button rather than by EXIT, to a slot picked from the list, then loads that slot
// and compares it with what was noted before saving.
TEST_F(EditorGame, SaveWritesTheDesignedScenarioToTheChosenSlot)
{
    constexpr int kSlot = 20;
    // An older file in this slot would satisfy the check that the file exists.
    std::filesystem::remove(SaveFileName(SaveTypeScenario, kSlot, 0));
    static std::int16_t location = -1;
    driver.When("opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && ScreenDriver::Shows("EDITOR"); },
                [](StepInput& in) { in.Button(kEditorButton); });
    driver.When("editor set-up", [] { return OnSetup(); }, [](StepInput& in) { in.Button(1400).Wait(30); });
    driver.When("random map", [] { return OnSetup(); }, [](StepInput& in) {
        // Noted before the save, since the header is cleared later and the loaded value needs
        // something to be compared with.
        location = ScenarioState.LocationId;
        in.Button(1501);
    });
    // The rows of the list start at hot area 2, so slot 20 is button 22.
    driver.When("scenario save list", [this] { return driver.WasPrinted("SCENARIO SAVE LIST"); },
                [](StepInput& in) { in.Button(static_cast<std::int16_t>(2 + kSlot)); });
    // The backspaces empty whatever text the prompt offers, so that the comment read back is
    // exactly the typed name.
    driver.When("name prompt", [this] { return driver.PrintedContaining("INPUT A NAME FOR YOUR SCENARIO"); },
                [](StepInput& in) { in.Keys(plat::vk::kBack, 60).Line("RIVER FORT"); });
    driver.When("back on the set-up", [] { return OnSetup(); }, [](StepInput& in) { in.Button(198); });
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && !OnSetup(); },
                [](StepInput& in) { in.Click(kMenuExitX, kMenuExitY); });
    RunStartMenu();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    ASSERT_TRUE(std::filesystem::exists(SaveFileName(SaveTypeScenario, kSlot, 0)));
    ReadScenarioComment(kSlot);
    EXPECT_STREQ(ScenarioCommentText, "RIVER FORT");
    // Clears the header so that the location, turn and phase checked below must come from the
    // slot.
    ScenarioState = ScenarioRecord{};
    ASSERT_TRUE(LoadScenarioSlot(kSlot));
    EXPECT_EQ(ScenarioState.LocationId, location);
    EXPECT_EQ(int{ScenarioState.ScenarioLoaded}, 1);
    EXPECT_EQ(int{ScenarioState.Turn}, 0);
    EXPECT_EQ(int{ScenarioState.BattlePhase}, 3);
}

// AUTO for either player without troops is refused as DEPLOY is; Load reads
// a scenario slot, names it on the set-up screen and locks the map sides,
// which offers Tourney; Tourney saves a tournament scenario with player 2's
// initial password, and the opening menu's tournament list shows it.
struct TourneyLook {
    int autoRefusals = 0;
    bool loadedShown = false, tourneyShown = false, savedOk = false, listed = false;
} gTourney;

// One long script through the refusals, a load, a tournament save and the menu's list. The order
// matters: AUTO must be pressed while neither side has troops, and the load must come before
// Tourney, which it makes available.
TEST_F(EditorGame, AutoWithoutTroopsLoadAndATourneySave)
{
    constexpr int kSlot = 3;
    namespace fs = std::filesystem;
    // Slot file and comment file are both removed, so the title found later in the tournament list
    // must come from this run.
    fs::remove(SaveFileName(SaveTypeTournament, kSlot, 0));
    fs::remove(CommentFileName(ListTournaments, kSlot));
    gTourney = TourneyLook{};
    const char* kRefusal = "You cannot deploy this player until you buy him some troops!";
    driver.When("opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && ScreenDriver::Shows("EDITOR"); },
                [](StepInput& in) { in.Button(kEditorButton); });
    // Queues a pair of steps, press and refusal, for each side's AUTO. The button is captured by
    // value because the steps run long after this loop has ended.
    for (const std::int16_t button : {std::int16_t{1300}, std::int16_t{1301}}) {
        const std::string n = std::to_string(button);
        driver.When("auto " + n, [] { return OnSetup(); }, [this, button](StepInput& in) {
            // Both refusals print the same text. Without forgetting it here, the second wait would
            // be satisfied by the first refusal.
            driver.ForgetPrinted();
            in.Wait(20).Button(button);
        });
        driver.When("refused " + n, [this, kRefusal] { return driver.PrintedContaining(kRefusal); },
                    [](StepInput& in) {
                        // Counted rather than flagged, so that the check can ask for one refusal
                        // from each of the two buttons.
                        ++gTourney.autoRefusals;
                        in.Wait(80);
                    });
    }
    driver.When("load", [] { return OnSetup(); }, [](StepInput& in) { in.Wait(20).Button(1500); });
    // Button 500 picks an entry and 800 confirms it. The next step waits for the set-up screen to
    // name slot 000.
    driver.When("scenario list", [this] { return driver.WasPrinted("SCENARIO LIST") && ScreenDriver::ShowsButton(800); },
                [](StepInput& in) { in.Button(500).Wait(20).Button(800); });
    driver.When("loaded", [this] { return OnSetup() && driver.WasPrinted("Scenario Loaded: 000"); },
                [](StepInput& in) {
                    gTourney.loadedShown = true;
                    // Noted before the press, as this is the evidence that loading alone, with no
                    // swap, locked the map sides.
                    gTourney.tourneyShown = ScreenDriver::ShowsButton(1906);
                    in.Wait(20).Button(1906);
                });
    // The same rule as in the scenario save list: slot 3 is button 5.
    driver.When("tournament save list", [this] { return driver.WasPrinted("TOURNAMENT SCENARIO SAVE LIST"); },
                [](StepInput& in) { in.Button(static_cast<std::int16_t>(2 + kSlot)); });
    driver.When("name prompt", [this] { return driver.PrintedContaining("INPUT A NAME FOR YOUR SCENARIO"); },
                [](StepInput& in) { in.Keys(plat::vk::kBack, 60).Line("CUP FINAL"); });
    // Button 4 brings up the password prompt. After the password is typed, button 2 leaves the
    // screen and the save goes on.
    driver.When("password screen", [this] { return driver.PrintedContaining("SETTING P2 INITIAL PASSWORD"); },
                [](StepInput& in) { in.Wait(10).Button(4); });
    driver.When("password prompt", [this] { return driver.PrintedContaining("Enter Tournament P2 Password Now"); },
                [](StepInput& in) { in.Line("cup").Wait(20).Button(2); });
    driver.When("saved", [this] { return driver.PrintedContaining("Tourney Saved OK!"); },
                [](StepInput& in) {
                    gTourney.savedOk = true;
                    in.Wait(10);
                });
    driver.When("back on the set-up", [] { return OnSetup(); }, [](StepInput& in) { in.Wait(20).Button(198); });
    // Player 2's password stays set after the tournament save, so the
    // back-up to scenario slot 999 is refused as for an e-mail game.
    driver.When("back-up refused", [this] { return driver.PrintedContaining("Email Games may only be saved in first 5 slots."); },
                [](StepInput& in) { in.Wait(10).Key(' '); });
    // The opening menu's list button steps to the tournaments in three presses.
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kEditorButton) && !OnSetup(); },
                [](StepInput& in) { in.Click(78, 358).Wait(20).Click(78, 358).Wait(20).Click(78, 358).Wait(20); });
    // Finding the title on the menu proves that the save is listed under the tournaments. The
    // script ends from here, so this step also makes the closing click.
    driver.When("tournament list", [] { return ScreenDriver::Shows("CUP FINAL"); }, [](StepInput& in) {
        gTourney.listed = true;
        in.Click(kMenuExitX, kMenuExitY);
    });
    kept_battle_state::RunStartMenuKeepingTheLastScreensState();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(gTourney.autoRefusals, 2);
    EXPECT_TRUE(gTourney.loadedShown);
    EXPECT_TRUE(gTourney.tourneyShown) << "a loaded scenario locks its map sides";
    EXPECT_TRUE(gTourney.savedOk);
    EXPECT_TRUE(gTourney.listed);
    // The password typed in the editor may still be in memory. Clearing the record makes the
    // comparison below depend on the slot's file.
    gEmail = EmailRecord{};
    ASSERT_TRUE(LoadTournamentSlot(kSlot));
    // The sides count from 0, so index 1 is player 2.
    EXPECT_STREQ(gEmail.Password[1], "cup");
    EXPECT_EQ(+ScenarioState.PbemValue2, 9788) << "a tournament game";  // by value: packed
    // Leaves no password behind for later tests in the same process, where it would make scenario
    // saves be refused as for an e-mail game.
    gEmail = EmailRecord{};
}

} // namespace
} // namespace battle_test
