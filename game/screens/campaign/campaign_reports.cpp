#include "game/screens/campaign/campaign_reports.h"

#include "game/data/records/unit_slots.h"
#include "game/rules/battle/leader_titles.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/view/map/tactical_map.h"
#include "game/view/battle/unit_info_panels.h"
#include "platform/draw_primitives.h"

#include "game/rules/campaign/campaign_forces.h"
#include "game/data/ob/slots.h"
#include "game/rules/units/campaign_core_update.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/data/shell/waits.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/screen_layout.h"
#include "game/data/flow/battle_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"
#include "game/rules/setup/battle_score.h"
#include "game/screens/battle/map_review.h"
#include "game/screens/battle/orders_screen.h"
#include "game/screens/battle/unit_roster.h"
#include "game/screens/shell/text_page_screens.h"
#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_pages.h"

namespace {

constexpr std::int16_t kPlayer1Units = 1, kPlayer2Units = 2, kViewMap = 3;
constexpr std::int16_t kTextButton = 8;
constexpr int kEmailCampaign = 5;
constexpr std::uint8_t kEmailReportStep = 12;
constexpr std::uint8_t kTitleInk = 14, kTextInk = 13, kScoreInk = 11;

struct LossRow {
    std::int16_t y;
    const char* label;
    int category;  // -1: men
};
constexpr LossRow kLossRows[] = {
    {120, "Men", -1},          {130, "Artillery", 3}, {140, "Soft Vehicles", 6},
    {150, "APCs", 2},          {160, "AFVs", 1},      {170, "Air Transports/Helos", 9},
    {180, "Aircraft", 8},
};

void DrawBattleReport(bool full)
{
    ClearButtonHelp();
    ActivatePanel(&SharedPanel);
    DrawBackgroundShape("biglcd2.shp");
    SelectButtonSheet("battle.shp");
    CurrentPane = kPaneWholeScreen;
    SetStatusLineAtTop();
    CreatePanel(&SharedPanel, 110, 330, -1, "");
    SelectFont(kQdFont4);
    SetPlainInk(kTitleInk);
    PrintAt(230, 60, "BATTLE REPORT");
    SetPlainInk(kTextInk);
    PrintAt(199, 85, "   %-15.15s   %-15.15s", SideNationShortName(0), SideNationShortName(1));
    PrintAt(199, 95, "  Player 1 Losses   Player 2 Losses");
    PrintAt(199, 105, "  battle : total    battle : total");
    for (const LossRow& row : kLossRows) {
        PrintAt(70, row.y, "%s", row.label);
        if (row.category < 0)
            PrintAt(220, row.y, "%5d : %5d     %5d : %5d", MenLostThisBattle(0), MenLostTotal(0), MenLostThisBattle(1),
                    MenLostTotal(1));
        else
            PrintAt(220, row.y, "%5d : %5d     %5d : %5d", UnitsLostThisBattle(0, row.category),
                    UnitsLostTotal(0, row.category), UnitsLostThisBattle(1, row.category),
                    UnitsLostTotal(1, row.category));
    }
    SetPlainInk(kScoreInk);
    PrintAt(70, 250, "SCORE");
    PrintAt(70, 260, "%-20s %6u ", SideNationShortName(0), VictoryPoints(0));
    PrintAt(70, 270, "%-20s %6u ", SideNationShortName(1), VictoryPoints(1));
    const fmt::ShapeSheet* shapes = CurrentButtonShapes();
    AddShapeTextButton(&SharedPanel, kEscapeButtonId, 48, 400, shapes, kTextButton, "Continue");
    SetButtonHelp(kEscapeButtonId, "Exit this screen.");
    if (full) {
        AddShapeTextButton(&SharedPanel, kPlayer1Units, 183, 400, shapes, kTextButton, "Player 1");
        AddShapeTextButton(&SharedPanel, kPlayer2Units, 318, 400, shapes, kTextButton, "Player 2");
        AddShapeTextButton(&SharedPanel, kViewMap, 453, 400, shapes, kTextButton, "View Map");
        SetButtonHelp(kPlayer1Units, "View player one's units.");
        SetButtonHelp(kPlayer2Units, "View player two's units.");
        SetButtonHelp(kViewMap, "Review the end of battle positions of both players");
    }
    PumpAndRefresh();
}

// The level whose text the player reads after a battle outside the campaigns
// that have texts of their own.
std::int16_t ReportedLevel()
{
    if (ControlMode == 1) return ResultLevel(0);
    if (ControlMode == 0) return ResultLevel(1);
    return CampaignBattle == 0 && ScenarioState.BattlePhase == PhaseReportOnly9 ? ResultLevel(1) : ResultLevel(0);
}

void ShowResultText()
{
    if (gCampNum == 0 || gCampNum == 1) {
        ShowScenarioTextPages(static_cast<std::int16_t>(1003 + ReportedLevel()));
        return;
    }
    const std::int16_t level = ResultLevel(0);
    const std::int16_t n = level <= 0 ? 1 : level == 1 ? 2 : 3;
    ShowCampaignTextPages(gCampNum, static_cast<std::int16_t>(ScenarioState.LocationId + 1), n, "Go on", 0);
}

} // namespace

void BattleReportScreen()
{
    if (PlayerEndedGameFlag && !gSettings.FLAGCheatOn) return;
    ClearActivePanels();
    ResetBattleFlags();
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    StopPaletteCycling();
    ResetPointer();
    const bool full = gCampNum != kEmailCampaign;
    if (!(ScenarioState.BattlePhase == kEmailReportStep && gCampNum == kEmailCampaign)) WorkOutResultLevels();
    // Run headless (no window and no script), the report is taken as read.
    if (!ScreenInputAvailable()) return;
    bool redraw = true;
    for (;;) {
        if (redraw) DrawBattleReport(full);
        redraw = false;
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(0, 0);
        if (id == kEscapeButtonId) break;
        if (full && (id == kPlayer1Units || id == kPlayer2Units)) {
            UnitRosterScreen(static_cast<std::int16_t>(id - kPlayer1Units), 0);
            redraw = true;
        } else if (full && id == kViewMap) {
            ShowMapReview();
            redraw = true;
        }
        PumpAndRefresh();
    }
    ShowResultText();
    DrawTiledBackground(0);
    ClosePanel(&SharedPanel);
}

void ShowAuxiliaryRuleMessage(std::int16_t code)
{
    static const char* const kMessages[] = {
        "This option is not available for 'Fixed Auxiliary' units in deployment",
        "Loading/unloading is not available for 'Fixed Auxiliary' units in deployment",
        "HQ option is not available for Auxiliary units",
        "Cannot change deployment position of 'Fixed Auxiliary' units",
        "Cannot change deployment facing of 'Fixed Auxiliary' units",
        "The HQ unit will NOT form part of the auxiliary troops for the User Campaign scenario - ignored",
        "Auxiliary status is only valid for the Human player in User Campaign scenarios - ignored",
    };
    // The rule's bar has a fill of its own (colour 15), unlike the battle's messages.
    constexpr std::uint8_t kRuleBar = 15;
    ClearMessageBar();
    FillPaneRecorded(kPaneMessageBar, kRuleBar);
    PrintAt(3, 3, "%s", kMessages[code >= 1 && code <= 6 ? code : 0]);
    PresentScreen();
    WaitMs(1000);
}

namespace {

constexpr std::uint8_t kBoxOutline = 14;
constexpr std::int16_t kPromoted = 1, kSilentChange = 2;

// A box of the map pane cleared to black and outlined.
void ClearedBox(int x0, int y0, int x1, int y1)
{
    const plat::Pane& pane = gPanes[kPaneMapView];
    plat::FillRect(pane, plat::Rect{x0, y0, x1, y1}, 0);
    plat::DrawLine(pane, x0, y0, x1, y0, kBoxOutline);
    plat::DrawLine(pane, x0, y1, x1, y1, kBoxOutline);
    plat::DrawLine(pane, x0, y0, x0, y1, kBoxOutline);
    plat::DrawLine(pane, x1, y0, x1, y1, kBoxOutline);
}

void Rating(std::int16_t y, const char* label, int value, const char* format)
{
    PrintAt(208, y, "%s", label);
    PrintAt(310, y, format, value);
}

} // namespace

// The unit's leader has the unit's number.
void ShowLeaderChange(std::int16_t unit, std::int16_t formation, std::int16_t value, std::int16_t kind)
{
    if (kind == kSilentChange || !IsUnitSlot(unit)) return;
    const std::int16_t leader = unit;
    const UnitRecord& u = gUnit[unit];
    if (u.AuxStatus > 0 || !u.InUse || gEmail.Password[0][0] != '\0' || gEmail.Password[1][0] != '\0') return;
    if (!ScreenInputAvailable()) return;
    const LeaderRecord& l = gLeader[leader];
    CurrentPane = kPaneMapView;
    ClearedBox(200, 30, 340, 190);
    SelectFont(kQdFont4);
    SetPlainInk(kTextInk);
    if (kind == kPromoted) PrintAt(208, 40, "LEADER PROMOTED\n");
    PrintAt(208, 52, "Leader %u\n", static_cast<unsigned>(leader));
    PrintAt(208, 62, "%s %.15s\n\n", LeaderRankTitle(leader), l.Name);
    Rating(82, "Rally", l.Rally, " %d\n");
    Rating(92, "Inf Command", l.Command[0], " %d\n");
    Rating(102, "Art Command", l.Command[1], " %d\n");
    Rating(112, "Arm Command", l.Command[2], " %d\n");
    Rating(122, "Kills", l.Kills, " %d\n\n");
    if (value > 199) PrintAt(208, 142, "Formation %s", FormationLetters(formation));
    else PrintAt(208, 142, "Unit %s%d", FormationLetters(u.Formation), u.FormationSlot);
    PresentScreen();
    WaitMs(1500);
    CurrentPane = kPaneWholeScreen;
}

// The between-battle update runs on a fresh screen with no battle flags left over.
void PrepareCoreUpdateScreen()
{
    ApplyScreenLayout();
    ResetBattleFlags();
    ClosePanel(&SharedPanel);
}

void RedrawCoreUpdateBackground() { DrawTiledBackground(0); }

void UnitImprovementReport(std::int16_t unit)
{
    if (!IsUnitSlot(unit) || !ScreenInputAvailable()) return;
    const UnitRecord& u = gUnit[unit];
    CurrentPane = kPaneMapView;
    plat::FillPane(gPanes[kPaneWholeScreen], 0);
    RedrawTacticalMap(0, 0);
    ClearedBox(160, 30, 450, 190);
    SelectFont(kQdFont4);
    SetPlainInk(kTextInk);
    PrintAt(168, 40, "%s%d> %.15s improves\n\n", FormationLetters(u.Formation), u.FormationSlot, u.Name);
    const int e = u.Experience;
    const char* grade = e < 50 ? "and is a green unit\n" : e < 80 ? "and is an average unit\n"
                      : e < 100 ? "and is veteran unit\n" : "and is an elite unit\n";
    PrintAt(168, 60, "%s", grade);
    PrintAt(168, 70, "\nExperience : %d\n\n", e);
    if (u.Status != StatusDestroyed && !u.OffMap) DrawUnitDataPanel(168, 100, unit, 0, 0);
    DrawShapeFrame(kPaneMapView, &gResources.sheets[kActMenu], static_cast<std::int16_t>(e < 50 ? 6 : e < 80 ? 7 : e < 100 ? 8 : 9),
                   168 + 220, 40);
    PumpAndRefreshPane(kPaneMapView);
    WaitMsOrInput(1000);
    PauseForMessage(500);
    CurrentPane = kPaneWholeScreen;
}
