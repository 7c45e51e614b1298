// The game played through as a player meets it, from GameMain and the
// opening menu: BATTLE against the computer (the set-up, the nation pick of
// the purchase, the purchase, the deployment, the computer's half-turns, the
// battle report), then back at the menu a generated campaign of the fewest
// battles its set-up allows, each battle fought to its end, to the final
// summary. Each screen on the way is written as a PNG and checked in the frame.
#include <set>

#include "platform/window_messages.h"

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/setup/setup_state.h"

#include "game/rules/computer/computer_state.h"
#include "game/rules/setup/nation_grid.h"

#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

constexpr std::int16_t kBattleButton = 4, kCampaignsButton = 202, kGenerate = 801;
constexpr std::int16_t kPlayerFlag0 = 1000, kPlayerFlag1 = 1001, kNextDecade = 238, kSetupContinue = 199;
constexpr std::int16_t kFewerBattles = 301;
constexpr std::int16_t kPurchaseDone = 999, kAllies = 7000, kPickContinue = 199, kArmour = 1001, kBuy = 2, kLeaveBuy = 4;
constexpr std::int16_t kHumanDeploy = 3, kQuitDeploy = 6, kQuitDeployScreen = 21, kQuitOrders = 4;
constexpr std::int16_t kTextContinue = 3, kRebuildContinue = 102, kSummaryContinue = 1;
constexpr std::int16_t kUSA = 12, kRussia = 11, kGB = 7;

bool OnSetup() { return ScreenDriver::ShowsButton(1900) && ScreenDriver::ShowsButton(kSetupContinue); }
bool OnPurchase() { return ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE"); }
bool OnNationPick() { return ScreenDriver::Shows("SET CAPTURED") && ScreenDriver::ShowsButton(kPickContinue); }
bool OnDeployMenu() { return ScreenDriver::Shows("HUMAN DEPLOY"); }
bool OnDeployScreen() { return ScreenDriver::ShowsButton(kQuitDeployScreen) && !OnDeployMenu(); }
bool OnRebuild() { return ScreenDriver::Shows("Fix All") && ScreenDriver::ShowsButton(kRebuildContinue); }
bool OnReport() { return ScreenDriver::Shows("View Map"); }
bool OnMenu() { return ScreenDriver::ShowsButton(kCampaignsButton) && ScreenDriver::ShowsButton(kBattleButton); }

// Pixels of the presented frame's rectangle (in the 640 x 480 layout) that
// differ from its top-left pixel.
int InkIn(int x0, int y0, int x1, int y1)
{
    int ox = 0, oy = 0;
    GetScreenOrigin(gScreenLayout, ox, oy);
    const plat::CapturedFrame& f = GameWindowLayer().LastFrame();
    const std::uint8_t background = f.pixels[static_cast<std::size_t>((oy + y0) * f.width + ox + x0)];
    int ink = 0;
    for (int y = oy + y0; y < oy + y1 && y < f.height; ++y)
        for (int x = ox + x0; x < ox + x1 && x < f.width; ++x) ink += f.pixels[static_cast<std::size_t>(y * f.width + x)] != background;
    return ink;
}

// The id of the active button whose label begins with the text; -1 none.
std::int16_t ButtonLabelled(const std::string& text)
{
    for (PanelRecord* p = ActivePanels(); p != nullptr; p = p->Next)
        for (const ButtonRecord* b = p->FirstButton; b != nullptr; b = b->Next)
            if (b->Id > 0 && std::string(b->Label).rfind(text, 0) == 0) return b->Id;
    return -1;
}

// The share (in hundredths) of the rectangle's pixels that have one of its two
// commonest colours: high on a text panel's striped ground, low on the map.
int TwoColourShare(int x0, int y0, int x1, int y1)
{
    int ox = 0, oy = 0;
    GetScreenOrigin(gScreenLayout, ox, oy);
    const plat::CapturedFrame& f = GameWindowLayer().LastFrame();
    int counts[256] = {};
    int all = 0;
    for (int y = oy + y0; y < oy + y1 && y < f.height; ++y)
        for (int x = ox + x0; x < ox + x1 && x < f.width; ++x, ++all) ++counts[f.pixels[static_cast<std::size_t>(y * f.width + x)]];
    std::sort(counts, counts + 256);
    return all == 0 ? 0 : (counts[255] + counts[254]) * 100 / all;
}

int UnitsOf(int side)
{
    int n = 0;
    for (const UnitRecord& u : gUnit) n += u.InUse && u.Side == side ? 1 : 0;
    return n;
}

bool SideActed(int side)
{
    for (int n = 0; n < UnitCount; ++n)
        if (gUnit[n].InUse && gUnit[n].Side == side && (gUnit[n].MoveCount > 0 || gUnit[n].ShotsFired > 0)) return true;
    return false;
}

// What the player's side has seen of the enemy, turn by turn.
struct Contact {
    int onMap[2] = {0, 0};
    int enemyShown = 0;  // side 1 units on the map not hidden from side 0, at the most
    int nearest = 9999;  // the least distance between the sides' units on the map
};
Contact LookAtContact()
{
    Contact c;
    int shown = 0;
    for (int e = 0; e < UnitCount; ++e)
        if (gUnit[e].InUse && gUnit[e].Side <= 1 && gLoc[e].X >= 0 && gLoc[e].X < MapWidth) ++c.onMap[gUnit[e].Side];
    for (int e = 0; e < UnitCount; ++e) {
        if (!gUnit[e].InUse || gUnit[e].Side != 1 || gLoc[e].X < 0 || gLoc[e].X >= MapWidth) continue;
        shown += gLoc[e].Hidden == 0 ? 1 : 0;
        for (int o = 0; o < UnitCount; ++o)
            if (gUnit[o].InUse && gUnit[o].Side == 0 && gLoc[o].X >= 0 && gLoc[o].X < MapWidth)
                c.nearest = std::min<int>(c.nearest, HexDistance(gLoc[e].X, gLoc[e].Y, gLoc[o].X, gLoc[o].Y));
    }
    c.enemyShown = shown;
    return c;
}

// The state of the play, kept across steps (the steps run in the child).
struct PlayState {
    int part = 0;  // 0 the battle, 1 the campaign
    int reports = 0, summaries = 0, orders = 0, computerFrames = 0;
    bool settled = false;  // a report or summary waited for its frame
    bool deployShown = false, reportShown = false, finalShown = false, battleOver = false;
    int enemyEverShown = 0, nearestEver = 9999, boughtBefore = 0;
    std::uint64_t lastAct = 0;
    // The campaign's counts as the final summary showed them: the menu resets the battle state after.
    int battleCount = 0, battlesFought = 0;
} gPlay;

// The computer's half-turn in the frames the game presents while it acts:
// the first frame with side 1 moving or firing is kept and checked.
void WatchComputerHalfTurn(const plat::CapturedFrame& f)
{
    if (gPlay.computerFrames > 0 || gPlay.part != 0) return;
    if (ScenarioState.BattlePhase != PhaseSide1Turn || MapCursorHidden != 1 || !SideActed(1)) return;
    const LayoutRect& map = gScreenLayout.pane[kPaneMapView];
    int ink = 0;
    for (int y = map.y0; y <= map.y1 && y < f.height; ++y)
        for (int x = map.x0; x <= map.x1 && x < f.width; ++x) ink += f.pixels[static_cast<std::size_t>(y * f.width + x)] != 0;
    ++gPlay.computerFrames;
    std::filesystem::create_directories(KRV_TEST_OUTPUT);
    std::string error;
    plat::WritePalettePng(std::string(KRV_TEST_OUTPUT) + "/wave_computer_half_turn.png", f.width, f.height, f.pixels, f.palette, &error);
    if (ink < 2000) Fault("the computer's half-turn shows no map (" + std::to_string(ink) + " pixels)");
}

// The orders screen of the player's side: the first one is checked in the
// frame; each one ends the half-turn at once.
void OnOrders(StepInput& in)
{
    const Contact c = LookAtContact();
    gPlay.enemyEverShown = std::max(gPlay.enemyEverShown, c.enemyShown);
    gPlay.nearestEver = std::min(gPlay.nearestEver, c.nearest);
    if (gPlay.orders++ == 0) {
        WriteFramePng("wave_orders.png");
        ExpectPaneFilled("the first orders screen");
        ExpectUnitsDrawn(0, "the first orders screen");
    }
    in.Wait(20).Key('Q').Wait(10).Key('Y');
}

void OnBattleReport(StepInput& in, const ScreenDriver& d)
{
    ++gPlay.reports;
    std::fprintf(stderr, "wave: report at turn %d of %d, results %d %d, broken %d %d, units %d %d, missions %d %d, special %d\n", +ScenarioState.Turn, +ScenarioState.GameLength,
                 +ScenarioState.LastResult[0], +ScenarioState.LastResult[1], +SideBroken[0], +SideBroken[1], UnitsOf(0), UnitsOf(1), +ScenarioState.Mission[0], +ScenarioState.Mission[1], +gSpecialBattle);
    if (!gPlay.reportShown) {
        gPlay.reportShown = true;
        WriteFramePng(gPlay.part == 0 ? "wave_battle_report.png" : "wave_campaign_battle_report.png");
        if (!d.WasPrinted("BATTLE REPORT")) {
            Fault("the report has no title");
            const auto& t = d.Printed();
            for (std::size_t i = t.size() > 40 ? t.size() - 40 : 0; i < t.size(); ++i) std::fprintf(stderr, "[%s]", t[i].c_str());
        }
        if (!d.WasPrinted("  Player 1 Losses   Player 2 Losses")) Fault("the report has no losses table");
        // The left panel: the losses table on its plain ground, not the map.
        const int share = TwoColourShare(30, 40, 290, 320);
        if (ColoursIn(60, 120, 300, 190).size() < 3 || share < 85) Fault("the report is not in the frame (" + std::to_string(share) + ")");
    }
    in.Button(kEscapeButtonId);
}

// One step of whatever screen is up while battles are fought: true when it acted.
bool GoOn(StepInput& in, const ScreenDriver& d)
{
    if ((OnReport() || ScreenDriver::Shows("CONTINUE")) && !gPlay.settled) {
        gPlay.settled = true;  // the screen's first frame is presented a little after its buttons are up
        in.Wait(10);
        return true;
    }
    gPlay.settled = false;
    if (OnReport()) {
        OnBattleReport(in, d);
    } else if (ScreenDriver::Shows("Go on") || ScreenDriver::Shows("Go On")) {
        in.Button(kTextContinue);
        if (gPlay.part == 0) gPlay.battleOver = true;
    } else if (ScreenDriver::ShowsButton(kSummaryContinue) && ScreenDriver::Shows("CONTINUE") && !OnPurchase()) {
        ++gPlay.summaries;
        if (gPlay.summaries == 1) {
            WriteFramePng("wave_campaign_summary.png");
            if (!d.WasPrinted("CAMPAIGN SUMMARY\n")) Fault("the summary has no title");
            if (ColoursIn(50, 95, 150, 180).size() < 3) Fault("no unit photo on the summary's left");
        }
        if (d.WasPrinted("THE CAMPAIGN IS FINISHED !!") && !gPlay.finalShown) {
            gPlay.finalShown = true;
            gPlay.battleCount = ScenarioState.BattleCount;
            gPlay.battlesFought = ScenarioState.BattlesFought;
            WriteFramePng("wave_campaign_final_summary.png");
            if (ColoursIn(50, 95, 150, 180).size() < 3) Fault("no unit photo on the final summary");
            const int share = TwoColourShare(220, 90, 410, 270);
            if (ColoursIn(230, 140, 410, 200).size() < 3 || share < 85) Fault("the final score is not in the frame (" + std::to_string(share) + ")");
        }
        in.Button(kSummaryContinue);
    } else if (OnPurchase()) {
        in.Button(kPurchaseDone);
    } else if (OnRebuild()) {
        in.Button(kRebuildContinue);
    } else if (OnDeployMenu()) {
        in.Button(kQuitDeploy);
    } else if (ScreenDriver::Shows("START TURN")) {
        in.Button(kStartTurn);
    } else if (ScreenDriver::Shows("Password")) {
        in.Button(kSecurityContinue);
    } else if (ScreenDriver::Shows("EXIT") && ScreenDriver::Shows("NEXT") && !ScreenDriver::Shows("SORT")) {
        in.Button(kEscapeButtonId);  // the save offer
    } else if (OnOrdersScreen()) {
        OnOrders(in);
    } else if (ScreenDriver::Shows("Continue") || ScreenDriver::Shows("Attack")) {
        in.Button(1);  // a special battle's question
    } else {
        return false;
    }
    return true;
}

bool SomethingToDo()
{
    return OnReport() || ScreenDriver::Shows("Go on") || ScreenDriver::Shows("Go On") || ScreenDriver::Shows("CONTINUE") ||
           OnPurchase() || OnRebuild() || OnDeployMenu() || ScreenDriver::Shows("START TURN") || ScreenDriver::Shows("Password") ||
           ScreenDriver::Shows("NEXT") || OnOrdersScreen() || ScreenDriver::Shows("Continue") || ScreenDriver::Shows("Attack") ||
           GameWindowLayer().FrameCount() - gPlay.lastAct > 600;
}

// Steps that fight on until `over` holds; a message that waits for a key
// shows no button, so after a while without one a key is given.
template <class Over>
void FightOn(ScreenDriver& d, int steps, Over over)
{
    ScreenDriver* driver = &d;
    for (int i = 0; i < steps; ++i)
        d.When("the battles go on", [over] { return over() || SomethingToDo(); },
               [driver, over](StepInput& in) {
                   if (over()) return;
                   const bool idle = GameWindowLayer().FrameCount() - gPlay.lastAct > 600;
                   gPlay.lastAct = GameWindowLayer().FrameCount();
                   if (!GoOn(in, *driver) && idle) in.Key(plat::vk::kReturn);
                   in.Wait(5);
               });
}

class WaveAimGame : public WholeGame {};

TEST_F(WaveAimGame, ABattleAgainstTheComputerThenAGeneratedCampaignToItsFinalSummary)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.SetPatience(20000);
        ScreenDriver* driver = &d;
        gPlay = PlayState{};
        GameWindowLayer().SetPresentHook(WatchComputerHalfTurn);
        // The battle: the United States against Russia in the eighties, the computer playing Russia.
        d.When("the opening menu", [] { return OnMenu() && ScreenDriver::Shows("BATTLE"); },
               [](StepInput& in) { in.Wait(10); });
        d.When("the opening menu drawn", [] { return OnMenu(); },
               [](StepInput& in) {
                   WriteFramePng("wave_opening_menu.png");
                   if (InkIn(0, 0, 640, 480) < 10000) Fault("the opening menu is not drawn");
                   in.Button(kBattleButton);
               });
        d.When("the set-up", [] { return OnSetup(); }, [](StepInput& in) {
            in.Button(kPlayerFlag0).Wait(10).Button(GridButtonOfNation(kUSA)).Wait(10);
            in.Button(kPlayerFlag1).Wait(10).Button(GridButtonOfNation(kRussia)).Wait(10).Button(kNextDecade);
        });
        d.When("the set-up chosen", [] { return OnSetup() && ScenarioState.Nation[0] == kUSA && ScenarioState.Nation[1] == kRussia; },
               [](StepInput& in) {
                   WriteFramePng("wave_battle_setup.png");
                   if (ComputerSide[1] != 1 || ComputerSide[0] != 0) Fault("the set-up does not start against the computer");
                   if (ColoursIn(40, 320, 80, 345).size() < 2) Fault("player 1's flag is not drawn");
                   in.Button(kSetupContinue);
               });
        d.When("the purchase", [] { return OnPurchase() && UnitsOf(0) > 0; }, [](StepInput& in) {
            WriteFramePng("wave_purchase.png");
            if (InkIn(0, 60, 640, 400) < 3000) Fault("the purchase screen is empty");
            gPlay.boughtBefore = UnitsOf(0);
            in.Button(kArmour);
        });
        d.When("the armour listed", [] { return OnPurchase() && ButtonLabelled("Tank Platoon") > 0; },
               [](StepInput& in) { in.Button(ButtonLabelled("Tank Platoon")); });
        d.When("the formation's buy screen", [] { return ScreenDriver::Shows("BUY") && ScreenDriver::ShowsButton(kLeaveBuy) && !OnPurchase(); },
               [](StepInput& in) { in.Button(kBuy).Wait(20).Button(kLeaveBuy); });
        d.When("the platoon bought", [] { return OnPurchase() && UnitsOf(0) > gPlay.boughtBefore; }, [](StepInput& in) {
            WriteFramePng("wave_purchase_bought.png");
            in.Button(kAllies);
        });
        d.When("the nation pick", [] { return OnNationPick(); },
               [](StepInput& in) { in.Button(GridButtonOfNation(kGB)).Wait(10); });
        d.When("an ally picked", [] { return OnNationPick() && ScenarioState.Nation[0] == kGB; }, [](StepInput& in) {
            WriteFramePng("wave_nation_pick.png");
            if (ColoursIn(297, 325, 337, 350).size() < 2) Fault("the picked nation's flag is not drawn");
            in.Button(kPickContinue);
        });
        d.When("the purchase of the ally", [] { return OnPurchase(); }, [](StepInput& in) {
            if (HomeNation[0] != kUSA) Fault("the side's home nation changed with its ally");
            in.Button(kPurchaseDone);
        });
        d.When("the deployment menu", [] { return OnDeployMenu(); }, [](StepInput& in) {
            if (UnitsOf(1) == 0) Fault("the computer bought nothing");
            in.Button(kHumanDeploy);
        });
        d.When("the deployment", [] { return OnDeployScreen(); }, [](StepInput& in) {
            in.Wait(20);
        });
        d.When("the deployment drawn", [] { return OnDeployScreen(); }, [](StepInput& in) {
            WriteFramePng("wave_deployment.png");
            ExpectUnitsDrawn(0, "the deployment");
            in.Button(kQuitDeployScreen);
        });
        FightOn(d, 600, [] { return gPlay.battleOver && OnMenu(); });
        d.When("back at the opening menu", [] { return OnMenu(); }, [](StepInput& in) {
            if (gPlay.reports != 1) Fault("battle reports " + std::to_string(gPlay.reports));
            if (gPlay.computerFrames == 0) Fault("no frame of the computer's half-turn showed it acting");
            if (gPlay.orders < 2) Fault("orders screens " + std::to_string(gPlay.orders));
            std::fprintf(stderr, "wave: the battle: enemy units shown at most %d, nearest %d hexes\n", gPlay.enemyEverShown,
                         gPlay.nearestEver);
            gPlay.part = 1;
            gPlay.reports = 0;
            gPlay.reportShown = false;
            in.Button(kCampaignsButton);
        });
        // The generated campaign of the fewest battles.
        d.When("campaign mode", [] { return ScreenDriver::ShowsButton(kGenerate); },
               [](StepInput& in) { in.Button(kGenerate); });
        d.When("CAMPAIGN SET UP", [driver] { return driver->WasPrinted("CAMPAIGN SET UP") && ScreenDriver::ShowsButton(kFewerBattles); },
               [](StepInput& in) {
                   for (int i = 0; i < 8; ++i) in.Button(kFewerBattles).Wait(10);
               });
        d.When("the fewest battles", [driver] { return driver->WasPrinted("CAMPAIGN SET UP") && ScreenDriver::ShowsButton(kFewerBattles); },
               [](StepInput& in) {
                   WriteFramePng("wave_campaign_setup.png");
                   if (ColoursIn(170, 384, 214, 400).size() < 2) Fault("the battles box is not drawn");
                   in.Button(kSetupContinue);
               });
        FightOn(d, 2500, [] { return gPlay.finalShown && (OnMenu() || ScreenDriver::ShowsButton(kGenerate)); });
        d.When("back at the menu after the campaign", [] { return OnMenu() || ScreenDriver::ShowsButton(kGenerate); }, [](StepInput&) {
            if (!gPlay.finalShown) Fault("the final summary never came");
            if (gPlay.battleCount != 5) Fault("battles of the campaign " + std::to_string(gPlay.battleCount));
            if (gPlay.battlesFought < 5) Fault("battles fought " + std::to_string(gPlay.battlesFought));
            if (gPlay.reports < 5) Fault("campaign battle reports " + std::to_string(gPlay.reports));
            std::fprintf(stderr, "wave: all: enemy units shown at most %d, nearest %d hexes; %d summaries\n", gPlay.enemyEverShown,
                         gPlay.nearestEver, gPlay.summaries);
        });
    }), ::testing::ExitedWithCode(0), "");
}

// The computer on both sides of a battle from BATTLE on the set-up's random
// map: the sides come to contact, each seeing units of the other.
TEST_F(WaveAimGame, TheComputerOnBothSidesOfARandomMapComesToContact)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.SetPatience(2000000);
        // The first frame in which a unit of each side stands in the other's sight ends the run.
        GameWindowLayer().SetPresentHook([](const plat::CapturedFrame&) {
            bool seen[2] = {false, false};
            for (int n = 0; n < UnitCount; ++n)
                if (gUnit[n].InUse && gUnit[n].Side <= 1 && gLoc[n].X >= 0 && gLoc[n].X < MapWidth && gLoc[n].Hidden == 0)
                    seen[1 - gUnit[n].Side] = true;
            if (!seen[0] || !seen[1] || ScenarioState.Turn == 0) return;
            const Contact c = LookAtContact();
            std::fprintf(stderr, "wave: contact at turn %d of %d, visibility %d, nearest %d, shown %d\n", +ScenarioState.Turn,
                         +ScenarioState.GameLength, +ScenarioState.Visibility, c.nearest, c.enemyShown);
            WriteFramePng("wave_computer_contact.png");
            std::_Exit(Faults() == 0 ? 0 : kFailed);
        });
        d.When("the opening menu", [] { return OnMenu(); }, [](StepInput& in) { in.Button(kBattleButton); });
        d.When("the set-up", [] { return OnSetup(); },
               [](StepInput& in) { in.Button(180).Wait(10).Button(380).Wait(10).Button(480).Wait(10); });
        d.When("both sides the computer's", [] { return OnSetup() && ControlMode == 3; }, [](StepInput& in) { in.Button(kSetupContinue); });
        d.When("the battle report", [] { return OnReport(); }, [](StepInput&) { Fail("the battle ended without contact"); });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
