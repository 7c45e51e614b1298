/*
 * Decides who plays each side and guards two-player games with passwords. PlayerControlScreen
 * turns the stored or default choice into a mask, lets the player change it, and derives
 * ControlMode from it; LeavePlayerControl then sets the battle phase and stores the choice in
 * gEmail for the next visit. SecurityMenu takes a side's password and the security mode, and acts
 * only when ControlMode is 2, so the mode must be settled before it is called. AskPlayerPassword
 * checks a typed password against the stored one, and AutoSaveEmailGame writes the e-mail save.
 */
#include "game/screens/flow/player_control.h"

#include <cstring>

#include "game/data/pbem/pbem.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/screens/save/slot_screens.h"
#include "game/screens/flow/battle_driver.h"
#include "game/screens/flow/menu_frame.h"
#include "game/rules/units/player_control_rules.h"
#include "game/screens/battle/pbem_password.h"
#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"
#include "game/data/shell/waits.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/message_panes.h"
#include "game/data/map/nation_flags.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/data/flow/battle_state.h"
#include "platform/clock.h"
#include "platform/draw_primitives.h"

namespace {

constexpr std::int16_t kSide0Button = 180, kSide1Button = 182, kContinue = 199;
constexpr std::int16_t kSecurityContinue = 2, kSecurityMode = 3, kSecurityPassword = 4;
constexpr std::int16_t kPasswordBuffer = 10;  // nine characters and the zero
constexpr std::uint8_t kEditorInk = 10;
constexpr int kCampaignEmail = 5;

struct Origin {
    int x = 0, y = 0;
};

Origin CentredOrigin()
{
    Origin o;
    CentreFixedPanes(o.x, o.y);
    return o;
}

// Bit 0 of the mask stands for side 0 being the computer's and bit 1 for side 1, so 0 means two
// humans and 2 means a human against the computer on side 1.
bool BothHuman(std::int16_t mask) { return mask == 0; }

// --- SET PLAYER CONTROL

void DrawSideRow(std::int16_t side, std::int16_t y)
{
    const bool computer = ComputerSide[side] != 0;
    const fmt::ShapeSheet* interface = &gResources.sheets[kKrmuzShapes];
    DrawShapeFrame(kPaneWholeScreen, interface, computer ? 7 : 6, 130, y);
    const std::uint8_t nation = ScenarioState.Nation[side];
    DrawShapeFrame(kPaneWholeScreen, CurrentButtonShapes(), NationFlagShape(nation, 1), 75, y);
    // The row is laid out from y: at 186 the name fills 172 to 184, and the clickable area below
    // runs from 186 to 214.
    PrintCentred(55, static_cast<std::int16_t>(y - 14), 125, static_cast<std::int16_t>(y - 2), "%s", SideNationName(side));
    const std::int16_t id = side == 0 ? kSide0Button : kSide1Button;
    AddHotArea(&SharedPanel, id, 130, y, 200, static_cast<std::int16_t>(y + 28));
    // Matches the rule in ChooseControl, which ignores a press on side 1 during a campaign; the
    // help tells the player why nothing changes.
    if (side == 1 && CampaignBattle > 0 && computer)
        SetButtonHelp(id, "This Option is NOT AVAILABLE in Campaign Games");
    else
        SetButtonHelp(id, "%s %s", computer ? "Computer" : "Human", SideNationName(side));
}

// Stores the ControlMode of the mask on every redraw, so the global follows each press and not
// just the final choice.
void DrawPlayerControl(std::int16_t mask)
{
    ControlMode = ControlModeByMask[mask];
    OpenMenuScreen(230, 90);
    // The photos go under the rows: their left column shares the rows' space.
    ShowMenuPhotos();
    SelectFont(kQdFont1);
    SetPlainInk(14);
    PrintAt(67, 110, "SET PLAYER CONTROL");
    SelectFont(kQdFont4);
    SetPlainInk(13);
    PrintAt(115, 170, "PLAYER 1");
    PrintAt(115, 270, "PLAYER 2");
    DrawSideRow(0, 186);
    DrawSideRow(1, 286);
    AddShapeTextButton(&SharedPanel, kContinue, 447, 396, CurrentButtonShapes(), 253, "Continue");
    SetButtonHelp(kContinue, "Continue with this Set Up");
    SetPlainInk(10);
    PumpAndRefresh();
}

// Until a choice has been stored, side 0 is human and side 1 the computer's, which is mask 2.
// ControlMode is not set on that path; the drawing and PlayerControlScreen derive it from the
// mask.
std::int16_t StartingMask()
{
    if (gEmail.ControlSet != 1) {
        ComputerSide[0] = 0;
        ComputerSide[1] = 1;
        return 2;
    }
    ControlMode = gEmail.SavedControlMode;
    const std::int16_t mask = MaskOfControlMode(ControlMode);
    // The per-side choice follows the mode in force, not the bytes beside it
    // in the file: when the two disagreed, the screen showed the opposite of
    // what was played.
    ComputerSidesOfMask(mask, ComputerSide);
    return mask;
}

// Loops until Continue is pressed. ComputerSide feeds the drawn rows while the mask feeds
// ControlMode, so both must flip together: from mask 2, a press on side 0 gives 3, and a press on
// side 1 gives 0.
std::int16_t ChooseControl(std::int16_t mask)
{
    bool redraw = true;
    while (true) {
        if (redraw) DrawPlayerControl(mask);
        redraw = false;
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(0, 0);
        if (id == kContinue) break;
        if (id == kSide0Button) {
            ComputerSide[0] ^= 1;
            mask = static_cast<std::int16_t>(mask ^ 1);
            redraw = true;
        } else if (id == kSide1Button) {
            // In a campaign side 1 stays the computer's; the press only redraws.
            if (CampaignBattle <= 0) {
                ComputerSide[1] ^= 1;
                mask = static_cast<std::int16_t>(mask ^ 2);
            }
            redraw = true;
        }
        PumpAndRefresh();
        plat::SleepMs(5);
    }
    ControlMode = ControlModeByMask[mask];
    return mask;
}

// Two humans at turn 0 either start an e-mail game (mode -11) or go on to side 1's purchase. In
// all other cases the battle phase is left as it was.
void LeavePlayerControl(std::int16_t mode, std::int16_t mask)
{
    if (BothHuman(mask) && ScenarioState.Turn == 0 && mode == -11) {
        PbemSetUp = 1;
        // Set before the save list opens, because a battle resumes from its saved BattlePhase. If
        // side 0 leaves the menu without a password, the phase goes to PhaseSide0Turn and nothing
        // is saved here.
        ScenarioState.BattlePhase = PhaseAwaitingFirstEmailSave;
        SecurityMenu(0);
        if (HasPassword(0)) {
            UpdatePbemLedger(CurrentSaveSlot, 0, 0, 0);
            SaveGameListScreen(1);
        } else {
            ScenarioState.BattlePhase = PhaseSide0Turn;
        }
    } else if (BothHuman(mask) && ScenarioState.Turn == 0) {
        ScenarioState.BattlePhase = PhaseSide1Purchase;
        PbemSetUp = 0;
    } else {
        PbemSetUp = 0;
    }
    ClosePanel(&SharedPanel);
    gEmail.SavedControlMode = ControlMode;
    gEmail.SavedComputerSide[0] = ComputerSide[0];
    gEmail.SavedComputerSide[1] = ComputerSide[1];
    // From now on StartingMask restores the stored mode instead of the default.
    gEmail.ControlSet = 1;
    DrawTiledBackground(0);
}

// --- SECURITY MENU

const char* ModeLabel() { return gPBEMMode == kPbemBasicSecurity ? "Basic Security\n" : "Full Security\n"; }

void DrawSecurityChoice(std::int16_t side)
{
    // The security mode has no meaning until side 0 has a password, so the button first appears on
    // the redraw after one is typed. Side 1 can read the mode but gets no button for it.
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
    const Origin o{ox, oy};
    SetPlainInk(14);
    PrintCentred(250, 70, 390, 80, "SECURITY MENU");
    SetPlainInk(13);
    PrintPlayerTitle(side, 250, 82, 390, 92);
    AddShapeTextButton(&SharedPanel, kSecurityContinue, 270, 288, CurrentButtonShapes(), 8, "Continue");
    AddShapeTextButton(&SharedPanel, kSecurityPassword, 270, 178, CurrentButtonShapes(), 8, "Password");
    DrawSecurityChoice(side);
    // The temporary pane takes screen coordinates, hence the added origin, while the print inside
    // it counts from the pane's own corner. CurrentPane is put back before the pane is freed, so
    // later drawing does not aim at a released pane. With no pane available, the masked password
    // is left out.
    const int pane = AllocTempPane(170 + o.x, 400 + o.y, 470 + o.x, 414 + o.y);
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

// Edits the stored password in place, with room for nine characters and the zero. PasswordEntered
// is set once the editor returns, whatever was typed.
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

// Runs until Continue is accepted. Campaign 5 is forced to basic security on entry, and its mode
// button only redraws.
void RunSecurityMenu(std::int16_t side)
{
    ClearActivePanels();
    ResetPointer();
    ClearButtonHelp();
    SetGameCursor(nullptr, kCursorArrow);
    CentredOrigin();
    if (gCampNum == kCampaignEmail) gPBEMMode = kPbemBasicSecurity;
    bool redraw = true;
    while (true) {
        if (redraw) DrawSecurityMenu(side);
        redraw = false;
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(0, 0);
        if (id == kSecurityContinue) {
            // Once side 0 has a password, side 1 cannot leave without one of its own; the message
            // shows for 1500 ms and the menu is drawn again.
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

// Shows the save error for up to 3000 ms or until some input. Headless, or without a pane for the
// text, it returns at once so that nothing waits on a message that cannot be seen.
void ShowSaveFailure()
{
    if (!ScreenInputAvailable()) return;
    const int pane = ShowFramedMessage(SaveFileError().c_str(), 40, 41, 600, 55);
    if (pane < 0) return;
    WaitMsOrInput(3000);
    FreeTempPane(pane);
}

} // namespace

void PlayerControlScreen(std::int16_t mode)
{
    SeedRandomFromClock();
    ClearButtonHelp();
    ClearActivePanels();
    ResetPointer();
    DrawTiledBackground(0);
    CentredOrigin();
    std::int16_t mask = StartingMask();
    // Without a window or a script nobody can choose: the starting choice stands.
    if (ScreenInputAvailable()) mask = ChooseControl(mask);
    // Needed even after ChooseControl was skipped: a headless first visit has a mask but no
    // ControlMode yet, and LeavePlayerControl stores and relies on that mode.
    ControlMode = ControlModeByMask[mask];
    LeavePlayerControl(mode, mask);
}

void SecurityMenu(std::int16_t side)
{
    side = static_cast<std::int16_t>(side & 1);
    if (IsTournamentGame() && side == 1) {
        if (!EnterPbemPassword(1)) return;
    } else {
        // Clearing comes before the ControlMode test, so a side also loses its old password in
        // games that never show the menu. Side 1 of a tournament keeps its password and must enter
        // it instead.
        ClearPassword(side);
    }
    if (ControlMode != 2) return;
    // Headless nobody can type a password: the side leaves with none.
    if (!ScreenInputAvailable()) return;
    RunSecurityMenu(side);
}

// Returns whether the typed password matches. When empty is given, it reports whether nothing was
// typed, which lets a caller tell a blank answer from a wrong one; headless, the answer is false
// and empty stays false.
bool AskPlayerPassword(std::int16_t side, bool* empty)
{
    if (empty != nullptr) *empty = false;
    side = static_cast<std::int16_t>(side & 1);
    if (!ScreenInputAvailable()) return false;
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    const int pane = AllocTempPane(190 + ox, 41 + oy, 450 + ox, 55 + oy);
    const std::int32_t saved = CurrentPane;
    // Prints a message naming the side into the temporary pane, then restores CurrentPane so the
    // caller's drawing target is unchanged. It does nothing when no pane could be had.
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
    // Has to be read before the buffer is wiped, or every answer would look empty.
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

// True means either that the save was written or that none was needed, so only false signals a
// failure. With force set, a game without passwords is saved too.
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
