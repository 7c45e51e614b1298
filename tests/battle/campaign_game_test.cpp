// The campaigns as a player meets them, in the whole game from GameMain:
// GENERATE opens CAMPAIGN SET UP, whose choices CONTINUE writes into the
// campaign; the starter folder's saved long campaign resumes from the
// saved-games list with the summary between battles and the rebuild screen.
#include "whole_game.h"

#include <set>

#include "game/core/shell/screen_layout.h"
#include "game/data/campaign/user_campaign_record.h"
#include "game/rules/campaign/campaign_rules.h"

namespace whole_game {
namespace {

// Drives two campaign scenarios through the whole game by scripted steps, each a condition on what
// the screen shows followed by clicks or keys. The steps run in the order they are queued, so each
// one relies on the screen the one before it opened. The play happens inside EXPECT_EXIT, whose
// statement runs in a child process. State reached there is lost to the parent, so the steps check
// the globals, printed text and pixels themselves and report through Fault, and the parent sees
// just the exit code.
constexpr std::int16_t kCampaignsButton = 202, kGenerate = 801;
constexpr std::int16_t kMoreBattles = 300, kHarder = 400, kLocation = 2000, kSetupContinue = 199;
constexpr std::int16_t kRebuildFixAll = 101, kRebuildContinue = 102, kSummaryContinue = 1;

// The colours of the presented frame in the rectangle of the 640 x 480 layout.
std::set<int> ColoursIn(int x0, int y0, int x1, int y1)
{
    // The rectangle is given in layout coordinates, so the origin of the layout within the frame
    // has to be added before pixels are read.
    int ox = 0, oy = 0;
    GetScreenOrigin(gScreenLayout, ox, oy);
    const plat::CapturedFrame& f = GameWindowLayer().LastFrame();
    std::set<int> colours;
    // The far edges are excluded and clipped to the frame: 170..214 by 384..400 covers 44 x 16
    // pixels. A rectangle wholly past the right or bottom edge yields an empty set, which fails
    // the callers' minimum counts too.
    for (int y = oy + y0; y < oy + y1 && y < f.height; ++y)
        for (int x = ox + x0; x < ox + x1 && x < f.width; ++x) colours.insert(f.pixels[static_cast<std::size_t>(y * f.width + x)]);
    return colours;
}

// The purchase screen: its DONE and ARMOUR buttons.
bool OnPurchase() { return ScreenDriver::ShowsButton(999) && ScreenDriver::Shows("ARMOUR"); }

// Adds nothing to WholeGame; it gives these tests a suite name of their own.
class CampaignGame : public WholeGame {};

TEST_F(CampaignGame, GenerateOpensTheSetUpWhoseContinueWritesTheCampaign)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        // The conditions are called later, while the game runs, so they hold the driver's address
        // by value.
        ScreenDriver* driver = &d;
        d.When("the opening menu", [] { return ScreenDriver::ShowsButton(kCampaignsButton); },
               [](StepInput& in) { in.Button(kCampaignsButton); });
        d.When("campaign mode", [] { return ScreenDriver::ShowsButton(kGenerate); },
               [](StepInput& in) { in.Button(kGenerate); });
        // WasPrinted looks back over the text printed so far, while ShowsButton looks at the
        // present screen. Both are needed to know that the set-up is open and can take clicks.
        d.When("CAMPAIGN SET UP", [driver] { return driver->WasPrinted("CAMPAIGN SET UP") && ScreenDriver::ShowsButton(kMoreBattles); },
               [](StepInput& in) { in.Button(kMoreBattles).Wait(10).Button(kHarder).Wait(10).Button(kLocation).Wait(10); });
        d.When("the set-up chosen", [driver] { return driver->WasPrinted("11") && driver->PrintedContaining("Hard (repair"); },
               [](StepInput& in) {
                   WriteFramePng("campaign_setup.png");
                   // One colour means a flat, empty area, so two are the least that prove a
                   // picture was drawn there.
                   if (ColoursIn(170, 384, 214, 400).size() < 2) Fault("the battles box (frame 285) is not drawn");
                   if (ColoursIn(40, 320, 80, 345).size() < 2) Fault("player 1's flag is not drawn");
                   in.Button(kSetupContinue);
               });
        d.When("the first purchase, left with EXIT", OnPurchase, [](StepInput& in) { in.Button(kEscapeButtonId); });
        // Leaving the purchase may lead to campaign mode or to the opening menu, so a button of
        // either one will do.
        d.When("back at the menu after the first purchase", [] { return ScreenDriver::ShowsButton(kGenerate) || ScreenDriver::ShowsButton(kCampaignsButton); },
               [](StepInput&) {
                   const ScenarioRecord& s = ScenarioState;
                   if (s.BattleCount != 11) Fault("battles " + std::to_string(s.BattleCount));
                   if (s.Difficulty != 1) Fault("difficulty " + std::to_string(s.Difficulty));
                   // Integer division drops the remainder: 500 / 11 gives 45. The 5 equals the
                   // span of the default dates checked next, month 4 to month 9.
                   if (s.DateStep != 5 * 100 / 11) Fault("date step " + std::to_string(s.DateStep));
                   if (s.StartMonth != 4 || s.StartYear != 76 || s.EndMonth != 9 || s.EndYear != 76) Fault("the default dates");
                   if (s.PlayerNations[0] != 11 || s.PlayerNations[3] != 30) Fault("the default nations");
                   if (s.CampaignLocation != 0) Fault("the location choice " + std::to_string(s.CampaignLocation));
                   if (s.Nation[0] != 11) Fault("side 0 takes player 1's nation");
                   // The pick among the opponents is not fixed by this test, so each of three
                   // nations is accepted; 30 is the one checked above as PlayerNations[3].
                   if (s.Nation[1] != 7 && s.Nation[1] != 12 && s.Nation[1] != 30) Fault("the enemy is one of players 2..4");
                   if (s.CampaignFlag != 0) Fault("a cancelled first purchase starts no campaign");
               });
    }), ::testing::ExitedWithCode(0), "");
}

TEST_F(CampaignGame, TheSavedLongCampaignResumesWithItsSummaryAndRebuild)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        ScreenDriver* driver = &d;
        d.When("saved games", [] { return ScreenDriver::ShowsButton(kSavedGamesRotation); },
               [](StepInput& in) { in.Button(kSavedGamesRotation); });
        // The text proves that the list is up, but the click goes to a fixed position, the second
        // row. A change in the order of the starter folder's saves would load another game.
        d.When("the long campaign", [] { return ScreenDriver::Shows("Long campaign: U.S.Army vs Russia, 6/1985"); },
               [](StepInput& in) { in.Button(kFirstRow + 1).Wait(10).Button(kStartButton); });
        d.When("player control", [] { return ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) { in.Button(kControlContinue); });
        d.When("the summary", [driver] { return driver->WasPrinted("CAMPAIGN SUMMARY\n") && ScreenDriver::ShowsButton(kSummaryContinue); },
               [driver](StepInput& in) {
                   WriteFramePng("long_campaign_summary.png");
                   if (!driver->WasPrinted("Date: 6/1985\n")) Fault("the summary's date");
                   if (!driver->WasPrinted("marginal victory")) Fault("the last result");
                   if (ColoursIn(50, 95, 150, 180).size() < 3) Fault("no unit photo on the summary's left");
                   if (ScenarioState.BattlesFought != 1) Fault("battles fought " + std::to_string(ScenarioState.BattlesFought));
                   if (gCampNum != 4) Fault("the campaign kind");
                   in.Button(kSummaryContinue);
               });
        // Static so that the last step's lambda, which captures nothing, can read what this step
        // wrote. The value -1 means that the rebuild screen was not shown.
        static std::int32_t moneyAtRebuild = -1;
        d.When("the rebuild (or a special battle's purchase)",
               [] { return ScreenDriver::ShowsButton(kRebuildFixAll) || ScreenDriver::ShowsButton(kCampaignsButton); },
               [driver](StepInput& in) {
                   // Without the rebuild there is nothing to press. The money stays -1, which
                   // turns off the repair checks at the end.
                   if (!ScreenDriver::ShowsButton(kRebuildFixAll)) return;
                   WriteFramePng("long_campaign_rebuild.png");
                   // Taken before Fix All is pressed, so that the repairs cannot lower the figure
                   // compared with 400 later.
                   moneyAtRebuild = gMoney;
                   if (!driver->PrintedContaining("SELECT UNIT TO REBUILD     Points: ")) Fault("the rebuild's title");
                   if (!driver->PrintedContaining("Fix Cost  20")) Fault("a damaged unit's fix cost");
                   in.Button(kRebuildFixAll).Wait(20).Button(kRebuildContinue);
               });
        d.When("the next battle's purchase, left with EXIT", OnPurchase, [](StepInput& in) { in.Button(kEscapeButtonId); });
        d.When("back at the menu", [] { return ScreenDriver::ShowsButton(kCampaignsButton); }, [](StepInput&) {
            if (moneyAtRebuild >= 0 && moneyAtRebuild <= 400) Fault("the battle earned no repair points");
            // Just side 0's units in use count; damage on the enemy's units is no concern of Fix
            // All.
            for (int n = 0; n < kMaxUnits; ++n)
                if (moneyAtRebuild >= 0 && gUnit[n].InUse && gUnit[n].Side == 0 && gUnit[n].Damage != 0)
                    Fault("Fix All left damage on " + std::string(gUnit[n].Name));
            // Year holds two digits: 85 is the 1985 that the summary printed.
            if (ScenarioState.Year != 85) Fault("the long campaign's date moved");
            if (ScenarioState.Nation[1] != 11) Fault("the enemy changed");
        });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
