/*
 * Draws the full-screen pages of the e-mail campaign and holds each until the player answers. The
 * summary and the message share one frame, OpenPbemScreen, and one ending, WaitAndClose, which
 * closes the panel that the frame opened. The tallies and last results are read from ScenarioState
 * at drawing time, while the scores are worked out by PbemCampaignScore. The password page builds
 * its own frame, because AskPlayerPassword does the waiting there in place of a CONTINUE button.
 */
#include "game/screens/campaign/pbem_campaign_screens.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"

#include "game/data/flow/battle_state.h"
#include "game/data/records/records_tables.h"

#include "game/rules/campaign/pbem_campaign_rules.h"

#include "game/view/battle/hover_help.h"
#include "game/view/sound/sound_tracks.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"
#include "game/view/toolkit/unit_photos.h"

#include "game/screens/campaign/campaign_screens.h"
#include "game/screens/pages/list_photos.h"
#include "game/screens/pbem/email_security.h"
#include "game/screens/setup/player_control.h"

namespace {

constexpr std::int16_t kContinue = 1;
constexpr std::int16_t kTextButton = 8;
constexpr std::uint8_t kHeadingInk = 14, kMessageInk = 11;

ScenarioRecord& S() { return ScenarioState; }

// The photo background, the status line along the top and CONTINUE.
void OpenPbemScreen()
{
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("battle.shp");
    DrawBackgroundShape("biglcd2.shp");
    SetStatusLineAtTop();
    CurrentPane = kPaneWholeScreen;
    SelectFont(kQdFont4);
    CreatePanel(&SharedPanel, 124, 378, -1, "");
    AddShapeTextButton(&SharedPanel, kContinue, 270, 400, CurrentButtonShapes(), kTextButton, "CONTINUE");
    SetButtonHelp(kContinue, "Press this button to continue");
}

// Until any button (Esc too), then the panel is closed.
void WaitAndClose()
{
    PumpAndRefresh();
    WaitForCampaignButton();
    ClosePanel(&SharedPanel);
}

// Reads a signed 16-bit tally as unsigned, so a stored -1 prints as 65535 and no count shows a
// minus sign.
std::uint16_t Count(std::int16_t v) { return static_cast<std::uint16_t>(v); }

void PrintCounterRows()
{
    const struct {
        const char* label;
        std::int16_t side0, side1;
    } rows[5] = {
        {"Decisive Defeats (P1/P2)", S().DecisiveDefeats[0], S().DecisiveDefeats[1]},
        {"Marginal Defeats", S().MarginalDefeats[0], S().MarginalDefeats[1]},
        {"Drawn Battles", S().Draws[0], S().Draws[1]},
        {"Marginal Victories", S().MarginalVictories[0], S().MarginalVictories[1]},
        {"Decisive Victories", S().DecisiveVictories[0], S().DecisiveVictories[1]},
    };
    // Five rows from 144 in steps of 10 leave y at 194 for "Battles Fought". DrawSummary's score
    // rows stand at fixed heights below that, so another row here means moving them too.
    std::int16_t y = 144;
    for (const auto& r : rows) {
        PrintAt(230, y, "%s", r.label);
        PrintAt(390, y, "%d / %d", Count(r.side0), Count(r.side1));
        y = static_cast<std::int16_t>(y + 10);
    }
    PrintAt(230, y, "Battles Fought");
    PrintAt(390, y, "%d", Count(S().BattlesFought));
}

// The label is printed in any case; only the text beside it depends on the level.
void PrintLastResult(std::int16_t y, const char* label, std::int32_t level)
{
    PrintAt(230, y, "%s", label);
    // A level outside -2..2 (a damaged or hostile file) names nothing.
    if (const char* text = ResultLevelText(level)) PrintAt(330, y, "%s", text);
}

void DrawSummary(bool final)
{
    // Each score is worked out once, so the printed figures and the verdict on the final page rest
    // on the same two numbers.
    const std::uint16_t score1 = PbemCampaignScore(0), score2 = PbemCampaignScore(1);
    OpenPbemScreen();
    SetPlainInk(kHeadingInk);
    if (final) {
        PrintAt(250, 95, "THE PBEM CAMPAIGN IS FINISHED !!");
        PrintAt(259, 105, "Here is your final score:");
    } else {
        PrintAt(268, 95, "PBEM CAMPAIGN SUMMARY");
        PrintSummaryDate();
    }
    SetPlainInk(13);
    PrintCounterRows();
    // The scores stand 20 pixels below "Battles Fought" (y 194), then a row each.
    PrintAt(230, 214, "Campaign Score  [Player 1] :");
    PrintAt(390, 214, "%d", score1);
    PrintAt(230, 224, "Campaign Score  [Player 2] :");
    PrintAt(390, 224, "%d", score2);
    PrintLastResult(234, "Last Result [Player 1] :", S().LastResult[0]);
    PrintLastResult(244, "Last Result [Player 2] :", S().LastResult[1]);
    if (final) {
        PrintAt(230, 254, "Campaign Result");
        PrintAt(340, 254, "%s", PbemCampaignVerdict(score1, score2));
    }
    ShowCampaignPhotoTriple(50);
    ShowCampaignPhotoTriple(430);
}

} // namespace

void ShowPbemCampaignSummary(std::uint8_t final)
{
    // Entered before the input check, so a headless run goes through this step too and skips only
    // the drawing and the wait.
    EnterCampaignScreen();
    // Run headless (no window and no script) the summary is taken as read.
    if (!ScreenInputAvailable()) return;
    DrawSummary(final != 0);
    WaitAndClose();
}

void ShowPbemCampaignMessage(std::int16_t id)
{
    EnterCampaignScreen();
    DrawTiledBackground(0);
    if (!ScreenInputAvailable()) return;
    OpenPbemScreen();
    ShowCampaignPhotoTriple(430);
    SetPlainInk(kHeadingInk);
    PrintAt(160, 40, "PBEM CAMPAIGN MESSAGE");
    SetPlainInk(kMessageInk);
    // The slot number is read as the page is drawn, so CurrentSaveSlot must already hold the slot
    // just saved. An id other than 1 or 2 shows its number and still waits for the button.
    if (id == 1) PrintAt(60, 95, "SAVED IN SLOT %d >> now SEND TO OPPONENT!\n", static_cast<int>(CurrentSaveSlot));
    else if (id == 2) PrintAt(60, 95, "CHOOSE A PBEM SAVE SLOT FOR THIS GAME\n");
    else PrintAt(60, 95, "UNHANDLED MSG ID %d\n", id);
    WaitAndClose();
}

// The answer is held in ok while the panel is closed, the screen cleared and the soundtrack
// stopped, so a match and a mismatch leave the same state behind.
bool PbemPasswordScreen(std::int16_t side)
{
    ClearActivePanels();
    UpdateSoundtrack();
    ResetPointer();
    ClearButtonHelp();
    DrawTiledBackground(0);
    PumpAndRefresh();
    EnterCampaignScreen();
    SetStatusLineAtTop();
    SelectButtonSheet("battle.shp");
    DrawTiledBackground(0);
    DrawBackgroundShape("BIGLCD2.Shp");
    ActivatePanel(&SharedPanel);
    CurrentPane = kPaneWholeScreen;
    CreatePanel(&SharedPanel, 240, 90, -1, "");
    SetPlainInk(10);
    SelectButtonSheet("Icon0095.shp");
    const std::int16_t left = PickListPhotoRow();
    std::int16_t right = left;
    while (right == left) right = PickListPhotoRow();
    for (int k = 0; k < 3; ++k) {
        // The three photos of a row stand at y 95, 195 and 295, the left row at x 50 and the right
        // one at x 430.
        const auto y = static_cast<std::int16_t>(95 + 100 * k);
        ShowUnitPhotoInLayout(ListPhotoTable[static_cast<std::size_t>(left)][static_cast<std::size_t>(k)], 50, y);
        ShowUnitPhotoInLayout(ListPhotoTable[static_cast<std::size_t>(right)][static_cast<std::size_t>(k)], 430, y);
    }
    const bool ok = AskPlayerPassword(side);
    PumpAndRefresh();
    PresentScreen();
    ClosePanel(&SharedPanel);
    ResetPointer();
    ClearActivePanels();
    ClearScreen(0);
    StopSoundtrack();
    return ok;
}
