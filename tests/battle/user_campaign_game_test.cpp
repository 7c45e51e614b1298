// The starter folder's user campaign as a player meets it, in the whole game
// from GameMain: CAMPAIGNS, its row, START; the introduction, the purchase,
// deployment and the turns of each node, the result texts, the summaries
// between battles and the rebuild, up to the final summary with its verdict.
#include "whole_game.h"

#include <algorithm>

#include <memory>
#include <set>

#include "game/core/shell/hexgeom.h"
#include "game/core/shell/screen_layout.h"
#include "game/data/campaign/user_campaign_record.h"

namespace whole_game {
namespace {

constexpr std::int16_t kCampaignsButton = 202;
constexpr std::int16_t kTextGoOn = 3, kDone = 999, kQuitDeploy = 6, kSummaryContinue = 1;
constexpr std::int16_t kRebuildFixAll = 101, kRebuildContinue = 102;

// What the run saw, for the checks at the final summary.
struct Seen {
    int introductions = 0;
    int summaries = 0;
    std::set<int> nodes;
    bool textPng = false;
    int auxiliaries = 0;
};
Seen gSeen;

bool OnBattleReport() { return ScreenDriver::Shows("Continue") && ScreenDriver::Shows("View Map"); }

bool OnSaveList() { return ScreenDriver::Shows("EXIT") && ScreenDriver::Shows(">> Auto-Saved Game"); }

bool OnSummary() { return ScreenDriver::Shows("CONTINUE") && ScreenDriver::ShowsButton(kSummaryContinue); }

bool OnPurchase() { return ScreenDriver::ShowsButton(kDone) && ScreenDriver::Shows("ARMOUR"); }

// One of the screens React knows is up.
bool Recognised(ScreenDriver&)
{
    return (ScreenDriver::Shows("Start") && ScreenDriver::ShowsButton(kTextGoOn)) || ScreenDriver::Shows("Go On") ||
           OnPurchase() || ScreenDriver::Shows("HUMAN DEPLOY") || ScreenDriver::Shows("START TURN") ||
           OnOrdersScreen() || OnBattleReport() ||
           (ScreenDriver::ShowsButton(kRebuildFixAll) && ScreenDriver::ShowsButton(kRebuildContinue)) ||
           OnSaveList() ||
           OnSummary();
}

// The defending side 1 stands by the victory hexes it holds, not far off in a corner.
void ExpectDefenderByItsHexes()
{
    constexpr int kNear = 8;
    for (int n = 0; n < UnitCount; ++n) {
        if (!gUnit[n].InUse || gUnit[n].Side != 1 || gLoc[n].X < 0) continue;
        int nearest = 1 << 20;
        for (int v = 0; v < kVictoryHexes; ++v)
            if (ScenarioState.VictoryHexTable.Owner[v] == 1 && ScenarioState.VictoryHexTable.X[v] < MapWidth)
                nearest = std::min<int>(nearest, HexDistance(gLoc[n].X, gLoc[n].Y, ScenarioState.VictoryHexTable.X[v],
                                                             ScenarioState.VictoryHexTable.Y[v]));
        if (nearest > kNear)
            Fault(std::string("node ") + std::to_string(ScenarioState.CampaignNode) + ": the defender's " + gUnit[n].Name +
                  " stands " + std::to_string(nearest) + " hexes from its victory hexes");
    }
}

// One step of whatever screen the campaign shows now; false when none is up.
bool React(StepInput& in)
{
    if (OnSaveList()) {
        in.Button(kEscapeButtonId).Wait(20);
    } else if (ScreenDriver::Shows("Start") && ScreenDriver::ShowsButton(kTextGoOn)) {
        ++gSeen.introductions;
        gSeen.nodes.insert(ScenarioState.CampaignNode);
        if (!gSeen.textPng) WriteFramePng("user_campaign_text.png");
        gSeen.textPng = true;
        in.Button(kTextGoOn).Wait(20);
    } else if (ScreenDriver::Shows("Go On")) {
        in.Button(kTextGoOn).Wait(20);
    } else if (OnPurchase()) {
        for (int n = 0; n < UnitCount; ++n)
            if (gUnit[n].InUse && gUnit[n].Side == 0 && gUnit[n].AuxStatus != 0) ++gSeen.auxiliaries;
        in.Button(kDone).Wait(20);
    } else if (ScreenDriver::Shows("HUMAN DEPLOY")) {
        ExpectDefenderByItsHexes();
        in.Button(kQuitDeploy).Wait(20);
    } else if (ScreenDriver::Shows("START TURN")) {
        in.Button(2).Wait(20);
    } else if (OnOrdersScreen()) {
        in.Wait(20).Key('Q').Wait(30).Key('Y').Wait(20);
    } else if (OnBattleReport()) {
        in.Button(kEscapeButtonId).Wait(20);
    } else if (ScreenDriver::ShowsButton(kRebuildFixAll) && ScreenDriver::ShowsButton(kRebuildContinue)) {
        in.Button(kRebuildContinue).Wait(20);
    } else if (OnSummary()) {
        ++gSeen.summaries;
        in.Button(kSummaryContinue).Wait(20);
    } else {
        return false;
    }
    return true;
}

class UserCampaignGame : public WholeGame {};

TEST_F(UserCampaignGame, TheStarterCampaignIsPlayedFromTheMenuToItsFinalSummary)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        ScreenDriver* driver = &d;
        d.When("the opening menu", [] { return ScreenDriver::ShowsButton(kCampaignsButton); },
               [](StepInput& in) { in.Button(kCampaignsButton); });
        const std::string label = ListRowLabel(ListUserCampaigns, 0);
        d.When("the user campaign list", [label] { return ScreenDriver::Shows(label.c_str()); },
               [](StepInput& in) { in.Button(kFirstRow).Wait(10).Button(kStartButton); });
        // Each node: introduction, purchase, deployment, three turns, report,
        // result text, save list, summary, and the rebuild before the next.
        auto finished = std::make_shared<bool>(false);
        for (int step = 0; step < 400; ++step)
            d.When("campaign step " + std::to_string(step),
                   [finished, driver] {
                       if (*finished) return true;
                       return Recognised(*driver);
                   },
                   [finished, driver](StepInput& in) {
                       if (*finished) return;
                       // The summary once a link has ended the campaign: the final one.
                       if (ScenarioState.CampaignNode >= kUserCampaignEnd && OnSummary()) {
                           *finished = true;
                           WriteFramePng("user_campaign_final_summary.png");
                           // Node 0 leads to node 1 or 2, node 1 to 2, and node 2 ends it.
                           const int fought = ScenarioState.BattlesFought;
                           if (fought < 2 || fought > 3) Fault("battles fought " + std::to_string(fought));
                           if (gSeen.nodes.count(2) == 0) Fault("node 2 was never reached");
                           if (gSeen.introductions != fought)
                               Fault("introductions " + std::to_string(gSeen.introductions));
                           if (gSeen.summaries != fought - 1)
                               Fault("summaries between battles " + std::to_string(gSeen.summaries));
                           if (gSeen.auxiliaries == 0) Fault("no auxiliary unit joined a later node");
                           if (gCampNum != 3) Fault("the campaign kind " + std::to_string(gCampNum));
                           if (ColoursIn(340, 262, 460, 275).size() < 2) Fault("no verdict drawn on the final summary");
                           in.Button(kSummaryContinue);
                           return;
                       }
                       React(in);
                   });
        d.When("back at the menu", [] { return ScreenDriver::ShowsButton(kCampaignsButton) || ScreenDriver::ShowsButton(203); },
               [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
