#include "game/screens/pbem/email_security.h"

#include <cstring>

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"

#include "game/data/flow/battle_state.h"
#include "game/data/map/nation_flags.h"
#include "game/data/pbem/pbem.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/save/save_file.h"
#include "game/data/shell/waits.h"

#include "game/rules/units/player_control_rules.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/message_panes.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

#include "game/screens/pages/menu_frame.h"
#include "game/screens/pbem/pbem_password.h"

namespace {

constexpr std::int16_t kSecurityContinue = 2, kSecurityMode = 3, kSecurityPassword = 4;
constexpr std::int16_t kPasswordBuffer = 10;  // nine characters and the zero
constexpr std::uint8_t kEditorInk = 10;
constexpr int kCampaignEmail = 5;
constexpr int kPasswordTries = 3;

const char* ModeLabel() { return gPBEMMode == kPbemBasicSecurity ? "Basic Security\n" : "Full Security\n"; }

void DrawSecurityChoice(std::int16_t side)
{
    if (IsTournamentGame() || !HasPassword(0)) return;
    if (side == 0) {
        AddShapeTextButton(&SharedPanel, kSecurityMode, 270, 220, CurrentButtonShapes(), 8, "%s",
                           gCampNum == kCampaignEmail ? "Basic Security\n" : ModeLabel());
        if (gCampNum == kCampaignEmail)
            SetButtonHelp(kSecurityMode, "PBEM Security Mode is BASIC in PBEM Campaigns\n");
        else if (gPBEMMode == kPbemBasicSecurity)
            SetButtonHelp(kSecurityMode, "PBEM Security Mode is BASIC - press to change\n");
        else
            SetButtonHelp(kSecurityMode, "PBEM Security Mode is FULL - press to change\n");
    } else {
        PrintAt(260, 220, "%s", gPBEMMode == kPbemBasicSecurity ? "Basic PBEM Security" : "Full  PBEM Security");
    }
}

void DrawSecurityMenu(std::int16_t side)
{
    StopPaletteCycling();
    OpenMenuScreen(240, 90);
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    SetPlainInk(14);
    PrintCentred(250, 70, 390, 80, "SECURITY MENU");
    SetPlainInk(13);
    PrintPlayerTitle(side, 250, 82, 390, 92);
    AddShapeTextButton(&SharedPanel, kSecurityContinue, 270, 288, CurrentButtonShapes(), 8, "Continue");
    AddShapeTextButton(&SharedPanel, kSecurityPassword, 270, 178, CurrentButtonShapes(), 8, "Password");
    DrawSecurityChoice(side);
    const int pane = AllocTempPane(170 + ox, 400 + oy, 470 + ox, 414 + oy);
    if (pane >= 0) {
        const std::int32_t saved = CurrentPane;
        CurrentPane = pane;
        plat::FillPane(gPanes[static_cast<std::size_t>(pane)], 0);
        SetPlainInk(10);
        PrintMaskedPassword(side, 2, 1);
        CurrentPane = saved;
        FreeTempPane(pane);
    }
    ShowMenuPhotos();
    SetButtonHelp(kSecurityContinue, "%s",
                  side == 1 ? "Go to the Deployment Menu\n"
                            : "Press Continue then select one of the email save slots IF a SECURE PBEM game\n");
    SetButtonHelp(kSecurityPassword, "Enter a Security Password (+ENTER) THEN press Continue for a SECURE PBEM game\n");
    SetPlainInk(10);
    PumpAndRefresh();
}

void TypePassword(std::int16_t side)
{
    const int pane = ShowFramedMessage("Enter Password Now", 190, 41, 450, 55);
    const std::int32_t saved = CurrentPane;
    CurrentPane = kPaneStatusLine;
    plat::FillPane(gPanes[kPaneStatusLine], kEditorBackground);
    SetPlainInk(kEditorInk);
    gInputState.lastKey = 0;
    EditLineMasked(kPaneStatusLine, gEmail.Password[side], 0, kPasswordBuffer, 4, 1);
    CurrentPane = saved;
    if (pane >= 0) FreeTempPane(pane);
    gEmail.PasswordEntered[side] = 1;
}

void RunSecurityMenu(std::int16_t side)
{
    ClearActivePanels();
    ResetPointer();
    ClearButtonHelp();
    SetGameCursor(nullptr, kCursorArrow);
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    if (gCampNum == kCampaignEmail) gPBEMMode = kPbemBasicSecurity;
    bool redraw = true;
    while (true) {
        if (redraw) DrawSecurityMenu(side);
        redraw = false;
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(0, 0);
        if (id == kSecurityContinue) {
            if (side == 1 && HasPassword(0) && !HasPassword(1)) {
                ShowTimedMessage(" A Password is Required! ", 190, 41, 450, 55, 1500);
                redraw = true;
            } else {
                RestoreStatusLinePane();
                break;
            }
        } else if (id == kSecurityMode) {
            if (gCampNum != kCampaignEmail) gPBEMMode = gPBEMMode == kPbemBasicSecurity ? 0 : kPbemBasicSecurity;
            redraw = true;
        } else if (id == kSecurityPassword) {
            TypePassword(side);
            redraw = true;
        }
        PumpAndRefresh();
        plat::SleepMs(5);
    }
    SetStatusLinePane(66, 9, 454, 24);
    // The status line's action icon goes back over what the menu drew, as the e-mail password screen leaves it.
    DrawActionIcon(kPaneMessageBar, 0, 0);
    ClosePanel(&SharedPanel);
    ResetPointer();
    ClearActivePanels();
}

void ShowSaveFailure()
{
    if (!ScreenInputAvailable()) return;
    const int pane = ShowFramedMessage(SaveFileError().c_str(), 40, 41, 600, 55);
    if (pane < 0) return;
    WaitMsOrInput(3000);
    FreeTempPane(pane);
}

} // namespace

void SecurityMenu(std::int16_t side)
{
    side = static_cast<std::int16_t>(side & 1);
    if (IsTournamentGame() && side == 1) {
        if (!EnterPbemPassword(1)) return;
    } else {
        ClearPassword(side);
    }
    if (ControlMode != 2) return;
    // Headless nobody can type a password: the side leaves with none.
    if (!ScreenInputAvailable()) return;
    RunSecurityMenu(side);
}

bool AskPlayerPassword(std::int16_t side, bool* empty)
{
    if (empty != nullptr) *empty = false;
    side = static_cast<std::int16_t>(side & 1);
    if (!ScreenInputAvailable()) return false;
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    const int pane = AllocTempPane(190 + ox, 41 + oy, 450 + ox, 55 + oy);
    const std::int32_t saved = CurrentPane;
    auto say = [&](const char* format) {
        if (pane < 0) return;
        CurrentPane = pane;
        plat::FillPane(gPanes[static_cast<std::size_t>(pane)], 15);
        SetPlainInk(10);
        PrintCentred(0, 0, static_cast<std::int16_t>(gPanes[static_cast<std::size_t>(pane)].Width()),
                     static_cast<std::int16_t>(gPanes[static_cast<std::size_t>(pane)].Height()), format,
                     SideNationName(side));
        CurrentPane = saved;
        PresentScreen();
    };
    say("%s player enter your password");
    SetStatusLinePane(static_cast<std::int16_t>(66 + ox), static_cast<std::int16_t>(4 + oy),
                      static_cast<std::int16_t>(572 + ox), static_cast<std::int16_t>(20 + oy));
    CurrentPane = kPaneStatusLine;
    plat::FillPane(gPanes[kPaneStatusLine], kEditorBackground);
    SetPlainInk(kEditorInk);
    char typed[kPasswordBuffer] = {};
    gInputState.lastKey = 0;
    EditLineMasked(kPaneStatusLine, typed, 1, kPasswordBuffer, 4, 1);
    CurrentPane = saved;
    const bool matched = PasswordMatches(typed, gEmail.Password[side]);
    if (empty != nullptr) *empty = typed[0] == '\0';
    // The answer is not left lying in memory.
    std::memset(typed, 0, sizeof typed);
    if (!matched) {
        say("%s player wrong password");
        WaitMs(2000);
    }
    if (pane >= 0) FreeTempPane(pane);
    return matched;
}

bool AutoSaveEmailGame(std::int16_t side, bool force)
{
    // Either side's password makes it an e-mail game: testing side 1's alone
    // left a game whose side 1 has none (a tournament it aborted) unsaved
    // while its caller went back to the menu as if it had been saved.
    if (!force && !IsEmailGame()) return true;
    const ChunkList list = EmailChunkList();
    UpdatePbemLedger(CurrentSaveSlot, side, 0, 0);
    const bool written = WriteSaveFile(SaveTypeEmail, CurrentSaveSlot, 0, &list);
    if (!written) ShowSaveFailure();
    return written;
}

bool PasswordGate(std::int16_t side)
{
    if (!HasPassword(side)) return true;
    ClearActivePanels();
    for (int i = 0; i < kPasswordTries; ++i)
        if (AskPlayerPassword(side)) return true;
    return false;
}
