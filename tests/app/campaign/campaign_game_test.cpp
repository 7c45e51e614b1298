// The campaigns as a player meets them, in the whole game from GameMain:
// GENERATE opens CAMPAIGN SET UP, whose choices CONTINUE writes into the
// campaign; the starter folder's saved long campaign resumes from the
// saved-games list with the summary between battles and the rebuild screen.
#include <set>

#include "platform/window_messages.h"

#include "game/core/shell/screen_layout.h"

#include "game/data/campaign/user_campaign_record.h"

#include "game/rules/campaign/campaign_rules.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/panels.h"

#include "tests/common/kept_battle_state.h"
#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

// Plays campaigns through the real menus and checks the game's globals and drawn pixels on chosen
// screens. A test queues named steps on the driver, a screen condition with an action, and Play
// works through them in order inside EXPECT_EXIT's child process, where exit code 0 means success.
// Values that one step records and a later one compares sit in function-local statics. The opening
// menu resets the battle state, so facts about the ended battle are read on the deployment menu or
// through kept_battle_state::Kept, with WatchNestedScreens called before the first step.
constexpr std::int16_t kCampaignsButton = 202, kGenerate = 801;
constexpr std::int16_t kMoreBattles = 300, kHarder = 400, kLocation = 2000, kSetupContinue = 199;
// Button ids are unique within a screen, not across the game: 1 is also the special battle's
// answer. A step's condition must therefore name its screen before an id is pressed.
constexpr std::int16_t kRebuildFixAll = 101, kRebuildContinue = 102, kSummaryContinue = 1;
constexpr std::int16_t kPurchaseDone = 999, kExitGameDeploy = 7;

// The id and the label are both required, which keeps the purchase apart from another screen that
// happens to show one of them.
bool OnPurchase() { return ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE"); }
bool OnDeployMenu() { return ScreenDriver::Shows("HUMAN DEPLOY"); }
// The purchase screen has buttons 101 and 102 too: the rebuild is known by its label.
bool OnRebuild() { return ScreenDriver::Shows("Fix All") && ScreenDriver::ShowsButton(kRebuildContinue); }

// The saved-games list, the starter long campaign's row, START and the player control screen.
void ResumeLongCampaign(ScreenDriver& d)
{
    // Queues three steps and returns; nothing is pressed until the driver reaches them. A caller
    // adds its own steps after this, starting with the summary the resumed campaign opens on.
    d.When("saved games", [] { return ScreenDriver::ShowsButton(kSavedGamesRotation); },
           [](StepInput& in) { in.Button(kSavedGamesRotation); });
    // The label proves the list is showing the starter campaign before the row is pressed by
    // position. START acts on the chosen row, so ten frames pass between the two presses.
    d.When("the long campaign", [] { return ScreenDriver::Shows("Long campaign: U.S.Army vs Russia, 6/1985"); },
           [](StepInput& in) { in.Button(kFirstRow + 1).Wait(10).Button(kStartButton); });
    d.When("player control", [] { return ScreenDriver::ShowsButton(kControlContinue); },
           [](StepInput& in) { in.Button(kControlContinue); });
}

class CampaignGame : public WholeGame {};

TEST_F(CampaignGame, GenerateOpensTheSetUpWhoseContinueWritesTheCampaign)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        // The steps copy this pointer, so they do not depend on the locals of this lambda.
        ScreenDriver* driver = &d;
        // Called before any step is queued, because the last step reads the campaign through Kept
        // after the menu has reset the live copy.
        kept_battle_state::WatchNestedScreens();
        d.When("the opening menu", [] { return ScreenDriver::ShowsButton(kCampaignsButton); },
               [](StepInput& in) { in.Button(kCampaignsButton); });
        d.When("campaign mode", [] { return ScreenDriver::ShowsButton(kGenerate); },
               [](StepInput& in) { in.Button(kGenerate); });
        // One press each: the battles go from 10 to 11, the difficulty from 0 to 1, and the
        // location choice becomes 0. The deployment step below checks these three in
        // ScenarioState.
        d.When("CAMPAIGN SET UP", [driver] { return driver->WasPrinted("CAMPAIGN SET UP") && ScreenDriver::ShowsButton(kMoreBattles); },
               [](StepInput& in) { in.Button(kMoreBattles).Wait(10).Button(kHarder).Wait(10).Button(kLocation).Wait(10); });
        // Waits for the text the presses produce, so CONTINUE is pressed after the choices have
        // been taken and redrawn.
        d.When("the set-up chosen", [driver] { return driver->WasPrinted("11") && driver->PrintedContaining("Hard (repair"); },
               [](StepInput& in) {
                   WriteFramePng("campaign_setup.png");
                   // A box or flag that was not drawn leaves one flat colour, so two colours are
                   // the least that counts as drawn.
                   if (ColoursIn(170, 384, 214, 400).size() < 2) Fault("the battles box (frame 285) is not drawn");
                   if (ColoursIn(40, 320, 80, 345).size() < 2) Fault("player 1's flag is not drawn");
                   in.Button(kSetupContinue);
               });
        d.When("the core force's purchase", [] { return OnPurchase(); }, [](StepInput& in) {
            WriteFramePng("campaign_core_purchase.png");
            // The starter preferences' points override (entry 80) serves the first purchase.
            if (gAllowed != 10000) Fault("the first purchase's points " + std::to_string(gAllowed));
            in.Button(kPurchaseDone);
        });
        // Both purchases show the same buttons. CampaignBattle is 2 for a battle's support
        // purchase, which stops this step from matching the core purchase that may still be on the
        // screen.
        d.When("the first battle's purchase", [] { return OnPurchase() && CampaignBattle == 2; }, [](StepInput& in) {
            if (ScenarioState.CampaignFlag != 1) Fault("the campaign did not start after the core purchase");
            // Both overrides must read 0 by now: the core purchase used them up, and a value left
            // here would reach this second purchase as well.
            if (gPref[80] != 0 || gPref[81] != 0) Fault("the points overrides serve the first purchase only");
            // Mission 1 is an advance; when both sides have it, the battle is a meeting.
            if (ScenarioState.Mission[0] != 1 || ScenarioState.Mission[1] != 1) Fault("the first battle is a meeting");
            in.Button(kPurchaseDone);
        });
        d.When("the deployment menu", [] { return OnDeployMenu(); }, [](StepInput& in) {
            const ScenarioRecord& s = ScenarioState;
            // The choices and defaults are checked here, while ScenarioState is still live;
            // leaving for the menu resets it.
            if (s.BattleCount != 11) Fault("battles " + std::to_string(s.BattleCount));
            if (s.Difficulty != 1) Fault("difficulty " + std::to_string(s.Difficulty));
            // The date step is the campaign's length in hundredths of a month, divided by the
            // battles: April to September is 5 months, so 500 / 11 gives 45 after the integer
            // division.
            if (s.DateStep != 5 * 100 / 11) Fault("date step " + std::to_string(s.DateStep));
            // Years count from 1900, so 76 is 1976.
            if (s.StartMonth != 4 || s.StartYear != 76 || s.EndMonth != 9 || s.EndYear != 76) Fault("the default dates");
            if (s.PlayerNations[0] != 11 || s.PlayerNations[3] != 30) Fault("the default nations");
            if (s.CampaignLocation != 0) Fault("the location choice " + std::to_string(s.CampaignLocation));
            if (s.Nation[0] != 11) Fault("side 0 takes player 1's nation");
            // The opponent is picked from the three other players, and the test does not fix which
            // one, so any of their nations passes.
            if (s.Nation[1] != 7 && s.Nation[1] != 12 && s.Nation[1] != 30) Fault("the enemy is one of players 2..4");
            // Step 1 is the deployment: the battle is built and bought but not yet fought.
            if (s.BattlePhase != 1) Fault("the campaign step " + std::to_string(s.BattlePhase));
            int core = 0, enemy = 0;
            for (const UnitRecord& u : gUnit) {
                // The && chain binds tighter than the conditional, so a unit counts when it is in
                // use, on side 0 and marked as core.
                core += u.InUse && u.Side == 0 && u.CoreUnit ? 1 : 0;
                enemy += u.InUse && u.Side == 1 ? 1 : 0;
            }
            if (core == 0) Fault("the core force has no core units");
            if (enemy == 0) Fault("the computer bought nothing");
            // The exit asks for confirmation, which the key Y gives after ten frames.
            in.Button(kExitGameDeploy).Wait(10).Key('Y');
        });
        // The game may come back to the campaign menu or to the opening menu, and either one ends
        // the run.
        d.When("back at the menu", [] { return ScreenDriver::ShowsButton(kGenerate) || ScreenDriver::ShowsButton(kCampaignsButton); },
               [](StepInput&) {
                   // The menu has reset the battle state: the campaign's, as it ended, is kept.
                   if (kept_battle_state::Kept(ScenarioState).CampaignFlag != 1) Fault("the campaign is not saved as started");
               });
    }), ::testing::ExitedWithCode(0), "");
}

TEST_F(CampaignGame, TheSavedLongCampaignResumesWithItsSummaryAndRebuild)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        ScreenDriver* driver = &d;
        kept_battle_state::WatchNestedScreens();
        ResumeLongCampaign(d);
        // The printed title alone would still match after the screen had gone, so the button must
        // be showing too.
        d.When("the summary", [driver] { return driver->WasPrinted("CAMPAIGN SUMMARY\n") && ScreenDriver::ShowsButton(kSummaryContinue); },
               [driver](StepInput& in) {
                   WriteFramePng("long_campaign_summary.png");
                   if (!driver->WasPrinted("Date: 6/1985\n")) Fault("the summary's date");
                   if (!driver->WasPrinted("marginal victory")) Fault("the last result");
                   // Background and a single ink make two colours; a photo has to show at least
                   // three.
                   if (ColoursIn(50, 95, 150, 180).size() < 3) Fault("no unit photo on the summary's left");
                   if (ScenarioState.BattlesFought != 1) Fault("battles fought " + std::to_string(ScenarioState.BattlesFought));
                   // Kind 4 is the long campaign.
                   if (gCampNum != 4) Fault("the campaign kind");
                   in.Button(kSummaryContinue);
               });
        // Stays at -1 when the rebuild was not seen, and the checks at the menu that depend on the
        // rebuild are then skipped.
        static std::int32_t moneyAtRebuild = -1;
        d.When("the rebuild (or a special battle's purchase)",
               [] { return OnRebuild() || ScreenDriver::ShowsButton(kCampaignsButton); },
               [driver](StepInput& in) {
                   // The condition can also match without the rebuild; the step then does nothing
                   // and leaves moneyAtRebuild at -1.
                   if (!OnRebuild()) return;
                   WriteFramePng("long_campaign_rebuild.png");
                   // Read before Fix All spends any of it, so it still holds what the battle
                   // earned.
                   moneyAtRebuild = gMoney;
                   if (!driver->PrintedContaining("SELECT UNIT TO REBUILD     Points: ")) Fault("the rebuild's title");
                   if (!driver->PrintedContaining("Fix Cost  20")) Fault("a damaged unit's fix cost");
                   // Fix All gets twenty frames to repair the force before Continue leaves the
                   // screen.
                   in.Button(kRebuildFixAll).Wait(20).Button(kRebuildContinue);
               });
        d.When("the battle's purchase", [] { return OnPurchase(); }, [](StepInput& in) { in.Button(kPurchaseDone); });
        d.When("the deployment menu", [] { return OnDeployMenu(); },
               [](StepInput& in) { in.Button(kExitGameDeploy).Wait(10).Key('Y'); });
        // The menu has reset the battle state: the campaign's, as it ended, is kept.
        d.When("back at the menu", [] { return ScreenDriver::ShowsButton(kCampaignsButton); }, [](StepInput&) {
            if (moneyAtRebuild >= 0 && moneyAtRebuild <= 400) Fault("the battle earned no repair points");
            for (int n = 0; n < kMaxUnits; ++n) {
                // Takes a copy of the unit as it was when the campaign ended; the live gUnit no
                // longer holds the force.
                const UnitRecord u = kept_battle_state::Kept(gUnit[n]);
                if (moneyAtRebuild >= 0 && u.InUse && u.Side == 0 && u.Damage != 0)
                    Fault("Fix All left damage on " + std::string(u.Name));
            }
            const ScenarioRecord s = kept_battle_state::Kept(ScenarioState);
            if (s.Year != 85) Fault("the long campaign's date moved");
            if (s.Nation[1] != 11) Fault("the enemy changed");
        });
    }), ::testing::ExitedWithCode(0), "");
}

// The rebuild's Change mode opens the CHANGE UNIT MENU for a core tank; a
// type bought there with the repair points replaces the tank's type.
TEST_F(CampaignGame, TheRebuildsChangeOpensTheChangeUnitMenu)
{
    // Both rows have the number 2 but belong to different screens: kTankRow is pressed on the
    // rebuild, kFirstTypeRow in the menu it opens.
    constexpr std::int16_t kChangeMode = 201, kExitChange = 2099, kFirstTypeRow = 2, kTankRow = 2;
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        ScreenDriver* driver = &d;
        ResumeLongCampaign(d);
        d.When("the summary", [driver] { return driver->WasPrinted("CAMPAIGN SUMMARY\n") && ScreenDriver::ShowsButton(kSummaryContinue); },
               [](StepInput& in) { in.Button(kSummaryContinue); });
        // The mode comes first: what a row press does depends on it, and in the opening mode the
        // same press would repair the unit.
        d.When("the rebuild", [] { return OnRebuild(); }, [](StepInput& in) { in.Button(kChangeMode).Wait(10).Button(kTankRow); });
        // Found in the menu step and compared in later ones; -1 means not found yet.
        static std::int16_t tank = -1, chosen = -1;
        static std::int32_t moneyBefore = 0;
        d.When("the change-unit menu", [] { return ScreenDriver::ShowsButton(kExitChange) && ScreenDriver::ShowsButton(kFirstTypeRow); },
               [driver](StepInput& in) {
                   WriteFramePng("long_campaign_change_unit.png");
                   if (!driver->WasPrinted("CHANGE UNIT MENU")) Fault("the menu's title");
                   // The set of colours in the title's area must contain its ink, 243; text drawn
                   // in another colour fails even though it was printed.
                   if (ColoursIn(60, 40, 220, 58).count(243) == 0) Fault("the title is not drawn in its colour");
                   if (ColoursIn(470, 30, 640, 46).count(118) == 0) Fault("no unit list beside the menu");
                   // Unit list buttons carry 5000 plus the unit's index in gUnit, so a pressed or
                   // marked button 5012 means unit 12. With several such buttons the last one
                   // found is taken.
                   for (PanelRecord* p = ActivePanels(); p != nullptr; p = p->Next)
                       for (const ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
                           if (b->Id >= 5000 && b->Id < 6000 && (b->State == kButtonPressed || b->Mark)) tank = static_cast<std::int16_t>(b->Id - 5000);
                   if (tank < 0) Fault("the unit changed is not shown pressed in the unit list");
                   // The table maps a menu row to the OB index of its type. It is read before the
                   // press, while it still describes this menu.
                   chosen = HoverTypeTable[kFirstTypeRow];
                   moneyBefore = gMoney;
                   in.Button(kFirstTypeRow);
               });
        // The condition is itself the check: if the type does not change, this step does not run
        // and the script cannot finish. Testing tank first keeps -1 from being used as an index.
        d.When("the tank changed", [] { return ScreenDriver::ShowsButton(kExitChange) && tank >= 0 && gUnit[tank].ObIndex == chosen; },
               [](StepInput& in) {
                   // Cost is read after the change, so it is the new type's: with 300 points and a
                   // type costing 50, 250 must be left.
                   if (gMoney != moneyBefore - gUnit[tank].Cost) Fault("the change is paid with the repair points");
                   in.Button(kExitChange);
               });
        d.When("back on the rebuild", [] { return OnRebuild(); }, [](StepInput& in) { in.Button(kRebuildContinue); });
        d.When("the battle's purchase", [] { return OnPurchase(); }, [](StepInput& in) { in.Button(kPurchaseDone); });
        // The menu resets the battle state when the campaign returns: the force is read before.
        d.When("the deployment menu", [] { return OnDeployMenu(); }, [](StepInput& in) {
            if (tank < 0 || gUnit[tank].ObIndex != chosen || !gUnit[tank].CoreUnit) Fault("the changed tank is not in the core force");
            in.Button(kExitGameDeploy).Wait(10).Key('Y');
        });
        // No action is needed; reaching the menu is what this step proves.
        d.When("back at the menu", [] { return ScreenDriver::ShowsButton(kCampaignsButton); }, [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

// Lists the buttons of the active panels as "id:label " for the log line written when the script
// is stuck.
std::string ActiveLabels()
{
    std::string labels;
    for (PanelRecord* p = ActivePanels(); p != nullptr; p = p->Next)
        for (const ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
            labels += std::to_string(b->Id) + ":" + b->Label + " ";
    return labels;
}

// The starter long campaign played for two battles: each battle's
// deployment is left to the edges, every orders phase is quit at once, the
// report, the result page, the save offer, the summary and the rebuild are
// passed, and the player leaves at the third battle's deployment.
TEST_F(CampaignGame, TheStarterLongCampaignPlaysTwoBattles)
{
    // On the deployment menu, 6 ends the deployment and lets the battle go on, while
    // kExitGameDeploy, 7, leaves the game.
    constexpr std::int16_t kQuitDeploy = 6, kQuitOrders = 4, kTextContinue = 3;
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.SetPatience(20000);
        ResumeLongCampaign(d);
        // Counted across many separate steps and compared at the third deployment.
        static int summaries = 0, reports = 0;
        // One step a screen: the driver gives a repeated step only a few tries.
        static const auto finished = [] { return ScenarioState.BattlesFought >= 3 && OnDeployMenu(); };
        // A message that waits for a key shows no button: after a while without one, a key. The
        // while is longer than a computer's half-turn, whose hot keys would take a key for an order.
        static std::uint64_t lastAct = 0;
        // With the last action at frame 9000, this turns true at frame 15001.
        static const auto idleLong = [] { return GameWindowLayer().FrameCount() - lastAct > 6000; };
        // The 400 copies are an upper bound. Once finished() holds, the remaining ones match at
        // once and return, which brings the driver to the closing steps.
        for (int i = 0; i < 400; ++i)
            d.When("the battles go on", [] {
                return finished() || OnPurchase() || OnRebuild() || OnDeployMenu() || ScreenDriver::Shows("START TURN") ||
                       ScreenDriver::Shows("View Map") || ScreenDriver::Shows("Go on") || ScreenDriver::Shows("Go On") ||
                       ScreenDriver::Shows("CONTINUE") || ScreenDriver::Shows("NEXT") || ScreenDriver::Shows("Continue") ||
                       ScreenDriver::Shows("Attack") || OnOrdersScreen() || idleLong();
            }, [](StepInput& in) {
                if (finished()) return;
                // Taken before lastAct is renewed; after that idleLong() would be false and no key
                // would be sent.
                const bool nudge = idleLong();
                lastAct = GameWindowLayer().FrameCount();
                std::string branch;
                // The order of the branches matters, because screens share labels and ids. The
                // summary is tried first by button 1 with CONTINUE, and the purchase is excluded
                // from it.
                if (ScreenDriver::ShowsButton(kSummaryContinue) && ScreenDriver::Shows("CONTINUE") && !OnPurchase()) {
                    ++summaries;
                    if (summaries == 3) WriteFramePng("long_campaign_third_summary.png");
                    in.Button(kSummaryContinue);
                    branch = "summary";
                } else if (ScreenDriver::Shows("View Map")) {
                    // Counts one report per match, so the press must have closed the report before
                    // the next step looks.
                    ++reports;
                    in.Button(kEscapeButtonId);
                    branch = "report";
                } else if (ScreenDriver::Shows("Go on") || ScreenDriver::Shows("Go On")) {
                    in.Button(kTextContinue);
                    branch = "text";
                } else if (OnPurchase()) {
                    in.Button(kPurchaseDone);
                    branch = "purchase";
                } else if (OnRebuild()) {
                    in.Button(kRebuildContinue);
                    branch = "rebuild";
                } else if (OnDeployMenu() && ScenarioState.BattlesFought < 3) {
                    in.Button(kQuitDeploy);
                    branch = "deploy";
                } else if (ScreenDriver::Shows("START TURN")) {
                    in.Button(kQuitOrders);
                    branch = "orders";
                } else if (ScreenDriver::Shows("EXIT") && ScreenDriver::Shows("NEXT") && !ScreenDriver::Shows("SORT")) {
                    in.Button(kEscapeButtonId);  // the save offer
                    branch = "save";
                } else if (OnOrdersScreen()) {
                    in.Wait(20).Key('Q').Wait(10).Key('Y');  // end the half-turn
                    branch = "orders screen";
                } else if (ScreenDriver::Shows("Continue") || ScreenDriver::Shows("Attack")) {
                    in.Button(1);  // a special battle's question
                    branch = "special";
                }
                // The key goes out when no known screen matched and the wait was long. The picture
                // is written for the first such case, the log line for each.
                if (branch.empty() && nudge) {
                    static bool shown = false;
                    if (!shown) WriteFramePng("long_campaign_waiting.png");
                    shown = true;
                    std::fprintf(stderr, "a key for: phase %d turn %d | %s\n", ScenarioState.BattlePhase, ScenarioState.Turn,
                                 ActiveLabels().c_str());
                    in.Key(plat::vk::kReturn);
                }
                // Gives the pressed screen a few frames to change before the next copy tests its
                // labels.
                in.Wait(5);
            });
        d.When("the third battle's deployment", [] { return OnDeployMenu(); }, [](StepInput& in) {
            if (reports != 2) Fault("battle reports " + std::to_string(reports));
            // The resumed save's own battle, then the two played here.
            if (summaries != 3) Fault("summaries " + std::to_string(summaries));
            // The save starts with one battle fought, and the two played here make three.
            if (ScenarioState.BattlesFought != 3) Fault("battles fought " + std::to_string(ScenarioState.BattlesFought));
            // Two battles leave the date at June 1985: in this campaign it does not advance with
            // the battles.
            if (ScenarioState.Year != 85 || ScenarioState.Month != 6) Fault("the long campaign's date moved");
            if (ScenarioState.Nation[1] != 11) Fault("the enemy changed");
            in.Button(kExitGameDeploy).Wait(10).Key('Y');
        });
        d.When("back at the menu", [] { return ScreenDriver::ShowsButton(kCampaignsButton); }, [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
