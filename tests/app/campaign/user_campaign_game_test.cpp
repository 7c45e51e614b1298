// The starter folder's user campaign as a player meets it, in the whole game
// from GameMain: CAMPAIGNS, its row, START; the introduction, the purchase,
// deployment and the turns of each node, the result texts, the summaries
// between battles and the rebuild, up to the final summary with its verdict.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/campaign/user_campaign_record.h"

#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

constexpr std::int16_t kCampaignsButton = 202;
constexpr std::int16_t kTextGoOn = 3, kDone = 999, kQuitDeploy = 6, kSummaryContinue = 1;
constexpr std::int16_t kRebuildFixAll = 101, kRebuildContinue = 102;
constexpr std::int16_t kExitGame = 5, kOrdersEndGame = 219;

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

// The opening menu, or its campaign choice the player left from.
bool AtTheMenu() { return ScreenDriver::ShowsButton(kCampaignsButton) || ScreenDriver::ShowsButton(203); }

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

// The opening menu, CAMPAIGNS, the starter campaign's row and START, its
// introduction, the opening purchase and the deployment, up to START TURN.
void StartTheStarterCampaign(ScreenDriver& d)
{
    d.When("the opening menu", [] { return ScreenDriver::ShowsButton(kCampaignsButton); },
           [](StepInput& in) { in.Button(kCampaignsButton); });
    const std::string label = ListRowLabel(ListUserCampaigns, 0);
    d.When("the user campaign list", [label] { return ScreenDriver::Shows(label.c_str()); },
           [](StepInput& in) { in.Button(kFirstRow).Wait(10).Button(kStartButton); });
    d.When("the introduction", [] { return ScreenDriver::Shows("Start") && ScreenDriver::ShowsButton(kTextGoOn); },
           [](StepInput& in) { in.Button(kTextGoOn).Wait(20); });
    d.When("the opening purchase", [] { return OnPurchase(); }, [](StepInput& in) { in.Button(kDone).Wait(20); });
    d.When("the deployment", [] { return ScreenDriver::Shows("HUMAN DEPLOY"); },
           [](StepInput& in) { in.Button(kQuitDeploy).Wait(20); });
}

// Who plays each side, as the player finds it on the turn menu or the map.
void CheckThePlayerCommands(const char* where)
{
    if (ControlMode != 1) Fault(std::string(where) + ": the control mode " + std::to_string(ControlMode));
    if (ComputerSide[0] != 0) Fault(std::string(where) + ": the computer plays side 0");
    for (int f = 0; f < kWayFormations; ++f)
        if (gForm[f].InUse && gForm[f].Side == 0 && gFormCon[f] != 0)
            Fault(std::string(where) + ": side 0's formation " + std::to_string(f) + " is under the computer");
}

std::vector<Hex> gSide0Hexes;

void KeepSide0Hexes()
{
    gSide0Hexes.assign(kMaxUnits, Hex{-1, -1});
    for (int n = 0; n < UnitCount; ++n)
        if (gUnit[n].InUse && gUnit[n].Side == 0) gSide0Hexes[n] = {gLoc[n].X, gLoc[n].Y};
}

// A unit that the player gave no order moves only when it falls back or flees.
int Side0UnitsMoved()
{
    int moved = 0;
    for (int n = 0; n < UnitCount && n < static_cast<int>(gSide0Hexes.size()); ++n) {
        const UnitRecord& u = gUnit[n];
        if (!u.InUse || u.Side != 0 || u.Status >= StatusRetreating || gSide0Hexes[n].x < 0) continue;
        if (gLoc[n].X != gSide0Hexes[n].x || gLoc[n].Y != gSide0Hexes[n].y) ++moved;
    }
    return moved;
}

// The node battle is read from its file after the campaign chose who plays:
// the player still commands side 0 on both turns, and with no orders given
// none of his units moves.
TEST_F(UserCampaignGame, InANodeBattleTheComputerPlaysOnlyTheEnemy)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartTheStarterCampaign(d);
        d.When("the turn menu", [] { return ScreenDriver::Shows("START TURN"); }, [](StepInput& in) {
            CheckThePlayerCommands("turn 1's menu");
            in.Button(kStartTurn).Wait(20);
        });
        d.When("turn 1's orders", [] { return OnOrdersScreen(); }, [](StepInput& in) {
            CheckThePlayerCommands("turn 1's orders");
            KeepSide0Hexes();
            in.Wait(20).Key('Q').Wait(30).Key('Y').Wait(20);
        });
        d.When("turn 2's orders", [] { return OnOrdersScreen() && ScenarioState.Turn >= 2; }, [](StepInput& in) {
            CheckThePlayerCommands("turn 2's orders");
            if (const int moved = Side0UnitsMoved()) Fault(std::to_string(moved) + " side-0 units moved without orders");
            in.Wait(20).Button(kOrdersEndGame).Wait(30).Key('Y').Wait(20);
        });
        d.When("back at the menu", [] { return AtTheMenu(); }, [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

// EXIT GAME on the turn menu leaves the campaign at once: no report, no
// result text and no summary, and the opening menu comes back.
TEST_F(UserCampaignGame, ExitGameOnTheTurnMenuReturnsToTheOpeningMenu)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartTheStarterCampaign(d);
        d.When("the turn menu", [] { return ScreenDriver::Shows("START TURN"); },
               [](StepInput& in) { in.Button(kExitGame).Wait(10).Key('Y').Wait(20); });
        d.When("the next screen", [] {
                   return AtTheMenu() || OnBattleReport() || OnSummary() || ScreenDriver::Shows("Go On") || OnSaveList();
               },
               [](StepInput&) {
                   if (!AtTheMenu()) Fault("the campaign went on after EXIT GAME");
                   if (ScenarioState.BattlesFought != 0) Fault("battles fought " + std::to_string(ScenarioState.BattlesFought));
                   if (ScenarioState.CampaignNode != 0) Fault("the campaign moved to node " + std::to_string(ScenarioState.CampaignNode));
               });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
