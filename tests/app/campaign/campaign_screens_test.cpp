// The campaign screens by scripted input on the starter folder's saved long
// campaign: a generated campaign resumed at each of its steps 0 to 5, the
// special battle question, the final summary of a user campaign, the
// rebuild in its four modes, and the leader and improvement boxes. Each
// screen is written as a PNG for a person to look at.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/draw_primitives.h"

#include "game/data/campaign/user_campaign_record.h"
#include "game/data/locations/locations.h"
#include "game/data/ob/slots.h"
#include "game/data/shell/settings.h"

#include "game/rules/campaign/campaign_rules.h"
#include "game/rules/setup/nation_grid.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"

#include "game/screens/battle/auxiliary_status.h"
#include "game/screens/campaign/campaign_points.h"
#include "game/screens/campaign/campaign_reports.h"
#include "game/screens/campaign/campaign_runs.h"
#include "game/screens/campaign/campaign_screens.h"

#include "tests/common/battle_fixture.h"

namespace battle_test {
namespace {

// Calls the campaign's screen functions directly on the saved long campaign, with the player's
// input scripted beforehand. A test sets the globals it needs, queues steps on the driver and then
// calls a function such as RebuildScreen or RunGeneratedCampaign, which returns when the script
// has left the screen. The steps must be queued before that call. Afterwards AllDone shows whether
// the whole script ran, and the globals and printed text are compared. The globals outlive a test,
// so TearDown or the test itself puts them back.
constexpr std::int16_t kLongCampaignSlot = 1;
constexpr std::int16_t kFixAll = 101, kContinue = 102, kFix = 200, kChange = 201, kReview = 202, kExpand = 205;
constexpr std::int16_t kExitGameDeploy = 7, kExitGameOrders = 5;

// Starts from the same loaded save for each test, and holds the screen conditions and step
// sequences the tests share.
class CampaignScreens : public WholeBattle {
protected:
    void SetUp() override
    {
        WholeBattle::SetUp();
        StartAsTheGameDoes();
        // A failed load is fatal here, and the test body is then skipped instead of running on an
        // empty battle.
        ASSERT_TRUE(LoadSavedGameSlot(kLongCampaignSlot, 0));
        ControlMode = 1;
        PrepareBattleUnits();
    }
    void TearDown() override
    {
        // These are globals of the test process; left set, they would make the next test start
        // inside a campaign. They are cleared before the base class takes down the battle.
        gCampNum = 0;
        CampaignBattle = 0;
        gSpecialBattle = 0;
        ClearUserCampaign();
        WholeBattle::TearDown();
    }
    // The saved campaign made a generated one of ten battles, 6/1985 to 12/1986.
    static void AsGeneratedCampaign(std::uint8_t step)
    {
        // Kind 1 is the generated campaign. Call this after any scenario load, which would
        // otherwise replace the fields written here.
        gCampNum = 1;
        // The step decides where RunGeneratedCampaign takes the campaign up again.
        ScenarioState.BattlePhase = step;
        ScenarioState.BattleCount = 10;
        ScenarioState.EndMonth = 12;
        ScenarioState.EndYear = 86;
        // June 1985 to December 1986 is 18 months: 18 * 100 / 10 battles gives 180 hundredths of a
        // month.
        ScenarioState.DateStep = 180;
        // The three possible opponents are the same nation, so the pick between them cannot change
        // the outcome.
        ScenarioState.PlayerNations[1] = ScenarioState.PlayerNations[2] = ScenarioState.PlayerNations[3] = 11;
        ScenarioState.Turn = 0;
        // A known count, from which the resume test tells a scored battle (2) from one that was
        // left (1).
        ScenarioState.BattlesFought = 1;
    }
    static bool OnPurchase() { return ScreenDriver::ShowsButton(999) && ScreenDriver::Shows("DONE"); }
    // The battle's purchase, then the player leaves at the deployment menu.
    void BuyAndLeave()
    {
        // Queues the steps and returns; they run inside the screen function called later.
        driver.When("the battle's purchase", [] { return OnPurchase(); }, [](StepInput& in) { in.Button(999); });
        driver.When("the deployment menu", [] { return ScreenDriver::Shows("HUMAN DEPLOY"); },
                    [](StepInput& in) { in.Button(kExitGameDeploy).Wait(10).Key('Y'); });
    }
    // The purchase screen has buttons 101 and 102 too: the rebuild is known by its label.
    static bool OnRebuild() { return ScreenDriver::Shows("Fix All") && ScreenDriver::ShowsButton(kContinue); }
    // The rebuild, or the special battle's question that may come in its place.
    void LeaveRebuildOrQuestion()
    {
        // Which of the two comes is not fixed in advance, so one step accepts both. Button 1 takes
        // the attack or passes a text that has Continue alone.
        driver.When("the rebuild or a special battle", [] { return OnRebuild() || ScreenDriver::Shows("SPECIAL BATTLE") || ScreenDriver::Shows("Continue") || ScreenDriver::Shows("Attack"); },
                    [](StepInput& in) {
                        if (OnRebuild()) in.Button(kContinue);
                        else in.Button(1);
                    });
    }
};

// Adds the campaign step as the test's parameter to the common fixture.
class CampaignResume : public CampaignScreens, public ::testing::WithParamInterface<int> {};

TEST_P(CampaignResume, AGeneratedCampaignResumesAtItsStep)
{
    {
        const int step = GetParam();
        // A battle under way has both forces: the hot-seat scenario stands in for one.
        if (step >= 1 && step <= 4) {
            // The load replaces the scenario, so it comes before AsGeneratedCampaign, and
            // ControlMode and the core marks are set again after it.
            LoadScenario(kHotSeatSlot);
            ControlMode = 1;
            // Writes the mark of every unit: true for side 0's units in use, false for the rest,
            // so no mark survives from the save.
            for (UnitRecord& u : gUnit) u.CoreUnit = u.InUse && u.Side == 0;
            ScenarioState.CampaignFlag = 1;
        }
        AsGeneratedCampaign(static_cast<std::uint8_t>(step));
        // Taken after AsGeneratedCampaign has set it to 1, as the base for the checks below.
        const std::int16_t fought = ScenarioState.BattlesFought;
        driver.SetPatience(4000);
        // Queues the screens a player should meet from this step: 0 begins between battles, 1 at
        // the deployment, 2 to 4 at the orders menu, and 5 at the summary, after which it goes on
        // like 0.
        switch (step) {
        case 0:
            LeaveRebuildOrQuestion();
            BuyAndLeave();
            break;
        case 1:
            driver.When("the deployment menu", [] { return ScreenDriver::Shows("HUMAN DEPLOY"); },
                        [](StepInput& in) { in.Button(kExitGameDeploy).Wait(10).Key('Y'); });
            break;
        case 2:
        case 3:
        case 4:
            driver.When("the orders menu", [] { return ScreenDriver::Shows("START TURN"); },
                        [](StepInput& in) { in.Button(kExitGameOrders).Wait(10).Key('Y'); });
            break;
        case 5:
            driver.When("the summary", [this] { return driver.WasPrinted("CAMPAIGN SUMMARY\n") && ScreenDriver::ShowsButton(1); },
                        [this](StepInput& in) {
                            screen.WritePng("campaign_summary.png");
                            in.Button(1);
                        });
            LeaveRebuildOrQuestion();
            BuyAndLeave();
            break;
        }
        // Returns when the scripted player has left; a screen missing from the sequence leaves
        // steps pending.
        RunGeneratedCampaign();
        EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
        if (step == 0) {
            // The unary plus turns a byte-sized field into an int, so a failure prints a number
            // and not a character.
            EXPECT_EQ(+ScenarioState.BattlePhase, 1) << "the next battle was built and bought";
            EXPECT_EQ(+ScenarioState.BattlesFought, fought);
        } else if (step == 5) {
            // From 1 to 2: the finished battle is counted on the way to the next one.
            EXPECT_EQ(+ScenarioState.BattlesFought, fought + 1) << "the work between battles ran once";
            EXPECT_EQ(+ScenarioState.BattlePhase, 1);
            EXPECT_TRUE(driver.WasPrinted("Date: 7/1985\n") || driver.WasPrinted("Date: 6/1985\n"));
        } else {
            // The turn was set to 0 above; leaving a battle puts it beyond 98, which marks it as
            // left and not played out.
            EXPECT_GT(+ScenarioState.Turn, 98) << "the player left the battle";
            EXPECT_EQ(+ScenarioState.BattlesFought, fought) << "a battle left is not scored";
        }
    }
}

// The upper bound is excluded, so this gives the steps 0 to 5.
INSTANTIATE_TEST_SUITE_P(Steps, CampaignResume, ::testing::Range(0, 6));

TEST_F(CampaignScreens, TheSpecialBattleQuestionAndItsTexts)
{
    // The two steps serve two dialogs: the first is answered by the call with 2, the second by the
    // call with 99.
    driver.When("the opportunity", [] { return ScreenDriver::Shows("Don't attack"); }, [this](StepInput& in) {
        screen.WritePng("special_battle.png");
        in.Button(2);
    });
    driver.When("the campaign lost", [] { return ScreenDriver::Shows("Continue"); }, [this](StepInput& in) {
        screen.WritePng("special_battle_lost.png");
        in.Button(1);
    });
    // The returned value is the number of the button pressed.
    EXPECT_EQ(SpecialBattleDialog(2), 2);
    EXPECT_EQ(SpecialBattleDialog(99), 1);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_TRUE(driver.WasPrinted("SPECIAL BATTLE"));
    // Both are set so that the call can be seen to clear them. No step is queued, so a dialog that
    // opened here would find no answer.
    SpecialBattleReminder = 1;
    gSpecialBattle = 1;
    EXPECT_EQ(SpecialBattleDialog(10), 1) << "shows nothing";
    EXPECT_EQ(SpecialBattleReminder, 0);
    EXPECT_EQ(gSpecialBattle, 0);
}

TEST_F(CampaignScreens, TheFinalSummaryOfAUserCampaignGivesItsVerdict)
{
    // Kind 3 is the user campaign, the one whose score levels and divisor count.
    gCampNum = 3;
    // The score worked out below is 7: it reaches the third level, 6, but not the fourth, 8, and
    // the verdict expected for that is a marginal win.
    const std::uint16_t levels[4] = {2, 4, 6, 8};
    std::memcpy(gUserCampaign.ScoreLevel, levels, sizeof levels);
    // Without the cap, 20000 / 30000 would add 0 and the score would be 5, below the third level.
    gUserCampaign.VictoryDivisor = 30000;  // capped at 9999
    gMoney = 20000;
    // A decisive victory is worth 3 points and a marginal one 2.
    ScenarioState.DecisiveVictories[0] = 1;
    ScenarioState.MarginalVictories[0] = 1;
    ScenarioState.Draws[0] = 0;
    ScenarioState.LastResult[0] = 7;  // from a file: names nothing
    driver.When("the final summary", [this] { return driver.WasPrinted("THE CAMPAIGN IS FINISHED !!"); }, [this](StepInput& in) {
        screen.WritePng("campaign_final_summary.png");
        in.Button(1);
    });
    // With 1 the summary is the campaign's last; with 0 it is the one between battles.
    ShowCampaignSummary(1);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(gUserCampaign.VictoryDivisor, 9999);
    EXPECT_TRUE(driver.WasPrinted("7")) << "3 + 2 + 20000 / 9999";
    EXPECT_TRUE(driver.WasPrinted("- Marginal win"));
    // A result of 7 has no name, so no line ending in "victory" may be printed for it.
    EXPECT_FALSE(driver.PrintedContaining("victory\n"));
}

// The core points preference holds 0..65000: 40000 is read as 40000, not as
// a negative word that leaves the rolled points.
// A new campaign also forgets the map hint an earlier location left unused:
// with a location kind chosen on the set-up no new pick replaces it.
TEST_F(CampaignScreens, ANewGeneratedCampaignTakesAPointsPreferenceAbove32767AndForgetsAnOldMapHint)
{
    // With no campaign started, RunGeneratedCampaign begins at the set-up and goes on to the core
    // purchase.
    ScenarioState.CampaignFlag = 0;
    // Stored in the signed entry, 40000 becomes -25536; the game has to read it back as unsigned.
    gPref[80] = static_cast<std::int16_t>(40000);
    LocationUrbanisation = 7;
    // Filled in by the purchase step. The starting values differ from the expected 40000 and 0, so
    // a step that did not run cannot pass.
    std::uint16_t allowed = 0;
    std::int16_t hint = -1;
    // 199 is also the encyclopaedia's exit, so the set-up is recognised by 1000 as well.
    driver.When("the set-up", [] { return ScreenDriver::ShowsButton(199) && ScreenDriver::ShowsButton(1000); },
                [](StepInput& in) { in.Button(2000).Wait(5).Button(199); });
    driver.When("the core purchase", [] { return OnPurchase(); }, [&allowed, &hint](StepInput& in) {
        allowed = gAllowed;
        hint = LocationUrbanisation;
        // Leaving the core purchase ends the run; the two values have been copied by then.
        in.Button(kEscapeButtonId);
    });
    RunGeneratedCampaign();
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(allowed, 40000);
    EXPECT_EQ(hint, 0);
    // TearDown does not reset these two, so the test does.
    gPref[80] = 0;
    LocationUrbanisation = 0;
}

// The CAMPAIGN SET UP screen's edge cases, each a row of presses and then
// CONTINUE: the defaults, a window's first date, a window's last year, and
// the number of battles at its ends.
TEST_F(CampaignScreens, TheCampaignSetUpHoldsItsDatesAndBattlesInRange)
{
    // The grid's button ids are looked up from the nation numbers.
    const std::int16_t kWestGermany = GridButtonOfNation(44), kDdr = GridButtonOfNation(36);
    struct Case {
        const char* name;
        std::vector<std::int16_t> presses;
        int startMonth, startYear, endMonth, endYear, battles, dateStep;
    };
    // Parentheses make these a count and a value: six presses of 301 and eleven of 300. Five
    // presses take 10 battles down to 5 and the sixth is refused; eleven then lead up to 16.
    const std::vector<std::int16_t> downTo5(6, 301), upTo16(11, 300);
    std::vector<std::int16_t> battles = downTo5;
    battles.insert(battles.end(), upTo16.begin(), upTo16.end());
    // The first press of 303 takes 16 to 6; the second is refused, because 6 is not above 15.
    battles.insert(battles.end(), {303, 303});
    // Nineteen presses of ten battles each take 10 to 200.
    std::vector<std::int16_t> tens(19, 302);
    // The date step is again months * 100 / battles. May 1949 to September 1976 is 328 months and
    // gives 3280 for ten battles; 5 months over 200 battles give 500 / 200, cut to 2.
    const Case cases[] = {
        {"the defaults", {}, 4, 76, 9, 76, 10, 50},
        {"West Germany's first date", {1000, kWestGermany, 227, 227, 227, 229}, 5, 49, 9, 76, 10, (27 * 12 + 4) * 100 / 10},
        {"the DDR's last year", {1001, kDdr, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240},
         4, 76, 9, 90, 10, (14 * 12 + 5) * 100 / 10},
        {"5 battles at least, ten off only above 15", battles, 4, 76, 9, 76, 6, 5 * 100 / 6},
        {"190 and ten more, then refused", tens, 4, 76, 9, 76, 200, 5 * 100 / 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what an earlier case left queued, so that a failure there does not disturb this
        // one.
        driver.Clear();
        driver.When("the set-up", [] { return ScreenDriver::ShowsButton(199) && ScreenDriver::ShowsButton(1000); },
                    [&c](StepInput& in) {
                        // Four frames between presses let the screen take one before the next
                        // arrives.
                        for (const std::int16_t id : c.presses) in.Button(id).Wait(4);
                        in.Button(199);
                    });
        ASSERT_TRUE(CampaignSetupScreen());
        EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
        EXPECT_EQ(+ScenarioState.StartMonth, c.startMonth);
        EXPECT_EQ(+ScenarioState.StartYear, c.startYear);
        EXPECT_EQ(+ScenarioState.EndMonth, c.endMonth);
        EXPECT_EQ(+ScenarioState.EndYear, c.endYear);
        EXPECT_EQ(+ScenarioState.BattleCount, c.battles);
        EXPECT_EQ(+ScenarioState.DateStep, c.dateStep);
    }
    EXPECT_STREQ(FindButtonHelp(GridButtonOfNation(11)), "Soviet Union");
}

// An auxiliary rule's message stands on a bar of colour 15 in the message bar.
TEST_F(CampaignScreens, TheAuxiliaryRuleMessagesBarIsFilledWithColour15)
{
    // Draws and returns without input, so no step is queued.
    ShowAuxiliaryRuleMessage(5);
    EXPECT_TRUE(driver.WasPrinted("The HQ unit will NOT form part of the auxiliary troops for the User Campaign scenario - ignored"));
    const plat::Pane& bar = gPanes[kPaneMessageBar];
    // Two opposite corners, one pixel inside the edge, show that the fill spans the bar's full
    // width and height.
    EXPECT_EQ(plat::GetPixel(bar, 1, 1), 15);
    EXPECT_EQ(plat::GetPixel(bar, bar.Width() - 2, bar.Height() - 2), 15);
}

// The divisor is an unsigned word: one above 32767 is capped at 9999 too.
TEST_F(CampaignScreens, AVictoryDivisorAbove32767IsCappedNotIgnored)
{
    gCampNum = 3;
    // As a signed word this is -25536, which a signed comparison would take as already below the
    // cap.
    gUserCampaign.VictoryDivisor = static_cast<std::int16_t>(40000);
    gMoney = 20000;
    ScenarioState.DecisiveVictories[0] = 1;
    ScenarioState.MarginalVictories[0] = 0;
    ScenarioState.Draws[0] = 0;
    // The cap makes it 3 + 2 = 5; dividing by the uncapped 40000 would add nothing and leave 3.
    EXPECT_EQ(CampaignScore(), 3 + 20000 / 9999);
    EXPECT_EQ(static_cast<std::uint16_t>(gUserCampaign.VictoryDivisor), 9999);
}

TEST_F(CampaignScreens, TheRebuildInItsFourModes)
{
    gCampNum = 4;
    gMoney = 300;
    ScenarioState.LastResult[0] = 0;
    // The rebuild opens in fix mode, so the row can be pressed without choosing a mode first.
    driver.When("fix mode", [] { return OnRebuild(); }, [this](StepInput& in) {
        screen.WritePng("rebuild_fix.png");
        in.Button(2).Wait(10);  // the first damaged unit (B1 Abrams) is repaired
    });
    // Several steps share the condition OnRebuild and run in queue order, so the one that changes
    // the mode has to stand before the one that takes its picture.
    driver.When("change mode", [] { return OnRebuild(); }, [this](StepInput& in) {
        in.Button(kChange).Wait(10);
    });
    driver.When("change", [] { return OnRebuild(); }, [this](StepInput& in) {
        screen.WritePng("rebuild_change.png");
        in.Button(kReview).Wait(10);
    });
    driver.When("review", [] { return OnRebuild(); }, [this](StepInput& in) {
        screen.WritePng("rebuild_review.png");
        in.Button(1);
    });
    // In review mode a row opens the unit's data; requiring that the rebuild is gone keeps the
    // picture from being taken too early.
    driver.When("unit data", [] { return ScreenDriver::ShowsButton(kEscapeButtonId) && !OnRebuild(); }, [this](StepInput& in) {
        screen.WritePng("unit_data.png");
        in.Button(kEscapeButtonId);
    });
    driver.When("expand", [] { return OnRebuild() && ScreenDriver::ShowsButton(kExpand); }, [this](StepInput& in) {
        screen.WritePng("rebuild_expand.png");
        in.Button(kExpand);
    });
    driver.When("expand's purchase", [] { return OnPurchase(); }, [this](StepInput& in) {
        screen.WritePng("rebuild_expand_purchase.png");
        // A non-fatal failure, so the script goes on and the purchase is still left by DONE.
        if (ScreenDriver::ShowsButton(kEscapeButtonId)) ADD_FAILURE() << "Expand Core hides EXIT";
        in.Button(999);
    });
    driver.When("back on the rebuild", [] { return OnRebuild(); }, [](StepInput& in) {
        in.Button(kFix).Wait(10).Button(kContinue);
    });
    const std::int16_t abrams = 1;
    // The save must bring this damage, or the check for 0 after the rebuild would prove nothing.
    ASSERT_GT(+gUnit[abrams].Damage, 0);
    RebuildScreen(0);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    EXPECT_EQ(+gUnit[abrams].Damage, 0);
    EXPECT_TRUE(driver.PrintedContaining("SELECT UNIT TO REBUILD     Points: "));
    EXPECT_TRUE(driver.PrintedContaining("Timeline: June 1985"));
}

// In the e-mail campaign each side's repair points live in their own entry:
// what the rebuild adds is there for the purchase Expand Core opens, and is
// kept for the next purchase after the screen.
TEST_F(CampaignScreens, TheEmailCampaignsRebuildKeepsTheSidesRepairPoints)
{
    gCampNum = 5;
    // gMoney is the working amount and starts at 0, so the points shown must have come from
    // gMoney2[0].
    gMoney = 0;
    gMoney2[0] = 820;
    // A value of its own for the other side, so that a write to the wrong entry shows.
    gMoney2[1] = 77;
    ScenarioState.LastResult[0] = 0;
    // Still -1 if their steps do not run, which fails the checks below.
    std::int32_t shown = -1, atPurchase = -1;
    driver.When("expand", [] { return OnRebuild() && ScreenDriver::ShowsButton(kExpand); }, [&shown](StepInput& in) {
        shown = gMoney;
        in.Button(kExpand);
    });
    driver.When("expand's purchase", [] { return OnPurchase(); }, [&atPurchase](StepInput& in) {
        atPurchase = gMoney;
        in.Button(999);
    });
    driver.When("back on the rebuild", [] { return OnRebuild(); }, [](StepInput& in) { in.Button(kContinue); });
    RebuildScreen(0);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
    // Continue clears the map pane of the rebuild's picture.
    std::set<int> left;
    // Samples every fifth pixel in both directions; a set holding 0 alone means no sampled point
    // kept any of the picture.
    const plat::Pane& map = gPanes[kPaneMapView];
    for (int y = 0; y < map.Height(); y += 5)
        for (int x = 0; x < map.Width(); x += 5) left.insert(plat::GetPixel(map, x, y));
    EXPECT_EQ(left, std::set<int>{0});
    EXPECT_GT(shown, 820) << "the battle's repair points were added";
    EXPECT_TRUE(driver.WasPrinted("SELECT UNIT TO REBUILD     Points: " + std::to_string(shown) + "\n"));
    // Equal amounts mean the purchase opened with the points including the battle's, not with the
    // stored 820.
    EXPECT_EQ(atPurchase, shown);
    EXPECT_EQ(gMoney2[0], gMoney);
    EXPECT_EQ(gMoney2[0], shown) << "nothing was bought";
    EXPECT_EQ(gMoney2[1], 77) << "the other side's points stay";
    gMoney2[0] = gMoney2[1] = 0;
}

// The expanding purchase's Encyclopaedia button is 102 like the rebuild's
// Continue: a press is taken on the screen showing, so leaving the
// encyclopaedia and the purchase comes back to the rebuild, not out of it.
TEST_F(CampaignScreens, TheExpandPurchasesEncyclopaediaNeverLeavesTheRebuild)
{
    gCampNum = 4;
    gMoney = 300;
    ScenarioState.LastResult[0] = 0;
    constexpr std::int16_t kPurchaseEncyclopaedia = 102, kEncyclopaediaExit = 199;
    driver.When("expand", [] { return OnRebuild() && ScreenDriver::ShowsButton(kExpand); },
                [](StepInput& in) { in.Button(kExpand); });
    driver.When("expand's purchase", [] { return OnPurchase() && ScreenDriver::ShowsButton(kPurchaseEncyclopaedia); },
                [](StepInput& in) { in.Button(kPurchaseEncyclopaedia); });
    // Both other screens are ruled out, so 199 is pressed on the encyclopaedia itself.
    driver.When("the encyclopaedia", [] { return ScreenDriver::ShowsButton(kEncyclopaediaExit) && !OnPurchase() && !OnRebuild(); },
                [](StepInput& in) { in.Button(kEncyclopaediaExit); });
    driver.When("the purchase again", [] { return OnPurchase(); }, [](StepInput& in) { in.Button(999); });
    // If the press of 102 had also counted as Continue, RebuildScreen would have returned already
    // and this step would remain pending.
    driver.When("back on the rebuild", [] { return OnRebuild(); }, [this](StepInput& in) {
        screen.WritePng("rebuild_after_encyclopaedia.png");
        in.Button(kContinue);
    });
    // Called with side 0, whose points and units the screen works on.
    RebuildScreen(0);
    EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
}

// The campaign's edge cases on its screens: the summary's date line (the end
// mark 121 reads as 2021) and the special battle texts that show nothing.
TEST_F(CampaignScreens, TheSummarysDateLineAndTheDialogsThatShowNothing)
{
    struct Case {
        std::uint8_t month, year;
        const char* line;
    };
    // The year field counts from 1900, so 100 prints as 2000.
    const Case cases[] = {{6, 85, "Date: 6/1985\n"}, {1, 100, "Date: 1/2000\n"}, {12, kCampaignOverYear, "Date: 12/2021\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScenarioState.Month = c.month;
        ScenarioState.Year = c.year;
        driver.Clear();
        // The title from the previous case would otherwise satisfy the condition, and an old date
        // line could pass the check.
        driver.ForgetPrinted();
        driver.When("the summary", [this] { return driver.WasPrinted("CAMPAIGN SUMMARY\n") && ScreenDriver::ShowsButton(1); },
                    [](StepInput& in) { in.Button(1); });
        ShowCampaignSummary(0);
        EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
        EXPECT_TRUE(driver.WasPrinted(c.line));
    }
    // These numbers must return 1 at once and still clear the reminder and the special battle.
    for (std::int16_t number : {0, 10}) {
        driver.Clear();
        driver.ForgetPrinted();
        SpecialBattleReminder = 1;
        gSpecialBattle = 2;
        EXPECT_EQ(SpecialBattleDialog(number), 1) << number;
        EXPECT_FALSE(driver.WasPrinted("SPECIAL BATTLE")) << number;
        EXPECT_EQ(SpecialBattleReminder, 0);
        EXPECT_EQ(gSpecialBattle, 0);
    }
}

// The next battle's points, drawn in order, with side 0's purchase by
// scripted input (DONE) and, where asked, the computer's purchase after it.
TEST_F(CampaignScreens, TheNextBattlesPointsDrawInOrderAroundThePurchase)
{
    // Mission codes of the two sides; the points formula depends on side 0's mission and, for the
    // least amount, on what it faces.
    constexpr std::uint8_t kAssault = 0, kAdvance = 1, kDelay = 2, kDefend = 3;
    struct Case {
        const char* name;
        std::uint16_t force;
        std::uint8_t mission0, mission1;
        int difficulty;
        std::uint8_t skipComputer;
        std::int16_t adjust;
        // The values the scripted generator hands out in turn; requests holds what the game must
        // have asked it for.
        std::vector<std::uint32_t> draws;
        std::vector<std::int32_t> requests;  // the first draws, in order
        std::uint16_t side0, computer;
    };
    // In a meeting side 0 gets a tenth of its force plus the roll: 9000 / 10 + 100 = 1000. At the
    // easiest difficulty 2000 / 10 = 200 is raised to 1250. An adjustment of 200 percent makes
    // 80000 from 40000, held at 65000 so that it fits the 16-bit word.
    const Case cases[] = {
        {"meeting: no factor, the computer gets side 0's new force", 9000, kAdvance, kAdvance, 0, 0, 0, {100},
         {150}, 1000, 9000},
        {"assault: the assault bonus is drawn before the last roll", 10000, kAssault, kDefend, 0, 1, 0, {500, 10},
         {1000, 150}, 2500 + 3500 + 10, 0},
        {"a defender worth over 26000 gets nothing, whatever the bonuses", 27000, kDefend, kAssault, -3, 1, 0, {0},
         {150}, 0, 0},
        {"easiest against a delay: at least 2800", 2000, kAdvance, kDelay, -3, 1, 0, {0}, {150}, 2800, 0},
        {"easiest meeting: at least 1250", 2000, kAdvance, kAdvance, -3, 1, 0, {0}, {150}, 1250, 0},
        {"easiest delay: at least 833", 2000, kDelay, kAdvance, -3, 1, 0, {0}, {150}, 833, 0},
        {"AI adjust 150 turns 40000 into 60000", 40000, kAdvance, kAdvance, 0, 0, 150, {0}, {150}, 4000, 60000},
        {"AI adjust 200 stops at 65000", 40000, kAdvance, kAdvance, 0, 0, 200, {0}, {150}, 4000, 65000},
    };
    // A setting shared by the whole process, put back after the loop.
    const std::int16_t savedAdjust = gSettings.AIAdjustPercent;
    gCampNum = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the other costs at 0, the first unit alone carries the force, so its total is
        // exactly c.force.
        for (int n = 0; n < kMaxUnits; ++n)
            if (gUnit[n].InUse && gUnit[n].Side == 0) gUnit[n].Cost = 0;
        gUnit[FirstUnitOfSide(0)].Cost = c.force;
        ScenarioState.Mission[0] = c.mission0;
        ScenarioState.Mission[1] = c.mission1;
        ScenarioState.Difficulty = static_cast<std::int8_t>(c.difficulty);
        // Victories, a special battle, the beach, the river and the points override could all
        // change the amount, so they are cleared to leave the case's own inputs.
        ScenarioState.DecisiveVictories[0] = ScenarioState.MarginalVictories[0] = 0;
        gSpecialBattle = 0;
        gBeach = gWideRiver = 0;
        gPref[81] = 0;
        gSettings.AIAdjustPercent = c.adjust;
        static std::uint16_t shown = 0;
        // No case expects 65535, so a purchase that did not appear is noticed.
        shown = 0xFFFF;
        driver.Clear();
        driver.When("the support purchase", [] { return OnPurchase(); }, [](StepInput& in) {
            // Must be read on the screen: the computer's purchase reuses gAllowed afterwards.
            shown = gAllowed;
            in.Button(999);
        });
        std::vector<std::int32_t> requests;
        std::uint16_t computer = 0;
        {
            // The block limits the scripted generator to this call; its requests and the
            // computer's points are copied out before it goes.
            ScriptedRandom script(c.draws);
            EXPECT_EQ(CampaignBattlePoints(c.skipComputer), 1);
            requests = script.Requests();
            computer = gAllowed;
        }
        EXPECT_TRUE(driver.AllDone()) << "stopped before: " << driver.Pending();
        EXPECT_EQ(shown, c.side0);
        EXPECT_EQ(CampaignBattle, 2) << "a support purchase";
        // Cuts the list to the expected length, so later draws are ignored. Fewer draws than
        // expected leave the sizes different, and the comparison fails.
        requests.resize(std::min(requests.size(), c.requests.size()));
        EXPECT_EQ(requests, c.requests);
        // When the computer's purchase is skipped, the table's 0 is not compared.
        if (!c.skipComputer) {
            EXPECT_EQ(computer, c.computer);
        }
    }
    gSettings.AIAdjustPercent = savedAdjust;
}

TEST_F(CampaignScreens, TheLeaderAndImprovementBoxes)
{
    // Kind 1 announces a promotion. The boxes return without a press, so no steps are queued.
    ShowLeaderChange(0, gUnit[0].Formation, 0, 1);
    screen.WritePng("leader_promoted.png");
    EXPECT_TRUE(driver.WasPrinted("LEADER PROMOTED\n"));
    EXPECT_TRUE(driver.PrintedContaining("Unit A0"));
    // Clears the promotion's text, so an empty record speaks for the second call alone.
    driver.ForgetPrinted();
    ShowLeaderChange(0, gUnit[0].Formation, 0, 2);
    EXPECT_TRUE(driver.Printed().empty()) << "kind 2 shows nothing";
    // An experience of 85 is reported as veteran.
    gUnit[1].Experience = 85;
    UnitImprovementReport(1);
    screen.WritePng("unit_improves.png");
    EXPECT_TRUE(driver.PrintedContaining("improves"));
    EXPECT_TRUE(driver.WasPrinted("and is veteran unit\n"));
}

} // namespace
} // namespace battle_test
