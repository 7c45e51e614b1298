/*
 * Shows the outcome of an ended battle: it works out the result levels, draws losses and victory
 * points for both sides, and then leads the player to a closing text chosen by result level.
 * BattleReportScreen owns the flow, and its loop calls DrawBattleReport again only after a
 * sub-screen has covered the report. The result levels have to be in place before ShowResultText
 * reads them; one step of campaign 5 takes them as they already stand.
 */
#include "game/screens/flow/battle_report.h"

#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/flow/battle_state.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/leader_titles.h"
#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/setup/battle_score.h"
#include "game/rules/units/campaign_core_update.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

#include "game/screens/battle/map_review.h"
#include "game/screens/battle/orders_screen.h"
#include "game/screens/battle/unit_roster.h"
#include "game/screens/pages/text_page_screens.h"

namespace {

// UnitRosterScreen gets its side as the button id less kPlayer1Units, so the two unit ids must
// stay consecutive: 2 - 1 gives side 1.
constexpr std::int16_t kPlayer1Units = 1, kPlayer2Units = 2, kViewMap = 3;
constexpr std::int16_t kTextButton = 8;
constexpr int kEmailCampaign = 5;
constexpr std::uint8_t kEmailReportStep = 12;
constexpr std::uint8_t kTitleInk = 14, kTextInk = 13, kScoreInk = 11;

// One line of the loss table. A negative category selects the MenLost counts; any other value is
// handed to the UnitsLost functions as their category.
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

// Rebuilds the whole screen, hover help and shared panel included, so it can simply be called
// again after the roster or the map review. With full false, Continue is the only button.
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
    // The format both pads and cuts each name to 15 characters, so a long nation name cannot push
    // the second column away from the headings below.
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

// Campaigns 0 and 1 read scenario page 1003 plus the level, so level 2 opens page 1005. Other
// campaigns fold side 0's level into three texts (0 or less gives 1, 1 gives 2, 2 or more gives 3)
// and pass the location id plus one.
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
    // A game the player ended gets no report unless the cheat flag is on. This leaves before the
    // battle flags are reset and the result levels worked out.
    if (PlayerEndedGameFlag && !gSettings.FLAGCheatOn) return;
    ClearActivePanels();
    ResetBattleFlags();
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    StopPaletteCycling();
    ResetPointer();
    const bool full = gCampNum != kEmailCampaign;
    // Done ahead of the headless return, so a run without a screen still gets its result levels.
    // Campaign 5 at step 12 keeps the levels it has.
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
