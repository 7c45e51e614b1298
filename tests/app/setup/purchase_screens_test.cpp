// A battle built from the opening menu's BATTLE button: the human side 0 buys
// on the purchase screens (paging the list, swapping a type on the formation
// buy screen, deleting a formation from the unit list), the computer buys
// side 1 from its pick lists, and the battle reaches the deployment menu.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw_primitives.h"

#include "game/core/shell/busy_cursor.h"

#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/setup/setup_state.h"

#include "game/rules/setup/formation_buy.h"
#include "game/rules/setup/nation_grid.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/panels.h"

#include "game/screens/flow/turn_menus.h"
#include "game/screens/setup/purchase.h"

#include "game/app/shell/start_menu.h"

#include "tests/common/battle_fixture.h"
#include "tests/common/kept_battle_state.h"
#include "tests/common/synthetic_ob.h"

namespace battle_test {
namespace {

// Drives the purchase and formation buy screens with queued presses, first through a whole run
// from the opening menu and then with the purchase screen opened alone. Each step waits for a
// condition on the buttons, the printed text or the game's globals, acts, and stores what it saw
// in statics that are checked once the screen has returned. The predicates below tell the screens
// apart, which matters because the same button ids are used on several of them. The last test
// calls the deletion routine without any script.
constexpr std::int16_t kBattle = 4, kDone = 999, kArmour = 1001, kInfantry = 1003, kNextPage = 8001;
constexpr std::int16_t kBuy = 2, kLeaveBuy = 4, kExitGame = 7;
constexpr std::int16_t kPlayerFlag0 = 1000, kPlayerFlag1 = 1001, kNextDecade = 238, kAssaultMission = 174,
                       kContinue = 199;

bool OnSetup()
{
    return ScreenDriver::ShowsButton(1900) && ScreenDriver::ShowsButton(kContinue);
}

// The id of the active button whose label begins with the text; -1 none.
std::int16_t ButtonLabelled(const std::string& text)
{
    // The search for the text at position 0 is a test for a prefix, so a label may go on after it
    // with prices or counts. Buttons with an id of 0 or less are passed over, which lets callers
    // take a result above 0 as found.
    for (PanelRecord* p = ActivePanels(); p != nullptr; p = p->Next)
        for (const ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
            if (b->Id > 0 && std::string(b->Label).rfind(text, 0) == 0) return b->Id;
    return -1;
}

// A type button of the formation buy screen that is not the type its class holds.
std::int16_t OtherTypeButton()
{
    // Ids 101 to 150 are the type buttons, and the two pressed states mark the type now in use.
    // Pressing one that is not pressed is therefore sure to ask for a change.
    for (PanelRecord* p = ActivePanels(); p != nullptr; p = p->Next)
        for (const ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
            if (b->Id >= 101 && b->Id <= 150 && b->State != kButtonPressed && b->State != kButtonHighlightedPressed)
                return b->Id;
    return -1;
}

bool OnPurchaseScreen()
{
    return ScreenDriver::ShowsButton(kDone) && ScreenDriver::Shows("ARMOUR");
}

// Button 4 is also a list row on the purchase screen, whose rows are 2 to 26. The missing Done
// button is what tells the two screens apart.
bool OnBuyScreen()
{
    return ScreenDriver::Shows("BUY") && ScreenDriver::ShowsButton(kLeaveBuy) && !ScreenDriver::ShowsButton(kDone);
}

int UnitsOf(int side)
{
    int n = 0;
    // Goes through the whole table, as the units of a side need not be the first entries and a
    // deletion can leave gaps.
    for (const UnitRecord& u : gUnit) n += u.InUse && u.Side == side ? 1 : 0;
    return n;
}

// A copy in list order, so that the lists before and after a swap can be compared entry by entry.
std::vector<std::int16_t> ListTypes()
{
    std::vector<std::int16_t> t;
    for (const FormationBuyEntry& e : FormationBuyList) t.push_back(e.UnitType);
    return t;
}

class PurchaseScreens : public WholeBattle {
protected:
    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
    }
    void TearDown() override
    {
        // The menu services and hooks are set for the whole process. They are reset before the
        // base fixture takes the battle down, so the next test does not inherit them.
        ResetMenuServices();
        ResetTurnMenuHooks();
        WholeBattle::TearDown();
    }
};

TEST_F(PurchaseScreens, AHumanBuysOnTheScreensAndTheComputerFromItsPickLists)
{
    static int infantryRows = 0, armourRows = 0, before = 0, afterBuy = 0, afterDelete = 0;
    static std::uint16_t spentBeforeDelete = 0, spentAfterDelete = 0;
    static std::vector<std::int16_t> listBefore, listAfter;
    static std::int16_t deleted = -1;
    static bool secondPage = false, goneAtDelete = false;

    driver.When("opening menu", [] { return ScreenDriver::ShowsButton(kBattle) && ScreenDriver::Shows("BATTLE"); },
                [](StepInput& in) { in.Button(kBattle); });
    // The United States (player 1) assault the Soviet Union in 1980; the
    // computer plays, buys and deploys player 2, as the set-up starts.
    driver.When("set-up screen", OnSetup, [](StepInput& in) {
        // The flag box pressed first decides which player the following press in the grid is for,
        // so the order of each pair matters.
        in.Button(kPlayerFlag0).Wait(10).Button(GridButtonOfNation(12)).Wait(10);
        in.Button(kPlayerFlag1).Wait(10).Button(GridButtonOfNation(11)).Wait(10);
        in.Button(kNextDecade).Wait(10).Button(kAssaultMission);
    });
    // Goes on only when the globals hold all the choices. If one press went astray the script
    // stops here, and the failure message names this step.
    driver.When("set-up chosen", [] { return OnSetup() && ScenarioState.Nation[0] == 12 && ScenarioState.Nation[1] == 11 &&
                                             ScenarioState.Year == 80; },
                [](StepInput& in) { in.Button(kContinue); });
    driver.When("purchase screen", OnPurchaseScreen, [](StepInput& in) {
        // The baseline for the purchase: later steps compare with this count and do not assume
        // that the side starts empty.
        before = UnitsOf(0);
        in.Button(kInfantry);
    });
    driver.When("infantry listed", [] { return OnPurchaseScreen() && ScreenDriver::ShowsButton(kNextPage); },
                [this](StepInput& in) {
                    infantryRows = 0;
                    // The list rows are buttons 2 to 26, so a full page counts 25.
                    for (int id = 2; id < 27; ++id) infantryRows += ScreenDriver::ShowsButton(id) ? 1 : 0;
                    screen.WritePng("purchase_infantry_page1.png");
                    in.Button(kNextPage);
                });
    // The screen keeps its Done button on both pages, so the printed page number is used to see
    // that the list has moved on.
    driver.When("second page", [this] { return OnPurchaseScreen() && driver.WasPrinted("Page 2 of 2\n"); },
                [this](StepInput& in) {
                    secondPage = true;
                    screen.WritePng("purchase_infantry_page2.png");
                    in.Button(kArmour);
                });
    // The purchase screen is already up when Armour is pressed. Waiting for a row of the armour
    // list makes sure that the count below is not taken from infantry rows.
    driver.When("armour listed", [] { return OnPurchaseScreen() && ButtonLabelled("Tank Platoon") > 0; },
                [](StepInput& in) {
                    armourRows = 0;
                    for (int id = 2; id < 27; ++id) armourRows += ScreenDriver::ShowsButton(id) ? 1 : 0;
                    in.Button(ButtonLabelled("Tank Platoon"));
                });
    driver.When("formation buy screen", OnBuyScreen, [](StepInput& in) {
        // Taken before the press, as the next step recognises the swap by the list no longer being
        // equal to this copy.
        listBefore = ListTypes();
        in.Button(OtherTypeButton());
    });
    driver.When("type swapped", [] { return OnBuyScreen() && ListTypes() != listBefore; }, [this](StepInput& in) {
        listAfter = ListTypes();
        screen.WritePng("formation_buy_type_swap.png");
        // Buying does not close the screen, so the leave button is pressed after it.
        in.Button(kBuy).Wait(20).Button(kLeaveBuy);
    });
    driver.When("bought", [] { return OnPurchaseScreen() && UnitsOf(0) > before; }, [this](StepInput& in) {
        afterBuy = UnitsOf(0);
        spentBeforeDelete = gSpent;
        screen.WritePng("purchase_after_buy.png");
        // The last unit listed belongs to the formation just bought.
        std::int16_t last = -1;
        // Keeps the highest unit number in use on side 0.
        for (int n = 0; n < kMaxUnits; ++n)
            if (gUnit[n].InUse && gUnit[n].Side == 0) last = static_cast<std::int16_t>(n);
        deleted = last;
        // Unit buttons are numbered 5000 plus the unit, so unit 12 would be button 5012. Pressing
        // one deletes the formation the unit belongs to.
        in.Button(static_cast<std::int16_t>(5000 + last));
    });
    driver.When("deleted", [] { return OnPurchaseScreen() && UnitsOf(0) < afterBuy; }, [this](StepInput& in) {
        afterDelete = UnitsOf(0);
        spentAfterDelete = gSpent;
        // Checked at this point because the purchase that follows may use the freed unit number
        // again.
        goneAtDelete = !IsUnitInUse(deleted);
        screen.WritePng("purchase_after_deletion.png");
        in.Button(ButtonLabelled("Tank Platoon")).Wait(40);
    });
    // The deletion took the formation away, so one is bought again before the battle goes on to
    // deployment.
    driver.When("buy again", OnBuyScreen, [](StepInput& in) { in.Button(kBuy).Wait(20).Button(kLeaveBuy); });
    driver.When("done", [] { return OnPurchaseScreen() && UnitsOf(0) > afterDelete; },
                [](StepInput& in) { in.Button(kDone); });
    Snap("deployment_menu_after_purchase.png", [] { return DeployMenuOf(0); });
    static int computerUnits = 0;
    driver.When("deployment menu: exit game", [] { return DeployMenuOf(0); }, [](StepInput& in) {
        // Counted while the deployment menu is up, before the game is left, to see what the
        // computer has bought.
        computerUnits = UnitsOf(1);
        // Leaving the game asks for confirmation, which Y answers.
        in.Button(kExitGame).Wait(20).Key('Y');
    });
    // The point lies 20 pixels right of and 10 below the corner of the opening menu's EXIT button.
    // It ends the menu loop, so that the call below returns.
    driver.When("back at the opening menu", [] { return ScreenDriver::ShowsButton(kBattle); },
                [](StepInput& in) { in.Click(454 + 20, 413 + 10); });
    // Nothing has run until here; the steps above are only queued. This call plays them all and
    // returns when the opening menu is left.
    kept_battle_state::RunStartMenuKeepingTheLastScreensState();

    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(infantryRows, 25) << "a full first page";
    EXPECT_TRUE(secondPage);
    EXPECT_GT(armourRows, 0);
    // The swap gave every entry of one class one new type.
    ASSERT_EQ(listBefore.size(), listAfter.size());
    std::set<std::int16_t> changedTo;
    // Collects the new type of each entry that differs. Lists of 5, 5, 8 and then 6, 6, 8 would
    // give the set of 6 alone, while a swap that touched a second class would normally add another
    // type.
    for (std::size_t i = 0; i < listBefore.size(); ++i)
        if (listBefore[i] != listAfter[i]) changedTo.insert(listAfter[i]);
    EXPECT_EQ(changedTo.size(), 1u);
    EXPECT_GT(afterBuy, before);
    EXPECT_LT(afterDelete, afterBuy);
    EXPECT_LT(spentAfterDelete, spentBeforeDelete) << "a deletion refunds its prices";
    EXPECT_TRUE(goneAtDelete);
    EXPECT_GT(computerUnits, 5) << "the computer bought side 1's force";
    EXPECT_EQ(ControlMode, 1);
    EXPECT_EQ(int{gCompBuy[1]}, 1);
    EXPECT_EQ(+ScenarioState.Nation[0], 12);
}

// The purchase screen opened by itself on the starter U.S. order of battle.
class PurchaseButtons : public PurchaseScreens {
protected:
    void SetUp() override
    {
        PurchaseScreens::SetUp();
        ScenarioState.Nation[0] = 12;
        ScenarioState.Nation[1] = 11;
        ScenarioState.Year = 85;
        ScenarioState.Month = 6;
        // Mission 3 makes side 0 the defender, and the tests that need an attacker set it to 0.
        // The difference decides the Max Points total and whether mines are offered.
        ScenarioState.Mission[0] = 3;
        gAllowed = 5000;
        gSpent = 0;
        gMineBuy = 0;
        gAirControl[0] = 2;
        BuyDefaultFormation(0);
        // Set back to 0 after the default formation is bought, so each test starts with the whole
        // 5000 points left.
        gSpent = 0;
    }
    void TearDown() override
    {
        // Cleared before the parent's clean-up, because a test here sets a campaign battle and
        // campaign points.
        CampaignBattle = 0;
        gMoney = 0;
        CapturedMode = 0;
        PurchaseScreens::TearDown();
    }
};

TEST_F(PurchaseButtons, MaxPointsOnceAndMinesForADefender)
{
    static bool maxShownAfter = true;
    driver.When("max points", [] { return OnPurchaseScreen() && ScreenDriver::ShowsButton(103); },
                [](StepInput& in) { in.Button(103); });
    // The new total shows that the first press has been handled, so the button's absence is read
    // from the changed screen.
    driver.When("mines twice", [] { return OnPurchaseScreen() && gAllowed == 26000; }, [](StepInput& in) {
        maxShownAfter = ScreenDriver::ShowsButton(103);
        // Two presses end at 10 mines and 20 points spent, which makes 5 mines for 10 points a
        // press.
        in.Button(2001).Wait(20).Button(2001);
    });
    driver.When("done", [] { return OnPurchaseScreen() && gMineBuy == 10; }, [](StepInput& in) { in.Button(kDone); });
    EXPECT_TRUE(PurchaseScreen(0));
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_EQ(gAllowed, 26000) << "a defending side 0 gets 26000";
    // The points left went from 5000 to 26000, so they no longer equal those at entry.
    EXPECT_FALSE(maxShownAfter) << "gone once the points left differ from those at entry";
    EXPECT_EQ(gMineBuy, 10);
    EXPECT_EQ(gSpent, 20);
}

// "View map" opens the deployment screen's map view through the link
// start-up installs; leaving it with q comes back to the purchase.
TEST_F(PurchaseButtons, ViewMapOpensTheDeploymentMapViewAndComesBack)
{
    constexpr std::int16_t kViewMap = 104, kZoomIn = 9, kZoomOut = 10, kLeaveView = 21;
    static bool viewShown = false, backAfter = false;
    driver.When("view map", [] { return OnPurchaseScreen() && ScreenDriver::ShowsButton(kViewMap); },
                [](StepInput& in) { in.Button(kViewMap); });
    // Ids 9, 10 and 21 are list rows on the purchase screen as well, so the map view is recognised
    // by Done being absent.
    driver.When("map view", [] { return ScreenDriver::ShowsButton(kLeaveView) && ScreenDriver::ShowsButton(kZoomIn) &&
                                        ScreenDriver::ShowsButton(kZoomOut) && !ScreenDriver::ShowsButton(kDone); },
                [](StepInput& in) {
                    viewShown = true;
                    in.Key('q');
                });
    // viewShown keeps this step from taking the purchase screen before the map was opened for the
    // return from it.
    driver.When("back", [] { return viewShown && OnPurchaseScreen(); }, [](StepInput& in) {
        backAfter = true;
        in.Button(kDone);
    });
    EXPECT_TRUE(PurchaseScreen(0));
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_TRUE(viewShown);
    EXPECT_TRUE(backAfter);
}

TEST_F(PurchaseButtons, NoMinesWithNinePointsLeftAndMaxPointsGoneOnceSpent)
{
    static bool mines = true, maxPoints = true;
    // 4991 of the 5000 points are spent. The 9 left are one short of the 10 that a press of the
    // mines button costs.
    gSpent = static_cast<std::uint16_t>(gAllowed - 9);
    driver.When("look", OnPurchaseScreen, [](StepInput& in) {
        mines = ScreenDriver::ShowsButton(2001);
        in.Key(0x1B);
    });
    EXPECT_FALSE(PurchaseScreen(0)) << "Esc leaves as EXIT does";
    EXPECT_FALSE(mines);
    // Max Points stays while the points left are those at entry (here 9).
    static bool attackerMaxPoints = false;
    ScenarioState.Mission[0] = 0;
    gSpent = 0;
    // The script of the first visit is used up. The second visit starts with a fresh one, as an
    // attacker with nothing spent.
    driver.Clear();
    driver.When("attacker", [] { return OnPurchaseScreen() && ScreenDriver::ShowsButton(103); }, [](StepInput& in) {
        attackerMaxPoints = true;
        mines = ScreenDriver::ShowsButton(2001);
        in.Button(103);
    });
    driver.When("spent", [] { return OnPurchaseScreen() && gAllowed == 65000; }, [](StepInput& in) {
        // The amount is written straight into the global while the screen is up. The class press
        // after it gives the screen cause to draw again before the next step looks at its buttons.
        gSpent = 100;
        in.Button(kInfantry);
    });
    driver.When("gone", [] { return OnPurchaseScreen() && ScreenDriver::Shows("ARMOUR") && gSpent == 100; },
                [](StepInput& in) {
                    maxPoints = ScreenDriver::ShowsButton(103);
                    // 9999 is EXIT, for which PurchaseScreen returns false, as it does for Esc;
                    // Done returns true.
                    in.Button(9999);
                });
    EXPECT_FALSE(PurchaseScreen(0));
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_TRUE(attackerMaxPoints);
    EXPECT_FALSE(mines) << "an attacker buys no mines";
    EXPECT_EQ(gAllowed, 65000);
    EXPECT_FALSE(maxPoints);
    EXPECT_EQ(CapturedMode, 0);
    EXPECT_EQ(+ScenarioState.Nation[0], 12);
}

TEST_F(PurchaseButtons, RepairPointsTradeCampaignPointsInALaterBattle)
{
    CampaignBattle = 2;
    // With a battle already fought and a campaign running, the screen offers button 105, which
    // takes campaign points.
    ScenarioState.BattlesFought = 1;
    ScenarioState.Mission[0] = 0;
    gMoney = 2500;
    static bool offeredHigh = true;
    driver.When("repair", [] { return OnPurchaseScreen() && ScreenDriver::ShowsButton(105); },
                [](StepInput& in) { in.Button(105); });
    // One press takes 1000 campaign points, from 2500 to 1500. The 1500 left would pay for
    // another, so a missing button later is not for want of campaign points.
    driver.When("near the top", [] { return OnPurchaseScreen() && gMoney == 1500; }, [](StepInput& in) {
        // 64300 lies just above the attacker's limit of 64250, so the button must be gone on the
        // next drawing.
        gAllowed = 64300;
        in.Button(kInfantry);
    });
    driver.When("not offered", [] { return OnPurchaseScreen() && gAllowed == 64300; }, [](StepInput& in) {
        offeredHigh = ScreenDriver::ShowsButton(105);
        in.Button(kDone);
    });
    EXPECT_TRUE(PurchaseScreen(0));
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_EQ(gMoney, 1500);
    EXPECT_FALSE(offeredHigh) << "an attacker's points stay below 64250";
}

// The screen runs under the arrow and leaves with the hourglass; EXIT also
// clears the screen it drew.
TEST_F(PurchaseButtons, TheCursorsAndExitsClearedScreen)
{
    static std::vector<bool> busy;
    // Each call is added in order, true for the hourglass and false for the arrow, so the last
    // entry is the cursor now showing.
    SetBusyCursorHook([](bool b) { busy.push_back(b); });
    // The literal is given the type of kDone because a braced list in a range loop needs elements
    // of one type.
    for (const std::int16_t leave : {kDone, std::int16_t{9999}}) {
        SCOPED_TRACE(leave);
        static std::vector<bool> onScreen;
        busy.clear();
        driver.Clear();
        driver.When("look", OnPurchaseScreen, [leave](StepInput& in) {
            // A copy of the calls made so far. It separates the cursor shown while the screen was
            // up from the one set on leaving.
            onScreen = busy;
            in.Button(leave);
        });
        EXPECT_EQ(PurchaseScreen(0), leave == kDone);
        EXPECT_TRUE(driver.AllDone()) << driver.Pending();
        EXPECT_TRUE(!onScreen.empty() && !onScreen.back()) << "the arrow on the screen";
        EXPECT_TRUE(!busy.empty() && busy.back()) << "the hourglass on leaving";
        std::set<int> colours;
        // Every seventh pixel in both directions is enough here: 69 rows of 92 points. A cleared
        // screen gives colour 0 alone, a picture more than one.
        for (int y = 0; y < 480; y += 7)
            for (int x = 0; x < 640; x += 7) colours.insert(plat::GetPixel(gPanes[kPaneWholeScreen], x, y));
        if (leave == kDone) EXPECT_GT(colours.size(), 1u) << "DONE leaves the picture to the next screen";
        else EXPECT_EQ(colours, std::set<int>{0}) << "EXIT clears the screen";
    }
    // The hook is global and would go on recording during later tests.
    SetBusyCursorHook(nullptr);
}

TEST_F(PurchaseButtons, PreviousOnTheFirstPageWrapsToTheLast)
{
    static bool wrapped = false;
    driver.When("infantry", OnPurchaseScreen, [](StepInput& in) { in.Button(kInfantry); });
    driver.When("previous", [] { return OnPurchaseScreen() && ScreenDriver::ShowsButton(8002); },
                [this](StepInput& in) {
                    // Text printed earlier is dropped, so the page number awaited next must come
                    // from this press. Previous on page 1 of 2 should lead to page 2.
                    driver.ForgetPrinted();
                    in.Button(8002);
                });
    driver.When("last page", [this] { return OnPurchaseScreen() && driver.WasPrinted("Page 2 of 2\n"); },
                [](StepInput& in) {
                    wrapped = true;
                    in.Button(kDone);
                });
    EXPECT_TRUE(PurchaseScreen(0));
    EXPECT_TRUE(wrapped);
}

// A large template's class blocks page with Next and First; a template with no
// type in service shows the notice and buys nothing.
TEST_F(PurchaseButtons, ClassBlocksPageAndAnEmptyTemplateShowsTheNotice)
{
    // These ids are used on the purchase screen or the set-up screen too, with other meanings, so
    // the steps below ask for the buy screen as well.
    constexpr std::int16_t kManyTypes = 500, kFirst = 1000, kNext = 1001;
    static bool next = false, first = false;
    driver.When("next", [] { return OnBuyScreen() && ScreenDriver::ShowsButton(kNext); }, [](StepInput& in) {
        next = true;
        in.Button(kNext);
    });
    driver.When("first", [] { return OnBuyScreen() && ScreenDriver::ShowsButton(kFirst); }, [](StepInput& in) {
        first = true;
        in.Button(kFirst);
    });
    // The First button disappearing shows that the press led back to the opening block of classes.
    driver.When("leave", [] { return OnBuyScreen() && !ScreenDriver::ShowsButton(kFirst); },
                [](StepInput& in) { in.Button(kLeaveBuy); });
    // No starter template has that many types to choose from: six classes of
    // five types each, on an OB written for the case.
    test_ob::SyntheticOb ob;
    const int classes[] = {3, 12, 13, 23, 5, 29};
    std::vector<int> members;
    for (int c = 0; c < 6; ++c) {
        // Type numbers are 10 + 10 * c + k, so the fourth type of the third class is 33. The
        // template names just the first type of each class, 10 to 60; the other four are there to
        // be chosen instead.
        for (int k = 0; k < 5; ++k) ob.Unit(10 + 10 * c + k, classes[c], 12, 50, 99, 20 + k);
        members.push_back(10 + 10 * c);
    }
    ob.Template(kManyTypes, 1, members, 40, 120, 0, 0, 12);
    ob.Install(12);
    // The types in service depend on the installed order of battle and on the date. They are built
    // again after either changes and before the buy screen opens.
    BuildAvailableTypes(0);
    FormationBuyScreen(0, kManyTypes);
    ForgetObImage();
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_TRUE(next);
    EXPECT_TRUE(first);

    driver.Clear();
    // No steps are queued for this visit, so the screen has to show its notice and return by
    // itself. The unit count taken here shows afterwards that nothing was bought.
    const int units = UnitsOf(0);
    ScenarioState.Year = 30;  // before any type of the order of battle serves
    BuildAvailableTypes(0);
    FormationBuyScreen(0, 9);
    EXPECT_TRUE(driver.WasPrinted("No units are available for this formation at this date!"));
    EXPECT_EQ(UnitsOf(0), units);
}

// A deletion with numbers outside the tables writes the guard's line; a core
// formation is not deleted when no box is free to ask in.
TEST_F(PurchaseButtons, ADeletionWithoutABoxOrInRangeRefuses)
{
    // Only the first line of the file is read below, so a file left by an earlier run has to go
    // first.
    std::filesystem::remove("PBEMPaths.txt");
    DeleteLastFormation(-5);
    std::ifstream log("PBEMPaths.txt");
    std::string line;
    std::getline(log, line);
    EXPECT_EQ(line, "Crash detected in DeleteLastFormation with index -5 ");

    // The template is expanded into the buy list before it is bought. Note that the two calls take
    // side and template in opposite order.
    ExpandFormationTemplate(9, 0);
    BuyFormation(0, 9);
    std::int16_t tank = -1;
    // Ends with the highest unit of side 0, which the check below requires to lie beyond the
    // side's first unit.
    for (int n = 0; n < kMaxUnits; ++n)
        if (gUnit[n].InUse && gUnit[n].Side == 0) tank = static_cast<std::int16_t>(n);
    ASSERT_GT(tank, FirstUnitOfSide(0));
    // Marks the unit as core, the case in which a deletion needs an answer from the player first.
    gUnit[tank].CoreUnit = 1;
    std::vector<int> taken;
    // Takes temporary panes until none is left, so the deletion has nowhere to put its question.
    // Their numbers are kept, as the panes must be given back before later tests need them.
    for (int p = AllocTempPane(0, 0, 10, 10); p >= 0; p = AllocTempPane(0, 0, 10, 10)) taken.push_back(p);
    DeleteLastFormation(tank);
    for (int p : taken) FreeTempPane(p);
    EXPECT_TRUE(IsUnitInUse(tank)) << "not deleted unasked";
}

} // namespace
} // namespace battle_test
